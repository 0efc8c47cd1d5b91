#pragma once
// `ricochet play` in a window: the game started as the headless play starts it, shown
// and driven by the window. With a script (--do, --script) the script plays the level as
// in the headless run and can be watched; without one the player plays, and the finish
// screen leads on after each level (next, retry, or back to the menus).
#include "app/commands.h"
#include "app/play_command.h"
#include "game/game_manager.h"
#include "game/play_script.h"

namespace ricochet {

int RunWindowGame(const PlayOptions& options, const CommonOptions& common, const PlayScript& script, const HostOptions& host);

}  // namespace ricochet
