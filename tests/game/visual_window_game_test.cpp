// The windowed game's round: a won level leads to the next one (the first after the
// last), a lost one is played again, each through the game's own state change.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/window_game.h"
#include "engine/resources/resources.h"
#include "engine/temp_dir.h"
#include "game/game_bootstrap.h"

namespace {

using namespace ricochet;

TEST(WindowGameTest, WinsGoOnLossesReplayAndTheLastLevelWrapsRound) {
  engine::Resources::SetAssetRoot(std::filesystem::path(RICOCHET_SOURCE_DIR) / "assets");
  testing_support::TempDir temp;
  const std::filesystem::path& dir = temp.Path();
  GameBootstrap::Options options;
  options.startup.dataDir = dir;
  GameBootstrap game(options);
  ASSERT_TRUE(game.Start());
  GameManager* manager = game.gameManager();
  int last = 0;
  while (manager->levelDataDic().count(LevelKey(GAME_TYPE::CLASSIC, last + 1)) > 0) ++last;
  ASSERT_GE(last, 2);

  // The change completes behind the cover, which then clears before the next is heard.
  auto settle = [&] { return game.RunUntil([&] { return !manager->IsTransitionShowing(); }, GameBootstrap::kStateChangeFrames); };
  ASSERT_TRUE(game.EnterLevel(GAME_TYPE::CLASSIC, 1));
  struct Step {
    bool win;
    int expectedLevel;
  };
  for (Step step : {Step{true, 2}, Step{false, 2}, Step{true, 3}}) {
    ASSERT_TRUE(settle());
    ContinueAfterLevel(*manager, LevelOutcome{step.win, step.win ? 3 : 0, false});
    ASSERT_TRUE(settle());
    EXPECT_EQ(manager->curLevel(), step.expectedLevel);
    ASSERT_NE(manager->curLevelData(), nullptr);
  }
  ASSERT_TRUE(game.EnterLevel(GAME_TYPE::CLASSIC, last));
  ASSERT_TRUE(settle());
  ContinueAfterLevel(*manager, LevelOutcome{true, 3, false});
  ASSERT_TRUE(settle());
  EXPECT_EQ(manager->curLevel(), 1);
  EXPECT_NE(manager->curLevelData(), nullptr);
}

}  // namespace
