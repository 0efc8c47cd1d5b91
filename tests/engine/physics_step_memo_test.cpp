// The step memos of our Bullet world must give the very bits Bullet's own world computes:
// the same scene, moved and changed the same way, is stepped in both and compared after
// every step, object by object.
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/physics/step_memo_world.h"

namespace engine {
namespace {

bool SameBits(const btVector3& a, const btVector3& b) { return std::memcmp(&a, &b, 3 * sizeof(btScalar)) == 0; }

bool SameBits(const btTransform& a, const btTransform& b) {
  for (int row = 0; row < 3; ++row) {
    if (!SameBits(a.getBasis()[row], b.getBasis()[row])) return false;
  }
  return SameBits(a.getOrigin(), b.getOrigin());
}

btTransform Pose(float x, float y, float z, float yawRadians = 0.0f) {
  return btTransform(btQuaternion(btVector3(0, 1, 0), yawRadians), btVector3(x, y, z));
}

// One world and its objects, built the same way whatever the world's type.
template <typename World>
struct Scene {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  World world{&dispatcher, &broadphase, &solver, &configuration};

  btBoxShape floorShape{btVector3(10, 0.5f, 10)};
  btBoxShape crateShape{btVector3(0.5f, 0.5f, 0.5f)};
  btSphereShape ballShape{0.3f};
  btEmptyShape emptyShape;
  std::unique_ptr<btCapsuleShape> capsuleShape = std::make_unique<btCapsuleShape>(0.3f, 1.0f);

  btCollisionObject floor;
  btCollisionObject trigger;  // carried by a kinematic body: never sleeps
  std::unique_ptr<btRigidBody> crate, mover, ball, anchor, post;

  std::unique_ptr<btRigidBody> Kinematic(btCollisionShape* shape, const btTransform& pose) {
    auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, shape));
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    // As the game files them: kinematic, not static (Bullet then lists them with the
    // dynamic bodies).
    body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
    world.addRigidBody(body.get());
    body->forceActivationState(DISABLE_DEACTIVATION);
    return body;
  }

  Scene() {
    world.setGravity(btVector3(0, -9.81f, 0));
    floor.setCollisionShape(&floorShape);
    floor.setWorldTransform(Pose(0, -0.5f, 0));
    floor.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    world.addCollisionObject(&floor);
    floor.forceActivationState(ISLAND_SLEEPING);

    btVector3 inertia;
    crateShape.calculateLocalInertia(1, inertia);
    crate = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &crateShape, inertia));
    crate->setWorldTransform(Pose(0.2f, 2, 0, 0.3f));
    world.addRigidBody(crate.get());

    mover = Kinematic(capsuleShape.get(), Pose(-2, 1, 0));
    ball = Kinematic(&ballShape, Pose(3, 0.3f, 1));
    anchor = Kinematic(&emptyShape, Pose(0, 3, 3, 0.7f));
    // A body filed as static, which Bullet keeps out of its list of moving bodies.
    post = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &ballShape));
    post->setWorldTransform(Pose(5, 1, -3));
    world.addRigidBody(post.get());

    trigger.setCollisionShape(&ballShape);
    trigger.setWorldTransform(Pose(-2, 1, 0));
    trigger.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world.addCollisionObject(&trigger);
    trigger.forceActivationState(DISABLE_DEACTIVATION);
  }

  ~Scene() {
    for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i) world.removeCollisionObject(world.getCollisionObjectArray()[i]);
  }

  // What the game does over a few steps: a prop slides, turns and stops, another slides
  // without turning, a third turns where it stood as a static body; the first one's shape
  // is rebuilt bigger twice while it stands (out of the world and back); a prop leaves,
  // which hands its slot to the last object; the trigger is moved once; the static body
  // leaves and the first prop moves on.
  void Step(int step) {
    if (step < 6) {
      const btTransform pose = Pose(-2.0f + 0.1f * static_cast<float>(step), 1, 0, 0.05f * static_cast<float>(step));
      mover->setWorldTransform(pose);
      trigger.setWorldTransform(pose);
    }
    // Filed again, the prop goes to the end of the world's list; the second time it is
    // the last object already and comes back to its own slot.
    if (step == 14 || step == 16) {
      world.removeRigidBody(mover.get());
      capsuleShape = std::make_unique<btCapsuleShape>(step == 14 ? 0.4f : 0.5f, 1.2f);
      mover->setCollisionShape(capsuleShape.get());
      world.addRigidBody(mover.get());
      mover->forceActivationState(DISABLE_DEACTIVATION);
    }
    // The ball is carried straight along for a while: its velocity changes, its turn not.
    if (step >= 3 && step < 10) ball->setWorldTransform(Pose(3.0f + 0.07f * static_cast<float>(step), 0.3f, 1));
    // The static body is made kinematic where it stands and turned.
    if (step == 8) {
      post->setCollisionFlags(post->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      post->forceActivationState(DISABLE_DEACTIVATION);
    }
    if (step >= 9 && step < 12) post->setWorldTransform(Pose(5, 1, -3, 0.2f * static_cast<float>(step)));
    if (step == 18) world.removeRigidBody(ball.get());
    if (step == 24) world.removeRigidBody(post.get());
    // With every rigid body among the moving ones again, the prop slides, then turns.
    if (step >= 30 && step < 36) mover->setWorldTransform(Pose(-1.5f + 0.1f * static_cast<float>(step - 30), 1, 0, 0.25f));
    if (step >= 36 && step < 39) mover->setWorldTransform(Pose(-1.0f, 1, 0, 0.25f + 0.1f * static_cast<float>(step - 35)));
    if (step == 22) trigger.setWorldTransform(Pose(1, 1, 1));
    world.stepSimulation(1.0f / 60.0f, 0, 1.0f / 60.0f);
  }
};

