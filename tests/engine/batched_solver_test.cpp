// batched_solver against Bullet's own batched solver (btSequentialImpulseConstraintSolverMt,
// whose batches run on the caller in this build): both solve the same batches of the same rows
// in the same order, so a pile of boxes moves the same in both, byte for byte, however the rows
// are laid out in memory and whichever threads solve the batches.
#include "engine/batched_solver.hpp"
#include "engine/step_pool.hpp"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Bullet's batched solver with the one fault batched_solver corrects: its split impulse loop
// stops after the first iteration (its residual is lost to a shadowed variable). This one keeps
// iterating until the residual vanishes, over the same batches in the same order.
class bullet_batched_solver final : public btSequentialImpulseConstraintSolverMt {
 protected:
  void solveGroupCacheFriendlySplitImpulseIterations(btCollisionObject** bodies, int body_count,
                                                     btPersistentManifold** manifolds, int manifold_count,
                                                     btTypedConstraint** constraints, int constraint_count,
                                                     const btContactSolverInfo& info, btIDebugDraw* draw) override {
    if (!m_useBatching) {
      btSequentialImpulseConstraintSolverMt::solveGroupCacheFriendlySplitImpulseIterations(
          bodies, body_count, manifolds, manifold_count, constraints, constraint_count, info, draw);
      return;
    }
    if (!info.m_splitImpulse) return;
    const btBatchedConstraints& batched = m_batchedContactConstraints;
    for (int iteration = 0; iteration < info.m_numIterations; ++iteration) {
      btScalar residual = 0;
      for (int k = 0; k < batched.m_phases.size(); ++k) {
        const btBatchedConstraints::Range& phase = batched.m_phases[batched.m_phaseOrder[k]];
        for (int b = phase.begin; b < phase.end; ++b)
          residual += resolveMultipleContactSplitPenetrationImpulseConstraints(
              batched.m_constraintIndices, batched.m_batches[b].begin, batched.m_batches[b].end);
      }
      if (residual <= info.m_leastSquaresResidualThreshold) break;
    }
  }
};

struct pile_case {
  const char* name;
  int solver_mode;  // added to Bullet's default modes
  float rolling;    // every box's rolling and spinning friction
};

// 240 boxes in 8 x 5 columns of 6, close enough to touch their neighbours once they have
// settled (one island of more manifolds than Bullet batches), each turned a little about the
// vertical so that they push each other aside.
class pile {
 public:
  explicit pile(btConstraintSolver& solver, const pile_case& c)
      : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver, &configuration_) {
    world_.getSolverInfo().m_solverMode |= c.solver_mode;
    add(ground_shape_, 0, btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)), 0);
    for (int i = 0; i < 240; ++i) {
      const int column = i % 40, layer = i / 40;
      const btVector3 at((column % 8) * 0.205f - 0.7f, 0.1f + layer * 0.205f, (column / 8) * 0.205f - 0.4f);
      btRigidBody& b =
          add(box_shape_, 1, btTransform(btQuaternion(btVector3(0, 1, 0), 0.04f * float(i % 5)), at), c.rolling);
      moving_.push_back(&b);
    }
  }

  ~pile() {
    for (const auto& b : bodies_) world_.removeRigidBody(b.get());
  }
  pile(const pile&) = delete;
  pile& operator=(const pile&) = delete;

  // Every box's pose and velocities after each of `frames` steps, as bytes.
  std::vector<unsigned char> play(int frames) {
    std::vector<unsigned char> h;
    for (int f = 0; f < frames; ++f) {
      world_.stepSimulation(1.0f / 60.0f, 1, 1.0f / 60.0f);
      for (const btRigidBody* b : moving_) {
        const btTransform& t = b->getWorldTransform();
        const btVector3 v = b->getLinearVelocity(), w = b->getAngularVelocity();
        append(h, &t, sizeof t);
        append(h, &v, sizeof v);
        append(h, &w, sizeof w);
      }
    }
    return h;
  }

  int manifolds() { return dispatcher_.getNumManifolds(); }

 private:
  static void append(std::vector<unsigned char>& h, const void* p, std::size_t size) {
    h.insert(h.end(), static_cast<const unsigned char*>(p), static_cast<const unsigned char*>(p) + size);
  }

  btRigidBody& add(btCollisionShape& shape, btScalar mass, const btTransform& at, float rolling) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape.calculateLocalInertia(mass, inertia);
    bodies_.push_back(std::make_unique<btRigidBody>(mass, nullptr, &shape, inertia));
    btRigidBody& b = *bodies_.back();
    b.setWorldTransform(at);
    b.setRollingFriction(rolling);
    b.setSpinningFriction(rolling);
    world_.addRigidBody(&b);
    return b;
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btDiscreteDynamicsWorld world_;
  btBoxShape ground_shape_{btVector3(5, 0.5f, 5)};
  btBoxShape box_shape_{btVector3(0.1f, 0.1f, 0.1f)};
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<btRigidBody*> moving_;
};

constexpr int frames = 40;

bool same(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

TEST(batched_solver, moves_a_pile_as_bullets_batched_solver_does_on_any_number_of_threads) {
  const pile_case cases[] = {
      {"Bullet's default modes", 0, 0.0f},
      {"rolling and spinning friction", 0, 0.02f},
      {"two friction directions, interleaved",
       SOLVER_USE_2_FRICTION_DIRECTIONS | SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS, 0.02f},
  };
  // Bullet's batching asks for a task scheduler (batched_solver sets the same one).
  if (btGetTaskScheduler() == nullptr) btSetTaskScheduler(btGetSequentialTaskScheduler());
  for (const pile_case& c : cases) {
    bullet_batched_solver reference_solver;
    pile reference(reference_solver, c);
    const std::vector<unsigned char> expected = reference.play(frames);
    ASSERT_FALSE(batched_solver::few_contacts(reference.manifolds())) << c.name << ": the pile is never batched";
    for (int threads : {2, 3}) {
      step_pool pool(threads);
      batched_solver solver(pool);
      pile ours(solver, c);
      EXPECT_TRUE(same(ours.play(frames), expected)) << c.name << ", " << threads << " threads";
    }
    // The serial solver moves the pile otherwise: the frames compared were solved in batches.
    btSequentialImpulseConstraintSolver serial_solver;
    pile serial(serial_solver, c);
    EXPECT_FALSE(same(serial.play(frames), expected)) << c.name;
  }
}
