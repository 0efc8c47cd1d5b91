// The windowed game's round, left to the finish screen: a won level's "next" leads to the
// next one (the level list after the mode's last), a lost one's "retry" plays it again,
// each through the game's own state change.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/resources/resources.h"
#include "engine/temp_dir.h"
#include "game/game_bootstrap.h"
#include "ui/screens/finish_view.h"
#include "ui/ui_manger.h"

namespace {

using namespace ricochet;

TEST(WindowGameTest, WinsGoOnLossesReplayAndTheLastLevelLeadsToTheLevelList) {
  engine::Resources::SetAssetRoot(std::filesystem::path(RICOCHET_SOURCE_DIR) / "assets");
  testing_support::TempDir temp;
  GameBootstrap::Options options;
  options.startup.dataDir = temp.Path();
  GameBootstrap game(options);
  ASSERT_TRUE(game.Start());
  GameManager* manager = game.gameManager();

  // The change completes behind the cover, which then clears before the next is heard.
  auto settle = [&] { return game.RunUntil([&] { return !manager->IsTransitionShowing(); }, GameBootstrap::kStateChangeFrames); };
  ASSERT_TRUE(game.EnterLevel(GAME_TYPE::CLASSIC, 1));
  ASSERT_NE(UIManger::Instance(), nullptr);
  FinishView* finish = UIManger::Instance()->finishView;
  ASSERT_NE(finish, nullptr);
  struct Step {
    bool win;
    int expectedLevel;
  };
  for (Step step : {Step{true, 2}, Step{false, 2}, Step{true, 3}}) {
    ASSERT_TRUE(settle());
    manager->CheckFinishRewardProcess(step.win, step.win ? 3 : 0, false);
    ASSERT_TRUE(finish->IsShowing());
    if (step.win) {
      finish->OnClickNextBtn();
    } else {
      finish->OnClickRetryBtn();
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(manager->curLevel(), step.expectedLevel);
    ASSERT_NE(manager->curLevelData(), nullptr);
  }
  const int last = static_cast<int>(manager->settings().classicLineInfo().size()) * 32;
  ASSERT_TRUE(game.EnterLevel(GAME_TYPE::CLASSIC, last));
  ASSERT_TRUE(settle());
  manager->CheckFinishRewardProcess(true, 3, false);
  finish->OnClickNextBtn();
  ASSERT_TRUE(settle());
  EXPECT_EQ(manager->curState(), GAME_STATE::MENU);
}

}  // namespace
