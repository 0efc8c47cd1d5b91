// The props built by the level assembly: trigger and rope targets, waiting movers and
// belts, the button's attention effect, a rope's end across levels.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "game/game_flow_fixture.h"
#include "engine/render/particle_system.h"
#include "objects/belt.h"
#include "objects/effect_toy.h"
#include "objects/bomb.h"
#include "objects/btn_trigger.h"
#include "objects/move_item.h"
#include "objects/rope.h"
#include "objects/trigger_root.h"
#include "objects/trolley.h"

namespace {

using namespace ricochet;

// Records shared by the levels in these tests. Each record starts with '@', its fields are split
// by ';' and the numbers in a field by '_'. Positions are in hundredths of a world unit, so 200
// becomes 2.0.
constexpr const char* kArena =
    "@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0@SGroundA;0_0_200_0_0_0_1400_100_1600";

// Builds one line of level data, so several levels can be joined by adding the strings. Level(1,
// r) gives "1_2", the arena, r and a line break.
std::string Level(int key, const std::string& records) { return std::to_string(key) + "_2" + kArena + records + "\n"; }

class PropsLevel : public testing_support::GameFlowTest {
 protected:
  // Uses EXPECT because gtest's ASSERT macros return without a value and so cannot stand in a
  // function that returns a pointer.
  GameManager* Enter(GAME_TYPE mode, int level) {
    EXPECT_TRUE(game->EnterLevel(mode, level));
    return GameManager::Instance();
  }
};

TEST_F(PropsLevel, ATriggerLinksThePlacedBombOfItsIdAndGetsItsOwnBombWithoutOne) {
  // The button's first bomb record ends in 4 like the listed bomb but gives another position, so
  // the two can only be matched by that id. The second record ends in 0 and matches no listed
  // bomb.
  const std::string levels =
      Level(1, "@BombA;300_40_500_0_0_0;300;1500;100;4"
               "@TButtonA;-300_0_300_0_0_0_100_100_100#6;BombA;0_40_900_0_0_0;300;1500;100;4#6;BombA;-200_40_900_0_0_0;300;1500;100;0"
               "@EnemyA;0_0_800_0_18000_0_100_100_100_0");
  GameManager* manager = StartGame(levels);
  Enter(GAME_TYPE::CLASSIC, 1);
  ASSERT_EQ(manager->triggerPool().EnableList().size(), 1u);
  TriggerRoot* trigger = manager->triggerPool().EnableList().front();
  ASSERT_EQ(trigger->linkItemList.size(), 2u);
  ASSERT_EQ(manager->bombPool().EnableList().size(), 2u);  // the listed bomb and the trigger's own
  // The links keep the order of the records: the listed bomb first, then the one made for the
  // trigger.
  EXPECT_EQ(trigger->linkItemList[0].Get(), manager->bombPool().EnableList()[0]);
  EXPECT_EQ(trigger->linkItemList[1].Get(), manager->bombPool().EnableList()[1]);
  // The record's x of -200 is -2.0 in world units, so the trigger's own bomb stands where its
  // record says.
  EXPECT_NEAR(manager->bombPool().EnableList()[1]->transform()->position().x, -2.0f, 1e-4f);
}

TEST_F(PropsLevel, AMoverOrBeltPlacedForATriggerWaitsForItWhileAListedOneRuns) {
  // Both movers run from z 5 to z 8 and differ in x and in how they are placed: one is listed in
  // the level, the other belongs to the button.
  const std::string levels = Level(
      1,
      "@AMoverA;-300_50_500_0_0_0_100_100_100;-300_50_800_100_1_0_0"
      "@TButtonA;-300_0_300_0_0_0_100_100_100#9;AMoverA;300_50_500_0_0_0_100_100_100;300_50_800_100_1_0_0"
      "#15;CBeltA;0_10_600_0_0_0_100_100_100;200_500_50"
      "@EnemyA;0_0_900_0_18000_0_100_100_100_0");
  GameManager* manager = StartGame(levels);
  Enter(GAME_TYPE::CLASSIC, 1);
  ASSERT_EQ(manager->moveItemPool().EnableList().size(), 2u);
  // The listed mover comes first in the pool and the trigger's second; the checks below rely on
  // that order.
  MoveItem* listed = manager->moveItemPool().EnableList()[0];
  MoveItem* waiting = manager->moveItemPool().EnableList()[1];
  ASSERT_EQ(manager->beltItemPool().EnableList().size(), 1u);
  Belt* belt = manager->beltItemPool().EnableList()[0];
  RunSeconds(0.5f);
  EXPECT_GT(listed->transform()->position().z, 5.5f);
  EXPECT_NEAR(waiting->transform()->position().z, 5.0f, 1e-4f);
  EXPECT_FALSE(belt->isEnableMove);
  // One call starts everything linked to the button. The belt's flag changes at once, while the
  // mover needs frames to run before its position shows it.
  manager->triggerPool().EnableList().front()->EnableTrigger();
  EXPECT_TRUE(belt->isEnableMove);
  RunSeconds(0.5f);
  EXPECT_GT(waiting->transform()->position().z, 5.5f);
}

TEST_F(PropsLevel, TheButtonsAttentionEffectIsHiddenOnlyInBoomLevel15) {
  std::string levels;
  // Boom levels are stored under 1000 plus the level number, so 1015 is boom level 15 and 15 is
  // classic level 15.
  for (int key : {14, 15, 1014, 1015, 1016}) {
    levels += Level(key, "@TButtonA;-300_0_300_0_0_0_100_100_100@EnemyA;0_0_800_0_18000_0_100_100_100_0");
  }
  // Classic 15 shows that the level number alone does not hide the effect, and boom 14 and 16 show
  // that the mode alone does not either.
  struct Case { GAME_TYPE mode; int level; bool shown; } cases[] = {
      {GAME_TYPE::CLASSIC, 14, true}, {GAME_TYPE::CLASSIC, 15, true}, {GAME_TYPE::BOOM, 14, true},
      {GAME_TYPE::BOOM, 15, false}, {GAME_TYPE::BOOM, 16, true}};
  GameManager* manager = StartGame(levels);
  for (const Case& c : cases) {
    manager->SetGameType(c.mode);
    Enter(c.mode, c.level);
    // Exactly one button after every entry also means that the button of the level before has left
    // the enabled list.
    ASSERT_EQ(manager->triggerPool().EnableList().size(), 1u);
    // The pool hands out the base type, and boomEffect is reached through BtnTrigger.
    auto* button = dynamic_cast<BtnTrigger*>(manager->triggerPool().EnableList().front());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->boomEffect->activeSelf(), c.shown) << static_cast<int>(c.mode) << " level " << c.level;
  }
}

