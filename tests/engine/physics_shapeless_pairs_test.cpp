// Shapeless bodies' pairs cost less but change nothing: the same scene stepped in two
// Bullet worlds, one with the dispatcher's own algorithms and one with ShapelessPairs,
// keeps the same manifolds in the same order and the same poses and velocities, bit for
// bit, step after step.
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/physics/shapeless_pairs.h"

namespace {

// One complete Bullet world with a fixed set of bodies, built alike whether or not ShapelessPairs
// is registered. The order of the members matters: the world is given the dispatcher, broadphase,
// solver and configuration declared before it, and so is destroyed before them.
struct Scene {
  btDefaultCollisionConfiguration configuration;
  engine::ShapelessPairs shapeless{configuration};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btEmptyShape empty;
  btBoxShape floorShape{btVector3(20, 0.5f, 20)};
  btBoxShape box{btVector3(0.3f, 0.3f, 0.3f)};
  btSphereShape sphere{0.25f};
  btCompoundShape single{false};
  btCompoundShape triple{false};
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<btRigidBody*> frozen;  // shapeless kinematic bodies, moved by hand

  explicit Scene(bool withShapeless) {
    // Registered before the first step, when no pair has been given a collision algorithm yet, so
    // the whole run uses the replacement.
    if (withShapeless) shapeless.Register(dispatcher);
    world.setGravity(btVector3(0, -9.81f, 0));
    single.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.5f, 0)), &box);
    // The boxes sit at x = -0.7, 0 and 0.7. Each is 0.6 wide, which leaves gaps of 0.1 between
    // them.
    for (int i = 0; i < 3; ++i) triple.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0.7f * i - 0.7f, 0, 0)), &box);
    Add(&floorShape, 0, btVector3(0, -0.5f, 0), false);
    // A column of frozen pieces the moving bodies pass through.
    for (int i = 0; i < 12; ++i) frozen.push_back(Add(&empty, 0.1f, btVector3(0.3f * (i % 4) - 0.45f, 0.4f + 0.5f * (i / 4), 0), true));
    // The four moving bodies start on different sides and are sent towards the column, which
    // covers a single compound, a compound of three, a plain box and a sphere against shapeless
    // bodies.
    Add(&single, 1, btVector3(-3, 1.2f, 0), false)->setLinearVelocity(btVector3(4, 0, 0));
    Add(&triple, 2, btVector3(0, 2.5f, 3), false)->setLinearVelocity(btVector3(0, 0, -5));
    Add(&box, 1, btVector3(2.5f, 0.6f, 0), false)->setLinearVelocity(btVector3(-5, 1, 0));
    Add(&sphere, 1, btVector3(0, 3, -2.5f), false)->setLinearVelocity(btVector3(0, 0, 4));
  }
  ~Scene() {
    // The bodies are declared after the world and so are freed before it; they have to leave while
    // both still exist.
    for (auto& body : bodies) world.removeRigidBody(body.get());
  }

  btRigidBody* Add(btCollisionShape* shape, float mass, const btVector3& at, bool kinematic) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0 && !kinematic) shape->calculateLocalInertia(mass, inertia);
    // Kinematic bodies get mass 0 whatever was passed, so the 0.1 of the frozen pieces is dropped.
    // With no motion state, Bullet takes the pose straight from the body, which lets Step move the
    // pieces through setWorldTransform.
    btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0 : mass, nullptr, shape, inertia);
    info.m_startWorldTransform.setOrigin(at);
    auto body = std::make_unique<btRigidBody>(info);
    if (kinematic) {
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT |
                              btCollisionObject::CF_NO_CONTACT_RESPONSE);
      // Bullet skips a pair when neither body is active, so the frozen pieces are kept awake to go
      // on meeting bodies that have come to rest.
      body->setActivationState(DISABLE_DEACTIVATION);
    }
    world.addRigidBody(body.get());
    bodies.push_back(std::move(body));
    return bodies.back().get();
  }

  void Step(int step) {
    // The pieces sway, so their boxes meet the moving bodies' and part again.
    for (size_t i = 0; i < frozen.size(); ++i) {
      btTransform pose = frozen[i]->getWorldTransform();
      // Neighbours move in opposite directions and turn round every 10 steps: piece 0 shifts by 10
      // * 0.05 = 0.5 during steps 0 to 9 and back during steps 10 to 19.
      pose.getOrigin().setX(pose.getOrigin().x() + ((step / 10 + static_cast<int>(i)) % 2 == 0 ? 0.05f : -0.05f));
      if (step % 15 == 0) pose.setRotation(btQuaternion(btVector3(0, 1, 0), 0.1f * step));
      frozen[i]->setWorldTransform(pose);
    }
    // With 0 as the maximum of substeps, Bullet advances by exactly the given time in one step,
    // without saving up or interpolating a remainder.
    world.stepSimulation(1.0f / 50, 0, 1.0f / 50);
  }

  // Addresses differ between the two worlds, but both add their bodies in the same order, so the
  // index serves as a common name. An object that is not in the list gives -1.
  int IndexOf(const btCollisionObject* object) const {
    for (size_t i = 0; i < bodies.size(); ++i) {
      if (bodies[i].get() == object) return static_cast<int>(i);
    }
    return -1;
  }

  // Each manifold in the dispatcher's order as its two bodies and its contact count.
  std::vector<int> Manifolds() const {
    std::vector<int> list;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      // Three numbers per manifold in one flat list, so comparing two lists also compares the
      // order of the manifolds and which body comes first.
      list.insert(list.end(), {IndexOf(m->getBody0()), IndexOf(m->getBody1()), m->getNumContacts()});
    }
    return list;
  }
};

