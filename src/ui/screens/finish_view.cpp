/*
 * Binds the buttons and labels of the win, lose and not-perfect sub-pages once in InitItems, then
 * drives them from Reset, the entry point for each result. Reset sets the flags that the button
 * handlers and video callbacks later read to decide what a press or a finished video means. A win
 * short of three stars may pass through Reset twice: first to offer the choice, then, from the
 * skip button or the video, to settle it. Only ShowResult stores stars and pays gold, so callers
 * must read the old best before it runs. Delayed calls bring in the stars and the gun popup, and
 * OnClose cancels both.
 */
#include "ui/screens/finish_view.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "audio/sound_manager.h"
#include "config/config_item_data.h"
#include "config/data_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_graph.h"
#include "engine/ui/ui_widget.h"
#include "game/game_manager.h"
#include "game/screen_targets.h"
#include "platform/flurry_constants.h"
#include "platform/platform.h"
#include "progress/player_data.h"
#include "ui/form_names.h"
#include "ui/resources_manager.h"
#include "ui/screens/gun_skin_display.h"
#include "ui/screens/rate_view.h"
#include "ui/ui_component.h"
#include "ui/ui_manger.h"

namespace ricochet {
namespace {

namespace Flurry = Constant::Flurry;

// For these three keys only presence counts, not the stored number. The first blocks both prompts;
// each of the others blocks its own mode's prompt once it has been shown.
constexpr std::string_view kRateClick = "Rate::Click";
constexpr std::string_view kRateClassicFirst = "Rate::Classic::1st";
constexpr std::string_view kRateBoomFirst = "Rate::BOOM::1st";
constexpr int kClassicRateLevel = 23;
constexpr int kBoomRateLevel = 1;

// Null in gives null out, so lookups can be nested, as in WidgetOf(page->GetChild(...)), with one
// check at the end.
engine::UiWidget* WidgetOf(engine::GameObject* object) {
  return object != nullptr ? object->GetComponent<engine::UiWidget>() : nullptr;
}

void SetVisible(engine::GameObject* object, bool visible) {
  if (object != nullptr) object->SetActive(visible);
}

// Changes only whether the object takes touches. Visibility is left alone, so a video button can
// stay on screen while no video is ready.
void SetTouchable(engine::GameObject* object, bool touchable) {
  if (object == nullptr) return;
  if (auto* rect = object->GetComponent<engine::RectTransform>()) rect->touchable = touchable;
}

// Adds a CanvasGroup when the object has none, so the first fade of a star row works without any
// setup in the layout.
void SetAlpha(engine::GameObject* object, float alpha) {
  if (object == nullptr) return;
  auto* group = object->GetComponent<engine::CanvasGroup>();
  if (group == nullptr) group = object->AddComponent<engine::CanvasGroup>();
  group->alpha = alpha;
}

void Stretch(engine::GameObject* object) {
  if (object == nullptr) return;
  if (auto* rect = object->GetComponent<engine::RectTransform>()) rect->Stretch();
}

// Ties a press to a member function of the page. A missing button or Button component is skipped,
// and the handler tests its Ref before the call, so a press that outlives the page does nothing.
template <typename Handler>
void OnButton(engine::GameObject* button, engine::Ref<FinishView> page, Handler handler) {
  if (button == nullptr) return;
  if (auto* b = button->GetComponent<engine::Button>()) {
    b->onClick.Set([page, handler] {
      if (page) (page.Get()->*handler)();
    });
  }
}

// The "Level" text inside the "Level" component of a stage.
engine::Text* LevelLabel(engine::UiWidget* stage) {
  engine::UiWidget* level = stage != nullptr ? WidgetOf(stage->GetChild("Level")) : nullptr;
  return level != nullptr ? level->GetChild<engine::Text>("Level") : nullptr;
}

}  // namespace

// Every lookup here may come back null, and the rest of the class checks for that before use. The
// lookups must come before the OnButton calls, which bind whatever the fields hold at that moment.
void FinishView::InitItems() {
  View::InitItems();
  engine::UiWidget* self = Self();
  if (self == nullptr) return;
  Stretch(FindObject("n0"));
  rootCtl = self->GetController("c1");
  winPageCom = WidgetOf(FindObject("WinPage"));
  losePageCom = WidgetOf(FindObject("LosePage"));
  notPerfectCom = WidgetOf(FindObject("WinPage2"));
  if (winPageCom != nullptr) {
    Stretch(winPageCom->GetChild("n0"));
    nextBtn = winPageCom->GetChild("NextBtn");
    noThanksBtn = winPageCom->GetChild("NoThanksBtn");
    winCloseBtn = winPageCom->GetChild("CloseBtn");
    winRetryBtn = winPageCom->GetChild("RetryBtn");
    winAdsBtn = winPageCom->GetChild("AdsBtn");
    // The controller and the loading mark belong to the button's own widget, so they stay null
    // when the button is missing.
    if (engine::UiWidget* ads = WidgetOf(winAdsBtn.Get())) {
      winAdsBtnCtl = ads->GetController("c1");
      winLoadingADs = ads->GetChild("LoadingADs");
    }
    winTopCom = WidgetOf(winPageCom->GetChild("WinTop"));
    winGoldLabel = winPageCom->GetChild<engine::Text>("GoldLabel");
    goldCoin = winPageCom->GetChild("n16");
    goldPlate = winPageCom->GetChild("n12");
    winMid = winPageCom->GetChild("WinMid");
    if (engine::UiWidget* mid = WidgetOf(winMid.Get())) {
      if (engine::UiWidget* bar = WidgetOf(mid->GetChild("Bar"))) gunBarFill = bar->GetChild<engine::Image>("Fill");
      gunBarText = mid->GetChild<engine::Text>("Percent");
      gunBarIcon = mid->GetChild<engine::Image>("GunIcon");
    }
    winTitleLabel = LevelLabel(winPageCom);
  }
  if (losePageCom != nullptr) {
    Stretch(losePageCom->GetChild("n0"));
    loseCloseBtn = losePageCom->GetChild("CloseBtn");
    loseRetryBtn = losePageCom->GetChild("RetryBtn");
    loseAdsBtn = losePageCom->GetChild("AdsBtn");
    loseTitleLabel = LevelLabel(losePageCom);
  }
  if (notPerfectCom != nullptr) {
    Stretch(notPerfectCom->GetChild("n15"));
    notPerfectAdsBtn = notPerfectCom->GetChild("n10");
    if (engine::UiWidget* ads = WidgetOf(notPerfectAdsBtn.Get())) notPerfectLoadingADs = ads->GetChild("LoadingADs");
    notPerfectSkipBtn = notPerfectCom->GetChild("n11");
    notPerfectWinTopCom = WidgetOf(notPerfectCom->GetChild("n9"));
  }
  winEffectHolder = FindObject("WinEffectHolder");

  engine::Ref<FinishView> page = this;
  OnButton(nextBtn.Get(), page, &FinishView::OnClickNextBtn);
  // Next and "no thanks" share one handler because ShowGunProgress shows exactly one of the two:
  // declining the gun is simply moving on.
  OnButton(noThanksBtn.Get(), page, &FinishView::OnClickNextBtn);
  OnButton(winCloseBtn.Get(), page, &FinishView::OnClickCloseBtn);
  OnButton(loseCloseBtn.Get(), page, &FinishView::OnClickCloseBtn);
  OnButton(winRetryBtn.Get(), page, &FinishView::OnClickRetryBtn);
  OnButton(loseRetryBtn.Get(), page, &FinishView::OnClickRetryBtn);
  // This button shares the retry handler, so pressing it restarts the level.
  OnButton(loseAdsBtn.Get(), page, &FinishView::OnClickRetryBtn);
  OnButton(winAdsBtn.Get(), page, &FinishView::OnClickWinAdsBtn);
  // Both video buttons share a handler; isSecondStage_ and showedGunSkinDisplay_ later tell the
  // gun video from the one for three stars.
  OnButton(notPerfectAdsBtn.Get(), page, &FinishView::OnClickWinAdsBtn);
  OnButton(notPerfectSkipBtn.Get(), page, &FinishView::OnClickNotPerfectSkipBtn);

  // The win effect, made once and hosted at the holder's place in the page.
  if (engine::GameObject* holder = winEffectHolder.Get()) {
    auto* graph = holder->GetComponent<engine::UiGraph>();
    if (graph == nullptr) graph = holder->AddComponent<engine::UiGraph>();
    if (engine::GameObject* effect = ResourcesManager::LoadAndInstantiate("Effect/WinEffect")) {
      graph->SetNativeObject(effect, {0.0f, 0.0f, -700.0f});
      effect->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
      effect->transform()->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
      winEffect_ = effect;
    }
  }
}

void FinishView::NameTargets(ScreenTargets& targets) const {
  // The strings are the keys under which the buttons are found, so renaming one changes what
  // scripts have to ask for. A button that InitItems did not find is passed as null.
  targets.RegisterFields(name, {{"nextBtn", nextBtn.Get()},
                                {"noThanksBtn", noThanksBtn.Get()},
                                {"winAdsBtn", winAdsBtn.Get()},
                                {"winCloseBtn", winCloseBtn.Get()},
                                {"winRetryBtn", winRetryBtn.Get()},
                                {"loseCloseBtn", loseCloseBtn.Get()},
                                {"loseRetryBtn", loseRetryBtn.Get()},
                                {"loseAdsBtn", loseAdsBtn.Get()},
                                {"notPerfectAdsBtn", notPerfectAdsBtn.Get()},
                                {"notPerfectSkipBtn", notPerfectSkipBtn.Get()}});
}

void FinishView::OnShow() {
  View::OnShow();
  // Cleared on each show, since a flag left from an earlier result would make the three-star video
  // count as the gun video.
  showedGunSkinDisplay_ = false;
  engine::Ref<FinishView> page = this;
  // showVideoAds is called without callbacks of its own, so the outcome of a video reaches the
  // page through these hooks. OnClose leaves them set, which is why each one tests its Ref first.
  Platform::finishView.isShowing = [page] { return page && page->IsShowing(); };
  Platform::finishView.onVideoAdsReady = [page] { if (page) page->OnVideoAdsReady(); };
  Platform::finishView.onVideoAdsClosed = [page] { if (page) page->OnVideoAdsClosed(); };
}

void FinishView::OnClose() {
  // Both calls may still be waiting when the page closes early. Without the cancel, the gun popup
  // could open up to two seconds later over whatever is shown by then.
  starsCall_.Cancel();
  gunDisplayCall_.Cancel();
  View::OnClose();
}

// ---- setting up a result ----

void FinishView::Reset(bool win, int starNum, int preNum, bool addGunProgress, bool skipTheChanceToGetFullStars) {
  // The flags are set before any stage is shown, because the Show methods and the video callbacks
  // read them. With two stars and no skip, isSecondStage_ is false and the choice comes up; the
  // same two stars with skip set go straight to the result, as three stars always do.
  addGunProgress_ = addGunProgress;
  isWin_ = win;
  isSecondStage_ = starNum == 3 || skipTheChanceToGetFullStars;
  goldPaid_ = 0;
  if (!win) {
    ShowLose();
    return;
  }
  const bool videoReady = Platform::isVideoAdsReady();
  // Set only for a win, so after a loss it still holds the stars of the last win. Code that reads
  // it has to consider isWin_ as well.
  scNum_ = starNum;
  if (!isSecondStage_) {
    ShowNotPerfect(videoReady);
    return;
  }
  ShowResult(starNum, preNum, videoReady);
}

// A loss changes the stage and the title only: no stars are stored, no gold is paid and the gun
// progress stays as it was.
void FinishView::ShowLose() {
  if (rootCtl != nullptr) rootCtl->SetSelectedIndex(kLoseStage);
  if (loseTitleLabel != nullptr) loseTitleLabel->SetText(LevelTitle());
}

void FinishView::ShowNotPerfect(bool videoReady) {
  // Nothing is stored yet: the player chooses between the stars earned and three.
  if (rootCtl != nullptr) rootCtl->SetSelectedIndex(kNotPerfectStage);
  // Plays the stars really earned. scNum_ keeps them for OnClickNotPerfectSkipBtn, which settles
  // the level with that number.
  PlayStars(notPerfectWinTopCom, scNum_);
  SetVisible(notPerfectAdsBtn.Get(), true);
  // With no video ready the button is visible but dead under its loading mark, until
  // OnVideoAdsReady turns both around.
  SetTouchable(notPerfectAdsBtn.Get(), videoReady);
  SetVisible(notPerfectLoadingADs.Get(), !videoReady);
}

void FinishView::ShowResult(int starNum, int preNum, bool videoReady) {
  if (gameManager != nullptr) {
    // The stars are stored before the gold is worked out, so preNum has to be the best read
    // earlier. Reading it back from the game manager at this point would give starNum and a
    // payment of nothing.
    gameManager->SetLevelSc(gameManager->gameType(), gameManager->curLevel(), starNum);
    if (playerData != nullptr) playerData->SaveLevelData(gameManager->gameType());
  }
  if (rootCtl != nullptr) rootCtl->SetSelectedIndex(kResultStage);
  PlayStars(winTopCom, starNum);
  if (gameManager != nullptr) gameManager->CheckToShowUnlockDialog();
  if (winTitleLabel != nullptr) winTitleLabel->SetText(LevelTitle());
  if (addGunProgress_) {
    ShowGunProgress(videoReady);
  } else {
    HideGunProgress();
  }
  // Must follow the gun branch above, which decides whether the video button is active; the
  // transition is chosen to match.
  const bool adsShown = winAdsBtn.Get() != nullptr && winAdsBtn->activeSelf();
  if (winPageCom != nullptr) winPageCom->PlayTransition(adsShown ? "t1" : "t3");
  PayGold(starNum, preNum);
  PlayWinEffect();
}

void FinishView::ShowGunProgress(bool videoReady) {
  if (winAdsBtnCtl != nullptr) winAdsBtnCtl->SetSelectedIndex(0);
  bool unlockGun = false;
  if (playerData != nullptr) {
    // The lower bound of 1 keeps a condition of zero from dividing by zero.
    const float step = static_cast<float>(std::max(1, playerData->currentGunUnlockData.unlock_condition));
    // Both shares are whole percents taken before AddGunProgress runs, so the bar starts from the
    // state before this win. With a condition of 4 and a progress of 1, they are 25 and 50.
    gunSkinDisplayParam_.currentProgress = static_cast<int>(static_cast<float>(playerData->currentGunProgress) / step * 100.0f);
    gunSkinDisplayParam_.targetProgress = static_cast<int>(static_cast<float>(playerData->currentGunProgress + 1) / step * 100.0f);
    gunID_ = playerData->currentGunUnlockData.gun_id;
    // The placeholder id is turned into a real gun now, because OnVideoAdsClosed later hands out
    // whatever gunID_ holds, and it must be the gun shown here.
    if (gunID_ == kRandomGunId) gunID_ = playerData->GetNewGunSkin();
    // When the id has no entry, currentGunData keeps its earlier content.
    if (const GunData* gun = DataManager::GetGunDataByID(gunID_)) gunSkinDisplayParam_.currentGunData = *gun;
    unlockGun = playerData->AddGunProgress(1);
  }
  gunSkinDisplayParam_.unlockGun = unlockGun;
  SetVisible(winAdsBtn.Get(), unlockGun);
  // A press needs both a completed gun and a ready video. If the video comes later,
  // OnVideoAdsReady enables the button.
  SetTouchable(winAdsBtn.Get(), videoReady && unlockGun);
  SetVisible(winLoadingADs.Get(), !videoReady);
  SetVisible(nextBtn.Get(), !unlockGun);
  SetVisible(noThanksBtn.Get(), unlockGun);
  SetVisible(winMid.Get(), true);
  // The page's own bar fills from the old share to the new one; the popup shows it too.
  if (gunBarIcon != nullptr) {
    // The gun icons are in the menus' atlas of the settings.
    if (config != nullptr && !config->mainAtlas.empty()) gunBarIcon->atlas = config->mainAtlas;
    gunBarIcon->SetSprite(unlockGun ? gunSkinDisplayParam_.currentGunData.icon_name : gunSkinDisplayParam_.currentGunData.icon_bg_name);
    gunBarIcon->color = {1.0f, 1.0f, 1.0f, 1.0f};
  }
  gunBarTime_ = 0.0f;
  // Called at once so the bar already shows the old share, instead of the previous result's
  // values, before the next frame.
  Update();
  engine::Ref<FinishView> page = this;
  // The parameters are read when the call fires, not when it is scheduled. The flag set afterwards
  // marks the popup as this page's to close, and makes the next finished video count as the gun
  // video.
  engine::Engine::Current().delayedCalls().Schedule(kGunDisplayDelay, [page] {
    if (!page) return;
    if (UIComponent* ui = UIComponent::instance) ui->OpenUIForm(UIFormName::GunSkinDisplay, page->gunSkinDisplayParam_, false);
    page->showedGunSkinDisplay_ = true;
  }, &gunDisplayCall_);
}

void FinishView::HideGunProgress() {
  // A negative time stops Update from moving a bar that is now hidden.
  gunBarTime_ = -1.0f;
  SetVisible(winMid.Get(), false);
  SetVisible(winAdsBtn.Get(), false);
  SetVisible(noThanksBtn.Get(), false);
  SetVisible(nextBtn.Get(), true);
}

void FinishView::PayGold(int starNum, int preNum) {
  // Only stars above the level's best pay: a replay with the same stars pays nothing.
  goldPaid_ = std::max(starNum - preNum, 0) * kGoldPerStar;
  if (winGoldLabel != nullptr) winGoldLabel->SetText(fmt::format("+{}", goldPaid_));
  if (goldPaid_ > 0) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(kCoinSound);
    if (playerData != nullptr) playerData->SetGold(playerData->gold() + goldPaid_);
  }
  const bool shown = goldPaid_ > 0;
  if (winGoldLabel != nullptr) winGoldLabel->gameObject()->SetActive(shown);
  SetVisible(goldCoin.Get(), shown);
  SetVisible(goldPlate.Get(), shown);
}

