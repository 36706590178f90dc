#pragma once
// The bounding boxes of a step (btCollisionWorld::updateAabbs over a btDbvtBroadphase with a
// hashed pair cache) with part of the work shared over a step_pool, and the same result bit for
// bit: the same boxes, the same trees, the same pairs in the same order.
//
// Every body's box is made on every thread at once. The broadphase then takes the boxes one
// after another in the world's order, as the serial world hands them over (its trees and the
// overlaps each moved box finds depend on that order), but the overlaps it finds are only
// noted, not yet entered into the pair cache. Whether each is already in the cache is then
// looked up on every thread at once; those that are not are entered afterwards, in the order
// they were found. An overlap already in the cache changes nothing when it is entered again, and
// nothing removes a pair meanwhile, so the cache ends as the serial world leaves it.
// Include only in engine/ sources.
#include <LinearMath/btAlignedObjectArray.h>
#include <LinearMath/btVector3.h>

#include <memory>
#include <vector>

class btCollisionWorld;
class btDbvtBroadphase;
class step_pool;

class aabb_update {
 public:
  /// `pool` must outlive this.
  explicit aabb_update(step_pool& pool);
  ~aabb_update();

  /// As world.updateAabbs(), where `broadphase` is the world's broadphase. False, having done
  /// nothing, where the broadphase's pair cache is not a btHashedOverlappingPairCache.
  bool update(btCollisionWorld& world, btDbvtBroadphase& broadphase);

  class found_pairs;  // the pair cache the broadphase notes its overlaps in meanwhile

 private:
  step_pool& pool_;
  std::unique_ptr<found_pairs> found_;
  btAlignedObjectArray<btVector3> low_, high_;  // per collision object: its box
  std::vector<signed char> kind_;               // per collision object: how it is handed over
  std::vector<char> fresh_;                     // per overlap found: not in the cache before
};
