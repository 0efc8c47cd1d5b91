#pragma once
// What the game flow asks of the in-game pages (the menus have their own face,
// `GameMenus`). The screens sit above the
// game flow: they read it and ask it for state changes. So the flow reaches them only
// through this face, which the UI fills when its page and form managers start
// (`GameManager::SetScreens`) and empties when they go away.
#include "defs/game_types.h"

namespace ricochet {

class GameScreens {
 public:
  virtual ~GameScreens() = default;

  // The full-screen transition page, shown on every change of state. When its cover
  // animation ends it closes itself and calls `GameManager::FinishChangeState`.
  virtual void ShowFlashPage() = 0;
  virtual bool IsFlashPageShowing() const = 0;

  // The HUD of a level.
  virtual void ShowGameView() = 0;
  virtual void CloseGameView() = 0;
  // A mission's title animation as it starts, and its bar at each later level.
  virtual void PlayMissionAnima() = 0;
  virtual void UpdateMissionLevel(int missionLevel) = 0;

  // The tutorial card: which one the level's tips show, putting it up over the HUD, and
  // taking it away when the level ends.
  virtual void SetTutorial(int tutorial) = 0;
  virtual void ShowTutorial() = 0;
  virtual void CloseTutorial() = 0;
  // The finish screen for a level's result: stars (or the fail type of a loss), the
  // level's stored stars before it, and whether the win advances the gun progress.
  virtual void ShowFinishView(bool isWin, int starNum, int preNum, bool addGunProgress) = 0;
};

}  // namespace ricochet
