// The finish screen through the real flow: a level decided by the game flow, the page shown
// by the page manager, its buttons pressed through the input route and its videos played
// by the desktop host.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/progress_command.h"
#include "config/data_manager.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "game/play_script.h"
#include "game/screen_targets.h"
#include "menu_forms_fixture.h"
#include "platform/desktop_host.h"
#include "engine/core/render_texture.h"
#include "engine/render/light.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "ui/screens/finish_view.h"
#include "ui/screens/gun_skin_display.h"
#include "ui/screens/rate_view.h"
#include "ui/ui_manger.h"

namespace {

using namespace ricochet;

// Empty levels (no enemies: the first death reported wins), three bullets each; one
// level-select row of CLASSIC holds 32 levels, so level 32 is the mode's last.
constexpr const char* kLevels =
    "1_0@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0\n"
    "2_0@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0\n"
    "3_0@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0\n"
    "4_0@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0\n"
    "23_0@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0\n"
    "24_0@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0\n"
    "32_0@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0\n"
    "1001_0@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0\n"
    "1002_0@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0\n";

class FinishViewTest : public testing_support::MenuFormsTest {
 protected:
  // The game with its menus and the desktop host, once its first video is ready.
  void Start() {
    HostOptions desktop;
    desktop.kind = HostKind::Desktop;
    manager = StartGame(kLevels, 720, 1280, desktop);
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(UIComponent::Install(*manager), nullptr);
    game->Frame();
    ASSERT_TRUE(game->RunUntil([] { return Platform::isVideoAdsReady() && UIManger::Instance() != nullptr; }, 10 * 60));
  }
  void Enter(GAME_TYPE mode, int level) {
    ASSERT_TRUE(game->EnterLevel(mode, level));
    Settle();
  }
  // Wins the level on screen with `stars` bullets left; the finish screen follows.
  void Win(int stars) {
    while (manager->curBulletNum() > stars) manager->Shot();
    manager->OnEnemyDie(nullptr);
    RunSeconds(1.2f);
    ASSERT_TRUE(finish()->IsShowing());
    // Stars that unlock a mode announce it over the finish screen; the player closes it.
    if (UIComponent::instance->GetUIForm(UIFormName::GameModeUnlockDialog) != nullptr) {
      TapTarget("GameModeUnlockDialog.okBtn");
      RunSeconds(0.6f);
    }
  }
  FinishView* finish() const { return UIManger::Instance()->finishView; }
  int stored(int level) const { return manager->GetLevelSc(manager->gameType(), level); }
  // Where a player taps the screen's element `target` ("FinishView.nextBtn").
  void TapTarget(const std::string& target) {
    std::string error;
    engine::GameObject* element = ScreenTargets::Current()->Resolve(target, error);
    ASSERT_NE(element, nullptr) << error;
    Tap(element);
  }
  // The video card of the desktop host, watched to its end.
  void WatchVideo() {
    ASSERT_NE(DesktopHost::Current()->card(), nullptr) << "no video started";
    RunSeconds(5.5f);
    ASSERT_EQ(DesktopHost::Current()->card(), nullptr);
  }

