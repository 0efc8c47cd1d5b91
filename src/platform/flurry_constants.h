#pragma once
// Analytics ids that depend on the game mode, indexed by GAME_TYPE, and the modes'
// names as analytics and the mode-unlock markers spell them.
#include <array>
#include <string_view>

#include "defs/game_types.h"

namespace ricochet::Constant::Flurry {

inline constexpr std::array<std::string_view, 5> gameModeName = {"Classic", "Boom", "Rescue", "Survival", "Mission"};

inline constexpr std::array<int, 5> flurryID_LevelStart = {301, 303, 302, 304, 305};
inline constexpr std::array<int, 5> flurryID_LevelWin = {306, 308, 307, 309, 310};
inline constexpr std::array<int, 5> flurryID_LevelFail = {311, 313, 312, 314, 315};
inline constexpr std::array<int, 5> flurryID_CollectAllMedals = {336, 338, 337, 339, 340};
inline constexpr std::array<int, 5> flurryID_Retry = {341, 343, 342, 344, 345};
inline constexpr std::array<int, 5> flurryID_FinishRetry = {346, 348, 347, 349, 350};
inline constexpr std::array<int, 5> flurryID_ChooseLevel = {361, 364, 363, 365, 366};
inline constexpr std::array<int, 5> flurryID_LevelStartFirstTime = {367, 370, 369, 371, 372};
inline constexpr std::array<int, 5> flurryID_LevelWinFirstTime = {373, 376, 375, 377, 378};
// CLASSIC is never locked, so it has no unlock events.
inline constexpr std::array<int, 5> flurryID_GameModeUnlockCount = {0, 801, 805, 802, 806};
inline constexpr std::array<int, 5> flurryID_GameModeUnlockDate = {0, 803, 807, 804, 808};

// By mode, then by the stars of the win (0 to 3).
inline constexpr std::array<std::array<int, 4>, 5> flurryID_Medals = {{
    {316, 321, 326, 331},
    {318, 323, 328, 333},
    {317, 322, 327, 332},
    {319, 324, 329, 334},
    {320, 325, 330, 335},
}};
// CLASSIC levels above 50, by stars.
inline constexpr std::array<int, 4> flurryID_Medals_GreaterThan50 = {354, 355, 356, 357};

// CLASSIC levels above 50 report under these fixed ids; other modes report nothing there.
inline constexpr int kAbove50Level = 50;
inline constexpr int flurryID_LevelStart_GreaterThan50 = 351;
inline constexpr int flurryID_LevelWin_GreaterThan50 = 352;
inline constexpr int flurryID_LevelFail_GreaterThan50 = 353;
inline constexpr int flurryID_CollectAllMedals_GreaterThan50 = 358;
inline constexpr int flurryID_Retry_GreaterThan50 = 359;
inline constexpr int flurryID_FinishRetry_GreaterThan50 = 360;
inline constexpr int flurryID_ChooseLevel_GreaterThan50 = 362;
inline constexpr int flurryID_LevelStartFirstTime_GreaterThan50 = 368;
inline constexpr int flurryID_LevelWinFirstTime_GreaterThan50 = 374;

// The id a level event is sent under: the mode's own id for levels up to 50, the
// fixed id above 50 in CLASSIC, and 0 (send nothing) for other modes above 50 and for
// ids of modes outside 0 to 4. The one place that splits level events at level 50:
// whatever sends a level event asks here.
constexpr int LevelEventId(const std::array<int, 5>& perMode, int above50Id, GAME_TYPE mode, int level) {
  const int index = static_cast<int>(mode);
  if (index < 0 || index >= static_cast<int>(perMode.size())) return 0;
  if (level <= kAbove50Level) return perMode[static_cast<size_t>(index)];
  return mode == GAME_TYPE::CLASSIC ? above50Id : 0;
}

// The medal event of a win with `stars` (0 to 3); 0 when nothing is sent.
constexpr int MedalEventId(GAME_TYPE mode, int level, int stars) {
  const int index = static_cast<int>(mode);
  if (stars < 0 || stars > 3 || index < 0 || index >= 5) return 0;
  if (level <= kAbove50Level) return flurryID_Medals[static_cast<size_t>(index)][static_cast<size_t>(stars)];
  return mode == GAME_TYPE::CLASSIC ? flurryID_Medals_GreaterThan50[static_cast<size_t>(stars)] : 0;
}

}  // namespace ricochet::Constant::Flurry
