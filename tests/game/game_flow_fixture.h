#pragma once
// A whole game started the way the play command starts it: the game scene, a save store
// in a fresh folder, a level file of the test's own and a wall clock that stands still.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "config/data_manager.h"
#include "config/data_reader.h"
#include "device/device_info.h"
#include "engine/core/wall_clock.h"
#include "engine/temp_dir.h"
#include "shipped_data_fixture.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "game/game_bootstrap.h"
#include "game/game_manager.h"
#include "game/headless_play.h"
#include "engine/input/input.h"
#include "platform/platform.h"

namespace testing_support {

class GameFlowTest : public ShippedDataTest {
 protected:
  void TearDown() override {
    game.reset();
    ShippedDataTest::TearDown();
  }

  // Starts the game on `levels` (the packaged level file when empty), talking to `host`.
  ricochet::GameManager* StartGame(const std::string& levels = "", int screenWidth = 720, int screenHeight = 1280,
                                   const ricochet::HostOptions& host = {}) {
    game.reset();
    ricochet::Platform::ResetForTests();
    ricochet::GameBootstrap::Options options;
    options.startup.dataDir = dir.Path() / "save";
    options.startup.host = host;
    if (!levels.empty()) {
      options.startup.levelFile = dir.Path() / "levels.txt";
      std::ofstream(options.startup.levelFile) << levels;
    }
    options.screenWidth = screenWidth;
    options.screenHeight = screenHeight;
    game = std::make_unique<ricochet::GameBootstrap>(options);
    auto clock = std::make_unique<engine::ManualWallClock>();
    wallClock = clock.get();
    game->engine().SetWallClock(std::move(clock));
    EXPECT_TRUE(game->Start());
    return game->gameManager();
  }

  void RunSeconds(float seconds) { game->RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  // Frames until the state change under way is complete and its cover has cleared, so the
  // next request is heard.
  void Settle() {
    ricochet::GameManager* manager = game->gameManager();
    EXPECT_TRUE(game->RunUntil([manager] { return !manager->IsTransitionShowing(); }, 240)) << "the transition never ended";
  }

  // A player's shot: touch down where the aim meets world (x, z), lift one frame later.
  void ShootAt(float x, float z) {
    const std::optional<engine::Vector2> stage = ricochet::HeadlessPlay::AimStagePoint(x, z);
    ASSERT_TRUE(stage) << "nothing to aim at under " << x << ", " << z;
    const engine::Vector2 screen = engine::Screen::StageToScreen(*stage);
    engine::Input::Get()->QueuePointer(engine::TouchPhase::Began, screen);
    game->Frame();
    engine::Input::Get()->QueuePointer(engine::TouchPhase::Ended, screen);
    game->Frame();
  }

  TempDir dir;
  std::unique_ptr<ricochet::GameBootstrap> game;
  engine::ManualWallClock* wallClock = nullptr;
};

}  // namespace testing_support
