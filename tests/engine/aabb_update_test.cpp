// aabb_update: the bounding boxes handed to the broadphase with the work shared over threads
// leave the broadphase and its pair cache as Bullet's own updateAabbs does: the same pairs in the
// same order after every update, and the same pairs kept by the broadphase's clean-up after it.
#include "engine/aabb_update.hpp"
#include "engine/step_pool.hpp"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btStaticPlaneShape.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A collision world of boxes on a ground plane, crowded enough that a moved box meets several
// others, and the boxes' moves (a small generator, the same for every world built).
class box_world {
 public:
  explicit box_world(int boxes)
      : dispatcher_(&configuration_),
        world_(&dispatcher_, &broadphase_, &configuration_),
        box_(btVector3(0.1f, 0.1f, 0.1f)),
        plane_(btVector3(0, 1, 0), 0),
        objects_(std::size_t(boxes) + 1) {
    objects_[0].setCollisionShape(&plane_);
    objects_[0].setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    world_.addCollisionObject(&objects_[0], 1, -1);
    for (std::size_t i = 1; i < objects_.size(); ++i) {
      objects_[i].setCollisionShape(&box_);
      objects_[i].setWorldTransform(btTransform(btQuaternion::getIdentity(), place()));
      world_.addCollisionObject(&objects_[i]);
    }
  }

  // Moves every box by up to `reach` metres (every `teleport`th one anywhere in the crowd) and
  // turns some. With `sleep`, every sleep-th box rests for four updates in turn (its box is then
  // not handed over unless all are, and the broadphase moves it to its tree of still boxes).
  void move(int update, float reach, int teleport, int sleep) {
    for (std::size_t i = 1; i < objects_.size(); ++i) {
      btCollisionObject& o = objects_[i];
      const bool rests = sleep > 0 && (i + std::size_t(update / 4)) % std::size_t(sleep) == 0;
      o.setActivationState(rests ? ISLAND_SLEEPING : ACTIVE_TAG);
      if (rests) continue;
      btTransform t = o.getWorldTransform();
      if (teleport > 0 && next() % unsigned(teleport) == 0)
        t.setOrigin(place());
      else
        t.setOrigin(t.getOrigin() + btVector3(offset(reach), offset(reach), offset(reach)));
      if (next() % 3 == 0) t.setRotation(btQuaternion(btVector3(0.3f, 1, 0.2f).normalized(), offset(1.0f)));
      o.setWorldTransform(t);
    }
  }

  btCollisionWorld& world() { return world_; }
  btDbvtBroadphase& broadphase() { return broadphase_; }

  // The pair cache's pairs in order (the two objects' numbers each) and the broadphase's counts.
  std::vector<int> state() {
    std::vector<int> s;
    btBroadphasePairArray& pairs = broadphase_.getOverlappingPairCache()->getOverlappingPairArray();
    for (int k = 0; k < pairs.size(); ++k) {
      s.push_back(pairs[k].m_pProxy0->m_uniqueId);
      s.push_back(pairs[k].m_pProxy1->m_uniqueId);
    }
    s.insert(s.end(),
             {broadphase_.m_newpairs, int(broadphase_.m_updates_call), int(broadphase_.m_updates_done),
              broadphase_.m_needcleanup ? 1 : 0, broadphase_.m_sets[0].m_leaves, broadphase_.m_sets[1].m_leaves});
    return s;
  }

 private:
  unsigned next() { return seed_ = seed_ * 1664525u + 1013904223u, seed_ >> 8; }
  float offset(float reach) { return reach * (float(next() % 2001) / 1000.0f - 1.0f); }
  btVector3 place() { return btVector3(offset(1.0f), 0.1f + 0.5f * (offset(1.0f) + 1.0f), offset(1.0f)); }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_;
  btBoxShape box_;
  btStaticPlaneShape plane_;
  std::vector<btCollisionObject> objects_;
  unsigned seed_ = 12345;
};

struct moves {
  const char* name;
  float reach;   // m per update
  int teleport;  // every n-th box on average jumps anywhere (0: none)
  int sleep;     // every n-th box rests (0: none)
  bool all;      // every box's box handed over, resting or not
};

}  // namespace

TEST(aabb_update, leaves_the_pairs_in_the_order_bullets_own_update_leaves_them) {
  const moves table[] = {
      {"jitter within the fattened boxes", 0.002f, 0, 0, true},
      {"moves of a box size", 0.1f, 0, 0, true},
      {"moves and jumps", 0.05f, 7, 0, true},
      {"resting boxes left out", 0.05f, 11, 3, false},
  };
  for (const moves& m : table) {
    for (int threads : {2, 3}) {
      step_pool pool(threads);
      aabb_update shared(pool);
      box_world serial(300), threaded(300);
      serial.world().setForceUpdateAllAabbs(m.all);
      threaded.world().setForceUpdateAllAabbs(m.all);
      for (int update = 0; update < 40; ++update) {
        serial.move(update, m.reach, m.teleport, m.sleep);
        threaded.move(update, m.reach, m.teleport, m.sleep);
        serial.world().updateAabbs();
        ASSERT_TRUE(shared.update(threaded.world(), threaded.broadphase()));
        ASSERT_EQ(serial.state(), threaded.state()) << m.name << ", " << threads << " threads, update " << update;
        serial.world().computeOverlappingPairs();
        threaded.world().computeOverlappingPairs();
        ASSERT_EQ(serial.state(), threaded.state()) << m.name << ", " << threads << " threads, clean-up " << update;
      }
      EXPECT_GT(serial.broadphase().getOverlappingPairCache()->getNumOverlappingPairs(), 300) << m.name;
      if (!m.all) {
        EXPECT_GT(serial.broadphase().m_sets[btDbvtBroadphase::FIXED_SET].m_leaves, 0) << m.name;
      }
    }
  }
}
