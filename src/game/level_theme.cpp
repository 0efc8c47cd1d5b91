/*
 * Picks a level's theme and arena name out of the config tables, and sets the scene's sun and
 * camera to match. The lookups run as a chain: mode to its rows, level to a row, row to a theme
 * index, index to the arena name, with -1 or an empty name when a step fails. Lighting is separate
 * and keeps state between calls: the scene's own look is saved before the first change, so it can
 * be put back.
 */
#include "game/level_theme.h"

#include <optional>

#include "engine/core/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/light.h"
#include "visuals/arena_look.h"

namespace ricochet {
namespace {

const std::vector<LevelLineInfo>* RowsOf(const ConfigItemData& config, GAME_TYPE type) {
  switch (type) {
    case GAME_TYPE::CLASSIC: return &config.classicLineInfo();
    case GAME_TYPE::BOOM: return &config.bombLineInfo;
    case GAME_TYPE::RESCUE: return &config.rescueLineInfo;
    case GAME_TYPE::SURVIVAL: return &config.survivalLineInfo;
    case GAME_TYPE::MISSION: return &config.missionLineInfo;
    default: return nullptr;
  }
}

// The first directional light that casts shadows: the levels' sun.
engine::Light* Sun() {
  for (engine::Light* light : engine::Light::allLights()) {
    if (light->type == engine::LightType::Directional && light->shadows != engine::LightShadows::None) return light;
  }
  return nullptr;
}

// The sun and sky the scene was built with, so a level without an arena looks as before.
struct SceneLight {
  engine::Ref<engine::Light> sun;
  engine::Ref<engine::Camera> camera;
  ArenaLight light;
};
std::optional<SceneLight>& SavedSceneLight() {
  // Outlives any one scene, so LightArena compares the saved sun and camera with the current ones
  // before relying on it.
  static std::optional<SceneLight> saved;
  return saved;
}

}  // namespace

int LevelCountPerRow(GAME_TYPE type) { return type == GAME_TYPE::CLASSIC ? 32 : 16; }

int LevelThemeIndex(const ConfigItemData& config, GAME_TYPE type, int level) {
  const std::vector<LevelLineInfo>* rows = RowsOf(config, type);
  // Level 0 would otherwise divide to row 0, and level -40 to row -1, which as a size_t is huge
  // and would clamp to the last row.
  if (rows == nullptr || rows->empty() || level < 1) return -1;
  // In CLASSIC, level 32 gives 31 / 32 = row 0 and level 33 gives row 1.
  const size_t row = std::min(static_cast<size_t>((level - 1) / LevelCountPerRow(type)), rows->size() - 1);
  const int theme = (*rows)[row].themeIndex;
  return theme >= 0 && theme < static_cast<int>(config.themeInfos.size()) ? theme : -1;
}

const std::string& LevelArenaName(const ConfigItemData& config, GAME_TYPE type, int level) {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string kNone;
  const int theme = LevelThemeIndex(config, type, level);
  return theme < 0 ? kNone : config.themeInfos[static_cast<size_t>(theme)].arena;
}

void LightArena(const ArenaLook* arena, engine::GameObject* cameraObject) {
  engine::Light* sun = Sun();
  engine::Camera* camera = cameraObject != nullptr ? cameraObject->GetComponent<engine::Camera>() : nullptr;
  std::optional<SceneLight>& saved = SavedSceneLight();
  // A new scene brings a new sun and camera: take their looks again.
  if (!saved || saved->sun.Get() != sun || saved->camera.Get() != camera) {
    // Must come before Apply below, or the saved look would already be the arena's.
    saved = SceneLight{engine::Ref<engine::Light>(sun), engine::Ref<engine::Camera>(camera), ArenaLight::Of(sun, camera)};
  }
  (arena != nullptr ? arena->light : saved->light).Apply(sun, camera);
}

}  // namespace ricochet