void FinishView::PlayStars(engine::UiWidget* row, int starNum) {
  if (row == nullptr) return;
  // The clamp keeps the name within "t0" to "t3": a count of 5 plays "t3" and -1 plays "t0".
  starTransition_ = "t" + std::to_string(std::clamp(starNum, 0, 3));
  engine::GameObject* object = row->gameObject();
  SetAlpha(object, 0.0f);
  engine::Ref<engine::UiWidget> target = row;
  // Copied into the delayed call, because a later PlayStars overwrites the member. Both star rows
  // use this method and share starsCall_.
  const std::string transition = starTransition_;
  engine::Engine::Current().delayedCalls().Schedule(kStarsDelay, [target, transition] {
    if (!target) return;
    SetAlpha(target->gameObject(), 1.0f);
    target->PlayTransition(transition);
  }, &starsCall_);
}

void FinishView::Update() {
  // The result's gun bar: from the old share to the new over a second, in whole percent.
  if (gunBarTime_ < 0.0f || !addGunProgress_) return;
  // Halfway through a fill from 25 to 50, t is 0.5 and 37.5 is cut to 37, so the text reads 37%
  // and the fill is 0.37. At t = 1 the target is shown exactly, and the negative time then ends
  // the fill.
  const float t = std::min(1.0f, gunBarTime_ / kGunProgressSeconds);
  const int from = gunSkinDisplayParam_.currentProgress;
  const int to = gunSkinDisplayParam_.targetProgress;
  const int shown = static_cast<int>(static_cast<float>(from) + t * static_cast<float>(to - from));
  if (gunBarFill != nullptr) gunBarFill->SetFillAmount(static_cast<float>(std::min(shown, 100)) / 100.0f);
  if (gunBarText != nullptr) gunBarText->SetText(fmt::format("{}%", shown));
  if (t >= 1.0f) {
    gunBarTime_ = -1.0f;
    return;
  }
  gunBarTime_ += engine::Time::unscaledDeltaTime();
}