TEST(StepMemoWorldTest, StepsGiveBulletsOwnBits) {
  Scene<btDiscreteDynamicsWorld> plain;
  Scene<StepMemoWorld> memo;
  for (int step = 0; step < 40; ++step) {
    plain.Step(step);
    memo.Step(step);
    const btCollisionObjectArray& expected = plain.world.getCollisionObjectArray();
    const btCollisionObjectArray& actual = memo.world.getCollisionObjectArray();
    ASSERT_EQ(expected.size(), actual.size());
    for (int i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "step " << step << ", object " << i);
      const btCollisionObject& e = *expected[i];
      const btCollisionObject& a = *actual[i];
      EXPECT_TRUE(SameBits(e.getWorldTransform(), a.getWorldTransform()));
      EXPECT_TRUE(SameBits(e.getInterpolationWorldTransform(), a.getInterpolationWorldTransform()));
      EXPECT_TRUE(SameBits(e.getInterpolationLinearVelocity(), a.getInterpolationLinearVelocity()));
      EXPECT_TRUE(SameBits(e.getInterpolationAngularVelocity(), a.getInterpolationAngularVelocity()));
      EXPECT_TRUE(SameBits(e.getBroadphaseHandle()->m_aabbMin, a.getBroadphaseHandle()->m_aabbMin));
      EXPECT_TRUE(SameBits(e.getBroadphaseHandle()->m_aabbMax, a.getBroadphaseHandle()->m_aabbMax));
      EXPECT_EQ(e.getActivationState(), a.getActivationState());
      if (const btRigidBody* eb = btRigidBody::upcast(&e)) {
        const btRigidBody* ab = btRigidBody::upcast(&a);
        EXPECT_TRUE(SameBits(eb->getLinearVelocity(), ab->getLinearVelocity()));
        EXPECT_TRUE(SameBits(eb->getAngularVelocity(), ab->getAngularVelocity()));
      }
    }
    EXPECT_EQ(plain.dispatcher.getNumManifolds(), memo.dispatcher.getNumManifolds()) << "step " << step;
    EXPECT_EQ(plain.broadphase.getOverlappingPairCache()->getNumOverlappingPairs(),
              memo.broadphase.getOverlappingPairCache()->getNumOverlappingPairs())
        << "step " << step;
  }
  // The memos were used, and results were still worked out anew where poses changed.
  const StepMemoWorld::MemoCounts& counts = memo.world.memoCounts();
  EXPECT_GT(counts.turnsReused, 0);
  EXPECT_GT(counts.turnsComputed, 6);
  EXPECT_GT(counts.aabbsReused, 0);
  EXPECT_GT(counts.aabbsComputed, 40);
}

