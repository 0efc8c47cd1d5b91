/*
 * Drives a single moving item through its wrap modes and movement types in a small physics scene.
 * Each test makes the item from its prefab, gives it a record through Reset, lets frames or
 * seconds pass and compares positions, directions or speeds with values worked out by hand.
 * Whether the item runs at once or waits for EnableTrigger is decided by the second argument of
 * Reset. Exact comparisons are used where the item is placed on an end point, and tolerances where
 * it is caught on the way.
 */
#include <gtest/gtest.h>

#include "objects/move_item.h"
#include "props_fixture.h"

using namespace engine;
using namespace ricochet;
using props_test::PropsScene;

namespace {

// A straight run of 4 units along x at a constant height, so x alone tells the progress: x = 4 *
// elapsed / moveTime. Fields not set here keep their defaults.
LevelMoveItemInfo LineRecord(WRAP_MODE wrap, float moveTime, MOVE_ITEM_TYPE type = MOVE_ITEM_TYPE::LINE) {
  LevelMoveItemInfo info;
  info.name = "AMoverA";
  info.pos = {0.0f, 0.5f, 0.0f};
  info.targetPos = {4.0f, 0.5f, 0.0f};
  info.moveTime = moveTime;
  info.wrapMode = wrap;
  info.moveType = type;
  return info;
}

TEST(PropsMoveItemTest, PingPongLandsExactlyOnTheEndAndReflectsAtTheStart) {
  PropsScene scene;
  auto* mover = scene.Make<MoveItem>("Item/AMoverA");
  ASSERT_NE(mover, nullptr);
  // 0.99 s passes in 1/60 s frames: frame 60 overshoots the end by 0.01 s.
  const LevelMoveItemInfo info = LineRecord(WRAP_MODE::PINGPONG, 0.99f);
  mover->Reset(info, true);
  // 59 frames are 0.983 s, which puts the mover at about x = 3.97, just short of the end.
  scene.Frames(59);
  EXPECT_LT(mover->transform()->position().x, 4.0f);
  scene.Frames(1);
  EXPECT_FLOAT_EQ(mover->transform()->position().x, 4.0f);  // the overshoot is dropped
  EXPECT_EQ(mover->pass.curDir, -1);
  scene.Frames(1);
  // The way back starts from exactly 4.0, so one frame later x is about 3.93. Had the overshoot
  // been kept, it would be lower by another 0.04.
  EXPECT_NEAR(mover->transform()->position().x, 4.0f * (0.99f - 1.0f / 60) / 0.99f, 1e-4f);
  // 59 frames back it is 0.00667 s from the start; the 60th undershoots by 0.01 s and
  // bounces back by as much.
  scene.Frames(59);
  // 60 frames back make 1.0 s against a pass of 0.99 s. The 0.01 s left over is played forwards
  // again, which gives x of about 0.04.
  EXPECT_EQ(mover->pass.curDir, 1);
  EXPECT_NEAR(mover->transform()->position().x, 4.0f * 0.01f / 0.99f, 1e-3f);
  EXPECT_FLOAT_EQ(mover->transform()->position().y, 0.5f);
}

TEST(PropsMoveItemTest, ClampStopsExactlyOnTheTargetAndAStartFromTheTriggerRestartsNothing) {
  PropsScene scene;
  auto* mover = scene.Make<MoveItem>("Item/AMoverA");
  const LevelMoveItemInfo info = LineRecord(WRAP_MODE::CLAMP, 0.5f);
  mover->Reset(info, true);
  // Twice the time of the pass, so the mover has long stopped and sits on the target exactly.
  scene.Run(1.0f);
  EXPECT_FALSE(mover->isEnableMove);
  EXPECT_EQ(mover->transform()->position(), info.targetPos);
  // A trigger that fires after the run is over must neither move the item on nor send it back to
  // the start.
  mover->EnableTrigger();
  scene.Run(0.5f);
  EXPECT_EQ(mover->transform()->position(), info.targetPos);
}

TEST(PropsMoveItemTest, AWaitingMoverStaysUntilItsTriggerAndAResetForgetsItsProgress) {
  PropsScene scene;
  auto* mover = scene.Make<MoveItem>("Item/AMoverA");
  const LevelMoveItemInfo info = LineRecord(WRAP_MODE::LOOP, 2.0f);
  mover->Reset(info, false);
  scene.Run(1.0f);
  EXPECT_EQ(mover->transform()->position(), info.pos);
  mover->EnableTrigger();
  scene.Run(1.0f);
  // One second of a two-second pass is half of 4 units. The tolerance of 0.1 equals 0.05 s, or
  // three frames.
  EXPECT_NEAR(mover->transform()->position().x, 2.0f, 0.1f);
  mover->Reset(info, true);
  // Reset puts the mover back within the call itself; no frame has run since.
  EXPECT_EQ(mover->transform()->position(), info.pos);
  EXPECT_FLOAT_EQ(mover->pass.curMoveTime, 0.0f);
}

struct OrbitCase {
  MOVE_ITEM_TYPE type;
  Vector3 forwardAtEnd;
};

TEST(PropsMoveItemTest, OrbitingWithAndWithoutTurning) {
  const OrbitCase cases[] = {
      {MOVE_ITEM_TYPE::NOT_ROTATE_SELF, {0.0f, 0.0f, 1.0f}},  // keeps facing +z
      {MOVE_ITEM_TYPE::ROTATE_SELF, {1.0f, 0.0f, 0.0f}},      // turned a quarter with the orbit
  };
  for (const OrbitCase& c : cases) {
    // Each case gets a new scene, so no mover or engine time carries over from the case before.
    PropsScene scene;
    auto* mover = scene.Make<MoveItem>("Item/AOrbitA");
    ASSERT_NE(mover, nullptr);
    ASSERT_NE(mover->subItemTrans, nullptr);
    LevelMoveItemInfo info;
    info.name = "AOrbitA";
    info.pos = {0.0f, 1.0f, 0.0f};
    // The distance from pos to here is the orbit's radius, 2 units along +x.
    info.targetPos = {2.0f, 1.0f, 0.0f};  // where the orbiting block starts
    info.scale = {0.5f, 0.5f, 0.5f};
    info.rotateBeginAngleY = 0.0f;
    info.rotateTargetAngleY = 90.0f;
    info.moveTime = 1.0f;
    info.wrapMode = WRAP_MODE::CLAMP;
    info.moveType = c.type;
    mover->Reset(info, true);
    EXPECT_EQ(mover->transform()->localScale(), vec3::one);  // the pivot stays unscaled
    EXPECT_EQ(mover->subItemTrans->localScale(), info.scale);
    // Half of the 90 degrees gives x = 2 * cos 45 = 1.41. One frame more or less is 1.5 degrees,
    // about 0.04 in x, which the tolerance of 0.05 covers.
    scene.Run(0.5f);
    // Halfway: 45 degrees round, still 2 from the pivot.
    const Vector3 half = mover->subItemTrans->position();
    EXPECT_NEAR(glm::length(half - info.pos), 2.0f, 1e-3f);
    EXPECT_NEAR(half.x, 2.0f * std::cos(glm::radians(45.0f)), 0.05f);
    // 1.5 s in total is past the one-second pass, so CLAMP holds the block at its final angle.
    scene.Run(1.0f);
    // A positive turn about up takes +x towards -z.
    const Vector3 end = mover->subItemTrans->position();
    EXPECT_NEAR(end.x, 0.0f, 1e-3f);
    EXPECT_NEAR(end.z, -2.0f, 1e-3f);
    EXPECT_NEAR(end.y, 1.0f, 1e-4f);
    const Vector3 forward = mover->subItemTrans->forward();
    // The dot product of two unit vectors is 1 only when they point the same way.
    EXPECT_NEAR(glm::dot(forward, c.forwardAtEnd), 1.0f, 1e-3f) << static_cast<int>(c.type);
  }
}

TEST(PropsMoveItemTest, WheelsSpinWhileItMovesTheLeftPairOneWayTheRightPairTheOther) {
  PropsScene scene;
  auto* mover = scene.Make<MoveItem>("Item/AMoverA");
  // The order matters: wheels 0 and 1 are the left pair and 2 and 3 the right one.
  for (int i = 0; i < 4; ++i) mover->wheels.push_back(GameObject::Create("Wheel", mover->gameObject())->transform());
  mover->angleV = 360.0f;
  mover->Reset(LineRecord(WRAP_MODE::CLAMP, 0.5f), true);
  // 15 frames at 360 degrees a second make 90 degrees; the sign depends on the side.
  scene.Frames(15);  // a quarter of a second: a quarter turn
  for (int i = 0; i < 4; ++i) {
    const float expected = i < 2 ? -90.0f : 90.0f;
    EXPECT_LT(RotationAngle(mover->wheels[i]->localRotation(), AngleAxis(expected, vec3::forward)), 0.1f) << i;
  }
  scene.Run(1.0f);  // stopped at the end: the wheels stop with it
  EXPECT_FALSE(mover->isEnableMove);
  const Quaternion stopped = mover->wheels[0]->localRotation();
  scene.Run(0.5f);
  EXPECT_LT(RotationAngle(mover->wheels[0]->localRotation(), stopped), 1e-3f);
}

TEST(PropsMoveItemTest, RigidbodyLineDrivesItsBodyAndStopsItAtTheEnd) {
  PropsScene scene;
  auto* mover = scene.Make<MoveItem>("Item/AMoverA");
  const LevelMoveItemInfo info = LineRecord(WRAP_MODE::CLAMP, 1.0f, MOVE_ITEM_TYPE::RIGIDBODY_LINE);
  mover->Reset(info, true);
  ASSERT_NE(mover->rigidbody, nullptr);
  // The body has to be non-kinematic, as this type moves by its velocity and not by setting the
  // position.
  EXPECT_FALSE(mover->rigidbody->isKinematic());
  // 4 units in 1 s.
  EXPECT_NEAR(mover->moveSpeed.x, 4.0f, 1e-5f);
  scene.Run(0.5f);
  EXPECT_NEAR(mover->rigidbody->velocity().x, 4.0f, 1e-3f);
  scene.Run(1.0f);
  EXPECT_NEAR(glm::length(mover->rigidbody->velocity()), 0.0f, 1e-4f);
  // Looser than for the plain line, because the body is carried there by its velocity in physics
  // steps.
  EXPECT_NEAR(mover->transform()->position().x, 4.0f, 0.1f);
}

TEST(PropsMoveItemTest, PingPongBodyReversesItsVelocity) {
  PropsScene scene;
  auto* mover = scene.Make<MoveItem>("Item/AMoverA");
  mover->Reset(LineRecord(WRAP_MODE::PINGPONG, 0.5f, MOVE_ITEM_TYPE::RIGIDBODY_LINE), true);
  // At 0.3 s the body is in its first pass of 0.5 s; at 0.8 s it is in the second, on the way
  // back.
  scene.Run(0.3f);
  EXPECT_GT(mover->rigidbody->velocity().x, 0.0f);
  scene.Run(0.5f);
  EXPECT_LT(mover->rigidbody->velocity().x, 0.0f);
}

TEST(PropsMoveItemTest, APassOfNoTimeGivesNoSpeed) {
  PropsScene scene;
  auto* mover = scene.Make<MoveItem>("Item/AMoverA");
  // Distance over time would be 4 / 0 here, so the speed has to come out as zero and not as
  // infinity.
  mover->Reset(LineRecord(WRAP_MODE::LOOP, 0.0f, MOVE_ITEM_TYPE::RIGIDBODY_LINE), true);
  EXPECT_EQ(mover->moveSpeed, Vector3(0.0f));
  scene.Run(0.2f);
  // Catches both infinity and NaN, either of which would stay in the position once it got there.
  EXPECT_TRUE(std::isfinite(mover->transform()->position().x));
}

}  // namespace
