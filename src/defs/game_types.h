#pragma once
// Enumerations shared by every part of the game. The numbers are stored in level files,
// tables, saves and analytics arrays, so they never change.
#include <string_view>

namespace ricochet {

// Game mode; also the index of every per-mode list (levels, stars, analytics ids).
enum class GAME_TYPE : int { CLASSIC = 0, BOOM = 1, RESCUE = 2, SURVIVAL = 3, MISSION = 4, COUNT = 5 };

// The mode's name as titles show it and save keys hold it ("CLASSIC" …); "" for COUNT.
constexpr std::string_view ModeTitle(GAME_TYPE type) {
  switch (type) {
    case GAME_TYPE::CLASSIC: return "CLASSIC";
    case GAME_TYPE::BOOM: return "BOOM";
    case GAME_TYPE::RESCUE: return "RESCUE";
    case GAME_TYPE::SURVIVAL: return "SURVIVAL";
    case GAME_TYPE::MISSION: return "MISSION";
    case GAME_TYPE::COUNT: break;
  }
  return "";
}

enum class GAME_STATE : int { MENU = 0, GAME = 1 };

enum class MENU_PAGE : int { MAIN = 0, LEVEL = 1, SKIN = 2 };

// Kind of a placed object. `Enenmy` is the enumerator's established name.
enum class ObjType : int {
  Camera = 0,
  Light = 1,
  Surroundings = 2,
  Player = 3,
  Enenmy = 4,
  Wall = 5,
  Bomb = 6,
  Glass = 7,
  SolidBox = 8,
  MoveItem = 9,
  Trigger = 10,
  Joint = 11,
  Rope = 12,
  Trolley = 13,
  Toy = 14,
  Belt = 15,
};

// Surface material, for impact effects and sounds.
enum class MAT_TYPE : int { SAND = 0, METAL = 1, WOOD = 2, GLASS = 3 };

enum class MOVE_ITEM_TYPE : int { LINE = 0, ROTATE_SELF = 1, NOT_ROTATE_SELF = 2, RIGIDBODY_LINE = 3 };

enum class WRAP_MODE : int { LOOP = 0, PINGPONG = 1, CLAMP = 2 };

enum class UITYPE : int { VIEW = 0, DIALOG = 1, INVALID = 2 };

// Level key: mode * 1000 + level number (1-based).
constexpr int LevelKey(GAME_TYPE mode, int level) { return static_cast<int>(mode) * 1000 + level; }

}  // namespace ricochet
