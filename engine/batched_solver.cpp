#include "engine/batched_solver.hpp"

#include "engine/step_pool.hpp"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <atomic>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

using schedule = batched_solver::schedule;

// A kinematic body has a solver body of its own that the rows write (the fixed body, which
// stands for every static body, is never written).
bool kinematic(const btSolverBody& body) {
  return body.m_originalBody != nullptr && body.m_originalBody->getInvMass() == 0;
}

// Spins a while, then lets other threads have the core (the one being waited for may need it).
void wait_a_little(int round) {
  if (round < 2000) {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
  } else {
    std::this_thread::yield();
  }
}

// How many rows ahead the set-up fetches a row's contact point (it lies wherever the manifold
// was allocated; the rows themselves are walked in order).
constexpr int fetch_ahead = 6;

inline void fetch(const void* p) {
#if defined(__GNUC__)
  __builtin_prefetch(p);
  __builtin_prefetch(static_cast<const char*>(p) + 64);
  __builtin_prefetch(static_cast<const char*>(p) + 128);
#else
  (void)p;
#endif
}

}  // namespace

batched_solver::batched_solver(step_pool& pool) : pool_(pool) {
  // Bullet's batching asks its task scheduler for the number of threads (to size work it hands
  // out, which this solver does itself); without one it would read through a null pointer.
  if (btGetTaskScheduler() == nullptr) btSetTaskScheduler(btGetSequentialTaskScheduler());
}

template <class Work>
void batched_solver::each_slice(int count, int slice, Work work) {
  pool_.run((count + slice - 1) / slice,
            [&](int task, int) { work(task * slice, std::min(count, (task + 1) * slice)); });
}

template <class Solve>
btScalar batched_solver::each_batch(const schedule& s, Solve solve) {
  const int count = int(s.pieces.size());
  if (count == 0) return 0;
  residuals_.resize(s.pieces.size());
  // One run: the pieces are taken in order, so a piece that waits waits only for pieces taken
  // already, by threads that are solving them. No thread waits for another thread to turn up.
  std::atomic<int> next{0}, solved{0};
  pool_.run(pool_.threads(), [&](int, int) {
    for (int i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;) {
      for (int round = 0; solved.load(std::memory_order_acquire) < s.waits[std::size_t(i)]; ++round)
        wait_a_little(round);
      const schedule::range& r = s.pieces[std::size_t(i)];
      residuals_[std::size_t(i)] = solve(r.begin, r.end);
      solved.fetch_add(1, std::memory_order_acq_rel);
    }
  });
  btScalar sum = 0;
  for (btScalar r : residuals_) sum += r;
  return sum;
}

// Bullet's phases in the order it solves them, each batch's rows in its order, with the rows that
// touch a kinematic body moved out of the batches to the end of their phase. The storage is kept
// from step to step.
template <class Touches>
void batched_solver::make_schedule(schedule& s, const btBatchedConstraints& batched, Touches touches) {
  s.rows.resizeNoInitialize(0);
  s.rows.reserve(batched.m_constraintIndices.size());
  s.pieces.clear();
  s.waits.clear();
  for (int k = 0; k < batched.m_phases.size(); ++k) {
    const btBatchedConstraints::Range& phase = batched.m_phases[batched.m_phaseOrder[k]];
    const int earlier = int(s.pieces.size());  // the pieces of the phases before
    held_.clear();
    for (int b = phase.begin; b < phase.end; ++b) {
      const btBatchedConstraints::Range& batch = batched.m_batches[b];
      const int begin = s.rows.size();
      for (int i = batch.begin; i < batch.end; ++i) {
        const int row = batched.m_constraintIndices[i];
        if (touches(row))
          held_.push_back(row);
        else
          s.rows.push_back(row);
      }
      if (s.rows.size() > begin) {
        s.pieces.push_back({begin, s.rows.size()});
        s.waits.push_back(earlier);
      }
    }
    if (!held_.empty()) {
      const int begin = s.rows.size();
      for (int row : held_) s.rows.push_back(row);
      s.waits.push_back(int(s.pieces.size()));  // after the phase's batches
      s.pieces.push_back({begin, s.rows.size()});
    }
  }
  s.scheduled = s.rows.size();
}

