// Rewarded videos through the desktop host in a running game: the skip-level video of
// the HUD wins the level with three stars when it was watched, and not when its card was
// closed early.
#include <gtest/gtest.h>

#include <optional>

#include "game_flow_fixture.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "platform/desktop_host.h"

namespace {

using namespace ricochet;

class DesktopVideoFlow : public testing_support::GameFlowTest {};

TEST_F(DesktopVideoFlow, TheSkipLevelVideoWinsWithThreeStarsOnlyWhenWatched) {
  for (bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "closed early");
    HostOptions desktopHost;
    desktopHost.kind = HostKind::Desktop;
    GameManager* manager = StartGame("", 720, 1280, desktopHost);
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(game->EnterLevel(GAME_TYPE::CLASSIC, 1));
    std::optional<LevelOutcome> outcome;
    manager->onLevelFinished = [&](const LevelOutcome& finished) { outcome = finished; };
    // What the HUD's skip button does with the video's close, until the HUD page exists.
    Platform::gameView = {[] { return true; }, nullptr, [manager] {
                            if (!Platform::isVideoAdsSkiped) manager->PassLevel(true);
                          }};
    ASSERT_TRUE(game->RunUntil([] { return Platform::isVideoAdsReady(); }, 10 * 60));

    Platform::showVideoAds(nullptr, nullptr);
    DesktopHost* desktop = DesktopHost::Current();
    ASSERT_NE(desktop, nullptr);
    ASSERT_NE(desktop->card(), nullptr);
    if (watched) {
      RunSeconds(5.5f);
    } else {
      RunSeconds(1.0f);
      desktop->CloseCard();
      RunSeconds(0.5f);
    }
    EXPECT_EQ(desktop->card(), nullptr);
    if (watched) {
      ASSERT_TRUE(outcome);
      EXPECT_TRUE(outcome->win);
      EXPECT_EQ(outcome->starsOrFailType, 3) << "a skipped level counts three stars";
    } else {
      EXPECT_FALSE(outcome) << "a video closed early rewards nothing";
      EXPECT_TRUE(Platform::isVideoAdsSkiped);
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
