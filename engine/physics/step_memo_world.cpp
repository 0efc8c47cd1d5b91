#include "engine/physics/step_memo_world.h"

#include <cstring>

namespace engine {

namespace {

// Same bits, so a pure function of them gives the same bits (a -0 or a NaN only misses).
bool SameBits(const btTransform& a, const btTransform& b) { return std::memcmp(&a, &b, sizeof(btTransform)) == 0; }
bool SameBits(const btMatrix3x3& a, const btMatrix3x3& b) { return std::memcmp(&a, &b, sizeof(btMatrix3x3)) == 0; }

}  // namespace

StepMemoWorld::Memo& StepMemoWorld::MemoAt(int index, const btCollisionObject* object) {
  if (memos_.size() <= static_cast<size_t>(index)) memos_.resize(static_cast<size_t>(index) + 1);
  Memo& memo = memos_[static_cast<size_t>(index)];
  if (memo.object != object) {
    memo.object = object;
    memo.boxKnown = memo.turnKnown = false;
  }
  return memo;
}

void StepMemoWorld::ReuseMemoSlots(MemoSlots slots) {
  for (Memo& memo : slots) {
    memo.object = nullptr;
    memo.boxKnown = memo.turnKnown = false;
  }
  memos_ = std::move(slots);
}

void StepMemoWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
  btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
  if (btRigidBody::upcast(object) != nullptr) ++rigidBodies_;
  // Whatever the slot remembered belongs to an object or shape that has gone.
  const int index = object->getWorldArrayIndex();
  if (index >= 0) MemoAt(index, nullptr);
}

// Bullet's removeCollisionObject hands rigid bodies to removeRigidBody.
void StepMemoWorld::removeRigidBody(btRigidBody* body) {
  if (body->getWorldArrayIndex() >= 0) --rigidBodies_;
  btDiscreteDynamicsWorld::removeRigidBody(body);
}

template <typename Visit>
void StepMemoWorld::ForEachKinematicCandidate(Visit visit) {
  if (rigidBodies_ == m_nonStaticRigidBodies.size()) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) visit(m_nonStaticRigidBodies[i]);
    return;
  }
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    if (btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i])) visit(body);
  }
}

// What btCollisionWorld::updateAabbs does, each box computed only when its inputs changed.
void StepMemoWorld::updateAabbs() {
  const btScalar threshold = gContactBreakingThreshold;
  const bool continuous = getDispatchInfo().m_useContinuous;
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* object = m_collisionObjects[i];
    if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
    Memo& memo = MemoAt(i, object);
    const bool body = object->getInternalType() == btCollisionObject::CO_RIGID_BODY;
    if (memo.boxKnown && memo.shape == object->getCollisionShape() && memo.flags == object->getCollisionFlags() &&
        memo.breakingThreshold == threshold && memo.continuous == continuous && SameBits(memo.pose, object->getWorldTransform()) &&
        (!body || SameBits(memo.interpolationPose, object->getInterpolationWorldTransform()))) {
      ++counts_.aabbsReused;
      m_broadphasePairCache->setAabb(object->getBroadphaseHandle(), memo.boxMin, memo.boxMax, m_dispatcher1);
      continue;
    }
    ++counts_.aabbsComputed;
    updateSingleAabb(object);
    // An object whose box overflowed was taken out of the simulation and told nothing.
    if (object->getActivationState() == DISABLE_SIMULATION) {
      memo.boxKnown = false;
      continue;
    }
    // The broadphase keeps the box it was handed last.
    const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    memo.boxKnown = true;
    memo.continuous = continuous;
    memo.flags = object->getCollisionFlags();
    memo.shape = object->getCollisionShape();
    memo.breakingThreshold = threshold;
    memo.pose = object->getWorldTransform();
    if (body) memo.interpolationPose = object->getInterpolationWorldTransform();
    memo.boxMin = proxy->m_aabbMin;
    memo.boxMax = proxy->m_aabbMax;
  }
}

// What btDiscreteDynamicsWorld::saveKinematicState does: each awake kinematic body gets the
// velocity that takes it from its last saved pose to its present one, and the present pose
// is saved. The turn between the two poses (the dear part) depends on their bases alone:
// a body that did not turn since its last step, standing still or carried straight along,
// is handed that step's angular velocity, and its linear one is worked out here as Bullet
// does, the move over the step.
void StepMemoWorld::saveKinematicState(btScalar timeStep) {
  // Each body's velocity is its own: the order they are visited in changes nothing.
  ForEachKinematicCandidate([this, timeStep](btRigidBody* body) {
    if (body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) return;
    // A motion state may move the body inside the call; a zero step changes nothing.
    if (body->getMotionState() != nullptr || timeStep == btScalar(0)) {
      body->saveKinematicState(timeStep);
      return;
    }
    Memo& memo = MemoAt(body->getWorldArrayIndex(), body);
    const btTransform& from = body->getInterpolationWorldTransform();
    const btTransform& to = body->getWorldTransform();
    if (memo.turnKnown && memo.step == timeStep && SameBits(memo.fromBasis, from.getBasis()) &&
        SameBits(memo.toBasis, to.getBasis())) {
      ++counts_.turnsReused;
      const btVector3 linear = (to.getOrigin() - from.getOrigin()) / timeStep;
      body->setLinearVelocity(linear);
      body->setAngularVelocity(memo.angular);
      body->setInterpolationLinearVelocity(linear);
      body->setInterpolationAngularVelocity(memo.angular);
      body->setInterpolationWorldTransform(to);
      return;
    }
    ++counts_.turnsComputed;
    memo.fromBasis = from.getBasis();
    memo.toBasis = to.getBasis();
    body->saveKinematicState(timeStep);
    memo.turnKnown = true;
    memo.step = timeStep;
    memo.angular = body->getAngularVelocity();
  });
}

// What btDiscreteDynamicsWorld::createPredictiveContacts does. Bullet's loop gives every
// body its full hit fraction, then predicts an awake dynamic body's pose and sweeps its
// shape there only when continuous collision is on and the body has a motion threshold
// that the move exceeds; the prediction reads the body and changes nothing. A body without
// a threshold gets its hit fraction alone, and every other body goes through Bullet's loop
// by itself, in the same order, so predictive contacts come in the same order.
void StepMemoWorld::createPredictiveContacts(btScalar timeStep) {
  releasePredictiveContacts();
  const bool continuous = getDispatchInfo().m_useContinuous;
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (continuous && body->getCcdSquareMotionThreshold() != btScalar(0)) {
      createPredictiveContactsInternal(&body, 1, timeStep);
    } else {
      body->setHitFraction(1.f);
    }
  }
}

}  // namespace engine