void batched_solver::convertBodies(btCollisionObject** bodies, int count, const btContactSolverInfo& info) {
  // As Bullet's: every body of the island has its solver body at its own index, the fixed body
  // (every static body) after them; each is set up alone.
  m_kinematicBodyUniqueIdToSolverBodyTable.resize(0);
  m_tmpSolverBodyPool.resizeNoInitialize(count + 1);
  m_fixedBodyId = count;
  initSolverBody(&m_tmpSolverBodyPool[m_fixedBodyId], nullptr, info.m_timeStep);
  each_slice(count, 64, [&](int begin, int end) { internalConvertBodies(bodies, begin, end, info); });
}

void batched_solver::convertContacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) {
  if (!m_useBatching) {
    btSequentialImpulseConstraintSolver::convertContacts(manifolds, count, info);
    return;
  }
  if (count <= 0) return;
  if (m_fixedBodyId < 0) {
    m_fixedBodyId = m_tmpSolverBodyPool.size();
    m_tmpSolverBodyPool.resizeNoInitialize(m_fixedBodyId + 1);  // initSolverBody sets every member
    initSolverBody(&m_tmpSolverBodyPool[m_fixedBodyId], nullptr, info.m_timeStep);
  }
  // Bullet batches the rows in its numbering; each row is then made and set up (and
  // warm-started) at its place in the schedule, in its batch.
  gather_contacts(manifolds, count, info);
  setupBatchedContactConstraints();
  (void)each_batch(contacts_, [&](int begin, int end) {
    const int* from = &contacts_.rows[0];
    for (int row = begin; row < end; ++row) {
      if (row + fetch_ahead < end) fetch(sources_[std::size_t(from[row + fetch_ahead])].point);
      make_contact(row, sources_[std::size_t(from[row])]);
      internalSetupContactConstraints(row, info);
    }
    return btScalar(0);
  });
  for (int row = contacts_.scheduled; row < contacts_.rows.size(); ++row)
    make_contact(row, sources_[std::size_t(contacts_.rows[row])]);
}