// ---- videos ----

void FinishView::OnClickWinAdsBtn() {
  // In editor mode no video plays; the reward path runs directly, as if one had just closed.
  if (gameManager != nullptr && gameManager->IsEditorMode()) {
    OnVideoAdsClosed();
    return;
  }
  Platform::showVideoAds(nullptr, nullptr);
  if (isSecondStage_ && showedGunSkinDisplay_) {
    Platform::flurryLogEventMap(611);
    return;
  }
  Platform::flurryLogEventMap(605);
  LogModeEvent(Flurry::flurryID_CollectAllMedals, Flurry::flurryID_CollectAllMedals_GreaterThan50);
}

// Settles a finished video. A loss has nothing to settle, so isWin_ guards it.
void FinishView::OnVideoAdsClosed() {
  if (!isWin_ || gameManager == nullptr) return;
  const GAME_TYPE mode = gameManager->gameType();
  const int level = gameManager->curLevel();
  if (!isSecondStage_ || !showedGunSkinDisplay_) {
    // The video for three stars: the result stage settles stars and gold for three.
    Platform::flurryLogEventMap(606);
    // Passing 3 makes Reset go straight to the result. The old best is fetched as an argument,
    // before ShowResult stores the new stars: a best of 1 therefore pays 200 gold.
    Reset(true, 3, gameManager->GetLevelSc(mode, level), addGunProgress_, false);
    gameManager->SetLevelSc(mode, level, 3);
    if (playerData != nullptr) playerData->SaveLevelData(mode);
    return;
  }
  // The gun video: the gun is the player's and in use.
  Platform::flurryLogEventMap(612);
  // The gun is taken, so the offer gives way to the plain next button and cannot be used twice.
  SetVisible(winAdsBtn.Get(), false);
  SetVisible(noThanksBtn.Get(), false);
  SetVisible(nextBtn.Get(), true);
  if (playerData != nullptr) {
    playerData->SetGunSkinData(gunID_);
    playerData->SetUseGunSkin(gunID_);
    playerData->SetShowNewSkinHint(true);
  }
  if (UIComponent* ui = UIComponent::instance) {
    if (auto* display = ui->GetUIForm<GunSkinDisplay>(UIFormName::GunSkinDisplay)) display->CollectGun();
  }
}

