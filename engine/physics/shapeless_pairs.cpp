#include "engine/physics/shapeless_pairs.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <LinearMath/btPoolAllocator.h>
#include <btBulletCollisionCommon.h>

#include <bit>
#include <cstdint>
#include <new>
#include <vector>

#include "engine/physics/algorithm_memory.h"

namespace engine {

namespace {

// A convex shape against the empty one: Bullet's algorithm, held by ours, whose test looks
// for triangles in the empty shape's box and finds none, so it never adds a point; its
// manifold is made and let go with it as Bullet does. The dispatcher frees ours as it
// frees its own, and ours lets go of Bullet's the same way.
class ConvexShapelessAlgorithm final : public btCollisionAlgorithm {
 public:
  ConvexShapelessAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, btCollisionAlgorithm* bullet)
      : btCollisionAlgorithm(ci), bullet_(bullet) {}
  ~ConvexShapelessAlgorithm() override { FreeAlgorithm(m_dispatcher, bullet_); }
  void processCollision(const btCollisionObjectWrapper*, const btCollisionObjectWrapper*, const btDispatcherInfo&,
                        btManifoldResult*) override {}
  btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1, const btDispatcherInfo& info,
                                 btManifoldResult* result) override {
    return bullet_->calculateTimeOfImpact(body0, body1, info, result);
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override { bullet_->getAllContactManifolds(manifolds); }

 private:
  btCollisionAlgorithm* bullet_;
};

// What a compound's pass over its children against the empty shape reads: both sides'
// poses (bit for bit) and shapes, and the compound's revision. Equal inputs make an
// equal pass.
class PassInputs {
 public:
  // Notes the inputs of this pass; false when they are those noted last.
  bool Note(const btCollisionObjectWrapper* compound, const btCollisionObjectWrapper* other) {
    const btCollisionObjectWrapper* sides[2] = {compound, other};
    bool same = noted_;
    for (int s = 0; s < 2; ++s) {
      const btTransform& pose = sides[s]->getWorldTransform();
      // The origins first: they change most often.
      for (int axis = 0; axis < 3; ++axis) same = Keep(poses_[s][axis], pose.getOrigin()[axis]) && same;
      for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) same = Keep(poses_[s][3 + row * 3 + column], pose.getBasis()[row][column]) && same;
      }
      same = Keep(shapes_[s], sides[s]->getCollisionShape()) && same;
    }
    same = Keep(revision_, static_cast<const btCompoundShape*>(compound->getCollisionShape())->getUpdateRevision()) && same;
    noted_ = true;
    return !same;
  }
  // The next pass is made whatever its inputs.
  void Forget() { noted_ = false; }

 private:
  // Stores `value` in `slot`; true when it was there already.
  template <typename T>
  static bool Keep(T& slot, T value) {
    const bool kept = slot == value;
    slot = value;
    return kept;
  }
  static bool Keep(uint32_t& slot, btScalar value) { return Keep(slot, std::bit_cast<uint32_t>(value)); }

  uint32_t poses_[2][12] = {};
  const btCollisionShape* shapes_[2] = {};
  int revision_ = 0;
  bool noted_ = false;
};

