#pragma once
// Which theme of the level select a level is played in, and the light of its arena. A
// level's theme is the one of its row: rows hold 32 levels in CLASSIC and 16 in the other
// modes; a level past the last row takes the last row's theme.
#include <string>

#include "config/config_item_data.h"
#include "defs/game_types.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace ricochet {

class ArenaLook;

// Levels in one row of the mode's level select.
int LevelCountPerRow(GAME_TYPE type);

// The index into `themeInfos` of the level's row, or -1 when the mode has no rows or the
// row names no theme there. MISSION levels are built in the mode they come from.
int LevelThemeIndex(const ConfigItemData& config, GAME_TYPE type, int level);

// The scenery prefab ("Environment/" + name) of the level's theme; empty when it has none.
const std::string& LevelArenaName(const ConfigItemData& config, GAME_TYPE type, int level);

// Lights the level: the arena's sun and sky, or, without an arena, the sun and sky the
// scene came with (taken the first time a level is lit).
void LightArena(const ArenaLook* arena, engine::GameObject* camera);

}  // namespace ricochet