void FinishView::OnVideoAdsReady() {
  if (!isWin_) return;
  const bool nothingToWin = scNum_ == 3 && playerData != nullptr && !playerData->IsHaveSkin();
  // A button hidden by the gun branch stays untouchable even when a video arrives.
  const bool gunOffered = winAdsBtn.Get() != nullptr && winAdsBtn->activeSelf();
  SetTouchable(winAdsBtn.Get(), !nothingToWin && gunOffered);
  SetVisible(winLoadingADs.Get(), nothingToWin);
  // The not-perfect stage's video button comes alive too once a video is ready.
  if (!isSecondStage_) {
    SetTouchable(notPerfectAdsBtn.Get(), true);
    SetVisible(notPerfectLoadingADs.Get(), false);
  }
}

// ---- buttons ----

void FinishView::OnClickNextBtn() {
  // Comes first so the popup is gone on both ways out, whether to the rating prompt or straight to
  // the next level.
  CloseGunSkinDisplay();
  const bool rated = engine::PlayerPrefs::HasKey(kRateClick);
  // scNum_ is also 3 when the stars came from the video, since that path goes through Reset with
  // three.
  if (scNum_ == 3 && !rated && gameManager != nullptr) {
    const GAME_TYPE mode = gameManager->gameType();
    const int level = gameManager->curLevel();
    std::string_view due;
    if (mode == GAME_TYPE::CLASSIC && level == kClassicRateLevel && !engine::PlayerPrefs::HasKey(kRateClassicFirst)) {
      due = kRateClassicFirst;
    } else if (mode == GAME_TYPE::BOOM && level == kBoomRateLevel && !engine::PlayerPrefs::HasKey(kRateBoomFirst)) {
      due = kRateBoomFirst;
    }
    UIManger* pages = UIManger::Instance();
    if (!due.empty() && pages != nullptr && pages->rateView != nullptr) {
      pages->Close(UIInfo::FinishView, nullptr, true);
      // Written before the prompt opens, so this moment is used up whatever the player does there.
      // The move to the next level waits in OnRateCloseAction until the prompt closes.
      engine::PlayerPrefs::SetInt(due, 0);
      engine::Ref<FinishView> page = this;
      RateView::OnRateCloseAction = [page](bool showInterstitial) {
        if (page) page->OnRateCloseListener(showInterstitial);
      };
      pages->Show(UIInfo::RateView);
      return;
    }
  }
  InternalOnClickNextLevelBtn(true);
}

