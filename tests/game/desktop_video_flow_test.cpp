// Rewarded videos through the desktop host in a running game: the skip-level video of
// the HUD wins the level with three stars when it was watched, and not when its card was
// closed early.
#include <gtest/gtest.h>

#include <optional>

#include "game_flow_fixture.h"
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
