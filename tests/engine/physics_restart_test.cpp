// Starting a scene's simulation again (the level solver's restarts): Bullet's world emptied
// before the scene's objects leave plays on exactly as one they left one by one, also
// when something asks the world a question or comes back in between.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "physics_test_scene.h"

using namespace engine;
using physics_test::Scene;

namespace {

// What happens between the objects' leaving and the simulation's new start.
enum class Between { Nothing, Query, OneBack };

struct Outcome {
  std::vector<float> poses;  // every body's position and rotation after the run, bit for bit
  bool rayHit = false;
  float rayDistance = 0.0f;
};

// A scene that stays (floor, a wall, a hinged plank) and one that leaves and comes back
// (a stack of boxes and a ball). It plays, its leaving objects go, the simulation starts
// again, they come back at their first places, and it plays on.
Outcome Play(bool emptyFirst, Between between) {
  Scene scene;
  scene.Floor();
  scene.StaticBox(Vector3(4.0f, 1.0f, 0.0f), Vector3(1.0f, 2.0f, 4.0f));
  Rigidbody* plank = scene.Box(Vector3(-2.0f, 3.0f, 0.0f), 1.0f, Vector3(2.0f, 0.2f, 0.4f));
  auto* hinge = plank->gameObject()->AddComponent<HingeJoint>();
  hinge->SetAxis(Vector3(0.0f, 0.0f, 1.0f));
  hinge->SetAnchor(Vector3(-1.0f, 0.0f, 0.0f));
  std::vector<Rigidbody*> leaving;
  std::vector<Vector3> starts;
  for (int i = 0; i < 4; ++i) starts.push_back(Vector3(0.3f * i, 0.5f + 1.01f * i, 0.0f));
  for (const Vector3& start : starts) leaving.push_back(scene.Box(start));
  starts.push_back(Vector3(2.5f, 3.0f, 0.0f));
  leaving.push_back(scene.Ball(starts.back()));
  scene.Step();
  const int64_t stepsBefore = scene.world->stepCount();
  leaving.back()->AddForce(Vector3(60.0f, 0.0f, 0.0f), ForceMode::Impulse);
  scene.Step(40);

  Outcome out;
  if (emptyFirst) scene.world->EmptyBulletWorldBeforeRestart();
  for (Rigidbody* body : leaving) body->gameObject()->SetActive(false);
  if (between == Between::Query) {
    RaycastHit hit;
    out.rayHit = Physics::Raycast(Vector3(0.0f, 1.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), hit, 20.0f);
    out.rayDistance = hit.distance;
  }
  if (between == Between::OneBack) {
    leaving[0]->transform()->SetPosition(starts[0]);
    leaving[0]->gameObject()->SetActive(true);
    Physics::SyncTransforms();
  }
  scene.world->ForgetIdleBulletObjects();
  scene.world->RestartSimulation(stepsBefore);
  for (size_t i = 0; i < leaving.size(); ++i) {
    leaving[i]->transform()->SetPosition(starts[i]);
    leaving[i]->transform()->SetRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    leaving[i]->gameObject()->SetActive(true);
  }
  leaving.back()->AddForce(Vector3(60.0f, 0.0f, 0.0f), ForceMode::Impulse);
  scene.Step(60);
  leaving.push_back(plank);
  for (Rigidbody* body : leaving) {
    const Vector3 p = body->transform()->position();
    const Quaternion q = body->transform()->rotation();
    out.poses.insert(out.poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
  }
  return out;
}

bool BitEqual(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

}  // namespace

TEST(PhysicsRestart, EmptyingTheWorldFirstPlaysOnAsLeavingOneByOne) {
  for (Between between : {Between::Nothing, Between::Query, Between::OneBack}) {
    SCOPED_TRACE(static_cast<int>(between));
    const Outcome oneByOne = Play(false, between);
    const Outcome emptied = Play(true, between);
    EXPECT_TRUE(BitEqual(emptied.poses, oneByOne.poses));
    EXPECT_EQ(emptied.rayHit, oneByOne.rayHit);
    EXPECT_EQ(emptied.rayDistance, oneByOne.rayDistance);
    if (between == Between::Query) {
      EXPECT_TRUE(emptied.rayHit) << "the wall that stays is still there to be hit";
    }
  }
}

TEST(PhysicsRestart, TheHingedPlankThatStaysStillHangsAfterAnEmptiedRestart) {
  Scene scene;
  Rigidbody* plank = scene.Box(Vector3(1.0f, 5.0f, 0.0f), 1.0f, Vector3(2.0f, 0.2f, 0.2f));
  auto* hinge = plank->gameObject()->AddComponent<HingeJoint>();
  hinge->SetAxis(Vector3(0.0f, 0.0f, 1.0f));
  hinge->SetAnchor(Vector3(-1.0f, 0.0f, 0.0f));
  scene.Step(10);
  scene.world->EmptyBulletWorldBeforeRestart();
  scene.world->RestartSimulation(scene.world->stepCount());
  scene.Step(100);
  const Vector3 anchor = plank->transform()->TransformPoint(Vector3(-1.0f, 0.0f, 0.0f));
  EXPECT_LT(glm::length(anchor - Vector3(0.0f, 5.0f, 0.0f)), 0.05f) << "held by its hinge, not fallen";
  EXPECT_EQ(scene.world->jointCount(), 1);
}
