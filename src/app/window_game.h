#pragma once
// `ricochet play` in a window: the game started as the headless play starts it, shown
// and driven by the window. With a script (--do, --script) the script plays the level as
// in the headless run and can be watched; without one the player plays, and a won level
// goes on to the next one and a lost one is replayed, through the game's own state change.
#include "app/commands.h"
#include "app/play_command.h"
#include "game/game_manager.h"
#include "game/play_script.h"

namespace ricochet {

int RunWindowGame(const PlayOptions& options, const CommonOptions& common, const PlayScript& script, const HostOptions& host);

// What comes after a level the player finished: the next one after a win (the mode's
// first again past its last), the same one after a loss.
void ContinueAfterLevel(GameManager& manager, const LevelOutcome& outcome);

}  // namespace ricochet
