#pragma once
// The game's settings object: tuning values, level-select layout, unlock rules, prices,
// daily rewards and menu looks. Everything but the tutorial map comes from the scene
// (JSON); nothing changes them while the game runs.
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>
#include <vector>

#include "config/game_mode_info.h"
#include "config/level_select_info.h"
#include "config/mission_info.h"
#include "config/skin_button_config.h"

namespace ricochet {

class ConfigItem {
 public:
  ConfigItem();

  float bulletSpeed = 0.0f;         // world units per second
  int bulletCollideTimes = 0;       // bounces before a bullet ends
  float bulletForce = 0.0f;         // push given to loose bodies on a hit
  float bulletLiveTime = 0.0f;      // seconds a bullet lives
  float bombSpeed = 0.0f;           // speed of a blast wave, units per second
  float moonieExplodeTime = 0.0f;   // fuse of a thrown projectile, seconds
  std::vector<LevelLineInfo> classicLineInfoA;
  std::vector<LevelLineInfo> rescueLineInfo;
  std::vector<LevelLineInfo> survivalLineInfo;
  std::vector<LevelLineInfo> bombLineInfo;
  std::vector<LevelLineInfo> missionLineInfo;
  std::vector<GameModeUnlockCondition> gameModeUnlockConfigs;  // by GAME_TYPE
  std::vector<float> skinScList;        // model scale of each character skin in the new-skin dialog
  std::vector<int> skinValueList;       // price of each character skin; its count is the skin count
  std::vector<int> skinDailyLockIdList; // skins given only by the daily bonus
  std::vector<int> dailyRewardList;     // 7 days: above 5 is gold, else the day's special reward
  std::vector<MissionInfo> missionInfoList;
  std::vector<glm::vec4> ambientColorList;  // chosen by level number
  std::map<int, int> tutorialDic_A;         // level key -> tutorial number; built here, not in the scene
  std::vector<ThemeInfo> themeInfos;
  LevelItemConfig levelItemConfig;
  SkinButtonConfig skinButtonConfig;
  std::vector<GameModeInfo> gameModeInfos;  // by GAME_TYPE
  std::string mainAtlas;                    // sprite atlas holding the gun icons

  const std::vector<LevelLineInfo>& classicLineInfo() const { return classicLineInfoA; }
  const std::map<int, int>& tutorialDic() const { return tutorialDic_A; }
};

// Scene values: members missing from the JSON keep their current values; the tutorial
// map is never read from or written to JSON.
void from_json(const nlohmann::json& j, ConfigItem& config);
void to_json(nlohmann::json& j, const ConfigItem& config);

}  // namespace ricochet