void FinishView::OnRateCloseListener(bool showInterstitial) { InternalOnClickNextLevelBtn(showInterstitial); }

// Three classic rows make 3 * 32 = 96 levels, while three rows of another listed mode make 48. A
// result of 0 sends InternalOnClickNextLevelBtn back to the menu.
int FinishView::ModeLevelCount() const {
  if (config == nullptr || gameManager == nullptr) return 0;
  switch (gameManager->gameType()) {
    case GAME_TYPE::CLASSIC: return static_cast<int>(config->classicLineInfo().size()) * 32;
    case GAME_TYPE::BOOM: return static_cast<int>(config->bombLineInfo.size()) * 16;
    case GAME_TYPE::RESCUE: return static_cast<int>(config->rescueLineInfo.size()) * 16;
    case GAME_TYPE::SURVIVAL: return static_cast<int>(config->survivalLineInfo.size()) * 16;
    case GAME_TYPE::MISSION: return static_cast<int>(config->missionLineInfo.size()) * 16;
    default: return 0;
  }
}

void FinishView::InternalOnClickNextLevelBtn(bool showInterstitial) {
  if (gameManager == nullptr) return;
  // Levels count from 1 up to the mode's total, so on level 96 of 96 there is no next one and the
  // page closes to level select, without counting towards an interstitial.
  if (gameManager->curLevel() >= ModeLevelCount()) {
    OnClickCloseBtn();
    return;
  }
  gameManager->ChangeGameState(GAME_STATE::GAME, gameManager->curLevel() + 1);
  // After the rating prompt the page is already closed, so it is closed here only if it still
  // shows.
  if (IsShowing()) {
    if (UIManger* pages = UIManger::Instance()) pages->Close(UIInfo::FinishView, nullptr, true);
  }
  StopWinEffect();
  if (!showInterstitial) return;
  // Starting from zero, the first two moves only count and the third reaches kInterstitialEvery.
  Platform::adsCount += 1;
  if (Platform::adsCount >= kInterstitialEvery) Platform::showInterstitial();
}