// A compound against the empty shape. Bullet's pass over the children makes a child's
// algorithm (and with it the child's manifold), in child order, where the child's box
// meets the empty shape's and none was there, then lets go of those whose boxes no longer
// meet, in child order again; the children's own tests add nothing. This does the same
// with the same box tests, without Bullet's second round of them, and leaves a pass out
// when neither side has moved since the last one (it would change nothing). A compound
// Bullet culls with a tree of its children or one with a child that is not convex has
// Bullet's own algorithm, and so has a compound whose make-up changes, from then on: made
// at that pass, just as Bullet makes its children anew then. (Only Bullet's closest-point
// queries reach beyond touching, with algorithms of their own.)
class CompoundShapelessAlgorithm final : public btCollisionAlgorithm {
 public:
  CompoundShapelessAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                             const btCollisionObjectWrapper* body1, btCollisionAlgorithmCreateFunc* bullet, bool swapped)
      : btCollisionAlgorithm(ci), bulletFunc_(bullet), sharedManifold_(ci.m_manifold), swapped_(swapped) {
    const btCollisionObjectWrapper* compound = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* other = swapped_ ? body0 : body1;
    const auto* shape = static_cast<const btCompoundShape*>(compound->getCollisionShape());
    revision_ = shape->getUpdateRevision();
    if (!OwnPassFits(shape)) {
      btCollisionAlgorithmConstructionInfo info(ci);
      bullet_ = bulletFunc_->CreateCollisionAlgorithm(info, body0, body1);
      return;
    }
    children_.resize(shape->getNumChildShapes(), nullptr);
    for (int i = 0; i < shape->getNumChildShapes(); ++i) {
      btCollisionObjectWrapper child(compound, shape->getChildShape(i), compound->getCollisionObject(),
                                     compound->getWorldTransform(), -1, i);
      children_[static_cast<size_t>(i)] = m_dispatcher->findAlgorithm(&child, other, sharedManifold_, BT_CONTACT_POINT_ALGORITHMS);
    }
  }
  ~CompoundShapelessAlgorithm() override {
    if (bullet_ != nullptr) Free(bullet_);
    ReleaseChildren();
  }

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& info, btManifoldResult* result) override {
    const btCollisionObjectWrapper* compound = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* other = swapped_ ? body0 : body1;
    const bool topLevel = compound->m_parent == nullptr && other->m_parent == nullptr &&
                          compound->m_preTransform == nullptr && other->m_preTransform == nullptr;
    if (!inputs_.Note(compound, other) && topLevel) return;
    if (!topLevel) inputs_.Forget();
    const auto* shape = static_cast<const btCompoundShape*>(compound->getCollisionShape());
    if (bullet_ == nullptr && shape->getUpdateRevision() != revision_) {
      ReleaseChildren();
      btCollisionAlgorithmConstructionInfo ci(m_dispatcher, 0);
      ci.m_manifold = sharedManifold_;
      bullet_ = bulletFunc_->CreateCollisionAlgorithm(ci, body0, body1);
    }
    if (bullet_ != nullptr) {
      bullet_->processCollision(body0, body1, info, result);
      return;
    }
    const int count = static_cast<int>(children_.size());
    if (count == 0) return;
    btVector3 otherMin, otherMax;
    other->getCollisionShape()->getAabb(other->getWorldTransform(), otherMin, otherMax);
    meets_.resize(children_.size());
    for (int i = 0; i < count; ++i) {
      const btTransform childPose = compound->getWorldTransform() * shape->getChildTransform(i);
      btVector3 childMin, childMax;
      shape->getChildShape(i)->getAabb(childPose, childMin, childMax);
      const bool meets = TestAabbAgainstAabb2(childMin, childMax, otherMin, otherMax);
      meets_[static_cast<size_t>(i)] = meets;
      if (meets && children_[static_cast<size_t>(i)] == nullptr) {
        btCollisionObjectWrapper child(compound, shape->getChildShape(i), compound->getCollisionObject(), childPose, -1, i);
        children_[static_cast<size_t>(i)] = m_dispatcher->findAlgorithm(&child, other, sharedManifold_, BT_CONTACT_POINT_ALGORITHMS);
      }
    }
    for (int i = 0; i < count; ++i) {
      btCollisionAlgorithm*& child = children_[static_cast<size_t>(i)];
      if (child != nullptr && !meets_[static_cast<size_t>(i)]) {
        Free(child);
        child = nullptr;
      }
    }
  }

  btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1, const btDispatcherInfo& info,
                                 btManifoldResult* result) override {
    // Only continuous dispatch asks, which our world never uses; the empty shape holds
    // nothing to hit.
    return bullet_ != nullptr ? bullet_->calculateTimeOfImpact(body0, body1, info, result) : btScalar(1);
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (bullet_ != nullptr) {
      bullet_->getAllContactManifolds(manifolds);
      return;
    }
    for (btCollisionAlgorithm* child : children_) {
      if (child != nullptr) child->getAllContactManifolds(manifolds);
    }
  }

 private:
  static bool OwnPassFits(const btCompoundShape* shape) {
    if (shape->getDynamicAabbTree() != nullptr || gCompoundChildShapePairCallback != nullptr) return false;
    for (int i = 0; i < shape->getNumChildShapes(); ++i) {
      if (!shape->getChildShape(i)->isConvex()) return false;
    }
    return true;
  }
  void Free(btCollisionAlgorithm* algorithm) { FreeAlgorithm(m_dispatcher, algorithm); }
  void ReleaseChildren() {
    for (btCollisionAlgorithm*& child : children_) {
      if (child != nullptr) Free(child);
      child = nullptr;
    }
    children_.clear();
  }

  btCollisionAlgorithmCreateFunc* bulletFunc_;
  btPersistentManifold* sharedManifold_;
  bool swapped_;
  int revision_ = 0;
  btCollisionAlgorithm* bullet_ = nullptr;  // Bullet's own, once the own pass no longer fits
  std::vector<btCollisionAlgorithm*> children_;
  std::vector<bool> meets_;
  PassInputs inputs_;
};