TEST_F(PropsLevel, ARopeDropsItsBombWhenItExplodesAndHoldsItAgainNextLevel) {
  // Both levels use the same records, so the second entry can be compared directly with the first.
  const std::string rope =
      "@DRopeA;-300_365_500_0_0_0_100_100_100#6;BombA;-300_120_500_0_0_0;300;1500;100;0"
      "@EnemyA;300_0_800_0_18000_0_100_100_100_0";
  GameManager* manager = StartGame(Level(1, rope) + Level(2, rope));
  Enter(GAME_TYPE::CLASSIC, 1);
  ASSERT_EQ(manager->ropeItemPool().EnableList().size(), 1u);
  Rope* placed = manager->ropeItemPool().EnableList().front();
  Bomb* bomb = manager->bombPool().EnableList().front();
  // The last joint holds the bomb's body; the first one holds the rope to its hook.
  EXPECT_EQ(placed->jointList.back()->connectedBody(), bomb->rigidbody);
  RunSeconds(1.0f);
  // The bomb was placed at y 1.2 and must still hang there after a second; the tolerance leaves
  // room for stretch and swing.
  EXPECT_NEAR(bomb->transform()->position().y, 1.2f, 0.3f);
  bomb->BlowUp();
  // The joint is gone as soon as BlowUp returns, with no frame in between.
  EXPECT_EQ(placed->jointList.back(), nullptr);
  EXPECT_NE(placed->jointList.front(), nullptr);  // still hanging from its hook
  Enter(GAME_TYPE::CLASSIC, 2);
  ASSERT_EQ(manager->ropeItemPool().EnableList().size(), 1u);
  EXPECT_EQ(manager->ropeItemPool().EnableList().front(), placed);  // the same rope again
  // The reused rope lost its last joint in the blast, so entering the level has to supply one
  // again and tie it to the new level's bomb.
  ASSERT_NE(placed->jointList.back(), nullptr);
  EXPECT_EQ(placed->jointList.back()->connectedBody(), manager->bombPool().EnableList().front()->rigidbody);
  RunSeconds(1.0f);
  EXPECT_NEAR(manager->bombPool().EnableList().front()->transform()->position().y, 1.2f, 0.3f);
}