void FinishView::OnClickCloseBtn() {
  if (UIManger* pages = UIManger::Instance()) pages->Close(UIInfo::FinishView, nullptr, true);
  if (gameManager != nullptr) gameManager->ChangeGameState(GAME_STATE::MENU, static_cast<int>(MENU_PAGE::LEVEL));
  Leave();
}

void FinishView::OnClickRetryBtn() {
  if (gameManager == nullptr) return;
  gameManager->ChangeGameState(GAME_STATE::GAME, gameManager->curLevel());
  if (UIManger* pages = UIManger::Instance()) pages->Close(UIInfo::FinishView, nullptr, true);
  LogModeEvent(Flurry::flurryID_FinishRetry, Flurry::flurryID_FinishRetry_GreaterThan50);
  Leave();
}

void FinishView::OnClickNotPerfectSkipBtn() {
  if (gameManager == nullptr) return;
  // ShowNotPerfect stored nothing, so GetLevelSc still returns the best from before this win and
  // PayGold gets a true difference.
  Reset(true, scNum_, gameManager->GetLevelSc(gameManager->gameType(), gameManager->curLevel()), addGunProgress_, true);
}

void FinishView::Leave() {
  StopWinEffect();
  CloseGunSkinDisplay();
}

void FinishView::CloseGunSkinDisplay() {
  if (!showedGunSkinDisplay_) return;
  // Cleared before closing, so a second call does nothing. The form is looked up first because the
  // popup may already have been closed.
  showedGunSkinDisplay_ = false;
  UIComponent* ui = UIComponent::instance;
  if (ui != nullptr && ui->GetUIForm(UIFormName::GunSkinDisplay) != nullptr) ui->CloseUIForm(UIFormName::GunSkinDisplay);
}

