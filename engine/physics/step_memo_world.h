#pragma once
// Bullet's dynamics world, sparing it work that a step would repeat bit for bit.
//
// Most objects of a level do not move from one step to the next while they are awake:
// kinematic bodies that stand still (a character's pieces until it shatters, props at the
// end of their track) and the triggers they carry. Bullet still works out each one's
// velocity from its last two poses and its bounding box from its pose every step. Both
// are pure functions of what they read, so this world remembers, per object, what it read
// and what it got, and hands the same result back while the inputs are the same bits:
//   - a kinematic body's angular velocity (saveKinematicState) from the bases of its last
//     and present pose, so a body that stands or is carried without turning is spared
//     the turn's arithmetic (its linear velocity is a subtraction and stays);
//   - an object's bounding box (updateAabbs) from its shape and poses. The broadphase is
//     still told the box every step, exactly as before, because it files every object it
//     is told about again, and that order decides the order of pairs later.
// And it leaves out work whose result is thrown away: before the solver, Bullet works out
// where every awake body would get to in the step, only to look for what a body with a
// motion threshold might pass through on the way; bodies without one (most) are skipped.
// A memo belongs to an object's slot in the world's list and to the object; adding an
// object (which is how a new or rebuilt shape comes in) forgets what its slot held. So a
// shape must not be changed in place while its object is in the world: take the object
// out, change or replace the shape, put it back.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine {

class StepMemoWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void addCollisionObject(btCollisionObject* object, int group = btBroadphaseProxy::StaticFilter,
                          int mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter) override;
  void removeRigidBody(btRigidBody* body) override;
  void updateAabbs() override;

  // How often the last steps reused a result (for tests and measurements).
  struct MemoCounts {
    long long aabbsReused = 0, aabbsComputed = 0;
    long long turnsReused = 0, turnsComputed = 0;
  };
  const MemoCounts& memoCounts() const { return counts_; }

 private:
  struct Memo;

 public:
  // The memo slots of a world, for a world made anew in its place: handed over, every
  // slot forgets what it held, as a new world's would, but the list need not grow again.
  using MemoSlots = std::vector<Memo>;
  MemoSlots TakeMemoSlots() { return std::move(memos_); }
  void ReuseMemoSlots(MemoSlots slots);

 protected:
  void saveKinematicState(btScalar timeStep) override;
  void createPredictiveContacts(btScalar timeStep) override;

 private:
  struct Memo {
    const btCollisionObject* object = nullptr;
    // The bounding box handed to the broadphase, and what it was made from.
    bool boxKnown = false;
    bool continuous = false;
    int flags = 0;
    const btCollisionShape* shape = nullptr;
    btScalar breakingThreshold = 0;
    btTransform pose, interpolationPose;
    btVector3 boxMin, boxMax;
    // A kinematic body's angular velocity, and the bases and step it came from.
    bool turnKnown = false;
    btScalar step = 0;
    btMatrix3x3 fromBasis, toBasis;
    btVector3 angular;
  };
  // The memo of the object at `index` of the world's list (a fresh one if the slot held
  // another object).
  Memo& MemoAt(int index, const btCollisionObject* object);

  // A kinematic body is found among the dynamic and kinematic bodies rather than among all
  // objects, which walls and floors make many, while every rigid body filed is one of them
  // (Bullet leaves out a body filed as static, which could be made kinematic in place).
  template <typename Visit>
  void ForEachKinematicCandidate(Visit visit);
  int rigidBodies_ = 0;
  std::vector<Memo> memos_;
  MemoCounts counts_;
};

}  // namespace engine
