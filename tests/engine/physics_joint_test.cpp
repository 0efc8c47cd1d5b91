/*
 * Hangs boxes from hinge and configurable joints and checks that the anchors hold while gravity
 * swings them, and that joints come and go with their components and objects. HangBox supplies the
 * common starting pose, and AnchorDrift measures how far the jointed end has strayed from the
 * fixed point that pose implies. Tests set axis, limits and connected body before the first step,
 * then either check the drift as they go or look at the final pose. A joint given no connected
 * body holds its box to the world.
 */
#include <gtest/gtest.h>

#include "engine/physics/configurable_joint.h"
#include "engine/physics/hinge_joint.h"
#include "physics_test_scene.h"

using namespace engine;
using physics_test::Scene;

namespace {

// A box hanging from the world by a joint at its left end, held out sideways at first.
template <typename JointType>
JointType* HangBox(Scene& scene, Rigidbody*& box) {
  // The box is 2 long and centred at x = 1, so its left end lies at (0, 5, 0). The body is handed
  // back through the reference parameter and the joint through the return value.
  box = scene.Box(Vector3(1.0f, 5.0f, 0.0f), 1.0f, Vector3(2.0f, 0.2f, 0.2f));
  auto* joint = box->gameObject()->AddComponent<JointType>();
  joint->SetAnchor(Vector3(-1.0f, 0.0f, 0.0f));
  return joint;
}

// Carries the local left end into world space and compares it with (0, 5, 0). This only means
// something for boxes from HangBox whose pivot has not been moved.
float AnchorDrift(const Rigidbody* box) {
  return glm::length(box->transform()->TransformPoint(Vector3(-1.0f, 0.0f, 0.0f)) - Vector3(0.0f, 5.0f, 0.0f));
}

}  // namespace

TEST(PhysicsJoint, HingeToTheWorldKeepsItsAnchorWhileSwinging) {
  Scene scene;
  Rigidbody* box = nullptr;
  auto* hinge = HangBox<HingeJoint>(scene, box);
  // With the axis along z, gravity swings the box in the x-y plane, so any movement in z would
  // show the hinge giving way.
  hinge->SetAxis(Vector3(0.0f, 0.0f, 1.0f));
  scene.Step();
  EXPECT_EQ(scene.world->jointCount(), 1);
  EXPECT_EQ(hinge->connectedAnchor(), Vector3(0.0f, 5.0f, 0.0f)) << "worked out from the pose";
  float lowest = 5.0f;
  for (int i = 0; i < 100; ++i) {
    scene.Step();
    // The centre is 1 from the pivot, so hanging straight down puts it at y = 4. Getting below 4.2
    // takes a swing of more than 53 degrees. The minimum is kept because the box may be on its way
    // up again at the last step.
    lowest = std::min(lowest, box->transform()->position().y);
    ASSERT_LT(AnchorDrift(box), 0.05f) << "step " << i;
  }
  EXPECT_LT(lowest, 4.2f) << "it swung down";
  EXPECT_NEAR(box->transform()->position().z, 0.0f, 0.01f) << "about the hinge axis only";
}

TEST(PhysicsJoint, HingeBetweenTwoBodiesHoldsThemTogether) {
  Scene scene;
  Rigidbody* post = scene.Box(Vector3(0.0f, 5.0f, 0.0f), 1.0f, Vector3(0.2f));
  // Kinematic, so the box's weight cannot drag the post down.
  post->SetIsKinematic(true);
  Rigidbody* box = nullptr;
  auto* hinge = HangBox<HingeJoint>(scene, box);
  hinge->SetAxis(Vector3(0.0f, 0.0f, 1.0f));
  hinge->SetConnectedBody(post);
  float lowest = 5.0f;
  for (int i = 0; i < 60; ++i) {
    scene.Step();
    lowest = std::min(lowest, box->transform()->position().y);
    ASSERT_LT(AnchorDrift(box), 0.05f) << "step " << i;
  }
  EXPECT_LT(lowest, 4.2f);
  // Moving the post carries the box along.
  for (int i = 1; i <= 20; ++i) {
    // Raises the post 0.05 per step, ending at 5 + 0.05 * 20 = 6.
    post->MovePosition(Vector3(0.0f, 5.0f + 0.05f * i, 0.0f));
    scene.Step();
  }
  // The pivot has moved with the post, so the end is measured against the post itself and not with
  // AnchorDrift.
  Vector3 anchor = box->transform()->TransformPoint(Vector3(-1.0f, 0.0f, 0.0f));
  EXPECT_LT(glm::length(anchor - post->transform()->position()), 0.1f);
  EXPECT_NEAR(post->transform()->position().y, 6.0f, 1e-4f);
}

