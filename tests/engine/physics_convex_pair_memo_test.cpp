// Convex pairs that hand the manifold the points of their last search change nothing: the
// same scene stepped in two Bullet worlds, one with the dispatcher's own algorithms and
// one with ConvexPairMemo, keeps the same manifolds in the same order with the same
// points, impulses and ages, and the same poses, velocities and sleep, bit for bit, step
// after step, while props lie still awake against a kinematic post or on the floor, fall
// asleep, are struck and roll on.
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/physics/convex_pair_memo.h"

namespace {

struct Scene {
  btDefaultCollisionConfiguration configuration;
  engine::ConvexPairMemo memo{configuration};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape floorShape{btVector3(20, 0.5f, 20)};
  btBoxShape box{btVector3(0.3f, 0.3f, 0.3f)};
  btCapsuleShape capsule{0.2f, 0.6f};
  btCylinderShape cylinder{btVector3(0.25f, 0.4f, 0.25f)};
  btSphereShape sphere{0.25f};
  btCompoundShape held{false};
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  btRigidBody* post = nullptr;  // a kinematic capsule, moved by hand now and then

  explicit Scene(bool withMemo) {
    if (withMemo) memo.Register(dispatcher);
    world.setGravity(btVector3(0, -9.81f, 0));
    held.addChildShape(btTransform(btQuaternion(btVector3(0, 0, 1), SIMD_HALF_PI), btVector3(0, 0.1f, 0)), &capsule);
    Add(&floorShape, 0, btVector3(0, -0.5f, 0), false);
    post = Add(&capsule, 0, btVector3(1.0f, 0.5f, 0), true);
    // Props dropped onto the floor, one against the post; they settle and lie still.
    Add(&box, 1, btVector3(0.55f, 0.35f, 0), false);
    Add(&cylinder, 1, btVector3(-1.0f, 0.45f, 0.8f), false);
    Add(&held, 1, btVector3(-1.5f, 0.35f, -1.0f), false);
    Add(&capsule, 1, btVector3(2.5f, 0.25f, 1.5f), false)->setWorldTransform(
        btTransform(btQuaternion(btVector3(1, 0, 0), SIMD_HALF_PI), btVector3(2.5f, 0.25f, 1.5f)));
    // A ball that rolls in late and strikes the props.
    Add(&sphere, 1, btVector3(-6.0f, 0.25f, 0.8f), false);
  }
  ~Scene() {
    for (auto& body : bodies) world.removeRigidBody(body.get());
  }

  btRigidBody* Add(btCollisionShape* shape, float mass, const btVector3& at, bool kinematic) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0 && !kinematic) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0 : mass, nullptr, shape, inertia);
    info.m_startWorldTransform.setOrigin(at);
    info.m_friction = 0.6f;
    auto body = std::make_unique<btRigidBody>(info);
    if (kinematic) {
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body->setActivationState(DISABLE_DEACTIVATION);
    }
    world.addRigidBody(body.get());
    bodies.push_back(std::move(body));
    return bodies.back().get();
  }

  void Step(int step) {
    if (step == 160) {
      bodies.back()->activate(true);
      bodies.back()->setLinearVelocity(btVector3(6, 0, 0));
    }
    if (step % 40 == 39) {
      btTransform pose = post->getWorldTransform();
      pose.getOrigin().setZ(pose.getOrigin().z() + 0.02f);
      post->setWorldTransform(pose);
    }
    world.stepSimulation(1.0f / 50, 0, 1.0f / 50);
  }

  int IndexOf(const btCollisionObject* object) const {
    for (size_t i = 0; i < bodies.size(); ++i) {
      if (bodies[i].get() == object) return static_cast<int>(i);
    }
    return -1;
  }
};

bool SameBits(const void* a, const void* b, size_t size) { return std::memcmp(a, b, size) == 0; }

bool SameBits(const btVector3& a, const btVector3& b) {
  return SameBits(&a.x(), &b.x(), sizeof(btScalar)) && SameBits(&a.y(), &b.y(), sizeof(btScalar)) &&
         SameBits(&a.z(), &b.z(), sizeof(btScalar));
}

bool SameBits(const btTransform& a, const btTransform& b) {
  for (int row = 0; row < 3; ++row) {
    if (!SameBits(a.getBasis()[row], b.getBasis()[row])) return false;
  }
  return SameBits(a.getOrigin(), b.getOrigin());
}

