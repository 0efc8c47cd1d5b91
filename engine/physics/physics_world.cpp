#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/convex_pair_memo.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shapeless_pairs.h"
#include "engine/physics/step_memo_world.h"

namespace engine {

namespace {

// What a Bullet object stands for: its user index says which pointer its user pointer is.
constexpr int kBodyObject = 1;      // a Rigidbody (its shape is one collider or a compound)
constexpr int kColliderObject = 2;  // a static collider, or a trigger volume

// A pair counts as touching while its closest contact is at most this far apart.
constexpr float kTouchDistance = 0.01f;
// Rays longer than this are cut (an unlimited ray would lose all precision).
constexpr float kLongestRay = 10000.0f;

btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

Rigidbody* BodyOf(const btCollisionObject* object) {
  return object->getUserIndex() == kBodyObject ? static_cast<Rigidbody*>(object->getUserPointer()) : nullptr;
}

bool IsOurs(const btCollisionObject* object) {
  return object->getUserIndex() == kBodyObject || object->getUserIndex() == kColliderObject;
}

uint64_t KeyOf(const Collider* c) { return (uint64_t(c->Id().index) << 32) | c->Id().generation; }

// The collider a ray, overlap or contact met: the object's own, or the body's collider
// by compound child index.
Collider* ColliderFromHit(const btCollisionObject* object, int child) {
  if (object->getUserIndex() == kColliderObject) return static_cast<Collider*>(object->getUserPointer());
  Rigidbody* body = BodyOf(object);
  if (body == nullptr || body->attachedColliders().empty()) return nullptr;
  const auto& list = body->attachedColliders();
  if (child >= 0 && child < static_cast<int>(list.size()) && list.size() > 1) return list[static_cast<size_t>(child)];
  return list[0];
}

int Depth(const Transform* t) {
  int depth = 0;
  for (const Transform* p = t->parent(); p != nullptr; p = p->parent()) ++depth;
  return depth;
}

}  // namespace

// Decides which broadphase pairs Bullet looks at: the layer matrix, and our rule that
// two colliders without a moving body between them never meet, so walls and floors
// placed into each other cost nothing (except that triggers notice kinematic bodies,
// which is how a moving prop sets off a trigger).
struct PairFilter : btOverlapFilterCallback {
  const LayerCollisionMatrix* matrix = nullptr;