// ---- the win effect ----

engine::ParticleSystem* FinishView::winEffect() const {
  engine::GameObject* effect = winEffect_.Get();
  return effect != nullptr ? effect->GetComponent<engine::ParticleSystem>() : nullptr;
}

void FinishView::PlayWinEffect() {
  if (engine::ParticleSystem* effect = winEffect()) effect->Play();
}

void FinishView::StopWinEffect() {
  if (engine::ParticleSystem* effect = winEffect()) {
    // Stop ends the emission and Clear drops the particles already in the air, so none linger once
    // the page is left.
    effect->Stop();
    effect->Clear();
  }
}

// ---- reading ----

std::string FinishView::LevelTitle() const {
  if (gameManager == nullptr) return {};
  return fmt::format("{}  LEVEL  {}", ModeTitle(gameManager->gameType()), gameManager->curLevel());
}

void FinishView::LogModeEvent(const std::array<int, 5>& perMode, int above50Id) const {
  if (gameManager == nullptr) return;
  const int id = Flurry::LevelEventId(perMode, above50Id, gameManager->gameType(), gameManager->curLevel());
  // An id of 0 means there is no event for this mode and level, and nothing is sent.
  if (id != 0) Platform::flurryLogEventMap(id, std::to_string(gameManager->curLevel()));
}

// Without a controller this gives -1, which matches none of the stage constants.
int FinishView::stage() const { return rootCtl != nullptr ? rootCtl->selectedIndex() : -1; }

bool FinishView::goldShowing() const { return winGoldLabel != nullptr && winGoldLabel->gameObject()->activeSelf(); }

std::string FinishView::titleText() const {
  // The not-perfect stage also reads the win label, whose text is set only when the result stage
  // opens.
  const engine::Text* label = stage() == kLoseStage ? loseTitleLabel : winTitleLabel;
  return label != nullptr ? label->text() : std::string();
}

}  // namespace ricochet