// Every field of a contact point that the solver, the manifold or a caller reads.
bool SamePoint(const btManifoldPoint& a, const btManifoldPoint& b) {
  return SameBits(a.m_localPointA, b.m_localPointA) && SameBits(a.m_localPointB, b.m_localPointB) &&
         SameBits(a.m_positionWorldOnA, b.m_positionWorldOnA) && SameBits(a.m_positionWorldOnB, b.m_positionWorldOnB) &&
         SameBits(a.m_normalWorldOnB, b.m_normalWorldOnB) && SameBits(&a.m_distance1, &b.m_distance1, sizeof(btScalar)) &&
         SameBits(&a.m_combinedFriction, &b.m_combinedFriction, sizeof(btScalar)) &&
         SameBits(&a.m_appliedImpulse, &b.m_appliedImpulse, sizeof(btScalar)) &&
         SameBits(&a.m_appliedImpulseLateral1, &b.m_appliedImpulseLateral1, sizeof(btScalar)) &&
         SameBits(a.m_lateralFrictionDir1, b.m_lateralFrictionDir1) && a.m_lifeTime == b.m_lifeTime &&
         a.m_partId0 == b.m_partId0 && a.m_partId1 == b.m_partId1 && a.m_index0 == b.m_index0 && a.m_index1 == b.m_index1 &&
         a.m_contactPointFlags == b.m_contactPointFlags;
}

TEST(ConvexPairMemoTest, StepsExactlyAsBulletsOwnAlgorithms) {
  Scene bullet(false);
  Scene ours(true);
  std::vector<btTransform> before(bullet.bodies.size());
  int stillTouchingSteps = 0, asleepSteps = 0, struckSteps = 0;
  for (int step = 0; step < 260; ++step) {
    for (size_t i = 0; i < bullet.bodies.size(); ++i) before[i] = bullet.bodies[i]->getWorldTransform();
    bullet.Step(step);
    ours.Step(step);
    ASSERT_EQ(bullet.dispatcher.getNumManifolds(), ours.dispatcher.getNumManifolds()) << "step " << step;
    bool stillTouching = false;
    for (int m = 0; m < bullet.dispatcher.getNumManifolds(); ++m) {
      const btPersistentManifold* a = bullet.dispatcher.getManifoldByIndexInternal(m);
      const btPersistentManifold* b = ours.dispatcher.getManifoldByIndexInternal(m);
      ASSERT_EQ(bullet.IndexOf(a->getBody0()), ours.IndexOf(b->getBody0())) << "manifold " << m << " step " << step;
      ASSERT_EQ(bullet.IndexOf(a->getBody1()), ours.IndexOf(b->getBody1())) << "manifold " << m << " step " << step;
      ASSERT_EQ(a->getNumContacts(), b->getNumContacts()) << "manifold " << m << " step " << step;
      for (int p = 0; p < a->getNumContacts(); ++p) {
        ASSERT_TRUE(SamePoint(a->getContactPoint(p), b->getContactPoint(p))) << "manifold " << m << " point " << p << " step " << step;
      }
      const int i0 = bullet.IndexOf(a->getBody0()), i1 = bullet.IndexOf(a->getBody1());
      if (a->getNumContacts() > 0 && SameBits(before[i0], a->getBody0()->getWorldTransform()) &&
          SameBits(before[i1], a->getBody1()->getWorldTransform())) {
        stillTouching = true;
      }
    }
    for (size_t i = 0; i < bullet.bodies.size(); ++i) {
      const btRigidBody& a = *bullet.bodies[i];
      const btRigidBody& b = *ours.bodies[i];
      ASSERT_TRUE(SameBits(a.getWorldTransform(), b.getWorldTransform())) << "body " << i << " step " << step;
      ASSERT_TRUE(SameBits(a.getLinearVelocity(), b.getLinearVelocity())) << "body " << i << " step " << step;
      ASSERT_TRUE(SameBits(a.getAngularVelocity(), b.getAngularVelocity())) << "body " << i << " step " << step;
      ASSERT_EQ(a.getActivationState(), b.getActivationState()) << "body " << i << " step " << step;
    }
    stillTouchingSteps += stillTouching ? 1 : 0;
    asleepSteps += bullet.bodies[3]->getActivationState() == ISLAND_SLEEPING ? 1 : 0;
    struckSteps += step > 160 && !SameBits(before[3], bullet.bodies[3]->getWorldTransform()) ? 1 : 0;
  }
  // The scene did what it is for: pairs touched with both poses unchanged (the box held
  // awake by the post, props lying still before they sleep), props fell asleep and were
  // set going again.
  EXPECT_GT(stillTouchingSteps, 20);
  EXPECT_GT(asleepSteps, 0);
  EXPECT_GT(struckSteps, 0);
}

}  // namespace