  GameManager* manager = nullptr;
};

TEST_F(FinishViewTest, OneStarOnANewLevelOffersThreeAndKeepingOrWatchingPaysForTheStarsStored) {
  struct Case {
    bool watch;
    int stars;
    int gold;
  };
  for (const Case c : {Case{false, 1, 100}, Case{true, 3, 300}}) {
    SCOPED_TRACE(c.watch ? "video watched" : "stars kept");
    Start();
    const int level = c.watch ? 2 : 1;
    Enter(GAME_TYPE::CLASSIC, level);
    const int goldBefore = player().gold();
    Win(1);
    EXPECT_EQ(finish()->stage(), FinishView::kNotPerfectStage);
    EXPECT_EQ(finish()->starTransition(), "t1");
    EXPECT_EQ(stored(level), 0) << "nothing is stored while the player chooses";
    EXPECT_EQ(player().gold(), goldBefore);

    if (c.watch) {
      TapTarget("FinishView.notPerfectAdsBtn");
      WatchVideo();
    } else {
      TapTarget("FinishView.notPerfectSkipBtn");
    }
    EXPECT_EQ(finish()->stage(), FinishView::kResultStage);
    EXPECT_EQ(finish()->starTransition(), "t" + std::to_string(c.stars));
    EXPECT_EQ(stored(level), c.stars);
    EXPECT_EQ(player().gold(), goldBefore + c.gold);
    EXPECT_TRUE(finish()->goldShowing());
    EXPECT_GE(player().GetCurLevel(GAME_TYPE::CLASSIC), level + 1) << "the next level is open";

    // What was recorded is in the store, not only in memory (CLASSIC's stars under "0").
    EXPECT_EQ(PlayerData::ParseNumbers(engine::PlayerPrefs::GetString("0"), "0").at(level - 1), c.stars);
  }
}

TEST_F(FinishViewTest, AThreeStarReplayPaysNothingAndHidesTheGold) {
  Start();
  Enter(GAME_TYPE::CLASSIC, 2);
  const int goldBefore = player().gold();
  Win(3);
  EXPECT_EQ(finish()->stage(), FinishView::kResultStage) << "three stars go straight to the result";
  EXPECT_EQ(player().gold(), goldBefore + 300);
  EXPECT_TRUE(finish()->goldShowing());

  Enter(GAME_TYPE::CLASSIC, 2);
  Win(3);
  EXPECT_EQ(finish()->goldPaid(), 0);
  EXPECT_EQ(player().gold(), goldBefore + 300);
  EXPECT_FALSE(finish()->goldShowing());
  EXPECT_EQ(stored(2), 3);
}

TEST_F(FinishViewTest, EveryThirdMoveToANextLevelShowsAnInterstitial) {
  Start();
  Enter(GAME_TYPE::CLASSIC, 1);
  for (int move = 1; move <= 3; ++move) {
    SCOPED_TRACE(move);
    Win(3);
    // A first pass that completes a gun offers it: "NO THANKS" is then the way on.
    TapTarget(finish()->nextButton()->activeSelf() ? "FinishView.nextBtn" : "FinishView.noThanksBtn");
    const SponsorCard* card = DesktopHost::Current()->card();
    if (move < 3) {
      EXPECT_EQ(card, nullptr);
    } else {
      ASSERT_NE(card, nullptr);
      EXPECT_EQ(card->kind(), SponsorCard::Kind::Interstitial);
      EXPECT_EQ(Platform::adsCount, 0);
    }
    Settle();
    EXPECT_EQ(manager->curLevel(), move + 1);
    EXPECT_FALSE(finish()->IsShowing());
  }
}

TEST_F(FinishViewTest, TheRatingPromptComesOnceAtItsLevelsAndNeverAfterThePlayerRated) {
  Start();
  struct Case {
    GAME_TYPE mode;
    int level;
    bool ratedBefore;
    bool prompt;
  };
  const Case cases[] = {
      {GAME_TYPE::CLASSIC, 23, false, true},
      {GAME_TYPE::CLASSIC, 23, false, false},  // once
      {GAME_TYPE::BOOM, 1, true, false},       // due, but the player has used the rating button
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " level " + std::to_string(c.level));
    if (c.ratedBefore) Platform::rating();
    manager->SetGameType(c.mode);
    Enter(c.mode, c.level);
    Win(3);
    TapTarget("FinishView.nextBtn");
    EXPECT_EQ(UIManger::Instance()->rateView->IsShowing(), c.prompt);
    if (c.prompt) {
      EXPECT_FALSE(finish()->IsShowing());
      TapTarget("RateView.closeBtn");  // dismissed: on to the next level
    }
    Settle();
    EXPECT_EQ(manager->curLevel(), c.level + 1);
  }
}

TEST_F(FinishViewTest, NextAtTheModesLastLevelGoesBackToTheLevelList) {
  Start();
  Enter(GAME_TYPE::CLASSIC, 96);  // the last of the three rows of 32
  Win(3);
  TapTarget("FinishView.nextBtn");
  Settle();
  EXPECT_EQ(manager->curState(), GAME_STATE::MENU);
  EXPECT_EQ(manager->curLevel(), static_cast<int>(MENU_PAGE::LEVEL));
}

TEST_F(FinishViewTest, ALossOffersRetryAndBackAndStoresNothing) {
  Start();
  Enter(GAME_TYPE::CLASSIC, 3);
  manager->FailLevel(2);
  ASSERT_TRUE(finish()->IsShowing());
  EXPECT_EQ(finish()->stage(), FinishView::kLoseStage);
  EXPECT_EQ(finish()->titleText(), "CLASSIC  LEVEL  3");
  EXPECT_EQ(stored(3), 0);
  TapTarget("FinishView.loseAdsBtn");
  Settle();
  EXPECT_EQ(manager->curState(), GAME_STATE::GAME);
  EXPECT_EQ(manager->curLevel(), 3) << "the lose page's big button plays the level again";
}