TEST(PhysicsJoint, LockedConfigurableJointKeepsItsAnchor) {
  Scene scene;
  Rigidbody* box = nullptr;
  auto* joint = HangBox<ConfigurableJoint>(scene, box);
  // Locks the anchor but lets the box turn up to its limit. At 30 degrees the centre sinks by sin
  // 30 = 0.5 to y = 4.5, against 4.0 when hanging free, and the check at 4.3 sits between the two.
  joint->LockLinearLimitAngular();
  for (int i = 0; i < 100; ++i) {
    scene.Step();
    ASSERT_LT(AnchorDrift(box), 0.05f) << "step " << i;
  }
  // Limited, not free: the default 30 degrees stop it well short of hanging straight down.
  EXPECT_GT(box->transform()->position().y, 4.3f);
}

TEST(PhysicsJoint, DestroyedJointLetsGoAndWakesTheBody) {
  Scene scene;
  Rigidbody* box = nullptr;
  auto* hinge = HangBox<HingeJoint>(scene, box);
  hinge->SetAxis(Vector3(0.0f, 0.0f, 1.0f));
  scene.Step(300);  // long enough to come to rest and fall asleep
  float heldY = box->transform()->position().y;
  DestroyImmediate(hinge);
  // Checked without a step in between: the joint must leave the world, and the body wake, as part
  // of the destruction. A body left asleep would stay hanging in the air.
  EXPECT_EQ(scene.world->jointCount(), 0);
  EXPECT_FALSE(box->IsSleeping());
  // One second of free fall covers about 4.9 units, comfortably more than the 3 required.
  scene.Step(50);
  EXPECT_LT(box->transform()->position().y, heldY - 3.0f) << "falls freely";
}

TEST(PhysicsJoint, JointWaitsForItsBodiesAndComesBackWithThem) {
  Scene scene;
  Rigidbody* box = nullptr;
  auto* hinge = HangBox<HingeJoint>(scene, box);
  hinge->SetAxis(Vector3(0.0f, 0.0f, 1.0f));
  scene.Step();
  box->gameObject()->SetActive(false);
  scene.Step();
  EXPECT_EQ(scene.world->jointCount(), 0);
  // The box had begun to swing, so it is put back in its starting pose before it returns. Its left
  // end is then at (0, 5, 0) again, where AnchorDrift expects it.
  box->transform()->SetPosition(Vector3(1.0f, 5.0f, 0.0f));
  box->transform()->SetRotation(IdentityRotation());
  box->gameObject()->SetActive(true);
  scene.Step(50);
  EXPECT_EQ(scene.world->jointCount(), 1);
  EXPECT_LT(AnchorDrift(box), 0.05f);
}

TEST(PhysicsJoint, AChainOfLockedJointsHangsTogether) {
  Scene scene;
  std::vector<Rigidbody*> segments;
  for (int i = 0; i < 8; ++i) {
    // Laid out sideways, each 0.5 long, jointed to the one before at its near end.
    Rigidbody* segment = scene.Box(Vector3(0.25f + 0.5f * i, 6.0f, 0.0f), 0.2f, Vector3(0.5f, 0.1f, 0.1f));
    auto* joint = segment->gameObject()->AddComponent<ConfigurableJoint>();
    joint->SetAnchor(Vector3(-0.25f, 0.0f, 0.0f));
    joint->LockLinearLimitAngular();
    // The first segment has no predecessor and gets null, which ties the chain's start to the
    // world at (0, 6, 0).
    joint->SetConnectedBody(segments.empty() ? nullptr : segments.back());
    segments.push_back(segment);
  }
  // The eight segments reach x = 4, which is where the near side of this box, 4.25 - 0.25, is
  // jointed on.
  Rigidbody* weight = scene.Box(Vector3(4.25f, 6.0f, 0.0f), 2.0f, Vector3(0.5f));
  auto* end = weight->gameObject()->AddComponent<ConfigurableJoint>();
  end->SetAnchor(Vector3(-0.25f, 0.0f, 0.0f));
  end->LockLinearLimitAngular();
  end->SetConnectedBody(segments.back());
  scene.Step(250);
  // Eight segment joints plus the one holding the weight.
  EXPECT_EQ(scene.world->jointCount(), 9);
  // Starts at 1 because each pass compares a segment with the one before it.
  for (size_t i = 1; i < segments.size(); ++i) {
    Vector3 nearEnd = segments[i]->transform()->TransformPoint(Vector3(-0.25f, 0.0f, 0.0f));
    Vector3 farEndBefore = segments[i - 1]->transform()->TransformPoint(Vector3(0.25f, 0.0f, 0.0f));
    // A weight ten times a segment stretches the top links a little (an iterative solver).
    EXPECT_LT(glm::length(nearEnd - farEndBefore), 0.1f) << "link " << i;
  }
  EXPECT_LT(weight->transform()->position().y, 4.0f) << "the weight swung down";
  // A straight, unstretched chain would put the weight's centre at 6 - 4 - 0.25 = 1.75, so falling
  // below 0.5 would mean the links had come apart or stretched badly.
  EXPECT_GT(weight->transform()->position().y, 0.5f);
  EXPECT_LT(glm::length(weight->velocity()), 20.0f) << "no blow-up";
}
