/*
 * Checks how a trolley turns pushes into motion along its rails and how a belt drives the bodies
 * on it. Each test resets a prop from a level record, applies pushes or adds boxes, steps the
 * scene and compares velocities and positions with worked values. A belt keeps the bodies now on
 * it in rigList: a body that enters a running belt gets a kick to belt speed, is then pushed step
 * by step, and drops out of the list once it has left.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "objects/belt.h"
#include "objects/trolley.h"
#include "visuals/uv_move.h"
#include "props_fixture.h"

using namespace engine;
using namespace ricochet;
using props_test::PropsScene;

namespace {

LevelTrolleyItemInfo TrolleyRecord(const Vector3& pos) {
  LevelTrolleyItemInfo info;
  info.name = "FTrolleyA";
  info.pos = pos;
  info.mass = 2.0f;
  info.dFriction = 0.05f;
  return info;
}

TEST(PropsTrolleyTest, ASidePushDoesNothingAndAnAngledOneActsByItsPartAlongTheRails) {
  PropsScene scene;
  scene.AddFloor();
  auto* straight = scene.Make<Trolley>("Item/FTrolleyA");
  auto* angled = scene.Make<Trolley>("Item/FTrolleyA");
  auto* side = scene.Make<Trolley>("Item/FTrolleyA");
  ASSERT_NE(straight, nullptr);
  // The three trolleys stand 4 units apart, so that none of them can disturb another while they
  // are compared.
  const LevelTrolleyItemInfo a = TrolleyRecord({-4.0f, 0.0f, 0.0f});
  const LevelTrolleyItemInfo b = TrolleyRecord({0.0f, 0.0f, 0.0f});
  const LevelTrolleyItemInfo c = TrolleyRecord({4.0f, 0.0f, 0.0f});
  straight->Reset(a);
  angled->Reset(b);
  side->Reset(c);
  scene.Run(0.5f);  // settle on the floor

  // With a fixed step of 0.02 s this is 200 * 0.02 / 2 = 2.
  const float push = 200.0f;  // 2 m/s on a body of 2 in one step
  straight->HitBox(straight->transform()->position(), {0.0f, 0.0f, 1.0f}, push);
  // The vector (sqrt 3, 0, 1) has length 2, so its part along the rails is 1/2 after normalizing.
  // That is the ratio expected below.
  angled->HitBox(angled->transform()->position(), Normalized(Vector3(std::sqrt(3.0f), 0.0f, 1.0f)), push);  // 60 degrees off the rails
  side->HitBox(side->transform()->position(), {1.0f, 0.0f, 0.0f}, push);
  // A single step, because friction slows both trolleys further with each one and would pull the
  // ratio of their speeds away from 0.5.
  scene.Steps(1);
  const Vector3 vs = straight->rigidbody->velocity();
  const Vector3 va = angled->rigidbody->velocity();
  EXPECT_GT(vs.z, 1.0f);
  EXPECT_NEAR(va.z / vs.z, 0.5f, 0.06f);  // cos 60, less a little rolling friction
  EXPECT_NEAR(va.x, 0.0f, 1e-3f);
  EXPECT_NEAR(glm::length(side->rigidbody->velocity()), 0.0f, 0.01f);
  scene.Run(1.0f);
  EXPECT_NEAR(side->transform()->position().x, 4.0f, 0.01f);
  EXPECT_NEAR(side->transform()->position().z, 0.0f, 0.01f);
  EXPECT_NEAR(angled->transform()->position().x, 0.0f, 0.01f);
  EXPECT_GT(angled->transform()->position().z, 0.1f);
}

TEST(PropsTrolleyTest, SidewaysMotionIsTakenOutEveryStep) {
  PropsScene scene;
  scene.AddFloor();
  auto* trolley = scene.Make<Trolley>("Item/FTrolleyA");
  LevelTrolleyItemInfo info = TrolleyRecord({0.0f, 0.0f, 0.0f});
  info.angle = {0.0f, 90.0f, 0.0f};  // rails along world +x
  trolley->Reset(info);
  scene.Run(0.2f);
  // Set on the body directly, not through HitBox, so the sideways 2 along z can only be removed by
  // what the trolley does in its own steps. The 3 along the rails has to survive, less some
  // friction.
  trolley->rigidbody->SetVelocity({3.0f, 0.0f, 2.0f});
  scene.Steps(2);
  const Vector3 v = trolley->rigidbody->velocity();
  EXPECT_NEAR(v.z, 0.0f, 0.01f);
  EXPECT_GT(v.x, 2.5f);
}

TEST(PropsTrolleyTest, ABlastDrivesItAwayAlongItsRails) {
  // The blasts lie 0.5 to the side of the rails as well as 2 along them, yet the trolley may only
  // move in z. The sign is the direction expected: a blast at z = -2 drives it towards +z.
  struct Case { Vector3 blast; float sign; } cases[] = {{{0.5f, 0.5f, -2.0f}, 1.0f}, {{-0.5f, 0.5f, 2.0f}, -1.0f}};
  for (const Case& c : cases) {
    // A new scene for each case, so the trolley of the first is not in the way of the second.
    PropsScene scene;
    scene.AddFloor();
    auto* trolley = scene.Make<Trolley>("Item/FTrolleyA");
    const LevelTrolleyItemInfo info = TrolleyRecord({0.0f, 0.0f, 0.0f});
    trolley->Reset(info);
    scene.Run(0.2f);
    trolley->BlowedUp(200.0f, c.blast);
    scene.Run(0.3f);
    EXPECT_GT(trolley->transform()->position().z * c.sign, 0.05f);
    EXPECT_NEAR(trolley->transform()->position().x, 0.0f, 0.01f);
  }
}

LevelBeltItemInfo BeltRecord() {
  LevelBeltItemInfo info;
  info.name = "CBeltA";
  info.pos = {0.0f, 0.1f, 0.0f};
  info.speed = 2.0f;
  info.force = 5.0f;
  info.uvRate = 0.5f;
  return info;
}

TEST(PropsBeltTest, ABoxDroppedOnARunningBeltIsKickedToItsSpeedAndHeldNearIt) {
  PropsScene scene;
  scene.AddFloor();
  auto* belt = scene.Make<Belt>("Item/CBeltA");
  ASSERT_NE(belt, nullptr);
  const LevelBeltItemInfo info = BeltRecord();
  belt->Reset(info, true);
  EXPECT_NEAR(belt->v.z, 2.0f, 1e-5f);
  Rigidbody* box = scene.AddBox({0.0f, 0.75f, -2.0f});
  scene.Steps(2);
  ASSERT_EQ(belt->rigList.size(), 1u);
  // Kicked to the belt speed at once (then held back by one step of v * force).
  EXPECT_GT(box->velocity().z, 1.75f);
  scene.Run(1.0f);
  // Below speed 2 the belt adds 0.2 per step and above it takes 0.2 away, so the box hovers around
  // 2. The tolerance covers one such step and some contact friction.
  EXPECT_NEAR(box->velocity().z, 2.0f, 0.35f);
  EXPECT_NEAR(box->velocity().x, 0.0f, 0.05f);
  // Off the far end it leaves the list.
  scene.Run(3.0f);
  EXPECT_GT(box->transform()->position().z, 3.0f);
  // A body left in the list would go on being pushed after it is off the belt.
  EXPECT_TRUE(belt->rigList.empty());
}

TEST(PropsBeltTest, ABodyMovingAgainstTheBeltIsDrivenWithTwiceTheForce) {
  PropsScene scene;
  auto* belt = scene.Make<Belt>("Item/CBeltA");
  belt->Reset(BeltRecord(), true);
  // Floating in the volume, so only the belt acts on them.
  Rigidbody* against = scene.AddBox({-0.5f, 0.4f, 0.0f});
  Rigidbody* along = scene.AddBox({0.5f, 0.4f, 1.0f});
  against->SetUseGravity(false);
  along->SetUseGravity(false);
  // At this size, and apart in both x and z, the two boxes do not touch, so a change of speed
  // comes from the belt alone.
  against->transform()->SetLocalScale(Vector3(0.2f));
  along->transform()->SetLocalScale(Vector3(0.2f));
  scene.Steps(2);  // both enter and get the kick
  ASSERT_EQ(belt->rigList.size(), 2u);
  // Overwrites the speeds left by the kick, so the next step starts from known values on either
  // side of zero.
  against->SetVelocity({0.0f, 0.0f, -3.0f});
  along->SetVelocity({0.0f, 0.0f, 1.0f});
  scene.Steps(1);
  // The push is v * force: 2 * 5 per second, doubled against the belt.
  EXPECT_NEAR(against->velocity().z, -3.0f + 2.0f * 10.0f * 0.02f, 1e-3f);
  // In numbers: the first box goes from -3.0 to -2.6, a gain of 0.4, and this one from 1.0 to 1.2,
  // a gain of 0.2.
  EXPECT_NEAR(along->velocity().z, 1.0f + 10.0f * 0.02f, 1e-3f);
  along->SetVelocity({0.0f, 0.0f, 2.5f});
  scene.Steps(1);
  EXPECT_NEAR(along->velocity().z, 2.5f - 10.0f * 0.02f, 1e-3f);  // above belt speed: held back
}

TEST(PropsBeltTest, AStoppedBeltCarriesNothingUntilItsTriggerFires) {
  PropsScene scene;
  scene.AddFloor();
  auto* belt = scene.Make<Belt>("Item/CBeltA");
  belt->Reset(BeltRecord(), false);
  Rigidbody* box = scene.AddBox({0.0f, 0.75f, -2.0f});
  scene.Run(1.0f);
  EXPECT_NEAR(box->transform()->position().z, -2.0f, 0.01f);
  EXPECT_EQ(belt->rigList.size(), 1u);  // it is on the belt all the same
  ASSERT_NE(belt->effectScript, nullptr);
  EXPECT_FALSE(belt->effectScript->enabled()) << "the tread stands still with the belt";
  belt->EnableTrigger();
  EXPECT_TRUE(belt->isEnableMove);
  EXPECT_TRUE(belt->effectScript->enabled());
  // The record has uvRate 0.5 and speed 2, so a tread that took its rate from the belt speed would
  // be noticed here.
  EXPECT_FLOAT_EQ(belt->effectScript->rate, BeltRecord().uvRate);
  scene.Run(1.0f);
  EXPECT_GT(box->transform()->position().z, -1.5f);
}

}  // namespace
