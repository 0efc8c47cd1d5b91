/*
 * Checks the game's settings as a plain struct, as shipped in the asset folder, and as a component
 * on a scene object. JSON sets the members it names on top of what the struct already holds, while
 * the tutorial map is built in code and is neither read nor written. The shipped settings are
 * checked mainly for lists that index one another or must have equal lengths. The component tests
 * build objects from JSON under a live engine and look at the values, the shared instance and the
 * log.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>

#include "config/config_item.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/resources/prefab.h"
#include "config/config_item_data.h"
#include "config/my_ui_config.h"
#include "engine/resources/resources.h"

namespace ricochet {
namespace {

TEST(ConfigItemData, TutorialMapIsBuiltInCode) {
  ConfigItemData config;
  const auto& tutorials = config.tutorialDic();
  EXPECT_EQ(tutorials.size(), 14u);
  EXPECT_EQ(tutorials.at(26), 7);
  EXPECT_EQ(tutorials.at(2008), 5);
  EXPECT_EQ(tutorials.at(1), 0);
  EXPECT_EQ(tutorials.at(4001), 4);
  // A level without a tutorial has no entry at all. Zero cannot stand for "none", because level 1
  // maps to 0.
  EXPECT_EQ(tutorials.count(19), 0u);
}

TEST(ConfigItemData, ClassicRowsAreTheClassicLineInfoA) {
  ConfigItemData config;
  config.classicLineInfoA = {{2}, {0}};
  ASSERT_EQ(config.classicLineInfo().size(), 2u);
  EXPECT_EQ(config.classicLineInfo()[0].themeIndex, 2);
  // Comparing addresses shows that the accessor returns the member itself and not a copy, so later
  // changes to the list are seen through it.
  EXPECT_EQ(&config.classicLineInfo(), &config.classicLineInfoA);
}

TEST(ConfigItemData, JsonSetsGivenMembersAndKeepsTheRest) {
  ConfigItemData config;
  // This member is not in the JSON below, so it has to keep the 4 set here.
  config.bulletCollideTimes = 4;
  nlohmann::json j = {{"bulletSpeed", 18.5},
                      {"missionInfoList", {{{"levelId", {1, 1001}}}}},
                      {"ambientColorList", {{0.5, 0.25, 1.0, 1.0}}},
                      {"tutorialDic_A", {{"1", 9}}}};
  j.get_to(config);
  EXPECT_FLOAT_EQ(config.bulletSpeed, 18.5f);
  EXPECT_EQ(config.bulletCollideTimes, 4);
  ASSERT_EQ(config.missionInfoList.size(), 1u);
  EXPECT_EQ(config.missionInfoList[0].levelId, (std::vector<int>{1, 1001}));
  // The entry names only levelId, so bulletNum keeps its default.
  EXPECT_EQ(config.missionInfoList[0].bulletNum, 0);
  ASSERT_EQ(config.ambientColorList.size(), 1u);
  // A colour is an array read in order, so the second number becomes y.
  EXPECT_FLOAT_EQ(config.ambientColorList[0].y, 0.25f);
  // The tutorial map never comes from the scene.
  EXPECT_EQ(config.tutorialDic().at(1), 0);
}

TEST(ConfigItemData, JsonRoundTrip) {
  ConfigItemData config;
  config.skinValueList = {0, 500};
  config.themeInfos = {ThemeInfo{"Docks", "", "BG", "Title", {0.1f, 0.2f, 0.3f, 1.0f}, "ArenaDocks"}};
  config.gameModeUnlockConfigs = {{0, false, false}, {7, true, true}};
  nlohmann::json j = config;
  ConfigItemData copy = j.get<ConfigItemData>();
  EXPECT_EQ(copy.skinValueList, config.skinValueList);
  ASSERT_EQ(copy.themeInfos.size(), 1u);
  EXPECT_EQ(copy.themeInfos[0].name, "Docks");
  EXPECT_FLOAT_EQ(copy.themeInfos[0].titleColor.z, 0.3f);
  EXPECT_EQ(copy.themeInfos[0].arena, "ArenaDocks");
  EXPECT_TRUE(copy.gameModeUnlockConfigs[1].dailyUnlock);
  EXPECT_TRUE(copy.gameModeUnlockConfigs[1].useMaxLayout);
  // The map is left out on writing as well, so saved settings cannot carry an outdated copy of it.
  EXPECT_FALSE(j.contains("tutorialDic_A"));
}

TEST(ConfigItemData, UiPackageSettings) {
  EXPECT_EQ(MyUIConfig::PackagePath(), "UI/ZendrikUI");
  EXPECT_EQ(MyUIConfig::ShowActionName, "ShowAction");
  EXPECT_EQ(MyUIConfig::CloseActionName, "CloseAction");
}

// The shipped settings hold what the screens and the game flow expect of them.
TEST(ConfigItemData, ShippedSettingsAreConsistent) {
  // The asset root must be set before ReadFromScene, which reads the shipped scene from there.
  engine::Resources::SetAssetRoot(RICOCHET_SOURCE_DIR "/assets");
  auto settings = ConfigItem::ReadFromScene();
  ASSERT_TRUE(settings);
  ConfigItemData config = *settings;
  EXPECT_GT(config.bulletSpeed, 0.0f);
  EXPECT_GT(config.bulletCollideTimes, 0);
  EXPECT_GT(config.bulletForce, 0.0f);
  EXPECT_GT(config.bulletLiveTime, 0.0f);
  EXPECT_GT(config.bombSpeed, 0.0f);
  EXPECT_GT(config.moonieExplodeTime, 0.0f);
  for (const auto* rows : {&config.classicLineInfoA, &config.rescueLineInfo, &config.survivalLineInfo, &config.bombLineInfo,
                           &config.missionLineInfo}) {
    EXPECT_FALSE(rows->empty());
    for (const LevelLineInfo& row : *rows) {
      // A row's themeIndex is a position in themeInfos, so an index outside that list would name
      // no theme.
      EXPECT_GE(row.themeIndex, 0);
      EXPECT_LT(row.themeIndex, static_cast<int>(config.themeInfos.size()));
    }
  }
  EXPECT_EQ(config.gameModeUnlockConfigs.size(), 5u);
  EXPECT_EQ(config.gameModeInfos.size(), 5u);
  const std::size_t skins = config.skinValueList.size();
  EXPECT_GE(skins, 2u);
  // The skin lists run in parallel, with one entry per skin id, so adding a skin means adding to
  // each of them.
  EXPECT_EQ(config.skinScList.size(), skins);
  EXPECT_EQ(config.skinButtonConfig.skinIcons.size(), skins);
  EXPECT_EQ(config.skinValueList[0], 0);  // skin 0 is owned from the start
  // Skin 0 cannot be a daily bonus, as the player owns it already.
  for (int skin : config.skinDailyLockIdList) {
    EXPECT_GT(skin, 0);
    EXPECT_LT(skin, static_cast<int>(skins));
  }
  ASSERT_EQ(config.dailyRewardList.size(), 7u);
  // Day 4 gives a daily-bonus skin: its value indexes skinDailyLockIdList.
  EXPECT_LE(config.dailyRewardList[3], 5);
  // The list counts from zero, so entry 3 is day 4. A failed EXPECT does not stop the test, so the
  // range is tested again before the value is used as an index.
  EXPECT_LT(config.dailyRewardList[3], static_cast<int>(config.skinDailyLockIdList.size()));
  // A daily-bonus skin's value is the day that gives it (the shop shows "DAY4").
  if (config.dailyRewardList[3] >= 0 && config.dailyRewardList[3] < static_cast<int>(config.skinDailyLockIdList.size())) {
    // Two lookups in a row: the reward value picks a skin id from skinDailyLockIdList, and that id
    // picks the entry in skinValueList.
    EXPECT_EQ(config.skinValueList.at(static_cast<size_t>(config.skinDailyLockIdList[config.dailyRewardList[3]])), 4);
  }
  EXPECT_LE(config.dailyRewardList[1], 5);
  EXPECT_LE(config.dailyRewardList[6], 5);
  // Values up to 5 and values above 5 are kept apart: days 2, 4 and 7 hold the small ones, and
  // days 1, 3, 5 and 6 the large ones.
  for (int day : {0, 2, 4, 5}) EXPECT_GT(config.dailyRewardList[day], 5);
  EXPECT_FALSE(config.missionInfoList.empty());
  EXPECT_FALSE(config.ambientColorList.empty());
  EXPECT_FALSE(config.mainAtlas.empty());
}

}  // namespace
}  // namespace ricochet

namespace ricochet {
namespace {

TEST(ConfigItemComponent, SceneObjectCarriesEveryMemberAndCopies) {
  engine::Engine engine;
  nlohmann::json node = {{"name", "ConfigItem"},
                         {"components", {{{"type", "ConfigItem"}, {"bulletSpeed", 31.5}, {"skinValueList", {0, 10, 20}}}}}};
  engine::GameObject* object = engine::BuildFromJson(node, "test scene");
  ASSERT_NE(object, nullptr);
  // Building the object is enough to make its component the shared instance; nothing registers it
  // by hand.
  ConfigItem* config = ConfigItem::Instance();
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->gameObject(), object);
  EXPECT_FLOAT_EQ(config->bulletSpeed, 31.5f);
  EXPECT_EQ(config->skinValueList, (std::vector<int>{0, 10, 20}));
  EXPECT_FALSE(config->tutorialDic().empty());  // built in code, never from the scene
  // The copy has to carry the values read from JSON, not fresh defaults.
  engine::GameObject* copy = engine::Instantiate(object);
  auto* copied = copy->GetComponent<ConfigItem>();
  ASSERT_NE(copied, nullptr);
  EXPECT_FLOAT_EQ(copied->bulletSpeed, 31.5f);
  EXPECT_EQ(ConfigItem::Instance(), copied);  // the newest settings object wins
}

TEST(ConfigItemComponent, DamagedMembersKeepDefaultsAndSayWhere) {
  engine::Engine engine;
  // Starts before the object is built, so that it catches what is logged during the build.
  engine::LogCapture log;
  // A text where a number belongs spoils that one member; the object and its component are still
  // built.
  nlohmann::json node = {{"name", "Settings"}, {"components", {{{"type", "ConfigItem"}, {"bulletSpeed", "fast"}}}}};
  engine::GameObject* object = engine::BuildFromJson(node, "test scene");
  ASSERT_NE(object, nullptr);
  // Compared with a fresh struct rather than a fixed number, so the test holds when the default
  // changes.
  EXPECT_FLOAT_EQ(object->GetComponent<ConfigItem>()->bulletSpeed, ConfigItemData().bulletSpeed);
  // The message has to name the object, so that someone editing the scene can find the bad value.
  EXPECT_TRUE(log.Contains("Settings"));
}

}  // namespace
}  // namespace ricochet
