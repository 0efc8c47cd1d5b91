#pragma once
// The page after a level. A loss offers retry and back. A win with fewer than three stars
// first shows the not-perfect stage, which offers a video for the full three; the result
// stage then records the stars, pays 100 gold for each star above the level's best,
// advances the gun progress on a first pass (and, two seconds later, opens the gun popup),
// offers the video that takes a gun just completed, and leads to the next level, with the
// rating prompt at two fixed moments and an interstitial on every third move on.
#include <array>
#include <string>

#include "config/gun_data.h"
#include "config/gun_skin_display_param.h"
#include "engine/core/delayed_calls.h"
#include "engine/core/object.h"
#include "ui/page_base.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
class Text;
class UiController;
class UiWidget;
}  // namespace engine

namespace ricochet {

class FinishView final : public View {
 public:
  // Stages of the page's "c1" controller.
  static constexpr int kResultStage = 0;
  static constexpr int kLoseStage = 1;
  static constexpr int kNotPerfectStage = 2;
  static constexpr int kGoldPerStar = 100;
  static constexpr float kStarsDelay = 0.5f;        // the star row shows after the page has come in
  static constexpr float kGunDisplayDelay = 2.0f;   // the gun popup follows the result
  static constexpr float kGunProgressSeconds = 1.0f;  // the page's gun bar fills over this
  static constexpr int kInterstitialEvery = 3;      // next-level moves per interstitial
  static constexpr int kCoinSound = 203;

  void InitItems() override;
  void OnShow() override;
  void OnClose() override;
  void Update() override;

  // Sets the page up for a result; `preNum` is the level's stored stars before it. The
  // game flow calls it with `skipTheChanceToGetFullStars` false; "keep the stars" with true.
  void Reset(bool win, int starNum, int preNum, bool addGunProgress, bool skipTheChanceToGetFullStars);

  // The platform bridge's video messages while this page shows.
  void OnVideoAdsReady();
  void OnVideoAdsClosed();
  // The rating prompt closed; goes on to the next level.
  void OnRateCloseListener(bool showInterstitial);

  // Buttons.
  void OnClickNextBtn();
  void InternalOnClickNextLevelBtn(bool showInterstitial);
  void OnClickCloseBtn();
  void OnClickRetryBtn();
  void OnClickNotPerfectSkipBtn();
  void OnClickWinAdsBtn();

  // The elements scripts may press, by field name.
  void NameTargets(ScreenTargets& targets) const override;

  // For tests and tools: what the page shows.
  int stage() const;
  bool isSecondStage() const { return isSecondStage_; }
  int goldPaid() const { return goldPaid_; }
  bool goldShowing() const;
  const GunSkinDisplayParam& gunSkinDisplayParam() const { return gunSkinDisplayParam_; }
  bool showedGunSkinDisplay() const { return showedGunSkinDisplay_; }
  const std::string& gunID() const { return gunID_; }
  std::string titleText() const;
  // The star transition ("t0" to "t3") the shown star row plays.
  const std::string& starTransition() const { return starTransition_; }
  engine::GameObject* nextButton() const { return nextBtn.Get(); }
  engine::GameObject* noThanksButton() const { return noThanksBtn.Get(); }
  engine::GameObject* winAdsButton() const { return winAdsBtn.Get(); }
  engine::GameObject* notPerfectAdsButton() const { return notPerfectAdsBtn.Get(); }
  engine::GameObject* gunProgressArea() const { return winMid.Get(); }
  engine::ParticleSystem* winEffect() const;

 private:
  void ShowLose();
  void ShowNotPerfect(bool videoReady);
  void ShowResult(int starNum, int preNum, bool videoReady);
  void ShowGunProgress(bool videoReady);
  void HideGunProgress();
  void PayGold(int starNum, int preNum);
  // The star row `row` comes in after a moment, playing "t" + stars.
  void PlayStars(engine::UiWidget* row, int starNum);
  // Leaving the page: the win effect stops and the gun popup it opened closes.
  void Leave();
  void CloseGunSkinDisplay();
  void StopWinEffect();
  void PlayWinEffect();
  std::string LevelTitle() const;
  // Levels the mode has: its level-select rows times their levels per row.
  int ModeLevelCount() const;
  void LogModeEvent(const std::array<int, 5>& perMode, int above50Id) const;

  // ---- elements ----
  engine::UiController* rootCtl = nullptr;
  engine::UiWidget* winPageCom = nullptr;
  engine::UiWidget* losePageCom = nullptr;
  engine::UiWidget* notPerfectCom = nullptr;
  engine::Ref<engine::GameObject> nextBtn, noThanksBtn, winAdsBtn, winLoadingADs;
  engine::UiController* winAdsBtnCtl = nullptr;
  engine::UiWidget* winTopCom = nullptr;
  engine::Text* winGoldLabel = nullptr;
  engine::Ref<engine::GameObject> goldCoin, goldPlate;  // "n16", "n12": shown with the gold label
  engine::Ref<engine::GameObject> winMid;
  engine::Text* winTitleLabel = nullptr;
  engine::Text* loseTitleLabel = nullptr;
  engine::Ref<engine::GameObject> notPerfectAdsBtn, notPerfectLoadingADs, notPerfectSkipBtn;
  engine::UiWidget* notPerfectWinTopCom = nullptr;
  engine::Ref<engine::GameObject> winCloseBtn, winRetryBtn, loseCloseBtn, loseRetryBtn, loseAdsBtn;
  engine::Ref<engine::GameObject> winEffectHolder;
  // The gun bar of the result stage.
  engine::Image* gunBarFill = nullptr;
  engine::Text* gunBarText = nullptr;
  engine::Image* gunBarIcon = nullptr;

  // ---- state ----
  int scNum_ = 0;
  bool isWin_ = false;
  bool addGunProgress_ = false;
  std::string gunID_;
  bool isSecondStage_ = false;
  GunSkinDisplayParam gunSkinDisplayParam_;
  bool showedGunSkinDisplay_ = false;
  engine::Ref<engine::GameObject> winEffect_;
  int goldPaid_ = 0;
  std::string starTransition_;
  float gunBarTime_ = -1.0f;  // seconds into the bar's fill; negative when still
  engine::CallHandle starsCall_;
  engine::CallHandle gunDisplayCall_;
};

}  // namespace ricochet
