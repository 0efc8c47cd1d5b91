// The bullet's flight by its own ray casts against the shipped level objects.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "objects/enemy_ctl.h"
#include "objects/glass.h"
#include "objects/solid_box.h"
#include "objects/wall.h"
#include "shooting/bullet_ctl.h"
#include "shooting/player_ctl.h"
#include "tests/game/objects_fixture.h"

namespace {

using engine::Vector3;
using ricochet::BulletCtl;
using ricochet::LevelItemInfo;

constexpr float kHeight = 1.2f;  // bullets fly level at the muzzle's height

class BulletTest : public testing_support::ObjectsTest {
 protected:
  // Creates a bullet and shoots it at once. The direction may have any length but zero, as it is
  // normalised here.
  BulletCtl* Fire(Vector3 from, Vector3 dir, int collideTimes = 6) {
    engine::GameObject* object = engine::Instantiate("Item/Bullet");
    BulletCtl* bullet = object->GetComponent<BulletCtl>();
    // Without the game flow the bullet keeps these (it reads the scene settings otherwise).
    bullet->bulletSpeed = 20.0f;
    bullet->collideTimes = collideTimes;
    bullet->bulletForce = 200.0f;
    bullet->liveTime = 3.0f;
    bullet->Shot(from, engine::Normalized(dir));
    return bullet;
  }
  ricochet::Wall* PlaceWall(Vector3 pos, Vector3 scale = Vector3(1.0f)) {
    return Place<ricochet::Wall>("Item/WallA", Record("WallA", pos, Vector3(0.0f), scale));
  }
  ricochet::Glass* PlaceGlass(Vector3 pos, int hp) {
    auto info = Record<ricochet::LevelItemGlassInfo>("GlassA", pos);
    info.hp = hp;
    info.mass = 1.0f;
    return Place<ricochet::Glass>("Item/GlassA", info);
  }
  ricochet::EnemyCtl* PlaceEnemy(Vector3 pos) {
    return Place<ricochet::EnemyCtl>("Person/EnemyA", Record<ricochet::LevelEnemyItemInfo>("EnemyA", pos));
  }
  // Runs until the bullet is finished or `seconds` passed.
  void Fly(BulletCtl* bullet, float seconds) {
    // A finished bullet makes its object inactive, which ends the loop early. Otherwise the loop
    // counts whole frames until the time is reached.
    for (float t = 0.0f; t < seconds && bullet->gameObject()->activeSelf(); t += kFrame) engine.Frame(kFrame);
  }
};

TEST_F(BulletTest, BouncesOffAWallBackTheWayItCame) {
  PlaceWall(Vector3(0.0f, 1.0f, 6.0f), Vector3(4.0f, 2.0f, 1.0f));
  BulletCtl* bullet = Fire(Vector3(0.0f, kHeight, 0.0f), Vector3(0.0f, 0.0f, 1.0f));
  // At speed 20 the bullet covers 10 units in 0.5 s: 5.5 to the wall's front face and about 4.5
  // back, so it is well clear of the wall when checked.
  Fly(bullet, 0.5f);
  EXPECT_EQ(bullet->collideT, 1);
  EXPECT_NEAR(bullet->curDir.z, -1.0f, 1e-4f);
  EXPECT_LT(bullet->transform()->position().z, 5.5f);
  EXPECT_NEAR(bullet->transform()->position().y, kHeight, 1e-4f);
}

TEST_F(BulletTest, WithOneBounceAllowedItEndsAtTheFirstButStillPushesTheBox) {
  auto info = Record<ricochet::LevelItemRigidbodyInfo>("RBoxA", Vector3(0.0f, 0.5f, 6.0f));
  info.mass = 1.0f;
  auto* box = Place<ricochet::SolidBox>("Item/RBoxA", info);
  box->rigidbody->SetUseGravity(false);  // no floor here
  Frames(1);
  // With one collision allowed, the first hit uses it up: collideT reaches 1 and the bullet's
  // object goes inactive.
  BulletCtl* bullet = Fire(Vector3(0.0f, 0.5f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), 1);
  Fly(bullet, 1.0f);
  EXPECT_FALSE(bullet->gameObject()->activeSelf());
  EXPECT_EQ(bullet->collideT, 1);
  // Gives the physics time to turn the bullet's push into velocity before it is read.
  Frames(2);
  EXPECT_GT(box->rigidbody->velocity().z, 0.1f);
}

TEST_F(BulletTest, BreaksARowOfEnemiesAndFliesOn) {
  ricochet::EnemyCtl* first = PlaceEnemy(Vector3(0.0f, 0.0f, 4.0f));
  ricochet::EnemyCtl* second = PlaceEnemy(Vector3(0.0f, 0.0f, 7.0f));
  Frames(1);
  BulletCtl* bullet = Fire(Vector3(0.0f, kHeight, 0.0f), Vector3(0.0f, 0.0f, 1.0f));
  // In 0.8 s the bullet can fly 16 units, past the enemies at 4 and 7. Breaking an enemy neither
  // turns it nor counts as a collision, so collideT stays 0.
  Fly(bullet, 0.8f);
  EXPECT_TRUE(first->IsDie);
  EXPECT_TRUE(second->IsDie);
  EXPECT_EQ(bullet->collideT, 0);
  EXPECT_GT(bullet->transform()->position().z, 10.0f);
}

TEST_F(BulletTest, GlassHitPointsDecideBounceOrPassThrough) {
  // The points left when struck decide the outcome: 2 bounces the bullet and leaves 1, 1 bounces
  // it and breaks the glass, and 0 breaks the glass and lets the bullet through.
  ricochet::Glass* glass = PlaceGlass(Vector3(0.0f, 0.0f, 5.0f), 2);
  glass->rigidbody->SetIsKinematic(true);  // no floor here
  Frames(1);
  BulletCtl* bullet = Fire(Vector3(0.0f, kHeight, 0.0f), Vector3(0.0f, 0.0f, 1.0f));
  Fly(bullet, 0.4f);
  EXPECT_EQ(glass->hp, 1);
  EXPECT_FALSE(glass->IsDie);
  EXPECT_EQ(bullet->collideT, 1);  // bounced

  BulletCtl* second = Fire(Vector3(0.0f, kHeight, 0.0f), Vector3(0.0f, 0.0f, 1.0f));
  Fly(second, 0.4f);
  EXPECT_TRUE(glass->IsDie);
  EXPECT_EQ(second->collideT, 1);  // bounced and broke it

  ricochet::Glass* weak = PlaceGlass(Vector3(3.0f, 0.0f, 5.0f), 0);
  weak->rigidbody->SetIsKinematic(true);
  Frames(1);
  BulletCtl* third = Fire(Vector3(3.0f, kHeight, 0.0f), Vector3(0.0f, 0.0f, 1.0f));
  Fly(third, 0.5f);
  EXPECT_TRUE(weak->IsDie);
  EXPECT_EQ(third->collideT, 0);  // flew straight on
  EXPECT_GT(third->transform()->position().z, 6.0f);
}

TEST_F(BulletTest, AStaleHitBehindTheBulletNeitherBouncesNorMovesIt) {
  BulletCtl* bullet = Fire(Vector3(0.0f, kHeight, 0.0f), Vector3(0.0f, 0.0f, 1.0f));
  Frames(12);  // a few steps without hits: the ray now starts behind the bullet
  ASSERT_GT(bullet->lastLength, 0.0f);
  const Vector3 before = bullet->transform()->position();
  // Kept in a local because UpdateBulletAct resets lastLength.
  const float behind = bullet->lastLength;
  // A wall appears in the stretch just behind the bullet (and starts while the bullet waits).
  bullet->gameObject()->SetActive(false);
  // The wall is 0.2 thick and centred 0.3 back, so it fills the stretch from 0.2 to 0.4 behind the
  // bullet. Answering such a hit would pull the bullet back and turn it round.
  PlaceWall(before - Vector3(0.0f, 0.0f, 0.3f), Vector3(2.0f, 2.0f, 0.2f));
  Frames(1);
  bullet->gameObject()->SetActive(true);
  bullet->UpdateBulletAct(0.4f, behind);
  EXPECT_EQ(bullet->transform()->position(), before);
  EXPECT_EQ(bullet->collideT, 0);
  EXPECT_NEAR(bullet->curDir.z, 1.0f, 1e-5f);
  // With the length back at 0, the next ray starts at the bullet itself.
  EXPECT_EQ(bullet->lastLength, 0.0f);
}

TEST_F(BulletTest, ABulletPassesTheShooterOutsideSurvival) {
  auto* shooter = Place<ricochet::PlayerCtl>("Person/Player", Record("Player", Vector3(0.0f, 0.0f, 5.0f)));
  shooter->rigidbody->SetIsKinematic(true);
  Frames(1);
  BulletCtl* bullet = Fire(Vector3(0.0f, kHeight, 0.0f), Vector3(0.0f, 0.0f, 1.0f));
  // The bullet can cover 12 units in 0.6 s, so it has crossed the shooter at z 5 when checked.
  Fly(bullet, 0.6f);
  EXPECT_FALSE(shooter->IsDie);
  EXPECT_EQ(bullet->collideT, 0);
  EXPECT_GT(bullet->transform()->position().z, 8.0f);
}

TEST_F(BulletTest, LifeTimeCountsGameTime) {
  engine::Time::SetTimeScale(0.5f);
  BulletCtl* bullet = Fire(Vector3(0.0f, kHeight, 0.0f), Vector3(0.0f, 0.0f, 1.0f));
  // Replaces the 3 s that Fire sets, after the shot, and still takes effect.
  bullet->liveTime = 1.0f;
  engine.RunFor(1.5f);  // 0.75 s of game time
  EXPECT_TRUE(bullet->gameObject()->activeSelf());
  // The total is now 2.1 s of real time, or 1.05 s of game time, just over the bullet's 1 s.
  engine.RunFor(0.6f);
  EXPECT_FALSE(bullet->gameObject()->activeSelf());
  // The time scale is global, so it is put back for the tests that follow.
  engine::Time::SetTimeScale(1.0f);
}

}  // namespace
