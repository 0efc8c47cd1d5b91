/*
 * Fills the game's settings and converts them to and from JSON. The constructor builds the
 * tutorial map in code, while both conversions walk one shared list of names and members, so
 * reading and writing agree on the keys.
 */
#include "config/config_item.h"

#include <nlohmann/json.hpp>

#include "config/json_glm.h"

namespace ricochet {

// Keys are mode * 1000 + level: 2008 is level 8 of mode 2 and shows tutorial 5, as does key 4 in
// mode 0.
ConfigItem::ConfigItem() {
  // Tutorial cards: the first level of each mode, then the levels that bring in a new idea.
  tutorialDic_A = {
      {1, 0},     {1001, 1}, {2001, 2}, {3001, 3}, {4001, 4},  //
      {4, 5},     {2008, 5},                                     //
      {6, 6},     {2005, 6}, {3003, 6},                          //
      {26, 7},    {1005, 7}, {2011, 7}, {3009, 7},
  };
}

namespace {

// Calls fn(name, member) for every member the scene sets, in declaration order.
template <typename Config, typename Fn>
void ForEachSceneMember(Config& c, Fn&& fn) {
  fn("bulletSpeed", c.bulletSpeed);
  fn("bulletCollideTimes", c.bulletCollideTimes);
  fn("bulletForce", c.bulletForce);
  fn("bulletLiveTime", c.bulletLiveTime);
  fn("bombSpeed", c.bombSpeed);
  fn("moonieExplodeTime", c.moonieExplodeTime);
  fn("classicLineInfoA", c.classicLineInfoA);
  fn("rescueLineInfo", c.rescueLineInfo);
  fn("survivalLineInfo", c.survivalLineInfo);
  fn("bombLineInfo", c.bombLineInfo);
  fn("missionLineInfo", c.missionLineInfo);
  fn("gameModeUnlockConfigs", c.gameModeUnlockConfigs);
  fn("skinScList", c.skinScList);
  fn("skinValueList", c.skinValueList);
  fn("skinDailyLockIdList", c.skinDailyLockIdList);
  fn("dailyRewardList", c.dailyRewardList);
  fn("missionInfoList", c.missionInfoList);
  fn("ambientColorList", c.ambientColorList);
  fn("themeInfos", c.themeInfos);
  fn("levelItemConfig", c.levelItemConfig);
  fn("skinButtonConfig", c.skinButtonConfig);
  fn("gameModeInfos", c.gameModeInfos);
  fn("mainAtlas", c.mainAtlas);
}

}  // namespace

// A list found in the JSON replaces the old one whole. In a nested record such as levelItemConfig,
// absent fields fall back to that struct's defaults, not to current values. A value of the wrong
// type throws, leaving earlier members already changed.
void from_json(const nlohmann::json& j, ConfigItem& config) {
  ForEachSceneMember(config, [&](const char* name, auto& member) {
    if (auto it = j.find(name); it != j.end()) it->get_to(member);
  });
}

void to_json(nlohmann::json& j, const ConfigItem& config) {
  j = nlohmann::json::object();
  ForEachSceneMember(config, [&](const char* name, const auto& member) { j[name] = member; });
}

}  // namespace ricochet