bool SameBits(const btTransform& a, const btTransform& b) {
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // memcmp tells 0.0 from -0.0, which == would treat as equal. Going element by element leaves
      // out the unused fourth value of each row.
      if (std::memcmp(&a.getBasis()[row][column], &b.getBasis()[row][column], sizeof(btScalar)) != 0) return false;
    }
    if (std::memcmp(&a.getOrigin()[row], &b.getOrigin()[row], sizeof(btScalar)) != 0) return false;
  }
  return true;
}

bool SameBits(const btVector3& a, const btVector3& b) {
  return std::memcmp(&a.x(), &b.x(), sizeof(btScalar)) == 0 && std::memcmp(&a.y(), &b.y(), sizeof(btScalar)) == 0 &&
         std::memcmp(&a.z(), &b.z(), sizeof(btScalar)) == 0;
}

TEST(ShapelessPairsTest, StepsExactlyAsBulletsOwnAlgorithms) {
  Scene bullet(false);
  Scene ours(true);
  // Starting at -1 makes the first step count as a change, since a manifold count is never
  // negative.
  int shapelessManifolds = 0, manifoldCountChanges = 0, lastCount = -1;
  for (int step = 0; step < 150; ++step) {
    bullet.Step(step);
    ours.Step(step);
    // Checked before the poses, so a difference in the pairs is reported at its source and not as
    // the drift it causes later.
    ASSERT_EQ(bullet.Manifolds(), ours.Manifolds()) << "step " << step;
    for (size_t i = 0; i < bullet.bodies.size(); ++i) {
      ASSERT_TRUE(SameBits(bullet.bodies[i]->getWorldTransform(), ours.bodies[i]->getWorldTransform()))
          << "body " << i << " step " << step;
      ASSERT_TRUE(SameBits(bullet.bodies[i]->getLinearVelocity(), ours.bodies[i]->getLinearVelocity()))
          << "body " << i << " step " << step;
      ASSERT_TRUE(SameBits(bullet.bodies[i]->getAngularVelocity(), ours.bodies[i]->getAngularVelocity()))
          << "body " << i << " step " << step;
    }
    // Counting in one world is enough, as the lists were just found equal.
    const int count = bullet.dispatcher.getNumManifolds();
    if (count != lastCount) ++manifoldCountChanges;
    lastCount = count;
    for (int i = 0; i < count; ++i) {
      const btPersistentManifold* m = bullet.dispatcher.getManifoldByIndexInternal(i);
      if (m->getBody0()->getCollisionShape() == &bullet.empty || m->getBody1()->getCollisionShape() == &bullet.empty) {
        ++shapelessManifolds;
      }
    }
  }
  // The scene did what it is for: shapeless pairs came and went among real contacts.
  EXPECT_GT(shapelessManifolds, 0);
  // Without these two bounds the comparison could pass on a scene in which shapeless pairs hardly
  // occurred.
  EXPECT_GT(manifoldCountChanges, 10);
}

}  // namespace