  struct Side {
    Rigidbody* body = nullptr;  // the body the object moves with
    bool dynamic = false;
    bool trigger = false;
    int layer = 0;
  };
  static Side Describe(const btCollisionObject* object) {
    Side side;
    if (object->getUserIndex() == kBodyObject) {
      side.body = static_cast<Rigidbody*>(object->getUserPointer());
      side.dynamic = !side.body->isKinematic();
      side.layer = side.body->gameObject()->layer();
    } else if (object->getUserIndex() == kColliderObject) {
      auto* collider = static_cast<Collider*>(object->getUserPointer());
      side.trigger = collider->isTrigger();
      side.body = collider->attachedRigidbody();
      side.layer = collider->gameObject()->layer();
    }
    return side;
  }

  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    auto* o0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    if (o0 == nullptr || o1 == nullptr || !IsOurs(o0) || !IsOurs(o1)) return false;
    Side a = Describe(o0);
    Side b = Describe(o1);
    if (a.body != nullptr && a.body == b.body) return false;  // parts of one body
    if (!matrix->Collides(a.layer, b.layer)) return false;
    if (a.dynamic || b.dynamic) return true;
    return (a.trigger && b.body != nullptr) || (b.trigger && a.body != nullptr);
  }
};

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration configuration;
  ShapelessPairs shapeless{configuration};  // filed with the dispatcher
  ConvexPairMemo convexMemo{configuration};  // filed with the dispatcher
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  StepMemoWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter;
  btEmptyShape emptyShape;

  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> bodies;
  std::vector<Joint*> joints;
  // Bodies and colliders taken out of the world that may still hold Bullet objects, each
  // once (its `idleListed_` flag): what ForgetIdleBulletObjects lets go of.
  std::vector<Ref<Rigidbody>> idleBodies;
  std::vector<Ref<Collider>> idleColliders;
  size_t idleBodiesPruned = 0, idleCollidersPruned = 0;  // their sizes after the last pruning
  std::vector<Rigidbody*> writeOrder;  // bodies, parents first
  bool writeOrderDirty = true;

  std::vector<Collider*> dirtyColliders;
  std::vector<Rigidbody*> dirtyBodies;
  bool anyDirty = false;
  bool jointsPending = false;

  struct Pair {
    uint64_t a = 0, b = 0;  // collider keys, a < b
    Collider* first = nullptr;
    Collider* second = nullptr;
    bool trigger = false;
    const btPersistentManifold* manifold = nullptr;  // valid only during collection
    bool firstIsBody0 = true;
    bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool SameAs(const Pair& o) const { return a == o.a && b == o.b; }
  };
  std::vector<Pair> touching;  // after the last step, sorted
  std::vector<Pair> current;
  // Something was added, removed, moved or re-filed since the touching pairs were last
  // collected: the next step collects them even if the world is at rest.
  bool changedSinceCollect = true;

  // What SyncTransforms saw last. While no transform has moved, no layer has changed and
  // no body has been given a move target since, looking for moved transforms finds
  // nothing, and a world at rest is not walked object by object.
  uint64_t poseEditsSeen = ~uint64_t{0};
  uint64_t layerEditsSeen = ~uint64_t{0};
  bool moveTargets = true;

  // Collider objects that are awake: the triggers carried by bodies, which never sleep
  // (static colliders always do). Counted again after colliders are filed or let go.
  int awakeColliderObjects = 0;
  bool awakeCollidersStale = true;

  // Whether any object in Bullet's world is awake (kinematic bodies and the triggers
  // they carry never sleep).
  bool AnyObjectAwake() {
    for (const Rigidbody* body : bodies) {
      if (body->inWorld_ && body->body_->isActive()) return true;
    }
    if (awakeCollidersStale) {
      awakeCollidersStale = false;
      awakeColliderObjects = 0;
      for (const Collider* c : colliders) awakeColliderObjects += c->objectInWorld_ && c->object_->isActive() ? 1 : 0;
    }
    return awakeColliderObjects > 0;
  }

  // The roots of trees that hold a dynamic body or a static collider below their top,
  // found once per write-back when first asked.
  std::vector<const Transform*> looseRoots;
  bool looseRootsFound = false;
  bool HasLooseBodyBelow(const Transform* root) {
    if (!looseRootsFound) {
      looseRootsFound = true;
      looseRoots.clear();
      for (const Rigidbody* body : bodies) {
        const Transform* t = body->transform();
        if (body->inWorld_ && !body->isKinematic() && t->parent() != nullptr) looseRoots.push_back(t->root());
      }
      for (const Collider* c : colliders) {
        const Transform* t = c->transform();
        if (c->objectInWorld_ && c->owner_ == nullptr && t->parent() != nullptr) looseRoots.push_back(t->root());
      }
    }
    return std::find(looseRoots.begin(), looseRoots.end(), root) != looseRoots.end();
  }

  // Bodies resting on something that goes away or moves must not sleep on in mid-air.
  void WakeTouching(uint64_t key) {
    for (const Pair& p : touching) {
      if (p.a != key && p.b != key) continue;
      const Collider* other = p.a == key ? p.second : p.first;
      Rigidbody* body = other->owner_;
      if (body != nullptr && body->inWorld_ && body->body_ != nullptr && !body->isKinematic()) body->body_->activate(true);
    }
  }

  enum class EventKind { CollisionEnter, TriggerEnter, TriggerExit };
  struct Event {
    EventKind kind;
    Ref<Collider> self;   // receives the message
    Ref<Collider> other;
    Collision collision;  // for CollisionEnter
  };
  std::vector<Event> events;
  std::vector<Collider*> scratchColliders;

  // Queries.
  btSphereShape querySphere{1.0f};
  btCollisionObject queryObject;

  // ---- starting the simulation again ----
  // Bullet's world stands empty while what is filed here is out of it (EmptyBulletWorld);
  // the next sync puts it back first.
  bool emptied = false;

  // Takes every object out of Bullet's world at once: the pairs and contacts go back to
  // their pools, the constraints leave, and the broadphase goes whole (each object's
  // proxy freed, its tree cleared) instead of one tree removal per object. The world and
  // broadphase are made anew, empty; objects that then leave us cost Bullet nothing. The
  // dispatcher, the solver and the collision configuration stay. With every pair gone the
  // dispatcher holds only the contacts the last step foresaw (kept until the next step),
  // which go back to their pool, and then serves a new world as a new one would: all else
  // it holds is its table of which algorithm meets which pair of shape types (shapeless
  // pairs' own filed in it), the same every time and a good part of a restart to fill.
  // The configuration's pools only hand out memory.
  void EmptyBulletWorld(const btVector3& gravity) {
    // Each pair lets go of its algorithm and contacts; the pairs themselves go with the
    // broadphase, unsorted out of its cache.
    btOverlappingPairCache* pairs = world.getPairCache();
    btBroadphasePairArray& pairArray = pairs->getOverlappingPairArray();
    for (int i = 0; i < pairArray.size(); ++i) pairs->cleanOverlappingPair(pairArray[i], &dispatcher);
    for (int i = dispatcher.getNumManifolds() - 1; i >= 0; --i) {
      dispatcher.releaseManifold(dispatcher.getManifoldByIndexInternal(i));
    }
    for (int i = world.getNumConstraints() - 1; i >= 0; --i) world.removeConstraint(world.getConstraint(i));
    btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
      objects[i]->setBroadphaseHandle(nullptr);
      objects[i]->setWorldArrayIndex(-1);
    }
    // Every proxy sits in one of the broadphase's stage lists; its trees go with it.
    for (btDbvtProxy*& stage : broadphase.m_stageRoots) {
      for (btDbvtProxy* proxy = stage; proxy != nullptr;) {
        btDbvtProxy* next = proxy->links[1];
        btAlignedFree(proxy);
        proxy = next;
      }
      stage = nullptr;
    }
    StepMemoWorld::MemoSlots memos = world.TakeMemoSlots();
    std::destroy_at(&world);
    std::destroy_at(&broadphase);
    std::construct_at(&broadphase);
    std::construct_at(&world, &dispatcher, &broadphase, &solver, &configuration);
    world.ReuseMemoSlots(std::move(memos));
    // The solver keeps nothing from one solve to the next but its random seed; kept, its
    // buffers need not grow again.
    solver.reset();
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(gravity);
    world.setForceUpdateAllAabbs(false);
    emptied = true;
  }

  // Whether the next sync only puts back what is filed: no change to file, and no body or
  // collider whose pose, layer or move target a sync would hand to Bullet.
  bool OnlyFiledToPutBack() const {
    // (The flag may stay up after what was queued left: then the sync files nothing.)
    if (anyDirty && (!dirtyColliders.empty() || !dirtyBodies.empty() || jointsPending)) return false;
    for (const Rigidbody* body : bodies) {
      if (body->inWorld_ && (body->hasMoveTarget_ || body->gameObject()->layer() != body->layerSeen_ ||
                             body->transform()->poseVersion() != body->poseSeen_)) {
        return false;
      }
    }
    for (const Collider* c : colliders) {
      if (c->objectInWorld_ && (c->gameObject()->layer() != c->layerSeen_ || c->transform()->poseVersion() != c->poseSeen_)) {
        return false;
      }
    }
    return true;
  }

  // Puts back into Bullet's world what is filed here, as a new world would have it:
  // colliders in list order, then bodies, then joints, each object keeping its
  // activation state.
  void PutFiledBack() {
    emptied = false;
    auto keepingState = [](btCollisionObject* object, auto add) {
      const int state = object->getActivationState();
      add();
      object->forceActivationState(state);
    };
    for (Collider* c : colliders) {
      if (c->objectInWorld_) keepingState(c->object_.get(), [&] { world.addCollisionObject(c->object_.get()); });
    }
    for (Rigidbody* body : bodies) {
      if (body->inWorld_) keepingState(body->body_.get(), [&] { world.addRigidBody(body->body_.get()); });
    }
    for (Joint* joint : joints) {
      if (joint->constraint_ != nullptr) world.addConstraint(joint->constraint_.get(), true);
    }
    changedSinceCollect = true;
  }
};

PhysicsWorld::PhysicsWorld(PhysicsSettings settings) : settings_(std::move(settings)), impl_(std::make_unique<Impl>()) {
  // Bullet keeps these two process-wide: every Bullet world in the process averages.
  gCalculateCombinedFrictionCallback = AverageFriction;
  gCalculateCombinedRestitutionCallback = AverageRestitution;
  impl_->shapeless.Register(impl_->dispatcher);
  impl_->convexMemo.Register(impl_->dispatcher);
  impl_->filter.matrix = &settings_.matrix;
  impl_->world.getPairCache()->setOverlapFilterCallback(&impl_->filter);
  impl_->world.setGravity(ToBt(settings_.gravity));
  // Static colliders are moved by us (updateSingleAabb); only moving bodies need new boxes.
  impl_->world.setForceUpdateAllAabbs(false);
  impl_->queryObject.setCollisionShape(&impl_->querySphere);
  impl_->events.reserve(64);
  impl_->touching.reserve(256);
  impl_->current.reserve(256);
}

PhysicsWorld::~PhysicsWorld() {
  // Objects usually go before the modules; anything still here lets go of us quietly.
  for (Joint* joint : impl_->joints) {
    if (joint->constraint_ != nullptr) impl_->world.removeConstraint(joint->constraint_.get());
    joint->constraint_.reset();
    joint->world_ = nullptr;
    joint->worldIndex_ = -1;
  }
  for (Rigidbody* body : impl_->bodies) {
    if (body->inWorld_) impl_->world.removeRigidBody(body->body_.get());
    body->inWorld_ = false;
    body->world_ = nullptr;
    body->worldIndex_ = -1;
    body->activeShape_ = nullptr;
    body->body_.reset();
    body->compound_.reset();
  }
  for (Collider* collider : impl_->colliders) {
    if (collider->objectInWorld_) impl_->world.removeCollisionObject(collider->object_.get());
    collider->objectInWorld_ = false;
    collider->object_.reset();
    collider->shape_.reset();
    collider->world_ = nullptr;
    collider->worldIndex_ = -1;
    collider->owner_ = nullptr;
  }
}

