/*
 * Plays trigger-driven props in a small physics scene: a button that fires its targets, the belt
 * and mover it starts, and toys that throw or topple their bodies. Each test makes a prop through
 * PropsScene, calls Reset with a level record to put it in its starting state, sets it off by a
 * direct call or a collision, and steps the scene to see where the bodies go. Several tests call
 * Reset a second time, because a used prop has to come back to its starting state.
 */
#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "objects/belt.h"
#include "objects/bill_board.h"
#include "objects/btn_trigger.h"
#include "objects/effect_toy.h"
#include "objects/move_item.h"
#include "objects/rotary_drum.h"
#include "props_fixture.h"

using namespace engine;
using namespace ricochet;
using props_test::PropsScene;

namespace {

// Counts how often a trigger sets it off.
class CountingTarget : public ObjRoot {
 public:
  int fired = 0;
  void EnableTrigger() override { ++fired; }
};

// Puts the button at z = 2. The collision test moves it to the origin, so that a box driven along
// +z from z = -2 runs into it.
LevelItemInfo ButtonRecord() {
  LevelItemInfo info;
  info.name = "TButtonA";
  info.pos = {0.0f, 0.0f, 2.0f};
  return info;
}

TEST(PropsTriggerTest, FiresItsTargetsOnceAndSwapsTheButtonModels) {
  PropsScene scene;
  auto* button = scene.Make<BtnTrigger>("Item/TButtonA");
  ASSERT_NE(button, nullptr);
  auto* target = GameObject::Create("Target")->AddComponent<CountingTarget>();
  auto* second = GameObject::Create("Second")->AddComponent<CountingTarget>();
  const LevelItemInfo info = ButtonRecord();
  button->Reset(info, {target, second});
  EXPECT_TRUE(button->enableObj->activeSelf());
  EXPECT_FALSE(button->disableObj->activeSelf());
  EXPECT_TRUE(button->boomEffect->activeSelf());  // no game flow: not BOOM level 15
  button->EnableTrigger();
  button->EnableTrigger();  // a second bullet bouncing off it
  EXPECT_EQ(target->fired, 1);
  EXPECT_EQ(second->fired, 1);
  EXPECT_FALSE(button->enableObj->activeSelf());
  EXPECT_TRUE(button->disableObj->activeSelf());
  // The next level arms it again.
  button->Reset(info, {target});
  EXPECT_FALSE(button->isTriggerEnabled);
  EXPECT_TRUE(button->enableObj->activeSelf());
  button->EnableTrigger();
  // The count goes on from the first round: one shot before the second Reset and one after it. The
  // repeated call in the first round added nothing.
  EXPECT_EQ(target->fired, 2);
}

TEST(PropsTriggerTest, StartsABeltAndAMoverInTheSameStepAndNeitherMovesBefore) {
  PropsScene scene;
  scene.AddFloor();
  auto* button = scene.Make<BtnTrigger>("Item/TButtonA");
  auto* mover = scene.Make<MoveItem>("Item/AMoverA");
  auto* belt = scene.Make<Belt>("Item/CBeltA");
  LevelMoveItemInfo moveInfo;
  moveInfo.name = "AMoverA";
  moveInfo.pos = {-4.0f, 0.5f, 0.0f};
  moveInfo.targetPos = {-4.0f, 0.5f, 4.0f};
  moveInfo.moveTime = 2.0f;
  moveInfo.wrapMode = WRAP_MODE::CLAMP;
  LevelBeltItemInfo beltInfo;
  beltInfo.name = "CBeltA";
  beltInfo.pos = {0.0f, 0.1f, 0.0f};
  beltInfo.speed = 2.0f;
  beltInfo.force = 5.0f;
  // The false leaves the mover waiting for its trigger; the belt below is reset the same way.
  mover->Reset(moveInfo, false);
  belt->Reset(beltInfo, false);
  const LevelItemInfo info = ButtonRecord();
  button->Reset(info, {belt, mover});
  // Rests on the belt as a probe. Had the belt been running, a second at speed 2 would have
  // carried the box well away from z = -2.
  Rigidbody* box = scene.AddBox({0.0f, 0.75f, -2.0f});
  scene.Run(1.0f);
  // Compared exactly, since a waiting mover must not touch its position at all. The box is a
  // simulated body that may shift a little as it settles, so it gets a tolerance.
  EXPECT_EQ(mover->transform()->position(), moveInfo.pos);
  EXPECT_NEAR(box->transform()->position().z, -2.0f, 0.01f);
  button->EnableTrigger();
  EXPECT_TRUE(mover->isEnableMove);
  EXPECT_TRUE(belt->isEnableMove);
  scene.Run(0.5f);
  // The pass covers 4 units in 2 seconds, so at an even pace half a second brings the mover to
  // about z = 1. The limit of 0.5 leaves room for the steps in which it starts.
  EXPECT_GT(mover->transform()->position().z, 0.5f);
  EXPECT_GT(box->transform()->position().z, -1.9f);
}

TEST(PropsTriggerTest, ALoosePieceDoesNotFireItButABoxSlidingIntoItDoes) {
  PropsScene scene;
  scene.AddFloor();
  auto* button = scene.Make<BtnTrigger>("Item/TButtonA");
  auto* target = GameObject::Create("Target")->AddComponent<CountingTarget>();
  LevelItemInfo info = ButtonRecord();
  info.pos = {0.0f, 0.0f, 0.0f};
  button->Reset(info, {target});
  // A shard dropping hard onto the button's face.
  Rigidbody* piece = scene.AddBox({0.0f, 3.0f, -0.05f});
  // The layer marks this body as a loose piece. It starts at twice the speed of the box below, so
  // a soft hit cannot be the reason why the button stays unfired.
  piece->gameObject()->SetLayer(GameDefine::LAYER_CRASH_OBJ_num);
  piece->transform()->SetLocalScale(Vector3(0.2f));
  piece->SetVelocity({0.0f, -6.0f, 0.0f});
  scene.Run(1.0f);
  EXPECT_EQ(target->fired, 0);
  // A box driven into the face along +z.
  Rigidbody* box = scene.AddBox({0.0f, 1.2f, -2.0f});
  // Without gravity the box keeps its height while it crosses the gap. At 3 units per second the 2
  // units take about two thirds of a second, well inside the one-second run.
  box->SetUseGravity(false);
  box->transform()->SetLocalScale(Vector3(0.4f));
  box->SetVelocity({0.0f, 0.0f, 3.0f});
  scene.Run(1.0f);
  EXPECT_EQ(target->fired, 1);
}

TEST(PropsToyTest, TheEffectToyBurstsAndLaunchesItsLidEveryTimeItPlays) {
  PropsScene scene;
  scene.AddFloor();
  auto* toy = scene.Make<EffectToy>("Item/HEffectA");
  ASSERT_NE(toy, nullptr);
  LevelItemInfo info;
  info.name = "HEffectA";
  toy->Reset(info);
  EXPECT_FALSE(toy->effectObj->gameObject()->activeSelf());
  EXPECT_TRUE(toy->itemRig->isKinematic());
  scene.Run(0.2f);
  // Taken while the lid is still held, as the reference for how far the push throws it.
  const Vector3 lidAtRest = toy->itemRig->transform()->position();
  toy->EnableTrigger();
  EXPECT_TRUE(toy->IsToyEnabled);
  EXPECT_TRUE(toy->effectObj->isPlaying());
  EXPECT_FALSE(toy->itemRig->isKinematic());
  // Read before any step runs, so gravity has not yet changed the speed of the push.
  EXPECT_NEAR(glm::length(toy->itemRig->velocity()), 4.0f, 1e-3f);
  // At 4 units per second the lid travels about 0.6 in this time, and the checks ask for more than
  // 0.3 of it along +z.
  scene.Run(0.15f);
  EXPECT_GT(toy->itemRig->transform()->position().y, lidAtRest.y);  // flung up and forward
  EXPECT_GT(toy->itemRig->transform()->position().z, lidAtRest.z + 0.3f);
  toy->EnableToy();  // played again: the push again
  // The speed has to be 4 again, not 4 on top of what the lid had left from the first push.
  EXPECT_NEAR(glm::length(toy->itemRig->velocity()), 4.0f, 1e-3f);
  toy->Reset(info);
  EXPECT_FALSE(toy->IsToyEnabled);
  EXPECT_TRUE(toy->itemRig->isKinematic());
  EXPECT_EQ(toy->itemRig->transform()->localPosition(), vec3::zero);
  EXPECT_FALSE(toy->effectObj->gameObject()->activeSelf());
}

TEST(PropsToyTest, TheBillboardTopplesAndStandsAgainAfterAReset) {
  PropsScene scene;
  scene.AddFloor();
  auto* board = scene.Make<BillBoard>("Item/HBillboardA");
  ASSERT_NE(board, nullptr);
  LevelItemInfo info;
  info.name = "HBillboardA";
  info.pos = {1.0f, 0.0f, 3.0f};
  board->Reset(info);
  scene.Run(0.1f);
  // Local position of the upright board, kept for the exact comparison after the second Reset.
  const Vector3 standing = board->rigidbody->transform()->localPosition();
  board->EnableToy();
  scene.Run(2.0f);
  // The body stands at y = 1.5, as the last check of this test shows, so it must have come down by
  // more than 0.5.
  EXPECT_LT(board->rigidbody->transform()->position().y, 1.0f);  // down on the floor
  board->Reset(info);
  EXPECT_TRUE(board->rigidbody->isKinematic());
  EXPECT_EQ(board->rigidbody->transform()->localPosition(), standing);
  // A board that was still dynamic, or still turning from its fall, could go over again during
  // this second.
  scene.Run(1.0f);
  EXPECT_NEAR(board->rigidbody->transform()->position().y, 1.5f, 1e-3f);
}

TEST(PropsToyTest, TheDrumFlingsItsBodiesForwardAndTakesThemBackOnReset) {
  PropsScene scene;
  scene.AddFloor();
  auto* drum = scene.Make<RotaryDrum>("Item/HDrumA");
  ASSERT_NE(drum, nullptr);
  // Fatal on a wrong count, because the lines below index the list, and with an empty list the
  // loop over the balls would pass without checking anything.
  ASSERT_EQ(drum->rigList.size(), 3u);
  LevelItemInfo info;
  info.name = "HDrumA";
  drum->Reset(info);
  const Vector3 held = drum->rigList[0]->transform()->localPosition();
  EXPECT_TRUE(drum->belt->activeSelf());
  scene.Run(0.5f);
  EXPECT_EQ(drum->rigList[0]->transform()->localPosition(), held);  // held still
  drum->EnableToy();
  EXPECT_FALSE(drum->belt->activeSelf());
  scene.Run(0.3f);
  for (const auto& ball : drum->rigList) EXPECT_GT(ball->transform()->position().z, 1.0f);
  drum->Reset(info);
  EXPECT_TRUE(drum->belt->activeSelf());
  EXPECT_EQ(drum->rigList[0]->transform()->localPosition(), held);
  EXPECT_TRUE(drum->rigList[0]->isKinematic());
}

}  // namespace
