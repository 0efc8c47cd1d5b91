// A shipped level played in an offscreen window: the picture shows the floor, the enemy
// in its colour, and the aim line once the script aims.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/window_play.h"
#include "engine/core/camera.h"
#include "engine/render/image_file.h"
#include "engine/render/line_renderer.h"
#include "engine/resources/resources.h"
#include "engine/temp_dir.h"
#include "game/game_bootstrap.h"
#include "game/game_manager.h"
#include "game/headless_play.h"
#include "objects/enemy_ctl.h"
#include "shooting/player_ctl.h"

namespace {

using namespace ricochet;

// Channels from 0 to 255 held as ints, so a failed check prints them as numbers; alpha is dropped.
struct Rgb {
  int r, g, b;
};

// Reads the picture where a world point was drawn. Screen y counts up from the bottom and image
// rows count down from the top, hence the flip: in a 640 high picture, s.y = 10 reads row 629.
// Clamping keeps the read inside the image, so a point outside the view returns an edge pixel.
Rgb At(const engine::ImageRgba& image, const engine::Camera& camera, const engine::Vector3& world) {
  engine::Vector3 s = camera.WorldToScreenPoint(world);
  int x = std::clamp(static_cast<int>(s.x), 0, image.width - 1);
  int y = std::clamp(image.height - 1 - static_cast<int>(s.y), 0, image.height - 1);
  const uint8_t* p = image.At(x, y);
  return {p[0], p[1], p[2]};
}

TEST(LevelRenderTest, FirstClassicLevelShowsFloorEnemyAndAimLine) {
  // Has to be set before SDL starts its video, which is when the driver is chosen.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::Resources::SetAssetRoot(std::filesystem::path(RICOCHET_SOURCE_DIR) / "assets");
  testing_support::TempDir temp;
  const std::filesystem::path& dir = temp.Path();
  GameBootstrap::Options options;
  options.startup.dataDir = dir;
  GameBootstrap game(options);
  ASSERT_TRUE(game.Start());
  std::string error;
  auto script = PlayScript::Parse("aim 0 5", "test", error);
  ASSERT_TRUE(script) << error;

  WindowPlayOptions window;
  window.windowSize = "360x640";
  window.screenshot = (dir / "level.png").string();
  WindowPlayRun run;
  // ASSERT_TRUE needs a function returning void, which this lambda is; a failure leaves the
  // lambda, not the test around it.
  run.drive = [&] { ASSERT_TRUE(HeadlessPlay::Run(game, GAME_TYPE::CLASSIC, 1, *script, error, 20)) << error; };
  ASSERT_EQ(RunWindowPlay(game.engine(), window, run), 0);

  engine::ImageRgba image;
  ASSERT_TRUE(engine::LoadImageFile(window.screenshot, image, &error)) << error;
  ASSERT_EQ(image.width, 360);
  GameManager* manager = game.gameManager();
  ASSERT_NE(manager, nullptr);
  // The game outlives the window run, so its camera and objects can still be asked where things
  // stood in the picture.
  auto* camera = manager->mainCam()->GetComponent<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  ASSERT_FALSE(manager->enemyPool().EnableList().empty());
  EnemyCtl* enemy = manager->enemyPool().EnableList().front();
  engine::Vector3 enemyAt = enemy->transform()->position();

  // The enemy's shirt is red; the floor beside it is pale and not red.
  Rgb shirt = At(image, *camera, enemyAt + engine::Vector3{0, 1.2f, 0});
  EXPECT_GT(shirt.r, 150);
  EXPECT_LT(shirt.g, shirt.r / 2);
  Rgb floor = At(image, *camera, enemyAt + engine::Vector3{2.0f, 0, -2.0f});
  // 550 out of 765 means an average channel above 183.
  EXPECT_GT(floor.r + floor.g + floor.b, 550);
  EXPECT_LT(std::abs(floor.r - floor.g), 40);

  // Half way along the aim line, the laser shows.
  engine::LineRenderer* line = manager->player()->lineRender.Get();
  ASSERT_NE(line, nullptr);
  ASSERT_GE(line->positionCount(), 2);
  engine::Vector3 from = line->GetPosition(0);
  // Follows the line's first segment for half the distance to the enemy: with the enemy 8 units
  // away, the sample lies 4 units along.
  engine::Vector3 mid = from + glm::normalize(line->GetPosition(1) - from) * (glm::distance(from, enemyAt) * 0.5f);
  Rgb laser = At(image, *camera, mid);
  // The floor sample kept red and green within 40 of each other, so a gap above 60 can't come from
  // floor of that colour.
  EXPECT_GT(laser.r - laser.g, 60) << "the aim line is drawn";
}

}  // namespace
