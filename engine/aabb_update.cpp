#include "engine/aabb_update.hpp"

#include "engine/step_pool.hpp"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <algorithm>
#include <utility>

// Notes the overlaps the broadphase finds while it takes the boxes, in the order it finds them.
// The broadphase only adds pairs while it updates its trees; anything else is not expected of
// it and does nothing.
class aabb_update::found_pairs final : public btOverlappingPairCache {
 public:
  std::vector<std::pair<btBroadphaseProxy*, btBroadphaseProxy*>> pairs;

  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override {
    pairs.emplace_back(proxy0, proxy1);
    return nullptr;
  }
  void* removeOverlappingPair(btBroadphaseProxy*, btBroadphaseProxy*, btDispatcher*) override { return nullptr; }
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}
  btBroadphasePair* getOverlappingPairArrayPtr() override { return nullptr; }
  const btBroadphasePair* getOverlappingPairArrayPtr() const override { return nullptr; }
  btBroadphasePairArray& getOverlappingPairArray() override { return none_; }
  void cleanOverlappingPair(btBroadphasePair&, btDispatcher*) override {}
  int getNumOverlappingPairs() const override { return 0; }
  bool needsBroadphaseCollision(btBroadphaseProxy*, btBroadphaseProxy*) const override { return true; }
  btOverlapFilterCallback* getOverlapFilterCallback() override { return nullptr; }
  void cleanProxyFromPairs(btBroadphaseProxy*, btDispatcher*) override {}
  void setOverlapFilterCallback(btOverlapFilterCallback*) override {}
  void processAllOverlappingPairs(btOverlapCallback*, btDispatcher*) override {}
  btBroadphasePair* findPair(btBroadphaseProxy*, btBroadphaseProxy*) override { return nullptr; }
  bool hasDeferredRemoval() override { return false; }
  void setInternalGhostPairCallback(btOverlappingPairCallback*) override {}
  void sortOverlappingPairs(btDispatcher*) override {}

 private:
  btBroadphasePairArray none_;
};

namespace {

// How a collision object's box is handed to the broadphase.
enum : signed char { left_alone, handed_over, by_the_world };

constexpr int objects_per_task = 256;
constexpr int pairs_per_task = 512;

// The box btCollisionWorld::updateSingleAabb makes: the shape's box where the object stands,
// grown by the contact breaking threshold, and for a moving rigid body under continuous
// collision also the box where its velocities take it (the step's prediction).
void box_of(const btCollisionWorld& world, const btCollisionObject& object, btVector3& low, btVector3& high) {
  const btCollisionShape& shape = *object.getCollisionShape();
  shape.getAabb(object.getWorldTransform(), low, high);
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  low -= threshold;
  high += threshold;
  if (world.getDispatchInfo().m_useContinuous && object.getInternalType() == btCollisionObject::CO_RIGID_BODY &&
      !object.isStaticOrKinematicObject()) {
    btVector3 low2, high2;
    shape.getAabb(object.getInterpolationWorldTransform(), low2, high2);
    low2 -= threshold;
    high2 += threshold;
    low.setMin(low2);
    high.setMax(high2);
  }
}

}  // namespace

aabb_update::aabb_update(step_pool& pool) : pool_(pool), found_(std::make_unique<found_pairs>()) {}

aabb_update::~aabb_update() = default;

bool aabb_update::update(btCollisionWorld& world, btDbvtBroadphase& broadphase) {
  auto* cache = dynamic_cast<btHashedOverlappingPairCache*>(broadphase.m_paircache);
  if (cache == nullptr) return false;
  btCollisionObjectArray& objects = world.getCollisionObjectArray();
  const int count = objects.size();
  low_.resizeNoInitialize(count);
  high_.resizeNoInitialize(count);
  kind_.assign(std::size_t(count), left_alone);
  const bool all = world.getForceUpdateAllAabbs();
  pool_.run((count + objects_per_task - 1) / objects_per_task, [&](int task, int) {
    const int end = std::min(count, (task + 1) * objects_per_task);
    for (int i = task * objects_per_task; i < end; ++i) {
      const btCollisionObject& object = *objects[i];
      if (!all && !object.isActive()) continue;
      box_of(world, object, low_[i], high_[i]);
      // A moving box out of all bounds is left to the world, which disables its object.
      const bool bounded = object.isStaticObject() || (high_[i] - low_[i]).length2() < btScalar(1e12);
      kind_[std::size_t(i)] = bounded ? handed_over : by_the_world;
    }
  });
  // The trees take the boxes in the world's order; the overlaps are noted meanwhile.
  found_->pairs.clear();
  broadphase.m_paircache = found_.get();
  for (int i = 0; i < count; ++i) {
    if (kind_[std::size_t(i)] == handed_over)
      broadphase.setAabb(objects[i]->getBroadphaseHandle(), low_[i], high_[i], world.getDispatcher());
    else if (kind_[std::size_t(i)] == by_the_world)
      world.updateSingleAabb(objects[i]);
  }
  broadphase.m_paircache = cache;
  // Which overlaps are new to the cache, all looked up at once; then the new ones entered.
  const auto& pairs = found_->pairs;
  const int found = int(pairs.size());
  fresh_.resize(pairs.size());
  pool_.run((found + pairs_per_task - 1) / pairs_per_task, [&](int task, int) {
    const int end = std::min(found, (task + 1) * pairs_per_task);
    for (int k = task * pairs_per_task; k < end; ++k)
      fresh_[std::size_t(k)] = cache->findPair(pairs[std::size_t(k)].first, pairs[std::size_t(k)].second) == nullptr;
  });
  for (std::size_t k = 0; k < pairs.size(); ++k)
    if (fresh_[k]) cache->addOverlappingPair(pairs[k].first, pairs[k].second);
  return true;
}