TEST_F(PropsLevel, TwoRopesNamingTrolleyTwoShareItWhileTheListedTrolleyIsAnother) {
  // All three trolley records end in the same 2. The ropes share one trolley through it, but the
  // listed record still gets its own, which makes two trolleys and not three.
  const std::string levels = Level(
      1, "@DRopeA;-200_365_500_0_0_0_100_100_100#13;FTrolleyA;-200_0_500_0_0_0_100_100_100;100_5_2"
         "@DRopeA;200_365_500_0_0_0_100_100_100#13;FTrolleyA;200_0_500_0_0_0_100_100_100;100_5_2"
         "@FTrolleyA;0_0_200_0_0_0_100_100_100;100_5_2@EnemyA;300_0_800_0_18000_0_100_100_100_0");
  GameManager* manager = StartGame(levels);
  Enter(GAME_TYPE::CLASSIC, 1);
  ASSERT_EQ(manager->ropeItemPool().EnableList().size(), 2u);
  EXPECT_EQ(manager->trolleyPool().EnableList().size(), 2u);
  Rope* a = manager->ropeItemPool().EnableList()[0];
  Rope* b = manager->ropeItemPool().EnableList()[1];
  EXPECT_EQ(a->linkItem2.Get(), b->linkItem2.Get());
  // Index 1 is the listed trolley, so this shows that the ropes did not pick that one up.
  EXPECT_NE(a->linkItem2.Get(), manager->trolleyPool().EnableList()[1]);
}

TEST_F(PropsLevel, ABlastReachesToysAndTrolleysAfterItsDelayEvenWhenTheToyHasPlayed) {
  // The toy stands at (-3, 0, 3) and the trolley at (3, 0, 3), far enough apart for each blast
  // below to be aimed at one of them.
  const std::string levels = Level(
      1, "@HEffectA;-300_0_300_0_0_0@FTrolleyA;300_0_300_0_0_0_100_100_100;10_0_0@EnemyA;0_0_900_0_18000_0_100_100_100_0");
  GameManager* manager = StartGame(levels);
  Enter(GAME_TYPE::CLASSIC, 1);
  ASSERT_EQ(manager->toyPool().EnableList().size(), 1u);
  auto* toy = dynamic_cast<EffectToy*>(manager->toyPool().EnableList().front());
  ASSERT_NE(toy, nullptr);
  Trolley* trolley = manager->trolleyPool().EnableList().front();
  RunSeconds(0.2f);
  toy->EnableToy();  // a bullet got it first
  RunSeconds(1.5f);
  // The lid must be at rest first, or its speed after the blast could be left over from the first
  // launch.
  EXPECT_LT(glm::length(toy->itemRig->velocity()), 1.0f);  // the lid has landed
  // A blast 2 from the toy and 2 behind the trolley: the wave takes 2 / bombSpeed.
  const float delay = 2.0f / manager->settings().bombSpeed;
  manager->BlowUpNew({-3.0f, 0.5f, 1.0f}, 3.0f, 15.0f);
  manager->BlowUpNew({3.0f, 0.5f, 1.0f}, 3.0f, 15.0f);
  // Still at rest right after the call: the blast must not act before its wave arrives.
  EXPECT_LT(glm::length(toy->itemRig->velocity()), 1.0f);
  RunSeconds(delay + 0.05f);
  EXPECT_GT(glm::length(toy->itemRig->velocity()), 2.0f);  // launched again
  EXPECT_TRUE(toy->effectObj->isPlaying());
  RunSeconds(0.5f);
  // The trolley started at z 3.0 and the blast came from z 1, so it is pushed towards larger z
  // while x stays at 3.
  EXPECT_GT(trolley->transform()->position().z, 3.05f);  // driven away along its rails
  EXPECT_NEAR(trolley->transform()->position().x, 3.0f, 0.01f);
}

}  // namespace
