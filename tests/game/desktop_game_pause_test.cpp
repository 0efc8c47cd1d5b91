// Under the desktop host's sponsor card the game stands still, as a phone's game does
// under its advert: no game time, no pending outcome fires, and the back key belongs to
// the card.
#include <gtest/gtest.h>

#include <vector>

#include "app/host_option.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game_flow_fixture.h"
#include "platform/desktop_host.h"

namespace {

using namespace ricochet;

class DesktopGamePause : public testing_support::GameFlowTest {
 protected:
  GameManager* StartWithVideoReady() {
    HostOptions desktopHost;
    desktopHost.kind = HostKind::Desktop;
    GameManager* manager = StartGame("", 720, 1280, desktopHost);
    EXPECT_NE(manager, nullptr);
    EXPECT_TRUE(game->EnterLevel(GAME_TYPE::CLASSIC, 1));
    RegisterHostScreens();
    EXPECT_TRUE(game->RunUntil([] { return Platform::isVideoAdsReady(); }, 10 * 60));
    game->Frame();
    return manager;
  }
};

TEST_F(DesktopGamePause, ThePendingLossWaitsUnderTheCardSoTheWatchedSkipWins) {
  GameManager* manager = StartWithVideoReady();
  ASSERT_NE(manager, nullptr);
  std::vector<LevelOutcome> outcomes;
  manager->onLevelFinished = [&](const LevelOutcome& finished) { outcomes.push_back(finished); };
  // Every bullet spent: the loss is due 4 s after the last one.
  while (manager->curBulletNum() > 0) manager->Shot();
  RunSeconds(1.0f);
  const float gameTime = engine::Time::time();

  Platform::showVideoAds(nullptr, nullptr);
  ASSERT_NE(DesktopHost::Current()->card(), nullptr);
  game->Frame();
  EXPECT_TRUE(engine::Engine::Current().gamePaused());
  RunSeconds(4.5f);
  EXPECT_TRUE(outcomes.empty()) << "nothing is decided under the card";
  EXPECT_FLOAT_EQ(engine::Time::time(), gameTime) << "no game time passes";

  RunSeconds(1.0f);  // the card runs out: watched
  EXPECT_EQ(DesktopHost::Current()->card(), nullptr);
  EXPECT_FALSE(engine::Engine::Current().gamePaused());
  EXPECT_GT(engine::Time::time(), gameTime);
  RunSeconds(4.0f);
  ASSERT_EQ(outcomes.size(), 1u) << "the skip's win, and no loss after it";
  EXPECT_TRUE(outcomes[0].win);
  EXPECT_EQ(outcomes[0].starsOrFailType, 3);
}

TEST_F(DesktopGamePause, AClosedCardGivesTheGameItsTimeBack) {
  GameManager* manager = StartWithVideoReady();
  ASSERT_NE(manager, nullptr);
  std::vector<LevelOutcome> outcomes;
  manager->onLevelFinished = [&](const LevelOutcome& finished) { outcomes.push_back(finished); };
  while (manager->curBulletNum() > 0) manager->Shot();
  RunSeconds(1.0f);
  Platform::showVideoAds(nullptr, nullptr);
  RunSeconds(2.0f);
  // The back key on the card closes it, skipping the video; the level under it stays.
  engine::Input::Get()->QueueKey(engine::KeyCode::Escape, true);
  game->Frame();
  engine::Input::Get()->QueueKey(engine::KeyCode::Escape, false);
  game->Frame();
  EXPECT_EQ(DesktopHost::Current()->card(), nullptr);
  EXPECT_TRUE(Platform::isVideoAdsSkiped);
  EXPECT_FALSE(manager->IsChangingState()) << "the key was the card's, not the HUD's";
  EXPECT_EQ(manager->curState(), GAME_STATE::GAME);
  // The loss comes 4 s of game time after the last shot: 3 s are left.
  RunSeconds(2.8f);
  EXPECT_TRUE(outcomes.empty());
  RunSeconds(0.4f);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_FALSE(outcomes[0].win);
}

}  // namespace
