#include "engine/physics/convex_pair_memo.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <LinearMath/btPoolAllocator.h>
#include <btBulletCollisionCommon.h>

#include <cstring>

#include "engine/physics/algorithm_memory.h"

namespace engine {

namespace {

bool SameBits(const btTransform& a, const btTransform& b) { return std::memcmp(&a, &b, sizeof(btTransform)) == 0; }
bool SameBits(btScalar a, btScalar b) { return std::memcmp(&a, &b, sizeof(btScalar)) == 0; }

// A result that hands everything on to the caller's, noting the points Bullet's pass adds.
// Bullet's algorithm reads and sets the manifold through the result's plain members, so
// this starts as a copy of the caller's and hands its manifold back when the pass is over;
// each point goes to the caller's own (perhaps overridden) addContactPoint.
class NotingResult final : public btManifoldResult {
 public:
  // A point as handed over: the normal, the place and the depth.
  struct Point {
    btScalar normal[3], at[3], depth;
  };
  static constexpr int kMostPoints = 4;

  explicit NotingResult(btManifoldResult* caller) : btManifoldResult(*caller), caller_(caller) {}

  void setShapeIdentifiersA(int partId, int index) override {
    btManifoldResult::setShapeIdentifiersA(partId, index);
    caller_->setShapeIdentifiersA(partId, index);
    renamed_ = true;
  }
  void setShapeIdentifiersB(int partId, int index) override {
    btManifoldResult::setShapeIdentifiersB(partId, index);
    caller_->setShapeIdentifiersB(partId, index);
    renamed_ = true;
  }
  void addContactPoint(const btVector3& normal, const btVector3& at, btScalar depth) override {
    if (count_ < kMostPoints) points_[count_] = {{normal.x(), normal.y(), normal.z()}, {at.x(), at.y(), at.z()}, depth};
    ++count_;
    caller_->setPersistentManifold(getPersistentManifold());
    caller_->addContactPoint(normal, at, depth);
  }

  // Whether the pass did nothing but add points (a few at most) to the manifold.
  bool Plain() const { return !renamed_ && count_ <= kMostPoints; }
  int count() const { return count_; }
  const Point& point(int i) const { return points_[i]; }

 private:
  btManifoldResult* caller_;
  Point points_[kMostPoints];
  int count_ = 0;
  bool renamed_ = false;
};

// Bullet's convex-convex or box-box algorithm, held by ours. Its pass makes its manifold
// (the first time, or when the algorithm is made), sets it on the result, searches the
// closest points of the two shapes at the two poses (the search and its special cases for
// capsules and spheres read the shapes, their margins, the poses, the manifold's breaking
// distance, the result's closest-point distance and the dispatcher's choice of
// separating-axis tests, and nothing else) and hands what it finds to the result, then
// has the result refresh its own manifold. With the same inputs the search finds the same
// points: those are handed over again instead.
class ConvexMemoAlgorithm final : public btCollisionAlgorithm {
 public:
  ConvexMemoAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, btCollisionAlgorithm* bullet)
      : btCollisionAlgorithm(ci), bullet_(bullet) {}
  ~ConvexMemoAlgorithm() override { FreeAlgorithm(m_dispatcher, bullet_); }

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& info, btManifoldResult* result) override {
    if (known_ && SameInputs(body0, body1, info, *result)) {
      result->setPersistentManifold(manifold_);
      for (int i = 0; i < count_; ++i) {
        const NotingResult::Point& p = points_[i];
        result->addContactPoint(btVector3(p.normal[0], p.normal[1], p.normal[2]), btVector3(p.at[0], p.at[1], p.at[2]), p.depth);
      }
      result->refreshContactPoints();
      return;
    }
    known_ = false;
    NotingResult noting(result);
    bullet_->processCollision(body0, body1, info, &noting);
    result->setPersistentManifold(noting.getPersistentManifold());
    if (!noting.Plain()) return;
    // Only a manifold of its own is refreshed by the pass itself.
    btManifoldArray own;
    bullet_->getAllContactManifolds(own);
    if (own.size() != 1 || own[0] != noting.getPersistentManifold()) return;
    manifold_ = own[0];
    Note(body0, body1, info, *result);
    count_ = noting.count();
    for (int i = 0; i < count_; ++i) points_[i] = noting.point(i);
    known_ = true;
  }

  btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1, const btDispatcherInfo& info,
                                 btManifoldResult* result) override {
    return bullet_->calculateTimeOfImpact(body0, body1, info, result);
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override { bullet_->getAllContactManifolds(manifolds); }

 private:
  bool SameInputs(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                  const btManifoldResult& result) const {
    const btCollisionObjectWrapper* sides[2] = {body0, body1};
    for (int s = 0; s < 2; ++s) {
      const btCollisionShape* shape = sides[s]->getCollisionShape();
      if (sides[s]->getCollisionObject() != objects_[s] || shape != shapes_[s] || !SameBits(shape->getMargin(), margins_[s]) ||
          !SameBits(sides[s]->getWorldTransform(), poses_[s])) {
        return false;
      }
    }
    return SameBits(manifold_->getContactBreakingThreshold(), breakingThreshold_) &&
           SameBits(result.m_closestPointDistanceThreshold, closestPointDistance_) && info.m_enableSatConvex == satConvex_;
  }
  void Note(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
            const btManifoldResult& result) {
    const btCollisionObjectWrapper* sides[2] = {body0, body1};
    for (int s = 0; s < 2; ++s) {
      objects_[s] = sides[s]->getCollisionObject();
      shapes_[s] = sides[s]->getCollisionShape();
      margins_[s] = shapes_[s]->getMargin();
      poses_[s] = sides[s]->getWorldTransform();
    }
    breakingThreshold_ = manifold_->getContactBreakingThreshold();
    closestPointDistance_ = result.m_closestPointDistanceThreshold;
    satConvex_ = info.m_enableSatConvex;
  }

  btCollisionAlgorithm* bullet_;
  // The last pass's inputs and the points it handed over, while `known_`.
  bool known_ = false;
  bool satConvex_ = false;
  int count_ = 0;
  btPersistentManifold* manifold_ = nullptr;
  const btCollisionObject* objects_[2] = {};
  const btCollisionShape* shapes_[2] = {};
  btScalar margins_[2] = {};
  btScalar breakingThreshold_ = 0, closestPointDistance_ = 0;
  btTransform poses_[2];
  NotingResult::Point points_[NotingResult::kMostPoints];
};

using ConvexMemoCreateFunc = HoldingCreateFunc<ConvexMemoAlgorithm>;

}  // namespace

struct ConvexPairMemo::CreateFuncs {
  // By the two convex shape types; `bullet` stays null where Bullet's algorithm for the
  // pair is neither the plain convex-convex one nor the box-box one.
  ConvexMemoCreateFunc pairs[CONCAVE_SHAPES_START_HERE][CONCAVE_SHAPES_START_HERE];
};

ConvexPairMemo::ConvexPairMemo(btCollisionConfiguration& configuration) : funcs_(std::make_unique<CreateFuncs>()) {
  const int poolElementSize = configuration.getCollisionAlgorithmPool()->getElementSize();
  for (int type0 = 0; type0 < CONCAVE_SHAPES_START_HERE; ++type0) {
    for (int type1 = 0; type1 < CONCAVE_SHAPES_START_HERE; ++type1) {
      btCollisionAlgorithmCreateFunc* bullet = configuration.getCollisionAlgorithmCreateFunc(type0, type1);
      const auto* convex = dynamic_cast<const btConvexConvexAlgorithm::CreateFunc*>(bullet);
      const bool boxes = dynamic_cast<const btBoxBoxCollisionAlgorithm::CreateFunc*>(bullet) != nullptr;
      // Perturbed searches add points by how many the manifold holds: not a pure search.
      if (!boxes && (convex == nullptr || convex->m_numPerturbationIterations != 0)) continue;
      ConvexMemoCreateFunc& func = funcs_->pairs[type0][type1];
      func.bullet = bullet;
      func.m_swapped = bullet->m_swapped;
      func.poolElementSize = poolElementSize;
    }
  }
}

ConvexPairMemo::~ConvexPairMemo() = default;

void ConvexPairMemo::Register(btCollisionDispatcher& dispatcher) {
  for (int type0 = 0; type0 < CONCAVE_SHAPES_START_HERE; ++type0) {
    for (int type1 = 0; type1 < CONCAVE_SHAPES_START_HERE; ++type1) {
      ConvexMemoCreateFunc& func = funcs_->pairs[type0][type1];
      if (func.bullet != nullptr) dispatcher.registerCollisionCreateFunc(type0, type1, &func);
    }
  }
}

}  // namespace engine
