// Arena themes: a level is dressed in the theme of its level-select row; the dressed walls,
// floors and characters differ from the plain prefabs in looks only; the scenery has no
// colliders; the shipped rows cover the shipped levels with a theme each.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "config/config_item.h"
#include "engine/core/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/resources/prefab.h"
#include "game/game_flow_fixture.h"
#include "game/level_theme.h"
#include "level/level_data_reader.h"
#include "objects/enemy_ctl.h"
#include "objects/wall.h"
#include "visuals/arena_look.h"

namespace {

using ricochet::ConfigItemData;
using ricochet::GAME_TYPE;
using ricochet::LevelLineInfo;
using ricochet::ThemeInfo;

const std::filesystem::path kAssets = RICOCHET_SOURCE_DIR "/assets";

// The parser throws on a missing or malformed file, which fails the test that asked for it.
nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

// A prefab node with everything that only draws taken out: mesh filters and renderers,
// nodes left with nothing, and the root's name.
nlohmann::json WithoutLooks(nlohmann::json node, bool isRoot = true) {
  // Only the root's name is dropped; a renamed child that is kept still counts as a difference.
  if (isRoot) node.erase("name");
  if (node.contains("components")) {
    nlohmann::json kept = nlohmann::json::array();
    for (const nlohmann::json& c : node["components"]) {
      const std::string type = c.value("type", "");
      if (type != "MeshFilter" && type != "MeshRenderer") kept.push_back(c);
    }
    node["components"] = kept;
    // The empty list goes too, so a node that had only meshes compares equal to one that never had
    // a components key.
    if (kept.empty()) node.erase("components");
  }
  if (node.contains("children")) {
    nlohmann::json kept = nlohmann::json::array();
    for (const nlohmann::json& child : node["children"]) {
      // The child is stripped before it is judged, so a branch holding nothing but meshes
      // disappears whole, however deep it is, along with its names and positions. A child with any
      // other component is kept with all its remaining fields, and those must match.
      nlohmann::json stripped = WithoutLooks(child, false);
      if (stripped.contains("components") || stripped.contains("children")) kept.push_back(stripped);
    }
    node["children"] = kept;
    if (kept.empty()) node.erase("children");
  }
  return node;
}

TEST(ArenaTheme, ALevelTakesTheThemeOfItsRow) {
  ConfigItemData config;
  config.themeInfos = {ThemeInfo{"A", "", "", "", {}, "ArenaA"}, ThemeInfo{"B", "", "", "", {}, ""},
                       ThemeInfo{"C", "", "", "", {}, "ArenaC"}};
  // Each row names a theme by its index. A Classic row holds 32 levels, so levels 1 to 32 take
  // theme 2 and level 33 starts the second row, theme 0.
  config.classicLineInfoA = {LevelLineInfo{2}, LevelLineInfo{0}};
  // A BOOM row holds 16 levels: 1 to 16 take theme 1, 17 to 32 theme 2, and 33 falls in the row
  // that asks for theme 7, which the three themes above don't include.
  config.bombLineInfo = {LevelLineInfo{1}, LevelLineInfo{2}, LevelLineInfo{7}};
  struct Case {
    GAME_TYPE mode;
    int level;
    int theme;
  };
  const Case cases[] = {
      {GAME_TYPE::CLASSIC, 1, 2},  {GAME_TYPE::CLASSIC, 32, 2}, {GAME_TYPE::CLASSIC, 33, 0},
      {GAME_TYPE::CLASSIC, 200, 0},  // past the last row: the last row's theme
      {GAME_TYPE::BOOM, 16, 1},    {GAME_TYPE::BOOM, 17, 2},    {GAME_TYPE::BOOM, 33, -1},  // no theme 7
      {GAME_TYPE::RESCUE, 1, -1},                                                           // no rows
      {GAME_TYPE::CLASSIC, 0, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ricochet::LevelThemeIndex(config, c.mode, c.level), c.theme)
        << static_cast<int>(c.mode) << " level " << c.level;
  }
  EXPECT_EQ(ricochet::LevelArenaName(config, GAME_TYPE::CLASSIC, 40), "ArenaA");
  // Level 3 has a valid theme, B, but B names no arena. Level 40 below gets the same empty name
  // another way: its row's theme doesn't exist.
  EXPECT_EQ(ricochet::LevelArenaName(config, GAME_TYPE::BOOM, 3), "");
  EXPECT_EQ(ricochet::LevelArenaName(config, GAME_TYPE::BOOM, 40), "");
}

TEST(ArenaTheme, ShippedRowsHoldEveryShippedLevelAndEachThemeHasItsArena) {
  engine::Resources::SetAssetRoot(kAssets);
  auto settings = ricochet::ConfigItem::ReadFromScene();
  ASSERT_TRUE(settings);
  const ConfigItemData& config = *settings;
  std::set<int> themesInRows;
  for (const auto& [key, level] : ricochet::LevelDataReader::LoadLevelData()) {
    // A level's key is its mode times 1000 plus its number: 2003 is mode 2, RESCUE, level 3.
    const auto mode = static_cast<GAME_TYPE>(key / 1000);
    const int number = key % 1000;
    const int theme = ricochet::LevelThemeIndex(config, mode, number);
    ASSERT_GE(theme, 0) << key;
    themesInRows.insert(theme);
    const std::vector<LevelLineInfo>& rows = mode == GAME_TYPE::CLASSIC  ? config.classicLineInfoA
                                             : mode == GAME_TYPE::BOOM   ? config.bombLineInfo
                                             : mode == GAME_TYPE::RESCUE ? config.rescueLineInfo
                                                                         : config.survivalLineInfo;
    // The theme check above can't catch a missing row, since a level past the end takes the last
    // row's theme. This compares the number with what the rows hold: two rows of 32 reach level
    // 64, so 65 would fail.
    EXPECT_LE(number, static_cast<int>(rows.size()) * ricochet::LevelCountPerRow(mode)) << key << " has no row";
  }
  EXPECT_EQ(themesInRows.size(), config.themeInfos.size()) << "every theme is played somewhere";

  std::set<std::string> dresses;
  for (const ThemeInfo& theme : config.themeInfos) {
    ASSERT_FALSE(theme.arena.empty()) << theme.name;
    engine::Engine engine;
    engine::GameObject* arena = engine::Instantiate("Environment/" + theme.arena);
    ASSERT_NE(arena, nullptr) << theme.arena;
    auto* look = arena->GetComponent<ricochet::ArenaLook>();
    ASSERT_NE(look, nullptr) << theme.arena;
    EXPECT_FALSE(look->dress.empty()) << theme.arena;
    dresses.insert(look->dress);
    std::vector<engine::Collider*> colliders;
    std::vector<engine::Rigidbody*> bodies;
    arena->GetComponentsInChildren(colliders, true);
    arena->GetComponentsInChildren(bodies, true);
    EXPECT_TRUE(colliders.empty()) << theme.arena << ": scenery must not change how a level plays";
    EXPECT_TRUE(bodies.empty()) << theme.arena;
    // Each theme dresses the walls, the floor and all three characters of the levels.
    for (const char* plain : {"Item/WallA", "Environment/SGroundA", "Person/EnemyA", "Person/EHostageA", "Person/EnemyKeyA"}) {
      // A dressed prefab is found by name alone: Item/WallA in a dress X is Item/WallA_X.json.
      EXPECT_TRUE(std::filesystem::exists(kAssets / (std::string(plain) + "_" + look->dress + ".json")))
          << plain << " in " << theme.arena;
    }
  }
  // The set drops duplicates, so two themes sharing a dress would leave it smaller than the theme
  // list.
  EXPECT_EQ(dresses.size(), config.themeInfos.size()) << "each theme its own look";
}

TEST(ArenaTheme, DressedPrefabsDifferFromThePlainOnesInLooksOnly) {
  int dressed = 0;
  for (const char* folder : {"Item", "Environment", "Person"}) {
    for (const auto& entry : std::filesystem::directory_iterator(kAssets / folder)) {
      const std::string stem = entry.path().stem().string();
      // The name is cut at its last underscore: WallA_X is compared with WallA. A file with no
      // underscore, or with no plain file under the shortened name, isn't a dressed prefab and is
      // passed over.
      const size_t cut = stem.rfind('_');
      if (cut == std::string::npos) continue;
      const std::filesystem::path plain = kAssets / folder / (stem.substr(0, cut) + ".json");
      if (!std::filesystem::exists(plain)) continue;
      EXPECT_EQ(WithoutLooks(ReadJson(entry.path())), WithoutLooks(ReadJson(plain))) << entry.path();
      ++dressed;
    }
  }
  // Keeps the test from passing when the folders yield few pairs or none; five prefabs in four
  // dresses already make 20.
  EXPECT_GE(dressed, 20);
}

class ArenaThemeFlow : public testing_support::GameFlowTest {};

TEST_F(ArenaThemeFlow, TheLevelIsBuiltInItsRowsArenaAndTheNextLevelInItsOwn) {
  ricochet::GameManager* gm = StartGame();
  engine::Light* sun = nullptr;
  // The sun is known only by its casting shadows; with several such lights the last one listed
  // would be taken.
  for (engine::Light* light : engine::Light::allLights()) {
    if (light->shadows != engine::LightShadows::None) sun = light;
  }
  ASSERT_NE(sun, nullptr);

  // Enters a level, runs one frame and returns the look of the enabled scenery named after the
  // level's arena, or null when none is in use. The EXPECT_TRUE doesn't stop the test, so callers
  // check the result before using it.
  auto enter = [&](GAME_TYPE mode, int level) -> const ricochet::ArenaLook* {
    EXPECT_TRUE(game->EnterLevel(mode, level));
    game->Frame();
    const std::string& arenaName = ricochet::LevelArenaName(gm->settings(), mode, level);
    for (engine::GameObject* scenery : gm->surroundingPool().EnableList()) {
      if (scenery->name() == arenaName) return scenery->GetComponent<ricochet::ArenaLook>();
    }
    return nullptr;
  };

  const ricochet::ArenaLook* boom = enter(GAME_TYPE::BOOM, 1);
  ASSERT_NE(boom, nullptr);
  EXPECT_TRUE(boom->gameObject()->activeInHierarchy());
  // Expects the plain enemy's name throughout, so this level must have no hostage in it.
  for (ricochet::EnemyCtl* enemy : gm->enemyPool().EnableList()) {
    EXPECT_EQ(enemy->gameObject()->name(), "EnemyA_" + boom->dress);
  }
  for (ricochet::Wall* wall : gm->wallPool().EnableList()) EXPECT_EQ(wall->gameObject()->name(), "WallA_" + boom->dress);
  EXPECT_EQ(sun->color, boom->light.sunColor);
  EXPECT_EQ(gm->mainCam()->GetComponent<engine::Camera>()->backgroundColor, boom->light.skyColor);

  // The boom pointer is still read after this second level is entered, which relies on the pool
  // switching the old arena off and not destroying it.
  const ricochet::ArenaLook* classic = enter(GAME_TYPE::CLASSIC, 2);
  ASSERT_NE(classic, nullptr);
  EXPECT_NE(classic->dress, boom->dress);
  EXPECT_FALSE(boom->gameObject()->activeSelf()) << "the last level's arena went back to its pool";
  bool hostage = false;
  for (ricochet::EnemyCtl* enemy : gm->enemyPool().EnableList()) {
    const std::string plain = enemy->isHostage ? "EHostageA_" : "EnemyA_";
    EXPECT_EQ(enemy->gameObject()->name(), plain + classic->dress);
    hostage = hostage || enemy->isHostage;
  }
  // Shows that the hostage name was really compared in the loop above.
  EXPECT_TRUE(hostage) << "Classic 2 has a hostage";
  EXPECT_EQ(sun->color, classic->light.sunColor);
  // The two arenas must differ in sun colour, or the check above would pass even if the sun had
  // kept the first level's light.
  EXPECT_NE(sun->color, boom->light.sunColor);
}

}  // namespace