PhysicsWorld* PhysicsWorld::Current() {
  return Engine::HasCurrent() ? Engine::Current().GetModule<PhysicsWorld>() : nullptr;
}

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() { return impl_->world; }

int PhysicsWorld::bodyCount() const {
  int count = 0;
  for (Rigidbody* body : impl_->bodies) count += body->inWorld_ ? 1 : 0;
  return count;
}

void PhysicsWorld::AwakeBodies(uint32_t layerMask, std::vector<AwakeBody>& out) const {
  out.clear();
  for (const Rigidbody* body : impl_->bodies) {
    if (body->isKinematic_) continue;
    const bool filed = body->inWorld_ && !body->queued_ && body->body_ != nullptr;
    // Most bodies sleep: they are passed over before their objects are looked at.
    if (filed && !body->body_->isActive()) continue;
    if ((layerMask & (1u << body->gameObject()->layer())) == 0) continue;
    if (!filed) {
      out.push_back({body, 0.0f, true});
      continue;
    }
    const btRigidBody& bt = *body->body_;
    const float speed = std::max(bt.getLinearVelocity().length(), bt.getAngularVelocity().length());
    const bool pending = body->velocityPending_ || !bt.getTotalForce().isZero() || !bt.getTotalTorque().isZero();
    out.push_back({body, speed, pending});
  }
}

int PhysicsWorld::staticObjectCount() const {
  int count = 0;
  for (Collider* collider : impl_->colliders) count += collider->objectInWorld_ ? 1 : 0;
  return count;
}

int PhysicsWorld::jointCount() const {
  int count = 0;
  for (Joint* joint : impl_->joints) count += joint->constraint_ != nullptr ? 1 : 0;
  return count;
}


template <typename T>
void PhysicsWorld::Unlist(std::vector<T*>& list, T* item) {
  const int index = item->worldIndex_;
  list[static_cast<size_t>(index)] = list.back();
  list[static_cast<size_t>(index)]->worldIndex_ = index;
  list.pop_back();
  item->world_ = nullptr;
  item->worldIndex_ = -1;
}

template <typename T>
void PhysicsWorld::NoteIdle(std::vector<Ref<T>>& idle, size_t& pruned, T* item) {
  if (item->idleListed_) return;
  // Pooled objects come and go all game long: entries that are gone or back in the
  // world are dropped once the list has doubled since it was last pruned.
  if (idle.size() >= 64 && idle.size() >= 2 * pruned) {
    std::erase_if(idle, [this](const Ref<T>& ref) {
      T* listed = ref.Get();
      if (listed == nullptr) return true;
      if (listed->world_ != this) return false;
      listed->idleListed_ = false;
      return true;
    });
    pruned = idle.size();
  }
  item->idleListed_ = true;
  idle.emplace_back(item);
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  settings_.gravity = gravity;
  impl_->changedSinceCollect = true;
  impl_->world.setGravity(ToBt(gravity));
  for (Rigidbody* body : impl_->bodies) {
    if (body->body_ != nullptr && body->inWorld_ && body->useGravity_ && !body->isKinematic_) {
      body->body_->setGravity(ToBt(gravity));
      body->body_->activate(true);
    }
  }
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collides) {
  if (settings_.matrix.Collides(layerA, layerB) == collides) return;
  settings_.matrix.SetCollides(layerA, layerB, collides);
  impl_->changedSinceCollect = true;
  // Pairs already found stay until their objects are filed again.
  for (Rigidbody* body : impl_->bodies) {
    if (body->inWorld_) RefilterBody(body);
  }
  for (Collider* collider : impl_->colliders) {
    if (collider->objectInWorld_) {
      impl_->world.removeCollisionObject(collider->object_.get());
      impl_->world.addCollisionObject(collider->object_.get());
    }
  }
  impl_->awakeCollidersStale = true;
}

// ---------------------------------------------------------------------------
// Registration

void PhysicsWorld::AddCollider(Collider* collider) {
  if (collider->world_ == this) return;
  collider->world_ = this;
  collider->worldIndex_ = static_cast<int>(impl_->colliders.size());
  impl_->colliders.push_back(collider);
  collider->owner_ = nullptr;
  collider->shapeDirty_ = true;
  MarkColliderDirty(collider);
}

void PhysicsWorld::RemoveCollider(Collider* collider) {
  if (collider->world_ != this) return;
  Impl& m = *impl_;
  m.changedSinceCollect = true;
  m.awakeCollidersStale = true;
  if (collider->objectInWorld_) {
    m.world.removeCollisionObject(collider->object_.get());
    collider->objectInWorld_ = false;
  }
  if (Rigidbody* owner = collider->owner_) {
    // The owner's compound still points at this shape: take the body out until rebuilt.
    // (Its joints stay: the body is filed again before the next step.)
    if (owner->inWorld_) {
      m.world.removeRigidBody(owner->body_.get());
      owner->inWorld_ = false;
    }
    auto& list = owner->colliders_;
    list.erase(std::remove(list.begin(), list.end(), collider), list.end());
    MarkBodyDirty(owner);
  }
  collider->owner_ = nullptr;
  collider->childIndex_ = -1;
  // Contacts end here, silently.
  uint64_t key = KeyOf(collider);
  m.WakeTouching(key);
  std::erase_if(m.touching, [key](const Impl::Pair& p) { return p.a == key || p.b == key; });
  if (collider->queued_) std::erase(m.dirtyColliders, collider);
  collider->queued_ = false;
  Unlist(m.colliders, collider);
  NoteIdle(m.idleColliders, m.idleCollidersPruned, collider);
}

void PhysicsWorld::AddBody(Rigidbody* body) {
  if (body->world_ == this) return;
  Impl& m = *impl_;
  body->world_ = this;
  body->worldIndex_ = static_cast<int>(m.bodies.size());
  m.bodies.push_back(body);
  m.writeOrderDirty = true;
  MarkBodyDirty(body);
  // Colliders below it that were filed as static (or with another body) move over.
  m.scratchColliders.clear();
  body->gameObject()->GetComponentsInChildren<Collider>(m.scratchColliders, false);
  for (Collider* collider : m.scratchColliders) {
    if (collider->world_ == this) MarkColliderDirty(collider);
  }
}

