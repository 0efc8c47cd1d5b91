/*
 * Guards the shipped data rather than the reader: the packaged level table must load without
 * logged errors, hold playable levels and contain each level the missions refer to. Both tests set
 * the asset root first, because the loads that follow take their data from it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "config/config_item.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "level/level_data_reader.h"

namespace ricochet {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// The packaged level file: it reads cleanly and every level can be played.
TEST(LevelDataFile, PackagedLevelsArePlayable) {
  engine::Resources::SetAssetRoot(RICOCHET_SOURCE_DIR "/assets");
  // The capture must exist before the load, or errors logged while reading would be missed.
  LogCapture log;
  LevelTable levels = LevelDataReader::LoadLevelData();
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  for (GAME_TYPE mode : {GAME_TYPE::CLASSIC, GAME_TYPE::BOOM, GAME_TYPE::RESCUE, GAME_TYPE::SURVIVAL}) {
    for (int level = 1; level <= 2; ++level) EXPECT_EQ(levels.count(LevelKey(mode, level)), 1u) << LevelKey(mode, level);
  }
  for (const auto& [key, level] : levels) {
    SCOPED_TRACE(key);
    // A key is mode * 1000 + level, so 2001 splits into mode 2 and level 1. A remainder of 0 would
    // mean a level number of 0.
    EXPECT_GE(key % 1000, 1);
    EXPECT_LT(key / 1000, static_cast<int>(GAME_TYPE::MISSION));
    EXPECT_TRUE(level.playerInfo);
    EXPECT_TRUE(level.cameraInfo);
    int enemies = 0, hostages = 0;
    // Hostages share the enemy list and differ by name, so a level holding just hostages fails the
    // check below.
    for (const LevelEnemyItemInfo& enemy : level.enemyInfoList) (enemy.name == "EHostageA" ? hostages : enemies)++;
    EXPECT_GE(enemies, 1);
    if (key / 1000 == static_cast<int>(GAME_TYPE::RESCUE)) {
      EXPECT_GE(hostages, 1);
    }
    for (const auto& wall : level.wallInfoList) EXPECT_TRUE(engine::Resources::IsValidPath("Prefab/" + wall.name));
  }
}

TEST(LevelDataFile, MissionsUsePackagedLevels) {
  engine::Resources::SetAssetRoot(RICOCHET_SOURCE_DIR "/assets");
  LevelTable levels = LevelDataReader::LoadLevelData();
  auto text = engine::Resources::LoadText("Data/ConfigItem");
  ASSERT_TRUE(text);
  ConfigItem config = nlohmann::json::parse(*text).get<ConfigItem>();
  for (const MissionInfo& mission : config.missionInfoList) {
    EXPECT_FALSE(mission.levelId.empty());
    // Missions store full table keys with the mode included, so they are looked up without
    // LevelKey.
    for (int key : mission.levelId) EXPECT_EQ(levels.count(key), 1u) << key;
  }
}

}  // namespace
}  // namespace ricochet
