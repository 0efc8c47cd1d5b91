// Rewarded videos through the desktop host in a running game: the skip-level video of
// the HUD wins the level with three stars when it was watched, and not when its card was
// closed early.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "app/host_option.h"
#include "game_flow_fixture.h"
#include "engine/core/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/input/input.h"
#include "game/screen_targets.h"
#include "platform/desktop_host.h"
#include "progress/player_data.h"

namespace {

using namespace ricochet;

class DesktopVideoFlow : public testing_support::GameFlowTest {
 protected:
  // Presses and releases the centre of a screen target, as a finger and as "tap" does.
  void TapTarget(const char* target) {
    std::string error;
    const std::optional<engine::Vector2> at = ScreenTargets::Current()->CentreOnScreen(target, error);
    ASSERT_TRUE(at) << error;
    engine::Input::Get()->QueuePointer(engine::TouchPhase::Began, *at);
    game->Frame();
    engine::Input::Get()->QueuePointer(engine::TouchPhase::Ended, *at);
    game->Frame();
  }
};

TEST_F(DesktopVideoFlow, TheSkipLevelVideoWinsWithThreeStarsOnlyWhenWatched) {
  for (bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "closed early");
    // A fresh save each time: the finish screen stores the watched run's win, after which
    // the level no longer offers its skip.
    game.reset();
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(dir.Path() / "save");
    HostOptions desktopHost;
    desktopHost.kind = HostKind::Desktop;
    GameManager* manager = StartGame("", 720, 1280, desktopHost);
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(game->EnterLevel(GAME_TYPE::CLASSIC, 1));
    RegisterHostScreens();
    std::optional<LevelOutcome> outcome;
    manager->onLevelFinished = [&](const LevelOutcome& finished) { outcome = finished; };
    std::string error;
    EXPECT_EQ(ScreenTargets::Current()->Resolve("GameView.skipBtn", error), nullptr) << "no video loaded yet";
    ASSERT_TRUE(game->RunUntil([] { return Platform::isVideoAdsReady(); }, 10 * 60));
    game->Frame();  // the host's "ready" reaches the HUD

    // The HUD's skip button, as a player presses it.
    TapTarget("GameView.skipBtn");
    DesktopHost* desktop = DesktopHost::Current();
    ASSERT_NE(desktop, nullptr);
    ASSERT_NE(desktop->card(), nullptr);
    EXPECT_EQ(desktop->card()->kind(), SponsorCard::Kind::RewardedVideo);
    if (watched) {
      RunSeconds(5.5f);
    } else {
      RunSeconds(1.0f);
      TapTarget("SponsorCard.closeBtn");
      RunSeconds(0.5f);
    }
    EXPECT_EQ(desktop->card(), nullptr);
    if (watched) {
      ASSERT_TRUE(outcome);
      EXPECT_TRUE(outcome->win);
      EXPECT_EQ(outcome->starsOrFailType, 3) << "a skipped level counts three stars";
      EXPECT_EQ(manager->playerData()->playerLevel[0], 2) << "the next level opens";
    } else {
      EXPECT_FALSE(outcome) << "a video closed early rewards nothing";
      EXPECT_TRUE(Platform::isVideoAdsSkiped);
      EXPECT_EQ(manager->curState(), GAME_STATE::GAME) << "the level goes on";
    }
  }
}

}  // namespace

#include "app/host_option.h"
#include "engine/ui/button.h"
#include "game/screen_targets.h"
#include "engine/ui/rect_transform.h"
#include "platform/desktop_host_view.h"

namespace {

using namespace ricochet;

// A tap at a point of the screen given in pixels from the bottom, as the UI counts them.
void Tap(GameBootstrap& game, const engine::Vector2& fromBottom) {
  const engine::Vector2 window{fromBottom.x, static_cast<float>(engine::Screen::height()) - fromBottom.y};
  engine::Input::Get()->QueuePointer(engine::TouchPhase::Began, window);
  game.Frame();
  engine::Input::Get()->QueuePointer(engine::TouchPhase::Ended, window);
  game.Frame();
}

TEST_F(DesktopVideoFlow, TheCardOnScreenTakesTouchesAndItsCloseButtonSkips) {
  HostOptions desktopHost;
  desktopHost.kind = HostKind::Desktop;
  GameManager* manager = StartGame("", 720, 1280, desktopHost);
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(game->EnterLevel(GAME_TYPE::CLASSIC, 1));
  DesktopHost* desktop = DesktopHost::Current();
  ASSERT_NE(desktop, nullptr);
  DesktopHostView* view = desktop->view();
  ASSERT_NE(view, nullptr) << "the host put its view up at its first frame";
  ASSERT_TRUE(game->RunUntil([] { return Platform::isVideoAdsReady(); }, 10 * 60));

  // The level's banner is a strip along the bottom: 50 dp at the run's 320 dpi.
  ASSERT_TRUE(view->bannerShowing());
  engine::RectTransform* banner = view->transform()->Find("Banner")->gameObject()->GetComponent<engine::RectTransform>();
  const engine::UiRect strip{*banner->LocalToScreen(banner->rect().min), *banner->LocalToScreen(banner->rect().max)};
  EXPECT_NEAR(strip.min.y, 0.0f, 0.5f);
  EXPECT_NEAR(strip.max.y, 100.0f, 0.5f);
  EXPECT_NEAR(strip.max.x, 720.0f, 0.5f);

  RegisterHostScreens();
  std::string error;
  EXPECT_FALSE(ScreenTargets::Current()->CentreOnScreen("SponsorCard.closeBtn", error)) << "no card up yet";
  std::vector<std::string> heard;
  Platform::showVideoAds([&] { heard.push_back("complete"); }, [&] { heard.push_back("skip"); });
  game->Frame();
  ASSERT_TRUE(view->cardShowing());

  const int bullets = manager->curBulletNum();
  Tap(*game, {360.0f, 700.0f});
  EXPECT_EQ(manager->curBulletNum(), bullets) << "a touch on the card does not fire";
  EXPECT_TRUE(heard.empty());

  // The close button as a script presses it: "tap SponsorCard.closeBtn".
  const std::optional<engine::Vector2> close = ScreenTargets::Current()->CentreOnScreen("SponsorCard.closeBtn", error);
  ASSERT_TRUE(close) << error;
  Tap(*game, {close->x, static_cast<float>(engine::Screen::height()) - close->y});
  game->Frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"skip", "complete"}));
  EXPECT_TRUE(Platform::isVideoAdsSkiped);
  EXPECT_EQ(desktop->card(), nullptr);
  game->Frame();
  EXPECT_FALSE(view->cardShowing());
}

}  // namespace