// Bodies with a motion threshold get Bullet's predictive contacts, in Bullet's order; the
// rest are spared the prediction only. Fast balls with a threshold are fired at a thin
// wall among slower bodies without one, some dropped onto the floor behind it.
template <typename World>
struct SweptScene {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  World world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape floorShape{btVector3(10, 0.5f, 10)};
  btBoxShape wallShape{btVector3(0.02f, 2, 4)};
  btSphereShape ballShape{0.1f};
  btBoxShape crateShape{btVector3(0.3f, 0.3f, 0.3f)};
  btCollisionObject floor, wall;
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  SweptScene() {
    world.setGravity(btVector3(0, -9.81f, 0));
    floor.setCollisionShape(&floorShape);
    floor.setWorldTransform(Pose(0, -0.5f, 0));
    wall.setCollisionShape(&wallShape);
    wall.setWorldTransform(Pose(2, 2, 0));
    for (btCollisionObject* object : {&floor, &wall}) {
      object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      world.addCollisionObject(object);
      object->forceActivationState(ISLAND_SLEEPING);
    }
    for (int i = 0; i < 6; ++i) {
      const bool swept = i % 2 == 0;
      btCollisionShape* shape = swept ? static_cast<btCollisionShape*>(&ballShape) : &crateShape;
      btVector3 inertia;
      shape->calculateLocalInertia(1, inertia);
      auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, shape, inertia));
      body->setWorldTransform(Pose(-1.0f, 0.5f + 0.4f * static_cast<float>(i), -2.0f + 0.8f * static_cast<float>(i), 0.1f * i));
      body->setLinearVelocity(btVector3(swept ? 120.0f : 3.0f, 0, 0));
      if (swept) {
        body->setCcdMotionThreshold(0.1f);
        body->setCcdSweptSphereRadius(0.08f);
      }
      world.addRigidBody(body.get());
      bodies.push_back(std::move(body));
    }
  }
  ~SweptScene() {
    for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i) world.removeCollisionObject(world.getCollisionObjectArray()[i]);
  }
};

TEST(StepMemoWorldTest, SweptBodiesMeetWhatBulletsOwnWorldMeets) {
  SweptScene<btDiscreteDynamicsWorld> plain;
  SweptScene<StepMemoWorld> memo;
  for (int step = 0; step < 60; ++step) {
    plain.world.stepSimulation(1.0f / 60.0f, 0, 1.0f / 60.0f);
    memo.world.stepSimulation(1.0f / 60.0f, 0, 1.0f / 60.0f);
    ASSERT_EQ(plain.dispatcher.getNumManifolds(), memo.dispatcher.getNumManifolds()) << "step " << step;
    for (int m = 0; m < plain.dispatcher.getNumManifolds(); ++m) {
      ASSERT_EQ(plain.dispatcher.getManifoldByIndexInternal(m)->getNumContacts(),
                memo.dispatcher.getManifoldByIndexInternal(m)->getNumContacts())
          << "step " << step << ", manifold " << m;
    }
    for (size_t i = 0; i < plain.bodies.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "step " << step << ", body " << i);
      const btRigidBody& e = *plain.bodies[i];
      const btRigidBody& a = *memo.bodies[i];
      ASSERT_TRUE(SameBits(e.getWorldTransform(), a.getWorldTransform()));
      ASSERT_TRUE(SameBits(e.getLinearVelocity(), a.getLinearVelocity()));
      ASSERT_TRUE(SameBits(e.getAngularVelocity(), a.getAngularVelocity()));
      ASSERT_EQ(e.getHitFraction(), a.getHitFraction());
      ASSERT_EQ(e.getActivationState(), a.getActivationState());
    }
  }
  // The swept balls were stopped by the wall, which they would have passed in one step.
  for (size_t i = 0; i < plain.bodies.size(); i += 2) EXPECT_LT(plain.bodies[i]->getWorldTransform().getOrigin().x(), 2.0f);
}

}  // namespace
}  // namespace engine