void batched_solver::gather_contacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) {
  // Each manifold's touching contacts and solver bodies, in slices. Every moving body's solver
  // body is made already (convertBodies) and the fixed body's too; a kinematic body gets its own
  // when a manifold first reaches it, so manifolds that touch one are taken afterwards, in order.
  cached_.resizeNoInitialize(count);
  waiting_.assign(std::size_t(count), 0);
  const auto kinematic_body = [](const btCollisionObject* o) {
    return btRigidBody::upcast(o) != nullptr && o->isKinematicObject();
  };
  each_slice(count, 256, [&](int begin, int end) {
    for (int i = begin; i < end; ++i) {
      if (kinematic_body(manifolds[i]->getBody0()) || kinematic_body(manifolds[i]->getBody1()))
        waiting_[std::size_t(i)] = 1;
      else
        internalCollectContactManifoldCachedInfo(&cached_[i], manifolds + i, 1, info);
    }
  });
  for (int i = 0; i < count; ++i)
    if (waiting_[std::size_t(i)]) internalCollectContactManifoldCachedInfo(&cached_[i], manifolds + i, 1, info);
  // Bullet's numbering of the rows (as btSequentialImpulseConstraintSolverMt::allocAllContactConstraints).
  // The rolling friction rows keep it: Bullet's pass over them may walk their pool in order.
  int contacts = 0, rolling = 0;
  for (int i = 0; i < count; ++i) {
    btContactManifoldCachedInfo& c = cached_[i];
    c.contactIndex = contacts;
    c.rollingFrictionIndex = rolling;
    contacts += c.numTouchingContacts;
    for (int k = 0; k < c.numTouchingContacts; ++k)
      if (c.contactHasRollingFriction[k]) rolling += 3;
  }
  if (m_tmpSolverContactConstraintPool.capacity() < contacts) {
    const int extra = contacts / 16;
    m_tmpSolverContactConstraintPool.reserve(contacts + extra);
    m_rollingFrictionIndexTable.reserve(contacts + extra);
    m_tmpSolverContactFrictionConstraintPool.reserve((contacts + extra) * m_numFrictionDirections);
    m_tmpSolverContactRollingFrictionConstraintPool.reserve(rolling + extra);
  }
  m_tmpSolverContactConstraintPool.resizeNoInitialize(contacts);
  m_rollingFrictionIndexTable.resizeNoInitialize(contacts);
  m_tmpSolverContactFrictionConstraintPool.resizeNoInitialize(contacts * m_numFrictionDirections);
  m_tmpSolverContactRollingFrictionConstraintPool.resizeNoInitialize(rolling);
  sources_.resize(std::size_t(contacts));
  while (ordinals_.size() < contacts) ordinals_.push_back(ordinals_.size());
  each_slice(count, 256, [&](int begin, int end) {
    for (int i = begin; i < end; ++i) {
      const btContactManifoldCachedInfo& c = cached_[i];
      int rolling_row = c.rollingFrictionIndex;
      for (int k = 0; k < c.numTouchingContacts; ++k) {
        const int row = c.contactIndex + k;
        contact_source& s = sources_[std::size_t(row)];
        s = {c.contactPoints[k], c.solverBodyIds[0], c.solverBodyIds[1], -1};
        if (c.contactHasRollingFriction[k]) {
          s.rolling = rolling_row;
          rolling_row += 3;
        }
        btSolverConstraint& r = m_tmpSolverContactConstraintPool[row];  // what the batching reads
        r.m_solverBodyIdA = s.body_a;
        r.m_solverBodyIdB = s.body_b;
      }
    }
  });
}

void batched_solver::make_contact(int row, const contact_source& source) {
  btSolverConstraint& r = m_tmpSolverContactConstraintPool[row];
  r.m_solverBodyIdA = source.body_a;
  r.m_solverBodyIdB = source.body_b;
  r.m_originalContactPoint = source.point;
  r.m_frictionIndex = row * m_numFrictionDirections;
  for (int d = 0; d < m_numFrictionDirections; ++d)
    m_tmpSolverContactFrictionConstraintPool[r.m_frictionIndex + d].m_frictionIndex = row;
  m_rollingFrictionIndexTable[row] = source.rolling;
  if (source.rolling >= 0)
    for (int k = 0; k < 3; ++k)
      m_tmpSolverContactRollingFrictionConstraintPool[source.rolling + k].m_frictionIndex = row;
}

void batched_solver::setupBatchedContactConstraints() {
  btSequentialImpulseConstraintSolverMt::setupBatchedContactConstraints();
  const auto touches = [&](int row) {
    const contact_source& s = sources_[std::size_t(row)];
    return kinematic(m_tmpSolverBodyPool[s.body_a]) || kinematic(m_tmpSolverBodyPool[s.body_b]);
  };
  make_schedule(contacts_, m_batchedContactConstraints, touches);
  // Each row's place in the schedule. A row outside every batch (the batching leaves none) would
  // be made after them and not be solved, as in Bullet's batched solver.
  const int rows = m_tmpSolverContactConstraintPool.size();
  places_.assign(std::size_t(rows), -1);
  for (int p = 0; p < contacts_.rows.size(); ++p) places_[std::size_t(contacts_.rows[p])] = p;
  for (int row = 0; row < rows && contacts_.rows.size() < rows; ++row)
    if (places_[std::size_t(row)] < 0) {
      places_[std::size_t(row)] = contacts_.rows.size();
      contacts_.rows.push_back(row);
    }
  // Bullet's own pass over the rolling friction rows may walk its batches: they name the rows
  // by their places too.
  btAlignedObjectArray<int>& indices = m_batchedContactConstraints.m_constraintIndices;
  for (int i = 0; i < indices.size(); ++i) indices[i] = places_[std::size_t(indices[i])];
}