void PhysicsWorld::RemoveBody(Rigidbody* body) {
  if (body->world_ != this) return;
  Impl& m = *impl_;
  m.changedSinceCollect = true;
  m.awakeCollidersStale = true;
  for (Joint* joint : m.joints) {
    if (joint->constraint_ != nullptr && (joint->builtA_ == body || joint->builtB_ == body)) {
      m.world.removeConstraint(joint->constraint_.get());
      if (joint->builtA_ != body && joint->builtA_->body_) joint->builtA_->body_->activate(true);
      if (joint->builtB_ != nullptr && joint->builtB_ != body && joint->builtB_->body_) joint->builtB_->body_->activate(true);
      joint->constraint_.reset();
      joint->builtA_ = joint->builtB_ = nullptr;
      m.jointsPending = true;
      m.anyDirty = true;
    }
  }
  if (body->inWorld_) {
    m.world.removeRigidBody(body->body_.get());
    body->inWorld_ = false;
  }
  // A body that comes back (a pooled object) starts at rest.
  body->velocity_ = body->angularVelocity_ = Vector3(0.0f);
  body->velocityPending_ = false;
  if (body->body_ != nullptr) {
    body->body_->setLinearVelocity(btVector3(0, 0, 0));
    body->body_->setAngularVelocity(btVector3(0, 0, 0));
    body->body_->clearForces();
  }
  body->hasMoveTarget_ = false;
  body->moveWritePending_ = false;
  // Its colliders fall back to static (or to a body further up) if they stay.
  for (Collider* collider : m.colliders) {
    if (collider->owner_ == body) {
      m.WakeTouching(KeyOf(collider));
      collider->owner_ = nullptr;
      collider->childIndex_ = -1;
      MarkColliderDirty(collider);
    }
  }
  body->colliders_.clear();
  body->activeShape_ = nullptr;
  if (body->body_ != nullptr) body->body_->setCollisionShape(&m.emptyShape);
  body->compound_.reset();
  if (body->queued_) std::erase(m.dirtyBodies, body);
  body->queued_ = false;
  Unlist(m.bodies, body);
  NoteIdle(m.idleBodies, m.idleBodiesPruned, body);
  m.writeOrderDirty = true;
  body->structureDirty_ = true;
}

void PhysicsWorld::AddJoint(Joint* joint) {
  if (joint->world_ == this) return;
  joint->world_ = this;
  joint->worldIndex_ = static_cast<int>(impl_->joints.size());
  impl_->joints.push_back(joint);
  MarkJointDirty(joint);
}

void PhysicsWorld::RemoveJoint(Joint* joint) {
  if (joint->world_ != this) return;
  Impl& m = *impl_;
  m.changedSinceCollect = true;
  if (joint->constraint_ != nullptr) {
    m.world.removeConstraint(joint->constraint_.get());
    if (joint->builtA_ != nullptr && joint->builtA_->body_) joint->builtA_->body_->activate(true);
    if (joint->builtB_ != nullptr && joint->builtB_->body_) joint->builtB_->body_->activate(true);
    joint->constraint_.reset();
  }
  joint->builtA_ = joint->builtB_ = nullptr;
  Unlist(m.joints, joint);
}

void PhysicsWorld::MarkColliderDirty(Collider* collider) {
  if (collider->world_ != this) return;
  if (!collider->queued_) {
    collider->queued_ = true;
    impl_->dirtyColliders.push_back(collider);
  }
  impl_->anyDirty = true;
}

void PhysicsWorld::MarkBodyDirty(Rigidbody* body) {
  if (body->world_ != this) return;
  body->structureDirty_ = true;
  if (!body->queued_) {
    body->queued_ = true;
    impl_->dirtyBodies.push_back(body);
  }
  impl_->anyDirty = true;
}

void PhysicsWorld::MarkJointDirty(Joint* joint) {
  joint->dirty_ = true;
  impl_->jointsPending = true;
  impl_->anyDirty = true;
}

void PhysicsWorld::RefilterBody(Rigidbody* body) {
  if (body->world_ != this || !body->inWorld_ || body->body_ == nullptr) {
    if (body->world_ == this) MarkBodyDirty(body);
    return;
  }
  btRigidBody* rb = body->body_.get();
  impl_->changedSinceCollect = true;
  bool wasKinematic = rb->isKinematicObject();
  impl_->world.removeRigidBody(rb);
  body->ApplyMassProperties();
  if (body->isKinematic_) {
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
    rb->setInterpolationWorldTransform(rb->getWorldTransform());
  } else if (wasKinematic) {
    // Let go: the velocity given while kinematic (or none) is its start.
    bool pending = body->velocityPending_;
    rb->setLinearVelocity(pending ? ToBt(body->velocity_) : btVector3(0, 0, 0));
    rb->setAngularVelocity(pending ? ToBt(body->angularVelocity_) : btVector3(0, 0, 0));
    body->velocityPending_ = false;
    rb->clearForces();
  }
  impl_->world.addRigidBody(rb);
  if (body->isKinematic_) {
    rb->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    rb->forceActivationState(ACTIVE_TAG);
    rb->activate(true);
  }
  body->layerSeen_ = body->gameObject()->layer();
}

// ---------------------------------------------------------------------------
// Bringing changes in

namespace {

// Pose of a collider's shape: the transform's pose moved by the scaled centre.
btTransform ShapePose(const Collider* collider) {
  const Transform* t = collider->transform();
  Quaternion rotation = t->rotation();
  Vector3 position = t->TransformPoint(collider->shapeCenter());
  return ToBt(position, rotation);
}

}  // namespace

void PhysicsWorld::SyncTransforms() {
  Impl& m = *impl_;
  if (m.emptied) m.PutFiledBack();
  bool lookForMoves = m.moveTargets || Transform::poseEditCount() != m.poseEditsSeen ||
                      GameObject::layerEditCount() != m.layerEditsSeen;
  if (m.anyDirty) {
    m.anyDirty = false;
    m.changedSinceCollect = true;
    lookForMoves = true;
    FileDirtyColliders();
    AssembleDirtyBodies();
    if (m.jointsPending) BuildPendingJoints();
  }
  if (m.writeOrderDirty) {
    m.writeOrderDirty = false;
    m.writeOrder = m.bodies;
    std::stable_sort(m.writeOrder.begin(), m.writeOrder.end(),
                     [](const Rigidbody* x, const Rigidbody* y) { return x->depth_ < y->depth_; });
  }
  // Moved transforms: teleports of bodies, kinematic moves, moved static colliders.
  if (lookForMoves) {
    m.moveTargets = false;
    for (Rigidbody* body : m.bodies) {
      if (body->inWorld_) PushBodyPose(body);
    }
    for (Collider* c : m.colliders) {
      if (c->objectInWorld_) PushColliderPose(c);
    }
  }
  if (m.anyDirty) SyncTransforms();  // a scale change found above
  // Filing and pushing poses move no transform: everything up to here has been seen.
  m.poseEditsSeen = Transform::poseEditCount();
  m.layerEditsSeen = GameObject::layerEditCount();
}

void PhysicsWorld::NoteMoveTarget() { impl_->moveTargets = true; }

void PhysicsWorld::FileDirtyColliders() {
  Impl& m = *impl_;
  for (size_t i = 0; i < m.dirtyColliders.size(); ++i) {
    Collider* c = m.dirtyColliders[i];
    c->queued_ = false;
    if (c->world_ == this) FileCollider(c);
  }
  m.dirtyColliders.clear();
}