// A convex shape against the empty one: Bullet's algorithm, made by Bullet's create
// function, held by ours.
using ConvexShapelessCreateFunc = HoldingCreateFunc<ConvexShapelessAlgorithm>;

struct CompoundShapelessCreateFunc : btCollisionAlgorithmCreateFunc {
  btCollisionAlgorithmCreateFunc* bullet = nullptr;
  int poolElementSize = 0;
  bool compoundSecond = false;

  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1) override {
    return new (AlgorithmMemory<CompoundShapelessAlgorithm>(ci.m_dispatcher1, poolElementSize))
        CompoundShapelessAlgorithm(ci, body0, body1, bullet, compoundSecond);
  }
};

}  // namespace

struct ShapelessPairs::CreateFuncs {
  // Convex shape types, each first and second in its pair.
  ConvexShapelessCreateFunc convexFirst[CONCAVE_SHAPES_START_HERE];
  ConvexShapelessCreateFunc convexSecond[CONCAVE_SHAPES_START_HERE];
  CompoundShapelessCreateFunc compoundFirst;
  CompoundShapelessCreateFunc compoundSecond;
};

ShapelessPairs::ShapelessPairs(btCollisionConfiguration& configuration) : funcs_(std::make_unique<CreateFuncs>()) {
  const int poolElementSize = configuration.getCollisionAlgorithmPool()->getElementSize();
  auto take = [&](auto& func, int type0, int type1) {
    func.bullet = configuration.getCollisionAlgorithmCreateFunc(type0, type1);
    func.m_swapped = func.bullet->m_swapped;
    func.poolElementSize = poolElementSize;
  };
  for (int type = 0; type < CONCAVE_SHAPES_START_HERE; ++type) {
    take(funcs_->convexFirst[type], type, EMPTY_SHAPE_PROXYTYPE);
    take(funcs_->convexSecond[type], EMPTY_SHAPE_PROXYTYPE, type);
  }
  take(funcs_->compoundFirst, COMPOUND_SHAPE_PROXYTYPE, EMPTY_SHAPE_PROXYTYPE);
  take(funcs_->compoundSecond, EMPTY_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE);
  funcs_->compoundSecond.compoundSecond = true;
}

ShapelessPairs::~ShapelessPairs() = default;

void ShapelessPairs::Register(btCollisionDispatcher& dispatcher) {
  for (int type = 0; type < CONCAVE_SHAPES_START_HERE; ++type) {
    dispatcher.registerCollisionCreateFunc(type, EMPTY_SHAPE_PROXYTYPE, &funcs_->convexFirst[type]);
    dispatcher.registerCollisionCreateFunc(EMPTY_SHAPE_PROXYTYPE, type, &funcs_->convexSecond[type]);
  }
  dispatcher.registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, EMPTY_SHAPE_PROXYTYPE, &funcs_->compoundFirst);
  dispatcher.registerCollisionCreateFunc(EMPTY_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE, &funcs_->compoundSecond);
}

}  // namespace engine
