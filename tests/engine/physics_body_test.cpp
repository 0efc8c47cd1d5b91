/*
 * Drives rigid bodies through a stepped physics world and checks their speeds, poses and sleep
 * state against numbers worked out by hand. Most tests build a Scene, place bodies in it, change
 * them and call Step, where each step is 0.02 s. A body enters the world at a step, not when it is
 * made, so many tests step once before the change they examine, while others leave that step out
 * to check what waits for it. Results are read from the Rigidbody for speeds and from its
 * Transform for poses. One test runs a bare Engine with no physics world.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/resources/prefab.h"
#include "physics_test_scene.h"

using namespace engine;
using physics_test::Scene;

TEST(PhysicsBody, FallsUnderGravityAndRestsOnTheFloor) {
  Scene scene;
  scene.Floor();
  Rigidbody* box = scene.Box(Vector3(0.0f, 20.0f, 0.0f));
  scene.Step(25);  // half a second of free fall
  EXPECT_NEAR(box->velocity().y, -9.81f * 0.5f, 1e-3f);
  // The ideal drop in 0.5 s is 1.226. Stepping that adds gravity to the speed before moving gives
  // 9.81 * 0.02 * 0.02 * (1 + 2 + ... + 25) = 1.275, so the tolerance has to cover about 0.049.
  EXPECT_NEAR(box->transform()->position().y, 20.0f - 0.5f * 9.81f * 0.25f, 0.06f);  // within one step's drift
  scene.Step(250);
  EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.03f);
  EXPECT_NEAR(glm::length(box->velocity()), 0.0f, 0.05f);
  EXPECT_NEAR(box->transform()->position().x, 0.0f, 1e-3f);
}

// Mass divides the push for Force and Impulse only, and the step length scales it for Force and
// Acceleration only. The four expected speeds are therefore 0.1, 0.2, 5 and 10, far enough apart
// that mixing up two modes fails.
TEST(PhysicsBody, ForceModesChangeVelocityByMass) {
  struct Case {
    ForceMode mode;
    float expectedSpeed;  // after one 0.02 s step, for a push of 10 on a mass of 2
  } cases[] = {
      {ForceMode::Force, 10.0f / 2.0f * 0.02f},
      {ForceMode::Acceleration, 10.0f * 0.02f},
      {ForceMode::Impulse, 10.0f / 2.0f},
      {ForceMode::VelocityChange, 10.0f},
  };
  for (const Case& c : cases) {
    Scene scene;
    Rigidbody* body = scene.Ball(Vector3(0.0f), 0.5f, 2.0f);
    body->SetUseGravity(false);
    scene.Step();
    body->AddForce(Vector3(10.0f, 0.0f, 0.0f), c.mode);
    scene.Step();
    EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-4f) << "mode " << static_cast<int>(c.mode);
    // A continuous force lasts one step only.
    scene.Step();
    // A Force applied a second time would read 0.2 here instead of 0.1.
    EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-4f) << "mode " << static_cast<int>(c.mode);
  }
}

// The same push of 10 on a mass of 2 as in the test before, now given while the body is out of the
// world, must be held and applied in full at the next step.
TEST(PhysicsBody, PushesGivenBeforeTheBodyIsInTheWorldStillCount) {
  // A pooled object is activated and pushed in the same frame, before any step has
  // taken its body into the world.
  struct Case {
    ForceMode mode;
    float expectedSpeed;
  } cases[] = {{ForceMode::Impulse, 5.0f}, {ForceMode::VelocityChange, 10.0f}, {ForceMode::Force, 0.1f}};
  for (const Case& c : cases) {
    Scene scene;
    Rigidbody* body = scene.Ball(Vector3(0.0f), 0.5f, 2.0f);
    body->SetUseGravity(false);
    scene.Step();
    body->gameObject()->SetActive(false);
    // This step runs while the object is off, which takes the body out of the world. Without it
    // the switch off and on would fall between two steps, and the push could land on a body still
    // filed.
    scene.Step();
    body->gameObject()->SetActive(true);
    body->AddForce(Vector3(10.0f, 0.0f, 0.0f), c.mode);
    scene.Step();
    EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-3f) << "mode " << static_cast<int>(c.mode);
  }
  Scene scene;
  Rigidbody* ball = scene.Ball(Vector3(2.5f, 0.0f, 0.0f));
  ball->SetUseGravity(false);
  ball->AddExplosionForce(100.0f, Vector3(0.0f), 10.0f, 0.0f, ForceMode::VelocityChange);  // before its first step
  scene.Step();
  // The ball's near side is 2 from the blast, so the full push is 100 * (1 - 2 / 10) = 80. The
  // bound only has to show that the push was not lost.
  EXPECT_GT(ball->velocity().x, 50.0f);
}

// The expected speed is 100 * (1 - gap / 10), held at zero past the radius: a gap of 2.5 gives 75,
// and a gap of 14 gives 0 rather than a pull of -40.
TEST(PhysicsBody, ExplosionForceFallsLinearlyToZeroAtTheRadius) {
  struct Case {
    float gap;  // from the blast to the nearest point of the ball
    float expectedSpeed;
  } cases[] = {{0.0f, 100.0f}, {2.5f, 75.0f}, {5.0f, 50.0f}, {9.0f, 10.0f}, {10.0f, 0.0f}, {14.0f, 0.0f}};
  for (const Case& c : cases) {
    Scene scene;
    // The gap is measured to the ball's surface, so its centre goes one radius, 0.5, further out.
    Rigidbody* ball = scene.Ball(Vector3(c.gap + 0.5f, 0.0f, 0.0f));
    ball->SetUseGravity(false);
    scene.Step();
    ball->AddExplosionForce(100.0f, Vector3(0.0f), 10.0f, 0.0f, ForceMode::VelocityChange);
    scene.Step();
    EXPECT_NEAR(glm::length(ball->velocity()), c.expectedSpeed, 0.05f) << "gap " << c.gap;
    EXPECT_GE(ball->velocity().x, 0.0f) << "pushed away from the blast";
    EXPECT_NEAR(ball->velocity().y, 0.0f, 1e-4f);
  }
}

TEST(PhysicsBody, ExplosionUpwardsModifierLiftsTheBody) {
  Scene scene;
  Rigidbody* ball = scene.Ball(Vector3(3.5f, 0.0f, 0.0f));
  ball->SetUseGravity(false);
  scene.Step();
  // The blast is level with the ball, so without the upwards modifier of 3 the push would have no
  // y part at all, as the test before shows.
  ball->AddExplosionForce(10.0f, Vector3(0.0f), 10.0f, 3.0f, ForceMode::VelocityChange);
  scene.Step();
  EXPECT_GT(ball->velocity().y, 0.5f);
  EXPECT_GT(ball->velocity().x, 0.5f);
}

TEST(PhysicsBody, KinematicBodyFollowsItsTransformAndIgnoresForces) {
  Scene scene;
  Rigidbody* body = scene.Box(Vector3(0.0f, 3.0f, 0.0f));
  body->SetIsKinematic(true);
  scene.Step(10);
  EXPECT_FLOAT_EQ(body->transform()->position().y, 3.0f);
  // Were this taken up, a speed of 100 would lift the body 2 units in the next step and fail the
  // exact comparisons below.
  body->AddForce(Vector3(0.0f, 100.0f, 0.0f), ForceMode::VelocityChange);
  body->transform()->SetPosition(Vector3(2.0f, 3.0f, 0.0f));
  scene.Step();
  EXPECT_EQ(body->position(), Vector3(2.0f, 3.0f, 0.0f));
  EXPECT_EQ(body->transform()->position(), Vector3(2.0f, 3.0f, 0.0f));
}

// A speed set on a kinematic body does not move it but is kept until it is let go. With gravity
// off, 50 steps of 0.02 s at speed 4 then cover 4 units.
TEST(PhysicsBody, VelocityGivenWhileKinematicLaunchesWhenLetGo) {
  Scene scene;
  Rigidbody* body = scene.Ball(Vector3(0.0f, 5.0f, 0.0f));
  body->SetIsKinematic(true);
  scene.Step();
  body->SetVelocity(Vector3(4.0f, 0.0f, 0.0f));
  body->SetIsKinematic(false);
  body->SetUseGravity(false);
  scene.Step(50);
  EXPECT_NEAR(body->transform()->position().x, 4.0f, 0.05f);
  // Going kinematic again drops the velocity: a later let-go starts at rest.
  body->SetIsKinematic(true);
  scene.Step();
  body->SetIsKinematic(false);
  scene.Step();
  // Gravity is still off, so any speed here could only be left over from the launch.
  EXPECT_NEAR(glm::length(body->velocity()), 0.0f, 1e-4f);
}

TEST(PhysicsBody, SettingPositionTeleportsKeepingVelocity) {
  Scene scene;
  Rigidbody* body = scene.Ball(Vector3(0.0f));
  body->SetUseGravity(false);
  body->SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
  scene.Step();
  body->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
  // The transform shows the new place before any step runs. The next step then adds just 1 * 0.02
  // to it, which gives the 10.02 below.
  EXPECT_EQ(body->transform()->position(), Vector3(10.0f, 0.0f, 0.0f));
  scene.Step();
  EXPECT_NEAR(body->transform()->position().x, 10.02f, 1e-4f);
  EXPECT_NEAR(body->velocity().x, 1.0f, 1e-4f);
}

TEST(PhysicsBody, FrozenAxesDoNotMove) {
  Scene scene;
  Rigidbody* body = scene.Ball(Vector3(0.0f));
  body->SetUseGravity(false);
  body->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
  scene.Step();
  // The push is applied 0.5 above the centre and along both x and z, so a free body would slide
  // both ways and spin. Only z is left open: speed 5 over 10 steps is about 1 unit, well past the
  // 0.5 asked for.
  body->AddForceAtPosition(Vector3(5.0f, 0.0f, 5.0f), Vector3(0.0f, 0.5f, 0.0f), ForceMode::VelocityChange);
  scene.Step(10);
  EXPECT_FLOAT_EQ(body->transform()->position().x, 0.0f);
  EXPECT_GT(body->transform()->position().z, 0.5f);
  EXPECT_NEAR(glm::length(body->angularVelocity()), 0.0f, 1e-6f);
}

// The expected speed is 10 / 1.0816 = 9.246. Multiplying by 1 - 2 * 0.02 each step would give
// 9.216, which the tolerance of 0.01 tells apart, so changing the drag formula fails here.
TEST(PhysicsBody, DragDividesTheVelocityByOnePlusDragTimesTheStep) {
  Scene scene;
  Rigidbody* body = scene.Ball(Vector3(0.0f));
  body->SetUseGravity(false);
  body->SetDrag(2.0f);
  body->SetVelocity(Vector3(10.0f, 0.0f, 0.0f));
  scene.Step(2);  // the first step files the body
  // Each step multiplies the speed by 1 / (1 + 2 * 0.02).
  EXPECT_NEAR(body->velocity().x, 10.0f / (1.04f * 1.04f), 0.01f);
}

TEST(PhysicsBody, ChildCollidersJoinTheParentBodyAsOneCompound) {
  Scene scene;
  scene.Floor();
  GameObject* root = GameObject::Create("Cart");
  root->transform()->SetPosition(Vector3(0.0f, 3.0f, 0.0f));
  for (float x : {-1.0f, 1.0f}) {
    GameObject* wheel = GameObject::Create("Wheel", root);
    wheel->transform()->SetLocalPosition(Vector3(x, -1.0f, 0.0f));
    wheel->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f));
  }
  // The body is added after the wheels' colliders and has none on its own object, so it must
  // gather those already below it. Wheels left out would show up as static objects, three instead
  // of one.
  auto* body = root->AddComponent<Rigidbody>();
  scene.Step(200);
  EXPECT_EQ(scene.world->bodyCount(), 1);
  EXPECT_EQ(scene.world->staticObjectCount(), 1);  // the floor only
  EXPECT_EQ(body->attachedColliders().size(), 2u);
  // Resting on the wheels: the root sits a wheel's half size plus one above the floor.
  EXPECT_NEAR(root->transform()->position().y, 1.25f, 0.03f);
  for (Transform* wheel : root->transform()->children()) {
    EXPECT_EQ(wheel->gameObject()->GetComponent<Collider>()->attachedRigidbody(), body);
  }
}

TEST(PhysicsBody, ReactivatedBodyComesBackAtRestAndCheaply) {
  Scene scene;
  scene.Floor();
  Rigidbody* body = scene.Box(Vector3(0.0f, 10.0f, 0.0f));
  scene.Step(30);
  EXPECT_LT(body->velocity().y, -1.0f);
  body->gameObject()->SetActive(false);
  scene.Step();
  EXPECT_EQ(scene.world->bodyCount(), 0);
  body->transform()->SetPosition(Vector3(0.0f, 5.0f, 0.0f));
  body->gameObject()->SetActive(true);
  scene.Step();
  EXPECT_EQ(scene.world->bodyCount(), 1);
  // Thirty steps of falling left a speed of about -5.9. Coming back at rest means only one step of
  // gravity, -0.196, is seen here.
  EXPECT_NEAR(body->velocity().y, -9.81f * 0.02f, 1e-3f);
  EXPECT_NEAR(body->transform()->position().y, 5.0f, 0.01f);
}

TEST(PhysicsBody, CopyOfALiveObjectIsAWorkingBody) {
  Scene scene;
  scene.Floor();
  Rigidbody* original = scene.Box(Vector3(0.0f, 3.0f, 0.0f), 4.0f, Vector3(2.0f, 1.0f, 1.0f));
  original->SetDrag(0.5f);
  GameObject* copy = Instantiate(original->gameObject());
  ASSERT_NE(copy, nullptr);
  // The copy is moved aside before any step, so the two boxes, each 2 wide, never start inside one
  // another.
  copy->transform()->SetPosition(Vector3(5.0f, 3.0f, 0.0f));
  auto* body = copy->GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_FLOAT_EQ(body->mass(), 4.0f);
  EXPECT_FLOAT_EQ(body->drag(), 0.5f);
  EXPECT_EQ(copy->GetComponent<BoxCollider>()->size(), Vector3(2.0f, 1.0f, 1.0f));
  scene.Step(200);
  EXPECT_EQ(scene.world->bodyCount(), 2);
  EXPECT_NEAR(copy->transform()->position().y, 0.5f, 0.03f);
  EXPECT_NEAR(copy->transform()->position().x, 5.0f, 0.01f);
}

// Setters still store their values, but with no world nothing uses them: the velocity neither
// changes under the pushes nor moves the object, and the ray finds nothing although it points
// straight at the collider.
TEST(PhysicsBody, WithoutAWorldBodiesKeepTheirValuesAndDoNothing) {
  Engine engine;
  GameObject* object = GameObject::Create("Loose");
  object->AddComponent<BoxCollider>();
  auto* body = object->AddComponent<Rigidbody>();
  body->SetVelocity(Vector3(1.0f, 2.0f, 3.0f));
  body->AddForce(Vector3(0.0f, 100.0f, 0.0f));
  body->AddExplosionForce(10.0f, Vector3(0.0f), 5.0f);
  engine.RunFor(0.5f);
  EXPECT_EQ(body->velocity(), Vector3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(object->transform()->position(), Vector3(0.0f));
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Vector3(0.0f, 5.0f, 0.0f), vec3::down, hit));
}

namespace {

// Drops twelve boxes, turned and set off centre so that they knock into each other, blasts from
// below after 20 steps, and returns where each ends after 200. Every call builds its own Scene, so
// two calls differ only if something carries over or depends on chance.
std::vector<Vector3> RunPile() {
  Scene scene;
  scene.Floor();
  std::vector<Rigidbody*> boxes;
  for (int i = 0; i < 12; ++i) {
    Rigidbody* box = scene.Box(Vector3(0.3f * (i % 3), 1.0f + 1.1f * i, 0.2f * (i % 2)));
    box->transform()->SetEulerAngles(Vector3(0.0f, 17.0f * i, 5.0f));
    boxes.push_back(box);
  }
  scene.Step(20);
  boxes[3]->AddExplosionForce(300.0f, Vector3(0.0f, 0.5f, 0.0f), 8.0f, 1.0f);
  scene.Step(180);
  std::vector<Vector3> positions;
  for (Rigidbody* box : boxes) positions.push_back(box->transform()->position());
  return positions;
}

}  // namespace

TEST(PhysicsBody, IdenticalRunsGiveIdenticalPositions) {
  std::vector<Vector3> first = RunPile();
  std::vector<Vector3> second = RunPile();
  ASSERT_EQ(first.size(), second.size());
  // Compared by bytes, not with a tolerance: contacts magnify the smallest difference, so a run
  // that only nearly repeats is not repeatable.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(Vector3)), 0);
}

TEST(PhysicsBody, StillKinematicBodiesLeaveTheirTransformsAlone) {
  Scene scene;
  Rigidbody* body = scene.Box(Vector3(0.3f, 1.0f, 0.0f));
  body->SetIsKinematic(true);
  body->transform()->SetEulerAngles(Vector3(10.0f, 33.0f, 7.0f));
  scene.Step();
  // Read after the first step, so that whatever filing the body does to the pose is not counted.
  // From here on a step must not write the pose back, not even with equal values.
  uint64_t version = body->transform()->poseVersion();
  Quaternion rotation = body->transform()->rotation();
  scene.Step(20);
  EXPECT_EQ(body->transform()->poseVersion(), version) << "children would be dragged along every step";
  EXPECT_EQ(body->transform()->rotation(), rotation);
}

TEST(PhysicsBody, PoseReadsBackAtOnceAfterSettingIt) {
  Scene scene;
  Rigidbody* body = scene.Ball(Vector3(0.0f));
  scene.Step();
  body->SetPosition(Vector3(3.0f, 4.0f, 5.0f));
  EXPECT_EQ(body->position(), Vector3(3.0f, 4.0f, 5.0f));
  // The move is asked for while the body is dynamic, and it turns kinematic before the step. The
  // target must survive that switch.
  body->MovePosition(Vector3(1.0f, 1.0f, 1.0f));
  body->SetIsKinematic(true);
  scene.Step();
  EXPECT_EQ(body->transform()->position(), Vector3(1.0f, 1.0f, 1.0f));
}

TEST(PhysicsBody, RescalingABodyResizesItsShape) {
  Scene scene;
  scene.Floor();
  Rigidbody* box = scene.Box(Vector3(0.0f, 0.5f, 0.0f));
  scene.Step(20);
  box->transform()->SetLocalScale(Vector3(3.0f));
  // Lifted so that the grown box starts clear of the floor. It then rests at half its new height,
  // 1.5; a shape that kept its old size would rest at 0.5.
  box->transform()->SetPosition(Vector3(0.0f, 3.0f, 0.0f));
  scene.Step(150);
  EXPECT_NEAR(box->transform()->position().y, 1.5f, 0.03f);
}

// The wall spans x from 4.95 to 5.05. In steps of 3 the pellet stands at 3 and then at 6, never
// touching the wall at the end of a step, so only a check along the path between them can stop it.
TEST(PhysicsBody, ContinuousDetectionStopsFastSmallBodiesAtThinWalls) {
  struct Case {
    CollisionDetectionMode mode;
    bool stopped;
  } cases[] = {{CollisionDetectionMode::Discrete, false}, {CollisionDetectionMode::Continuous, true}};
  for (const Case& c : cases) {
    Scene scene;
    scene.StaticBox(Vector3(5.0f, 0.0f, 0.0f), Vector3(0.1f, 4.0f, 4.0f));
    Rigidbody* pellet = scene.Ball(Vector3(0.0f), 0.05f, 0.1f);
    pellet->SetUseGravity(false);
    pellet->SetCollisionDetectionMode(c.mode);
    pellet->SetVelocity(Vector3(150.0f, 0.0f, 0.0f));  // 3 units a step
    scene.Step(10);
    EXPECT_EQ(pellet->transform()->position().x < 5.0f, c.stopped) << "mode " << static_cast<int>(c.mode);
  }
}

TEST(PhysicsBody, GravityChangesReachBodiesInTheWorld) {
  Scene scene;
  Rigidbody* falling = scene.Ball(Vector3(0.0f));
  Rigidbody* floating = scene.Ball(Vector3(3.0f, 0.0f, 0.0f));
  floating->SetUseGravity(false);
  scene.Step();
  Physics::SetGravity(Vector3(0.0f, -20.0f, 0.0f));
  EXPECT_EQ(Physics::gravity(), Vector3(0.0f, -20.0f, 0.0f));
  float before = falling->velocity().y;
  scene.Step();
  // One step of the new gravity adds -0.4, where the old one would add -0.196.
  EXPECT_NEAR(falling->velocity().y - before, -20.0f * 0.02f, 1e-4f);
  EXPECT_EQ(floating->velocity(), Vector3(0.0f));
}

TEST(PhysicsBody, RestingBodiesFallAsleepAndWakeWhenPushed) {
  Scene scene;
  scene.Floor();
  Rigidbody* box = scene.Box(Vector3(0.0f, 0.5f, 0.0f));
  scene.Step(200);
  EXPECT_TRUE(box->IsSleeping());
  box->AddForce(Vector3(0.0f, 0.0f, 50.0f), ForceMode::Impulse);
  // No step has run since the push: waking happens in the call itself, as do Sleep and WakeUp
  // below.
  EXPECT_FALSE(box->IsSleeping());
  scene.Step(5);
  EXPECT_GT(box->transform()->position().z, 0.5f);
  box->Sleep();
  EXPECT_TRUE(box->IsSleeping());
  box->WakeUp();
  EXPECT_FALSE(box->IsSleeping());
}

// A body put to sleep as it is switched on, before any step filed it, is filed asleep: it
// hangs where it was put until something awake reaches it. Waking it, or a push or a speed
// given before the step, undoes the sleep.
TEST(PhysicsBody, SleepBeforeTheBodyIsFiledHoldsItUntilSomethingWakesIt) {
  struct Case {
    const char* name;
    // Runs between Sleep and the first step, while the body is not yet filed.
    void (*after)(Rigidbody*);
    bool stays;
  } cases[] = {
      {"asleep", [](Rigidbody*) {}, true},
      {"woken", [](Rigidbody* body) { body->WakeUp(); }, false},
      {"pushed", [](Rigidbody* body) { body->AddForce(Vector3(0.0f, 0.0f, 1.0f), ForceMode::Impulse); }, false},
      {"given a speed", [](Rigidbody* body) { body->SetVelocity(Vector3(1.0f, 0.0f, 0.0f)); }, false},
  };
  for (const Case& c : cases) {
    Scene scene;
    scene.Floor();
    Rigidbody* box = scene.Box(Vector3(0.0f, 3.0f, 0.0f));
    box->Sleep();
    c.after(box);
    // In 0.6 s a woken box falls about 1.8 from its height of 3, so it is still in the air and
    // cannot have gone back to sleep by itself.
    scene.Step(30);
    EXPECT_EQ(box->IsSleeping(), c.stays) << c.name;
    EXPECT_EQ(box->transform()->position() == Vector3(0.0f, 3.0f, 0.0f), c.stays) << c.name;
  }
  // An awake ball dropped on the sleeping box wakes it, and both fall.
  Scene scene;
  scene.Floor();
  Rigidbody* box = scene.Box(Vector3(0.0f, 3.0f, 0.0f));
  box->Sleep();
  scene.Step(5);
  Rigidbody* ball = scene.Ball(Vector3(0.0f, 5.0f, 0.0f));
  scene.Step(100);
  EXPECT_FALSE(box->IsSleeping());
  EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.05f);
  EXPECT_LT(ball->transform()->position().y, 2.0f);
}

// The awake bodies with their speeds: a falling one is fast, one come to rest is slow
// until it sleeps and is left out, and one just pushed says the push waits for the step.
TEST(PhysicsBody, AwakeBodiesTellTheirSpeedsAndWaitingPushes) {
  Scene scene;
  scene.Floor();
  Rigidbody* falling = scene.Box(Vector3(0.0f, 20.0f, 0.0f));
  Rigidbody* resting = scene.Box(Vector3(3.0f, 0.5f, 0.0f));
  scene.Step(25);
  std::vector<PhysicsWorld::AwakeBody> awake;
  // The pointer leads into `awake`, which the next AwakeBodies call refills, so each check looks
  // its body up again.
  const auto find = [&](const Rigidbody* body) -> const PhysicsWorld::AwakeBody* {
    for (const PhysicsWorld::AwakeBody& seen : awake) {
      if (seen.body == body) return &seen;
    }
    return nullptr;
  };
  scene.world->AwakeBodies(~0u, awake);
  ASSERT_NE(find(falling), nullptr);
  EXPECT_NEAR(find(falling)->speed, 9.81f * 0.5f, 1e-2f);
  EXPECT_FALSE(find(falling)->pending);
  ASSERT_NE(find(resting), nullptr);
  EXPECT_LT(find(resting)->speed, 0.05f);
  // Both boxes are on the same layer, so clearing its bit leaves none. The list still holds the
  // last answer, so the call must also empty it first.
  scene.world->AwakeBodies(~0u & ~(1u << falling->gameObject()->layer()), awake);
  EXPECT_TRUE(awake.empty()) << "a layer left out of the mask leaves its bodies out";

  scene.Step(250);
  scene.world->AwakeBodies(~0u, awake);
  EXPECT_TRUE(awake.empty()) << "both asleep on the floor";
  resting->AddForce(Vector3(0.0f, 0.0f, 5.0f), ForceMode::Force);
  scene.world->AwakeBodies(~0u, awake);
  ASSERT_NE(find(resting), nullptr);
  EXPECT_TRUE(find(resting)->pending);
  EXPECT_LT(find(resting)->speed, 0.05f);
  scene.Step();
  scene.world->AwakeBodies(~0u, awake);
  ASSERT_NE(find(resting), nullptr);
  EXPECT_FALSE(find(resting)->pending);
}

// The centre lands at 2 + 0.5 * 2 = 3 and the half width is 2 * 2 / 2 = 2, giving 1 to 5 along x.
// A point outside is clamped to that box, and one inside comes back unchanged.
TEST(PhysicsBody, ColliderBoundsFollowTheShapeInTheWorld) {
  Scene scene;
  GameObject* wall = scene.StaticBox(Vector3(2.0f, 1.0f, 0.0f), Vector3(2.0f, 2.0f, 0.5f));
  wall->transform()->SetLocalScale(Vector3(2.0f, 1.0f, 1.0f));
  auto* collider = wall->GetComponent<BoxCollider>();
  collider->SetCenter(Vector3(0.5f, 0.0f, 0.0f));
  scene.Step();
  Bounds box = collider->bounds();
  // Width 2 scaled by 2 around a centre moved by 0.5 scaled by 2.
  EXPECT_NEAR(box.min.x, 1.0f, 1e-3f);
  EXPECT_NEAR(box.max.x, 5.0f, 1e-3f);
  EXPECT_NEAR(box.min.y, 0.0f, 1e-3f);
  EXPECT_NEAR(box.max.z, 0.25f, 1e-3f);
  Vector3 closest = collider->ClosestPointOnBounds(Vector3(10.0f, 1.0f, 0.0f));
  EXPECT_NEAR(closest.x, 5.0f, 1e-3f);
  EXPECT_EQ(collider->ClosestPointOnBounds(Vector3(3.0f, 1.0f, 0.0f)), Vector3(3.0f, 1.0f, 0.0f));
}

TEST(PhysicsBody, RebuildingARestingBodyDoesNotReviveAnOldVelocity) {
  Scene scene;
  scene.Floor();
  Rigidbody* box = scene.Box(Vector3(0.0f, 0.5f, 0.0f));
  box->SetVelocity(Vector3(5.0f, 0.0f, 0.0f));  // given before the world has the body
  scene.Step(150);                               // slides, stops on friction
  float restX = box->transform()->position().x;
  EXPECT_GT(restX, 0.5f);
  EXPECT_NEAR(glm::length(box->velocity()), 0.0f, 0.05f);
  // The new size makes the world rebuild the body, and only z changes, so the box keeps its height
  // on the floor. If the starting speed of 5 were applied again, the box would slide away from
  // restX.
  box->gameObject()->GetComponent<BoxCollider>()->SetSize(Vector3(1.0f, 1.0f, 1.2f));
  scene.Step(20);
  EXPECT_NEAR(box->transform()->position().x, restX, 0.02f);
}