// Finds the collider's body, rebuilds its shape when needed, and files it when it is an
// object of its own (static colliders and all triggers).
void PhysicsWorld::FileCollider(Collider* c) {
  Impl& m = *impl_;
  m.awakeCollidersStale = true;
  Rigidbody* owner = c->gameObject()->GetComponentInParent<Rigidbody>();
  if (owner != nullptr && owner->world_ != this) owner = nullptr;
  Vector3 scale = glm::abs(c->transform()->lossyScale());
  bool rebuildShape = c->shapeDirty_ || c->shape_ == nullptr || scale != c->scaleSeen_;
  if (owner != c->owner_ || (owner != nullptr && (rebuildShape || c->isTrigger_))) {
    if (c->owner_ != nullptr) MarkBodyDirty(c->owner_);
    if (owner != nullptr) MarkBodyDirty(owner);
  }
  if (rebuildShape) {
    if (c->objectInWorld_) {
      m.world.removeCollisionObject(c->object_.get());
      c->objectInWorld_ = false;
    }
    if (c->owner_ != nullptr && c->owner_->inWorld_) {
      // The old shape is still in the owner's compound.
      m.world.removeRigidBody(c->owner_->body_.get());
      c->owner_->inWorld_ = false;
      MarkBodyDirty(c->owner_);
    }
    c->shape_ = c->CreateShape(scale);
    c->scaleSeen_ = scale;
    c->shapeDirty_ = false;
  }
  c->owner_ = owner;
  c->layerSeen_ = c->gameObject()->layer();
  // Static colliders and all triggers are objects of their own.
  bool ownObject = owner == nullptr || c->isTrigger_;
  if (ownObject) {
    if (c->object_ == nullptr) c->object_ = std::make_unique<btCollisionObject>();
    btCollisionObject* object = c->object_.get();
    if (c->objectInWorld_) {
      m.world.removeCollisionObject(object);
      c->objectInWorld_ = false;
    }
    object->setCollisionShape(c->shape_.get());
    object->setUserPointer(c);
    object->setUserIndex(kColliderObject);
    int flags = c->isTrigger_ ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    flags |= owner != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    object->setCollisionFlags(flags);
    object->setFriction(c->material_.dynamicFriction);
    object->setRestitution(c->material_.bounciness);
    object->setWorldTransform(ShapePose(c));
    object->setInterpolationWorldTransform(object->getWorldTransform());
    m.world.addCollisionObject(object);
    // Static objects sleep: a resting body on them is not tested again each step.
    object->forceActivationState(owner != nullptr ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c->objectInWorld_ = true;
    c->poseSeen_ = c->transform()->poseVersion();
  } else if (c->objectInWorld_) {
    m.world.removeCollisionObject(c->object_.get());
    c->objectInWorld_ = false;
  }
}

void PhysicsWorld::AssembleDirtyBodies() {
  Impl& m = *impl_;
  for (size_t i = 0; i < m.dirtyBodies.size(); ++i) {
    Rigidbody* body = m.dirtyBodies[i];
    body->queued_ = false;
    if (body->world_ == this) AssembleBody(body);
  }
  m.dirtyBodies.clear();
}

// Builds the body's shape from its colliders, sets its mass, damping, flags and motion
// threshold, and files it.
void PhysicsWorld::AssembleBody(Rigidbody* body) {
  Impl& m = *impl_;
  if (body->inWorld_) {
    m.world.removeRigidBody(body->body_.get());
    body->inWorld_ = false;
  }
  bool fresh = body->body_ == nullptr;
  body->colliders_.clear();
  m.scratchColliders.clear();
  body->gameObject()->GetComponentsInChildren<Collider>(m.scratchColliders, false);
  for (Collider* c : m.scratchColliders) {
    if (c->world_ == this && c->owner_ == body && !c->isTrigger_ && c->shape_ != nullptr) body->colliders_.push_back(c);
  }
  const Transform* bt = body->transform();
  btTransform bodyPose = ToBt(bt->position(), bt->rotation());
  btCollisionShape* shape = BuildBodyShape(body, bodyPose);
  body->activeShape_ = shape;
  if (fresh) {
    btRigidBody::btRigidBodyConstructionInfo info(body->mass_, nullptr, shape);
    body->body_ = std::make_unique<btRigidBody>(info);
    body->body_->setUserPointer(body);
    body->body_->setUserIndex(kBodyObject);
    body->body_->setSleepingThresholds(0.1f, 0.1f);
  } else {
    body->body_->setCollisionShape(shape);
  }
  btRigidBody* rb = body->body_.get();
  rb->setWorldTransform(bodyPose);
  rb->setInterpolationWorldTransform(bodyPose);
  int flags = rb->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (body->colliders_.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  rb->setCollisionFlags(flags);
  const PhysicMaterial material = body->colliders_.empty() ? PhysicMaterial{} : body->colliders_[0]->material_;
  rb->setFriction(material.dynamicFriction);
  rb->setRestitution(material.bounciness);
  body->ApplyMassProperties();
  body->ApplyDamping();
  body->ApplyConstraints();
  SetMotionThreshold(body, shape);
  if (!body->isKinematic_ && body->velocityPending_) {
    rb->setLinearVelocity(ToBt(body->velocity_));
    rb->setAngularVelocity(ToBt(body->angularVelocity_));
    body->velocityPending_ = false;
  }
  m.world.addRigidBody(rb);
  rb->forceActivationState(body->isKinematic_ ? DISABLE_DEACTIVATION : body->sleepPending_ ? ISLAND_SLEEPING : ACTIVE_TAG);
  body->sleepPending_ = false;
  body->inWorld_ = true;
  body->structureDirty_ = false;
  body->poseSeen_ = bt->poseVersion();
  body->layerSeen_ = body->gameObject()->layer();
  body->depth_ = Depth(bt);
  m.writeOrderDirty = true;
  m.jointsPending = true;
}

// One collider at the body's own origin is the body's shape; several, or one moved off
// it, become a compound; none leaves the empty shape (the body then collides with nothing).
btCollisionShape* PhysicsWorld::BuildBodyShape(Rigidbody* body, const btTransform& bodyPose) {
  Impl& m = *impl_;
  body->compound_.reset();
  const auto& colliders = body->colliders_;
  if (colliders.size() == 1 && colliders[0]->transform() == body->transform() && colliders[0]->shapeCenter() == Vector3(0.0f)) {
    colliders[0]->childIndex_ = -1;
    return colliders[0]->shape_.get();
  }
  if (colliders.empty()) return &m.emptyShape;
  body->compound_ = std::make_unique<btCompoundShape>(colliders.size() > 8);
  btTransform inverse = bodyPose.inverse();
  for (size_t k = 0; k < colliders.size(); ++k) {
    Collider* c = colliders[k];
    body->compound_->addChildShape(inverse * ShapePose(c), c->shape_.get());
    c->childIndex_ = static_cast<int>(k);
  }
  return body->compound_.get();
}

// Continuous detection sweeps a sphere a little smaller than the shape's thinnest side,
// once the body moves half that side in a step.
void PhysicsWorld::SetMotionThreshold(Rigidbody* body, const btCollisionShape* shape) {
  btRigidBody* rb = body->body_.get();
  if (body->detectionMode_ == CollisionDetectionMode::Discrete || shape == &impl_->emptyShape) {
    rb->setCcdMotionThreshold(0.0f);
    return;
  }
  btVector3 lo, hi;
  shape->getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 extent = hi - lo;
  float smallest = std::min({extent.x(), extent.y(), extent.z()});
  rb->setCcdMotionThreshold(smallest * 0.5f);
  rb->setCcdSweptSphereRadius(smallest * 0.4f);
}

void PhysicsWorld::BuildPendingJoints() {
  Impl& m = *impl_;
  m.jointsPending = false;
  for (Joint* joint : m.joints) {
    if (!BuildJoint(joint)) m.jointsPending = true;  // try again when the bodies come in
  }
}

// (Re)builds the joint's constraint when it changed or its bodies were filed again.
// False while its bodies are not both in the world.
bool PhysicsWorld::BuildJoint(Joint* joint) {
  Impl& m = *impl_;
  if (joint->constraint_ != nullptr && !joint->dirty_ && joint->builtA_->inWorld_ &&
      (joint->builtB_ == nullptr || joint->builtB_->inWorld_)) {
    return true;
  }
  if (joint->constraint_ != nullptr) {
    m.world.removeConstraint(joint->constraint_.get());
    joint->constraint_.reset();
  }
  Rigidbody* a = joint->body();
  Rigidbody* b = joint->connectedBody();
  bool ready = a != nullptr && a->world_ == this && a->inWorld_ && (b == nullptr || (b->world_ == this && b->inWorld_));
  if (!ready || a == b) return false;
  const Transform* ta = a->transform();
  Vector3 worldAnchor = ta->TransformPoint(joint->anchor_);
  if (joint->autoConfigure_) {
    joint->connectedAnchor_ = b != nullptr ? b->transform()->InverseTransformPoint(worldAnchor) : worldAnchor;
  }
  Quaternion qa = ta->rotation();
  Vector3 anchorInA = glm::inverse(qa) * (worldAnchor - ta->position());
  Vector3 anchorInB;
  Quaternion aToB;
  btRigidBody* rbB;
  if (b != nullptr) {
    const Transform* tb = b->transform();
    Quaternion qb = tb->rotation();
    anchorInB = glm::inverse(qb) * (tb->TransformPoint(joint->connectedAnchor_) - tb->position());
    aToB = glm::inverse(qb) * qa;
    rbB = b->body_.get();
  } else {
    anchorInB = joint->connectedAnchor_;
    aToB = qa;
    rbB = &btTypedConstraint::getFixedBody();
  }
  joint->constraint_ = joint->CreateConstraint(*a->body_, *rbB, anchorInA, anchorInB, aToB);
  if (joint->constraint_ == nullptr) return true;
  m.world.addConstraint(joint->constraint_.get(), true);
  joint->builtA_ = a;
  joint->builtB_ = b;
  joint->dirty_ = false;
  a->body_->activate(true);
  if (b != nullptr) b->body_->activate(true);
  return true;
}

// Hands the body's layer change, MovePosition target or moved transform to Bullet.
void PhysicsWorld::PushBodyPose(Rigidbody* body) {
  Impl& m = *impl_;
  btRigidBody* rb = body->body_.get();
  const Transform* t = body->transform();
  if (body->gameObject()->layer() != body->layerSeen_) RefilterBody(body);
  if (body->hasMoveTarget_) {
    body->hasMoveTarget_ = false;
    m.changedSinceCollect = true;
    btTransform target = ToBt(body->movePosition_, body->moveRotation_);
    if (body->isKinematic_) {
      rb->setWorldTransform(target);  // Bullet works out the velocity from the last pose
      body->moveWritePending_ = true;
    } else {
      rb->setWorldTransform(target);
      rb->setInterpolationWorldTransform(target);
      rb->activate(true);
    }
    m.world.updateSingleAabb(rb);
    // The move wins over earlier edits of the transform, which gets the pose after the step.
    body->poseSeen_ = t->poseVersion();
    return;
  }
  if (t->poseVersion() == body->poseSeen_) return;
  body->poseSeen_ = t->poseVersion();
  m.changedSinceCollect = true;
  for (Collider* c : body->colliders_) {
    if (glm::abs(c->transform()->lossyScale()) != c->scaleSeen_) {
      c->shapeDirty_ = true;
      MarkColliderDirty(c);
    }
  }
  btTransform pose = ToBt(t->position(), t->rotation());
  rb->setWorldTransform(pose);
  rb->setInterpolationWorldTransform(pose);
  if (!body->isKinematic_) rb->activate(true);
  m.world.updateSingleAabb(rb);
}

// Hands a collider object's layer change or moved transform to Bullet.
void PhysicsWorld::PushColliderPose(Collider* c) {
  Impl& m = *impl_;
  if (c->gameObject()->layer() != c->layerSeen_) {
    c->layerSeen_ = c->gameObject()->layer();
    m.changedSinceCollect = true;
    m.awakeCollidersStale = true;
    m.world.removeCollisionObject(c->object_.get());
    m.world.addCollisionObject(c->object_.get());
    c->object_->forceActivationState(c->owner_ != nullptr ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  }
  const Transform* t = c->transform();
  if (t->poseVersion() == c->poseSeen_) return;
  c->poseSeen_ = t->poseVersion();
  m.changedSinceCollect = true;
  if (glm::abs(t->lossyScale()) != c->scaleSeen_) {
    c->shapeDirty_ = true;
    MarkColliderDirty(c);
  }
  c->object_->setWorldTransform(ShapePose(c));
  m.world.updateSingleAabb(c->object_.get());
  if (c->owner_ == nullptr) m.WakeTouching(KeyOf(c));
}

// ---------------------------------------------------------------------------
// Stepping

void PhysicsWorld::OnFixedStep(float dt) { Step(dt); }

void PhysicsWorld::Step(float dt) {
  Impl& m = *impl_;
  SyncTransforms();
  // Bullet leaves the contacts of two sleeping objects as they are, so a world that was
  // at rest before the step and is still at rest after it, with nothing changed in
  // between, touches exactly as it did and nothing moved: no write-back, nothing to
  // collect, no event.
  const bool restingBefore = !m.changedSinceCollect && !m.AnyObjectAwake();
  if (!restingBefore) {
    for (Rigidbody* body : m.bodies) {
      if (!body->inWorld_) continue;
      body->velocityBeforeStep_ = FromBt(body->body_->getLinearVelocity());
      body->awakeBeforeStep_ = body->body_->isActive();
    }
  }
  m.world.stepSimulation(dt, 0, dt);
  ++stepCount_;
  if (restingBefore) {
    if (!m.AnyObjectAwake()) return;
    // Woken during the step after all: every body slept before it, at rest.
    for (Rigidbody* body : m.bodies) {
      body->velocityBeforeStep_ = Vector3(0.0f);
      body->awakeBeforeStep_ = false;
    }
  }
  m.changedSinceCollect = false;
  WriteBackBodies();
  CollectTouchingPairs();
  QueueContactEvents();
  DeliverContactEvents();
}

// Moved bodies back to their transforms, parents first.
void PhysicsWorld::WriteBackBodies() {
  Impl& m = *impl_;
  // Our own writes need no looking at in the next sync: each body notes the pose it got.
  const bool allSeen = Transform::poseEditCount() == m.poseEditsSeen;
  for (Rigidbody* body : m.writeOrder) {
    if (!body->inWorld_) continue;
    btRigidBody* rb = body->body_.get();
    if (!rb->isActive() && !body->awakeBeforeStep_ && !body->isKinematic_) continue;
    Transform* t = body->transform();
    if (body->isKinematic_) {
      // A kinematic body only moves its transform when it was moved by MovePosition.
      if (!body->moveWritePending_) continue;
      body->moveWritePending_ = false;
      if (t->poseVersion() == body->poseSeen_) t->SetPositionAndRotation(body->movePosition_, body->moveRotation_);
    } else {
      const btTransform& pose = rb->getWorldTransform();
      const Vector3 position = FromBt(pose.getOrigin());
      const Quaternion rotation = FromBt(pose.getRotation());
      // A body that did not move keeps its transform untouched, so the kinematic parts and
      // triggers it carries are not handed the pose they already have. Only where nothing
      // else in its tree would notice: a dynamic body or a static collider below it takes
      // even an unchanged pose as a teleport, which wakes it.
      if (!t->RootPoseIs(position, rotation) || m.HasLooseBodyBelow(t)) t->SetPositionAndRotation(position, rotation);
    }
    body->poseSeen_ = t->poseVersion();
  }
  m.looseRootsFound = false;
  if (allSeen) m.poseEditsSeen = Transform::poseEditCount();
}

// The collider pairs that touch after this step, sorted and each once, into `current`.
void PhysicsWorld::CollectTouchingPairs() {
  Impl& m = *impl_;
  m.current.clear();
  int manifolds = m.dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = m.dispatcher.getManifoldByIndexInternal(i);
    int count = manifold->getNumContacts();
    if (count == 0) continue;
    float closest = manifold->getContactPoint(0).getDistance();
    for (int k = 1; k < count; ++k) closest = std::min(closest, manifold->getContactPoint(k).getDistance());
    if (closest > kTouchDistance) continue;
    const btManifoldPoint& first = manifold->getContactPoint(0);
    Collider* c0 = ColliderFromHit(manifold->getBody0(), first.m_index0);
    Collider* c1 = ColliderFromHit(manifold->getBody1(), first.m_index1);
    if (c0 == nullptr || c1 == nullptr || c0 == c1) continue;
    Impl::Pair pair;
    uint64_t k0 = KeyOf(c0), k1 = KeyOf(c1);
    pair.firstIsBody0 = k0 < k1;
    pair.a = std::min(k0, k1);
    pair.b = std::max(k0, k1);
    pair.first = pair.firstIsBody0 ? c0 : c1;
    pair.second = pair.firstIsBody0 ? c1 : c0;
    pair.trigger = c0->isTrigger_ || c1->isTrigger_;
    pair.manifold = manifold;
    m.current.push_back(pair);
  }
  std::sort(m.current.begin(), m.current.end());
  m.current.erase(std::unique(m.current.begin(), m.current.end(),
                              [](const Impl::Pair& x, const Impl::Pair& y) { return x.SameAs(y); }),
                  m.current.end());
}

// New pairs enter; trigger pairs that are gone exit. `current` becomes `touching`.
void PhysicsWorld::QueueContactEvents() {
  Impl& m = *impl_;
  m.events.clear();
  auto velocityOf = [](const Collider* c) {
    Rigidbody* body = c->owner_;
    if (body == nullptr || !body->inWorld_) return Vector3(0.0f);
    return body->isKinematic_ ? FromBt(body->body_->getLinearVelocity()) : body->velocityBeforeStep_;
  };
  auto collisionFor = [&](Collider* self, Collider* other, const btPersistentManifold* manifold, bool selfIsBody0) {
    Impl::Event event{Impl::EventKind::CollisionEnter, self, other, {}};
    Collision& c = event.collision;
    c.collider = other;
    c.rigidbody = other->owner_;
    c.relativeVelocity = velocityOf(other) - velocityOf(self);
    int count = std::min(manifold->getNumContacts(), Collision::kMaxContacts);
    for (int k = 0; k < count; ++k) {
      const btManifoldPoint& p = manifold->getContactPoint(k);
      ContactPoint& out = c.contactStorage[static_cast<size_t>(k)];
      out.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
      // Bullet's normal points from body 1 towards body 0.
      out.normal = FromBt(selfIsBody0 ? p.m_normalWorldOnB : -p.m_normalWorldOnB);
      out.separation = p.getDistance();
      out.thisCollider = self;
      out.otherCollider = other;
    }
    c.contactCount = count;
    return event;
  };
  auto exitIfTrigger = [&](const Impl::Pair& gone) {
    if (!gone.trigger) return;
    m.events.push_back({Impl::EventKind::TriggerExit, gone.first, gone.second, {}});
    m.events.push_back({Impl::EventKind::TriggerExit, gone.second, gone.first, {}});
  };
  size_t oldIndex = 0;
  for (const Impl::Pair& pair : m.current) {
    while (oldIndex < m.touching.size() && m.touching[oldIndex] < pair) exitIfTrigger(m.touching[oldIndex++]);
    if (oldIndex < m.touching.size() && m.touching[oldIndex].SameAs(pair)) {
      ++oldIndex;
      continue;
    }
    if (pair.trigger) {
      m.events.push_back({Impl::EventKind::TriggerEnter, pair.first, pair.second, {}});
      m.events.push_back({Impl::EventKind::TriggerEnter, pair.second, pair.first, {}});
    } else {
      m.events.push_back(collisionFor(pair.first, pair.second, pair.manifold, pair.firstIsBody0));
      m.events.push_back(collisionFor(pair.second, pair.first, pair.manifold, !pair.firstIsBody0));
    }
  }
  for (; oldIndex < m.touching.size(); ++oldIndex) exitIfTrigger(m.touching[oldIndex]);
  std::swap(m.touching, m.current);
  for (Impl::Pair& pair : m.touching) pair.manifold = nullptr;
}

// Delivers each event to the collider's object and to its body's object when that is
// another.
void PhysicsWorld::DeliverContactEvents() {
  Impl& m = *impl_;
  for (size_t i = 0; i < m.events.size(); ++i) {
    Collider* self = m.events[i].self.Get();
    Collider* other = m.events[i].other.Get();
    if (self == nullptr || other == nullptr) continue;
    // A collider switched off by an earlier message hears nothing more (exits excepted).
    if (m.events[i].kind != Impl::EventKind::TriggerExit && (self->world_ != this || other->world_ != this)) continue;
    GameObject* targets[2] = {self->gameObject(), nullptr};
    if (Rigidbody* body = self->attachedRigidbody(); body != nullptr && body->gameObject() != targets[0]) {
      targets[1] = body->gameObject();
    }
    for (GameObject* target : targets) {
      if (target == nullptr) continue;
      const auto& components = target->components();
      for (size_t k = 0; k < components.size(); ++k) {
        Component* component = components[k].get();
        switch (m.events[i].kind) {
          case Impl::EventKind::CollisionEnter: component->OnCollisionEnter(m.events[i].collision); break;
          case Impl::EventKind::TriggerEnter: component->OnTriggerEnter(other); break;
          case Impl::EventKind::TriggerExit: component->OnTriggerExit(other); break;
        }
      }
    }
  }
  m.events.clear();
}

// ---------------------------------------------------------------------------
// Queries

namespace {

bool Accepts(const Collider* c, uint32_t mask, bool hitTriggers) {
  if (c == nullptr) return false;
  if ((mask & layers::Bit(c->gameObject()->layer())) == 0) return false;
  return hitTriggers || !c->isTrigger();
}

struct RayCollector : btCollisionWorld::RayResultCallback {
  RayCollector(uint32_t layerMask, bool queryTriggers) : mask(layerMask), hitTriggers(queryTriggers) {}

  // Sets the segment: `maxDistance` (at most kLongestRay) along `direction`. False when
  // the ray has no direction or no length.
  bool Aim(const Vector3& origin, const Vector3& direction, float maxDistance) {
    Vector3 dir = Normalized(direction);
    if (dir == Vector3(0.0f) || !(maxDistance > 0.0f)) return false;
    length = std::min(maxDistance, kLongestRay);
    from = ToBt(origin);
    to = ToBt(origin + dir * length);
    return true;
  }

  btVector3 from, to;
  float length = 0.0f;
  uint32_t mask = 0;
  bool hitTriggers = true;
  RaycastHit* closest = nullptr;  // closest-hit mode
  RaycastHit* buffer = nullptr;   // collect mode
  int capacity = 0;
  int count = 0;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != nullptr && IsOurs(object) && !(buffer != nullptr && count >= capacity);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const btCollisionObject* object = result.m_collisionObject;
    int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* collider = ColliderFromHit(object, child);
    if (!Accepts(collider, mask, hitTriggers)) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                          : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    RaycastHit hit;
    hit.point = FromBt(from.lerp(to, result.m_hitFraction));
    hit.normal = Normalized(FromBt(normal));
    hit.distance = result.m_hitFraction * length;
    hit.collider = collider;
    if (closest != nullptr) {
      if (m_collisionObject == nullptr || result.m_hitFraction < m_closestHitFraction) {
        *closest = hit;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = object;
      }
      return m_closestHitFraction;
    }
    if (count < capacity) buffer[count++] = hit;
    m_collisionObject = object;
    return 1.0f;
  }
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* query = nullptr;
  uint32_t mask = 0;
  bool hitTriggers = true;
  Collider** results = nullptr;
  int capacity = 0;
  int count = 0;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return count < capacity && object != nullptr && IsOurs(object);
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (point.getDistance() > 0.0f || count >= capacity) return 0;
    bool otherIsFirst = w0->getCollisionObject() != query;
    const btCollisionObject* object = otherIsFirst ? w0->getCollisionObject() : w1->getCollisionObject();
    Collider* collider = ColliderFromHit(object, otherIsFirst ? index0 : index1);
    if (!Accepts(collider, mask, hitTriggers)) return 0;
    for (int i = 0; i < count; ++i) {
      if (results[i] == collider) return 0;
    }
    results[count++] = collider;
    return 0;
  }
};

bool HitTriggers(QueryTriggerInteraction triggers, bool global) {
  return triggers == QueryTriggerInteraction::UseGlobal ? global : triggers == QueryTriggerInteraction::Collide;
}

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                           QueryTriggerInteraction triggers, RaycastHit* hit) {
  RayCollector collector(layerMask, HitTriggers(triggers, queriesHitTriggers_));
  if (!collector.Aim(origin, direction, maxDistance)) return false;
  SyncTransforms();
  RaycastHit found;
  collector.closest = &found;
  impl_->world.rayTest(collector.from, collector.to, collector);
  if (collector.m_collisionObject == nullptr) return false;
  if (hit != nullptr) *hit = found;
  return true;
}