TEST_F(FinishViewTest, GunProgressNineOfTenUnlocksTheGunAndItsVideoGivesIt) {
  Start();
  // The fourth step of the gun table costs 10 points; 3 + 5 + 8 + 9 points bring it to 9.
  ASSERT_GE(player().currentGunUnlockData.unlock_condition, 1);
  while (!(player().currentGunUnlockData.unlock_condition == 10 && player().currentGunProgress == 9)) {
    ASSERT_LT(player().gunTotalProgress(), 100) << "the gun table has no 10-point step";
    player().AddGunProgress(1);
  }
  Enter(GAME_TYPE::CLASSIC, 4);
  Win(3);
  const GunSkinDisplayParam& param = finish()->gunSkinDisplayParam();
  EXPECT_EQ(param.currentProgress, 90);
  EXPECT_EQ(param.targetProgress, 100);
  EXPECT_TRUE(param.unlockGun);
  EXPECT_FALSE(finish()->gunID().empty());
  EXPECT_TRUE(finish()->gunProgressArea()->activeSelf());
  EXPECT_TRUE(finish()->noThanksButton()->activeSelf());
  EXPECT_TRUE(finish()->winAdsButton()->activeSelf());
  EXPECT_FALSE(finish()->nextButton()->activeSelf());

  RunSeconds(2.1f);
  EXPECT_TRUE(finish()->showedGunSkinDisplay()) << "the gun popup follows two seconds later";
  auto* display = UIComponent::instance->GetUIForm<GunSkinDisplay>(UIFormName::GunSkinDisplay);
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(display->gunModel(), nullptr) << "no model before the gun is taken";
  const std::string gun = finish()->gunID();
  TapTarget("FinishView.winAdsBtn");
  WatchVideo();
  EXPECT_EQ(display->currentProgress(), 100) << "the popup counted 90 % up to 100 %";
  // The gun turns in the popup's picture, drawn into a 512 x 512 target.
  ASSERT_NE(display->gunModel(), nullptr);
  ASSERT_NE(display->renderImageUGUI(), nullptr);
  int width = 0, height = 0;
  ASSERT_TRUE(engine::RenderTexture::Size(display->renderImageUGUI()->renderTexture(), width, height));
  EXPECT_EQ(width, RenderImageUGUI::kTextureSize);
  EXPECT_EQ(height, RenderImageUGUI::kTextureSize);
  EXPECT_TRUE(display->gunModelRawImage->gameObject()->activeSelf());
  EXPECT_EQ(display->gunModelRawImage->renderTarget, display->renderImageUGUI()->renderTexture());
  EXPECT_EQ(display->gunModel()->layer(), RenderImageUGUI::RENDER_LAYER);
  EXPECT_TRUE(manager->skinLight()->gameObject()->activeSelf());
  EXPECT_TRUE(finish()->nextButton()->activeSelf());
  EXPECT_FALSE(finish()->winAdsButton()->activeSelf());
  // Leaving the finish screen closes the popup, and its picture with it.
  TapTarget("FinishView.nextBtn");
  EXPECT_EQ(UIComponent::instance->GetUIForm(UIFormName::GunSkinDisplay), nullptr);
  EXPECT_EQ(display->gunModel(), nullptr);
  EXPECT_FALSE(manager->skinLight()->gameObject()->activeSelf());
  EXPECT_TRUE(player().gunSkinData[gun]);
  EXPECT_EQ(player().usedGunSkin, gun);
  EXPECT_EQ(stored(4), 3) << "the gun video leaves the stars as they were";
}

// The packaged first level won headless from a fresh save with one bullet wasted out of the
// open back (two stars of three), the script tapping through the finish screen; the progress command then reads what the finish screen stored.
TEST_F(FinishViewTest, AHeadlessWinTappedThroughTheFinishScreenIsStoredAndReachesTheNextLevel) {
  manager = StartGame();
  ASSERT_NE(manager, nullptr);
  std::string error;
  const std::optional<PlayScript> script = PlayScript::Parse(
      "shoot 4 -3\nshoot 0 6\nat 4 tap FinishView.notPerfectSkipBtn\nat 6 tap FinishView.nextBtn\nwait 2", "test", error);
  ASSERT_TRUE(script) << error;
  const std::optional<PlayResult> result = HeadlessPlay::Run(*game, GAME_TYPE::CLASSIC, 1, *script, error);
  ASSERT_TRUE(result) << error;
  EXPECT_EQ(result->outcome, "win");
  ASSERT_EQ(result->stars, 2);
  EXPECT_EQ(result->screen, "GameView");
  EXPECT_EQ(manager->curLevel(), 2) << "next goes on to level 2";
  game.reset();
  engine::PlayerPrefs::Close();
  Platform::ResetForTests();

  CommonOptions common;
  common.dataDir = (dir.Path() / "save").string();
  testing::internal::CaptureStdout();
  ASSERT_EQ(RunProgress(ProgressOptions{true}, common, [] { engine::Resources::SetAssetRoot(RICOCHET_SOURCE_DIR "/assets"); }), 0);
  const nlohmann::json progress = nlohmann::json::parse(testing::internal::GetCapturedStdout());
  EXPECT_EQ(progress["modes"]["classic"]["stars"], nlohmann::json::array({2}));
  EXPECT_EQ(progress["modes"]["classic"]["reached"], 2);
  EXPECT_EQ(progress["gold"], 200);
}

