#pragma once
// Pairs of convex shapes whose closest points need no second search. Most of a level's
// collision work is Bullet's search for the closest points of two convex shapes (a prop's
// box or capsule against a wall, a floor or another prop), made again every step for every
// pair whose boxes meet. The search reads the two shapes and their poses and nothing else;
// a prop that lies still while it is awake (every prop does for the first seconds of a
// level, before Bullet lets it sleep) and the wall under it pose the same question, bit
// for bit, step after step.
//
// `ConvexPairMemo` hands the dispatcher algorithms for these pairs (and for two boxes,
// which Bullet meets with a box-box test that reads the same) that hold Bullet's own and
// remember the points its last search handed the contact manifold, with the shapes,
// margins, poses and distances it searched with. While those are the same bits, the points
// are handed to the manifold again, in the same order and through the same calls, and the
// manifold is refreshed as Bullet's pass ends; what the manifold does with them (matching
// points it holds, keeping their impulses, dropping stale ones) runs as it always does.
// Pairs whose algorithm perturbs the shapes to find more points (which depends on how many
// points the manifold holds) keep Bullet's algorithm alone. Shapes must not be changed in
// place while their objects are in the world (take the object out first), as for the
// world's other memos.
#include <memory>

class btCollisionConfiguration;
class btCollisionDispatcher;

namespace engine {

class ConvexPairMemo {
 public:
  // The create functions Bullet's own come from: `configuration`'s, which must outlive this.
  explicit ConvexPairMemo(btCollisionConfiguration& configuration);
  ~ConvexPairMemo();
  ConvexPairMemo(const ConvexPairMemo&) = delete;
  ConvexPairMemo& operator=(const ConvexPairMemo&) = delete;

  // Files the algorithms with `dispatcher` (again after the dispatcher is made anew); this
  // must outlive the dispatcher's pairs.
  void Register(btCollisionDispatcher& dispatcher);

 private:
  struct CreateFuncs;
  std::unique_ptr<CreateFuncs> funcs_;
};

}  // namespace engine