int PhysicsWorld::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                                  QueryTriggerInteraction triggers, RaycastHit* results, int capacity) {
  if (results == nullptr || capacity <= 0) return 0;
  RayCollector collector(layerMask, HitTriggers(triggers, queriesHitTriggers_));
  if (!collector.Aim(origin, direction, maxDistance)) return 0;
  SyncTransforms();
  collector.buffer = results;
  collector.capacity = capacity;
  impl_->world.rayTest(collector.from, collector.to, collector);
  return collector.count;
}

int PhysicsWorld::OverlapSphereNonAlloc(const Vector3& center, float radius, uint32_t layerMask,
                                        QueryTriggerInteraction triggers, Collider** results, int capacity) {
  if (results == nullptr || capacity <= 0 || !(radius > 0.0f)) return 0;
  SyncTransforms();
  Impl& m = *impl_;
  m.querySphere.setUnscaledRadius(radius);
  m.queryObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapCollector collector;
  collector.query = &m.queryObject;
  collector.mask = layerMask;
  collector.hitTriggers = HitTriggers(triggers, queriesHitTriggers_);
  collector.results = results;
  collector.capacity = capacity;
  m.world.contactTest(&m.queryObject, collector);
  return collector.count;
}

// ---------------------------------------------------------------------------
// Starting the simulation again