void batched_solver::setupBatchedJointConstraints() {
  btSequentialImpulseConstraintSolverMt::setupBatchedJointConstraints();
  const auto touches = [&](int row) {
    const btSolverConstraint& r = m_tmpSolverNonContactConstraintPool[row];
    return kinematic(m_tmpSolverBodyPool[r.m_solverBodyIdA]) || kinematic(m_tmpSolverBodyPool[r.m_solverBodyIdB]);
  };
  make_schedule(joints_, m_batchedJointConstraints, touches);
}

btScalar batched_solver::resolveAllJointConstraints(int iteration) {
  return each_batch(joints_, [&](int begin, int end) {
    return resolveMultipleJointConstraints(joints_.rows, begin, end, iteration);
  });
}

btScalar batched_solver::resolveAllContactConstraints() {
  return each_batch(contacts_,
                    [&](int begin, int end) { return resolveMultipleContactConstraints(ordinals_, begin, end); });
}

btScalar batched_solver::resolveAllContactFrictionConstraints() {
  return each_batch(
      contacts_, [&](int begin, int end) { return resolveMultipleContactFrictionConstraints(ordinals_, begin, end); });
}

btScalar batched_solver::resolveAllContactConstraintsInterleaved() {
  return each_batch(contacts_, [&](int begin, int end) {
    return resolveMultipleContactConstraintsInterleaved(ordinals_, begin, end);
  });
}

void batched_solver::solveGroupCacheFriendlySplitImpulseIterations(
    btCollisionObject** bodies, int body_count, btPersistentManifold** manifolds, int manifold_count,
    btTypedConstraint** constraints, int constraint_count, const btContactSolverInfo& info, btIDebugDraw* draw) {
  if (!m_useBatching) {
    btSequentialImpulseConstraintSolverMt::solveGroupCacheFriendlySplitImpulseIterations(
        bodies, body_count, manifolds, manifold_count, constraints, constraint_count, info, draw);
    return;
  }
  if (!info.m_splitImpulse) return;
  // Every iteration until the residual vanishes, as the serial solver does. (Bullet's batched
  // loop loses its residual to a shadowed variable and always stops after the first.)
  for (int iteration = 0; iteration < info.m_numIterations; ++iteration) {
    const btScalar residual = each_batch(contacts_, [&](int begin, int end) {
      return resolveMultipleContactSplitPenetrationImpulseConstraints(ordinals_, begin, end);
    });
    if (residual <= info.m_leastSquaresResidualThreshold) break;
  }
}

btScalar batched_solver::solveGroupCacheFriendlyFinish(btCollisionObject**, int, const btContactSolverInfo& info) {
  // Each contact row writes its own contact point, each solver body its own body; the rows of
  // one joint write the same joint, so the joints are written back serially.
  if (info.m_solverMode & SOLVER_USE_WARMSTARTING)
    each_slice(m_tmpSolverContactConstraintPool.size(), 512,
               [&](int begin, int end) { internalWriteBackContacts(begin, end, info); });
  internalWriteBackJoints(0, m_tmpSolverNonContactConstraintPool.size(), info);
  each_slice(m_tmpSolverBodyPool.size(), 128, [&](int begin, int end) { internalWriteBackBodies(begin, end, info); });
  m_tmpSolverContactConstraintPool.resizeNoInitialize(0);
  m_tmpSolverNonContactConstraintPool.resizeNoInitialize(0);
  m_tmpSolverContactFrictionConstraintPool.resizeNoInitialize(0);
  m_tmpSolverContactRollingFrictionConstraintPool.resizeNoInitialize(0);
  m_tmpSolverBodyPool.resizeNoInitialize(0);
  return 0;
}
