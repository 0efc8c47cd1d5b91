/*
 * Plays short physics scenes and checks which collision and trigger callbacks arrive, how often,
 * and with what contents. Recorder components attached before stepping log the calls, and the
 * tests then compare those logs with what the motion must have caused. A step lasts 0.02 s, so
 * step counts follow from distances and speeds. Two tests attach components of their own that act
 * from inside a callback, destroying or pushing the other object, and one checks that a sleeping
 * body notices its support going away.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_test_scene.h"

using namespace engine;
using physics_test::ContactRecorder;
using physics_test::Scene;

TEST(PhysicsContact, CollisionEnterFiresOncePerPairOnBothSidesWithTheImpactVelocity) {
  Scene scene;
  GameObject* floor = scene.Floor();
  auto* floorLog = floor->AddComponent<ContactRecorder>();
  // Half of the unit box hangs below its centre, so from 5.5 it falls 5 units before its underside
  // meets the floor at y = 0.
  Rigidbody* box = scene.Box(Vector3(0.0f, 5.5f, 0.0f));
  auto* boxLog = box->gameObject()->AddComponent<ContactRecorder>();
  scene.Step(200);  // lands, bounces a little at most, and rests
  // These sizes are asserted, not merely expected, because element 0 of both logs is read below.
  ASSERT_EQ(boxLog->collisions.size(), 1u);
  ASSERT_EQ(floorLog->collisions.size(), 1u);
  const Collision& hit = boxLog->collisions[0];
  EXPECT_EQ(hit.collider, floor->GetComponent<Collider>());
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.gameObject(), floor);
  // Falling 5 units: about sqrt(2 g h) = 9.9 when it meets the floor.
  float impact = std::sqrt(2.0f * 9.81f * 5.0f);
  // Relative velocity is the other side's minus one's own: for the box 0 - (-9.9) = +9.9, for the
  // floor the same value negated. The slack of 0.5 leaves room for stepped integration, where
  // gravity adds about 0.2 per step.
  EXPECT_NEAR(hit.relativeVelocity.y, impact, 0.5f) << "the floor comes up at the box";
  EXPECT_NEAR(floorLog->collisions[0].relativeVelocity.y, -impact, 0.5f);
  EXPECT_EQ(floorLog->collisions[0].rigidbody, box);
  ASSERT_GE(hit.contactCount, 1);
  EXPECT_NEAR(hit.GetContact(0).point.y, 0.0f, 0.1f);
  EXPECT_NEAR(hit.GetContact(0).normal.y, 1.0f, 1e-3f) << "from the floor towards the box";
  EXPECT_EQ(hit.GetContact(0).thisCollider, box->gameObject()->GetComponent<Collider>());
}

// The only collider sits on the child while the body sits on its parent. One landing must
// therefore be reported once to each object, not just to the one that owns the collider.
TEST(PhysicsContact, ChildColliderContactReachesTheBodyObjectToo) {
  Scene scene;
  scene.Floor();
  GameObject* root = GameObject::Create("Person");
  root->transform()->SetPosition(Vector3(0.0f, 2.0f, 0.0f));
  GameObject* feet = GameObject::Create("Feet", root);
  feet->AddComponent<BoxCollider>();
  root->AddComponent<Rigidbody>();
  auto* rootLog = root->AddComponent<ContactRecorder>();
  auto* feetLog = feet->AddComponent<ContactRecorder>();
  scene.Step(100);
  EXPECT_EQ(rootLog->collisions.size(), 1u);
  EXPECT_EQ(feetLog->collisions.size(), 1u);
}

TEST(PhysicsContact, TriggerEnterAndExitWithTheOtherColliderAndItsBody) {
  Scene scene;
  GameObject* belt = scene.StaticBox(Vector3(0.0f), Vector3(2.0f));
  belt->GetComponent<Collider>()->SetIsTrigger(true);
  auto* beltLog = belt->AddComponent<ContactRecorder>();
  Rigidbody* box = scene.Box(Vector3(-4.0f, 0.0f, 0.0f), 1.0f, Vector3(0.5f));
  box->SetUseGravity(false);
  auto* boxLog = box->gameObject()->AddComponent<ContactRecorder>();
  box->SetVelocity(Vector3(4.0f, 0.0f, 0.0f));
  // The belt spans x = -1 to 1 and the box is 0.5 wide, so they touch once the box's centre
  // reaches -1.25, after 2.75 / 4 = 0.69 s. At 0.8 s the centre is at -0.8.
  scene.Step(40);  // 0.8 s: inside
  ASSERT_EQ(beltLog->triggerEnters.size(), 1u);
  EXPECT_EQ(beltLog->triggerEnters[0], box->gameObject()->GetComponent<Collider>());
  EXPECT_EQ(beltLog->triggerEnterBodies[0], box);
  EXPECT_TRUE(beltLog->triggerExits.empty());
  ASSERT_EQ(boxLog->triggerEnters.size(), 1u);
  EXPECT_EQ(boxLog->triggerEnters[0], belt->GetComponent<Collider>());
  EXPECT_TRUE(beltLog->collisions.empty()) << "a trigger does not collide";
  EXPECT_NEAR(box->velocity().x, 4.0f, 1e-3f) << "nor does it push";
  // The box clears the belt when its centre passes 1.25, about 1.31 s after the start. These steps
  // run to 2 s, which puts it at x = 4.
  scene.Step(60);  // out the far side
  ASSERT_EQ(beltLog->triggerExits.size(), 1u);
  EXPECT_EQ(beltLog->triggerExits[0], box->gameObject()->GetComponent<Collider>());
  EXPECT_EQ(boxLog->triggerExits.size(), 1u);
  EXPECT_EQ(beltLog->triggerEnters.size(), 1u);
}

// Neither disabling the collider nor deactivating its object may send an exit, yet the contact has
// to be forgotten. Each return therefore counts as a new enter, taking the total from 1 to 2 to 3.
TEST(PhysicsContact, SwitchingAColliderOffEndsItsContactsSilently) {
  Scene scene;
  GameObject* zone = scene.StaticBox(Vector3(0.0f), Vector3(4.0f));
  zone->GetComponent<Collider>()->SetIsTrigger(true);
  auto* zoneLog = zone->AddComponent<ContactRecorder>();
  Rigidbody* box = scene.Box(Vector3(0.0f));
  box->SetUseGravity(false);
  scene.Step(5);
  ASSERT_EQ(zoneLog->triggerEnters.size(), 1u);
  box->gameObject()->GetComponent<Collider>()->SetEnabled(false);
  scene.Step(5);
  EXPECT_TRUE(zoneLog->triggerExits.empty());
  EXPECT_EQ(zoneLog->triggerEnters.size(), 1u);
  box->gameObject()->GetComponent<Collider>()->SetEnabled(true);
  scene.Step(2);
  EXPECT_EQ(zoneLog->triggerEnters.size(), 2u) << "a fresh contact once back";
  box->gameObject()->SetActive(false);
  scene.Step(5);
  EXPECT_TRUE(zoneLog->triggerExits.empty());
  box->gameObject()->SetActive(true);
  scene.Step(2);
  EXPECT_EQ(zoneLog->triggerEnters.size(), 3u);
}

TEST(PhysicsContact, AKinematicBodyEnteringATriggerIsNoticed) {
  Scene scene;
  GameObject* zone = scene.StaticBox(Vector3(0.0f), Vector3(2.0f));
  zone->GetComponent<Collider>()->SetIsTrigger(true);
  auto* zoneLog = zone->AddComponent<ContactRecorder>();
  Rigidbody* mover = scene.Box(Vector3(5.0f, 0.0f, 0.0f));
  mover->SetIsKinematic(true);
  GameObject* wall = scene.StaticBox(Vector3(0.0f, 5.0f, 0.0f));
  auto* wallLog = wall->AddComponent<ContactRecorder>();
  scene.Step(2);
  // Places the mover directly through its transform, with no velocity, so the overlap has to be
  // found from the new pose alone.
  mover->transform()->SetPosition(Vector3(0.5f, 0.0f, 0.0f));
  scene.Step(2);
  EXPECT_EQ(zoneLog->triggerEnters.size(), 1u);
  mover->transform()->SetPosition(Vector3(0.0f, 5.0f, 0.0f));
  scene.Step(2);
  EXPECT_TRUE(wallLog->collisions.empty()) << "kinematic against static never collides";
}

// The boxes start level, 0.5 above the floor, and so land together. Their enter callbacks fall due
// together, and each one destroys a body while the others may still be waiting for delivery.
TEST(PhysicsContact, DestroyingAnObjectInsideACallbackIsSafe) {
  class DestroyOther : public Component {
   public:
    // Seen from the floor, the collision's object is the box that landed, so the floor itself
    // survives to receive the next call.
    void OnCollisionEnter(const Collision& collision) override { DestroyImmediate(collision.gameObject()); }
  };
  Scene scene;
  GameObject* floor = scene.Floor();
  floor->AddComponent<DestroyOther>();
  std::vector<Rigidbody*> boxes;
  for (int i = 0; i < 3; ++i) boxes.push_back(scene.Box(Vector3(2.0f * i, 1.0f, 0.0f)));
  scene.Step(100);
  EXPECT_EQ(scene.world->bodyCount(), 0);
}

TEST(PhysicsContact, ABodyAsleepOnSomethingThatGoesAwayFalls) {
  struct Case {
    const char* how;
    void (*remove)(GameObject* support);
  } cases[] = {
      {"collider switched off", [](GameObject* s) { s->GetComponent<Collider>()->SetEnabled(false); }},
      {"object deactivated", [](GameObject* s) { s->SetActive(false); }},
      {"object destroyed", [](GameObject* s) { DestroyImmediate(s); }},
      {"moved away", [](GameObject* s) { s->transform()->SetPosition(Vector3(0.0f, -20.0f, 0.0f)); }},
  };
  for (const Case& c : cases) {
    // A new scene for each case, since every case removes the support and lets the box fall.
    Scene scene;
    GameObject* pane = scene.StaticBox(Vector3(0.0f, 2.0f, 0.0f), Vector3(2.0f, 0.2f, 2.0f));
    // The pane's top is at 2 + 0.1 = 2.1, so a unit box centred at 2.6 starts just resting on it.
    Rigidbody* box = scene.Box(Vector3(0.0f, 2.6f, 0.0f));
    scene.Step(200);
    // A body still awake would fall anyway and prove nothing about waking, so sleep is required
    // before the support goes.
    ASSERT_TRUE(box->IsSleeping()) << c.how;
    c.remove(pane);
    // 0.6 s of free fall covers about 1.8 units, taking the box from 2.6 to roughly 0.8, well
    // below the limit of 2.0.
    scene.Step(30);
    EXPECT_LT(box->transform()->position().y, 2.0f) << c.how;
  }
}

TEST(PhysicsContact, ATriggerCallbackCanKickTheBodyThatEntered) {
  // A conveyor: bodies entering its volume are kicked to its speed, then held near it.
  class Conveyor : public Component {
   public:
    Vector3 speed{2.0f, 0.0f, 0.0f};
    std::vector<Rigidbody*> riding;
    float kickedTo = 0.0f;
    void OnTriggerEnter(Collider* other) override {
      Rigidbody* body = other->attachedRigidbody();
      // Colliders without a body cannot be pushed, and a body already listed must not be kicked or
      // stored twice.
      if (body == nullptr || std::find(riding.begin(), riding.end(), body) != riding.end()) return;
      riding.push_back(body);
      body->AddForce(speed, ForceMode::VelocityChange);
      // Read in the same callback as the kick, so the test can tell that the velocity change
      // applies at once and not at the next step.
      kickedTo = body->velocity().x;
    }
    void OnTriggerExit(Collider* other) override { std::erase(riding, other->attachedRigidbody()); }
    void FixedUpdate() override {
      // Pushes at 2 * 5 = 10 units/s² towards the belt speed, or about 0.2 per step, so the
      // velocity hovers around 2 and never settles exactly.
      for (Rigidbody* body : riding) {
        float ahead = body->velocity().x < speed.x ? 1.0f : -1.0f;
        body->AddForce(speed * (ahead * 5.0f), ForceMode::Acceleration);
      }
    }
  };
  Scene scene;
  scene.Floor();
  // The volume covers y = -0.05 to 0.55, so a box of 0.5 resting on the floor stays inside it and
  // keeps riding.
  GameObject* belt = scene.StaticBox(Vector3(0.0f, 0.25f, 0.0f), Vector3(20.0f, 0.6f, 2.0f));
  belt->GetComponent<Collider>()->SetIsTrigger(true);
  auto* conveyor = belt->AddComponent<Conveyor>();
  Rigidbody* box = scene.Box(Vector3(-5.0f, 2.0f, 0.0f), 1.0f, Vector3(0.5f));
  // The box's underside drops from 1.75 to the volume's top at 0.55 in about 0.5 s, so by 0.8 s it
  // has entered.
  scene.Step(40);
  ASSERT_EQ(conveyor->riding.size(), 1u);
  EXPECT_NEAR(conveyor->kickedTo, 2.0f, 1e-4f) << "the kick shows at once";
  float x = box->transform()->position().x;
  scene.Step(100);
  EXPECT_GT(box->transform()->position().x, x + 1.0f) << "carried along against friction";
}