void PhysicsWorld::RestartSimulation(int64_t steps) {
  Impl& m = *impl_;
  // A world emptied before the restart with nothing but what it held to take in gets it
  // back from the sync, into a world as new: making it anew once more would give the same.
  const bool syncMakesItNew = m.emptied && m.OnlyFiledToPutBack();
  SyncTransforms();
  if (!syncMakesItNew) {
    m.EmptyBulletWorld(ToBt(settings_.gravity));
    m.PutFiledBack();
  }
  const float dt = Engine::HasCurrent() ? Engine::Current().time().fixedDeltaTime : 0.02f;
  for (int64_t i = 0; i < steps; ++i) m.world.stepSimulation(dt, 0, dt);
  stepCount_ = steps;
}

void PhysicsWorld::EmptyBulletWorldBeforeRestart() { impl_->EmptyBulletWorld(ToBt(settings_.gravity)); }

void PhysicsWorld::ForgetIdleBulletObjects() {
  Impl& m = *impl_;
  for (const Ref<Rigidbody>& ref : m.idleBodies) {
    Rigidbody* body = ref.Get();
    if (body == nullptr) continue;
    body->idleListed_ = false;
    if (body->world_ != nullptr || body->inWorld_) continue;
    body->activeShape_ = nullptr;
    body->body_.reset();
    body->compound_.reset();
  }
  for (const Ref<Collider>& ref : m.idleColliders) {
    Collider* collider = ref.Get();
    if (collider == nullptr) continue;
    collider->idleListed_ = false;
    if (collider->world_ != nullptr || collider->objectInWorld_) continue;
    collider->object_.reset();
  }
  m.idleBodies.clear();
  m.idleColliders.clear();
  m.idleBodiesPruned = m.idleCollidersPruned = 0;
}

}  // namespace engine
