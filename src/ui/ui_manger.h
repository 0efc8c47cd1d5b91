#pragma once
// The page manager of the in-game pages. The game flow adds it to its own object one
// frame after the game starts; it builds every page of the package once, in the order
// of the page table, and hands itself to the game flow as its screens (the transition
// page, the HUD).
#include "engine/core/object.h"
#include "game/game_screens.h"
#include "ui/ui_manger_base.h"

namespace ricochet {

class FinishView;
class FlashPageView;
class GameView;
class GetSkinDialog;
class MoreCoinsView;
class RateView;
class TutorialView;

class UIManger final : public UIMangerBase<UIManger>, public GameScreens {
 public:
  GameView* gameView = nullptr;
  FlashPageView* flashPageView = nullptr;
  FinishView* finishView = nullptr;
  GetSkinDialog* getSkinDialog = nullptr;
  TutorialView* tutorialView = nullptr;
  MoreCoinsView* moreCoinsView = nullptr;
  RateView* rateView = nullptr;

  void Init() override;
  void OnDestroy() override;

  // ---- GameScreens ----
  void ShowFlashPage() override;
  bool IsFlashPageShowing() const override;
  void ShowGameView() override;
  void CloseGameView() override;
  void PlayMissionAnima() override;
  void UpdateMissionLevel(int missionLevel) override;
  void SetTutorial(int tutorial) override;
  void ShowTutorial() override;
  void CloseTutorial() override;
  void ShowFinishView(bool isWin, int starNum, int preNum, bool addGunProgress) override;

 private:
  template <typename P>
  P* Register(std::string_view pageName);
};

}  // namespace ricochet