TEST_F(FinishViewTest, TheGunPopupCountsItsShareUpInASecondAndShowsNoModelForAGunNotYetWon) {
  Start();
  auto* display = dynamic_cast<GunSkinDisplay*>(UIComponent::instance->OpenUIForm(
      UIFormName::GunSkinDisplay, GunSkinDisplayParam{40, 70, *DataManager::GetGunDataByID("gun02"), false}, true));
  ASSERT_NE(display, nullptr);
  game->Frame();
  EXPECT_EQ(display->progress->text(), "40%");
  RunSeconds(1.05f);
  EXPECT_EQ(display->progress->text(), "70%");
  EXPECT_FLOAT_EQ(display->gunFill->fillAmount, 0.7f);
  EXPECT_EQ(display->gunFill->sprite, "GunIcon_02");
  EXPECT_EQ(display->gunBackground->sprite, "GunIconBG_02");
  EXPECT_FALSE(display->gunModelRawImage->gameObject()->activeSelf());
  UIComponent::instance->CloseUIForm(UIFormName::GunSkinDisplay, {}, true);
  EXPECT_EQ(display->renderImageUGUI(), nullptr) << "closing a popup of a gun not won leaves the renderer unmade";
}

TEST(GunSkinDisplayLayout, EachGunHasItsSilhouetteScaleAndModelPlace) {
  struct Case {
    const char* id;
    float scale;
    engine::Vector3 offset;
  };
  for (const Case& c : {Case{"8", 1.4f, {0.0f, 0.19f, 6.95f}}, Case{"gun08", 1.4f, {0.0f, 0.19f, 6.95f}},
                        Case{"gun06", 1.3f, {0.0f, 0.36f, 5.6f}}, Case{"gun02", 1.4f, {0.0f, 0.0f, 3.6f}},
                        Case{"laser", 1.4f, {0.0f, 0.0f, 3.6f}}}) {
    SCOPED_TRACE(c.id);
    const GunSkinDisplay::Layout layout = GunSkinDisplay::LayoutOf(c.id);
    EXPECT_FLOAT_EQ(layout.spriteScale, c.scale);
    EXPECT_FLOAT_EQ(layout.offset.y, c.offset.y);
    EXPECT_FLOAT_EQ(layout.offset.z, c.offset.z);
  }
}

// A model shown, taken down and shown again: a new 512 x 512 target each time, the skin
// light on only while it shows, the roots on the hidden layer in between.
TEST_F(FinishViewTest, TheModelPictureMakesItsTargetAtEachShowingAndDropsItAfter) {
  Start();
  engine::Light* light = manager->skinLight();
  ASSERT_NE(light, nullptr);
  engine::GameObject* pictureObject = engine::GameObject::Create("Picture");
  auto* picture = pictureObject->AddComponent<engine::RawImage>();
  RenderImageUGUI renderer;
  renderer.SetSkinLight(light);
  ASSERT_TRUE(renderer.CreateSkinCamera());
  EXPECT_FALSE(renderer.camera()->gameObject()->activeSelf());
  EXPECT_EQ(renderer.camera()->cullingMask, 1u << RenderImageUGUI::RENDER_LAYER);
  engine::GameObject* model = engine::GameObject::Create("Model");
  uint32_t previous = 0;
  for (int showing = 0; showing < 2; ++showing) {
    renderer.ActuateSkinRender(model, picture, {0, 0, 3.6f}, {0, 0, -30}, engine::Vector3(2.2f));
    const uint32_t target = renderer.renderTexture();
    int w = 0, h = 0;
    ASSERT_TRUE(engine::RenderTexture::Size(target, w, h));
    EXPECT_EQ(w, 512);
    EXPECT_EQ(h, 512);
    EXPECT_NE(target, previous) << "a new target at each showing";
    EXPECT_EQ(picture->renderTarget, target);
    EXPECT_EQ(renderer.camera()->targetTexture, target);
    EXPECT_TRUE(light->gameObject()->activeSelf());
    EXPECT_EQ(model->layer(), RenderImageUGUI::RENDER_LAYER);
    EXPECT_EQ(model->transform()->parent(), renderer.modelRoot());
    renderer.TeardownSkinRender();
    EXPECT_FALSE(engine::RenderTexture::Size(target, w, h)) << "the target goes after each showing";
    EXPECT_EQ(picture->renderTarget, 0u);
    EXPECT_FALSE(light->gameObject()->activeSelf());
    EXPECT_EQ(model->layer(), RenderImageUGUI::HIDDEN_LAYER);
    EXPECT_FALSE(renderer.camera()->gameObject()->activeSelf());
    previous = target;
  }
}

}  // namespace
