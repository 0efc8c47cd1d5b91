#pragma once
// Pairs that hold a shapeless body: a Rigidbody with no collider switched on carries
// Bullet's empty shape (the frozen pieces of an unbroken pane or of a living character,
// dozens of them in a level of panes), so it never touches anything. Bullet still meets
// it: each step its convex-concave algorithm sizes up the other shape against the empty
// one and finds no triangle, and the compound algorithm of a body with several colliders
// does that child by child. Both keep one contact manifold per pair (or per compound
// child), made and let go at moments that decide where every other manifold stands in the
// dispatcher's list, and so the order the solver meets contacts in.
//
// `ShapelessPairs` hands the dispatcher algorithms for these pairs that make and let go of
// every manifold exactly as Bullet's do, with the work that cannot change anything left
// out: a convex shape's pair is Bullet's own algorithm without its test of the empty
// shape, which never finds a point; a compound's pair makes and drops its children's
// manifolds by the same box tests as Bullet's, once per child rather than twice, and not
// at all while neither side has moved since its last pass (a second pass over the same
// poses changes nothing).
#include <memory>

class btCollisionConfiguration;
class btCollisionDispatcher;

namespace engine {

class ShapelessPairs {
 public:
  // The create functions Bullet's own come from: `configuration`'s, which must outlive this.
  explicit ShapelessPairs(btCollisionConfiguration& configuration);
  ~ShapelessPairs();
  ShapelessPairs(const ShapelessPairs&) = delete;
  ShapelessPairs& operator=(const ShapelessPairs&) = delete;

  // Files the algorithms with `dispatcher` (again after the dispatcher is made anew); this
  // must outlive the dispatcher's pairs.
  void Register(btCollisionDispatcher& dispatcher);

 private:
  struct CreateFuncs;
  std::unique_ptr<CreateFuncs> funcs_;
};

}  // namespace engine
