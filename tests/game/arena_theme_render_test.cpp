// Targets read on every arena theme: a level of each theme rendered offscreen shows its
// enemies in red and its hostages in yellow against the theme's floor and scenery.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/window_play.h"
#include "engine/core/camera.h"
#include "engine/render/image_file.h"
#include "engine/resources/resources.h"
#include "engine/temp_dir.h"
#include "game/game_bootstrap.h"
#include "game/game_manager.h"
#include "game/headless_play.h"
#include "game/level_theme.h"
#include "objects/enemy_ctl.h"

namespace {

using namespace ricochet;

struct Rgb {
  int r, g, b;
};

// Projects a world point through the camera and reads the pixel there. Screen y counts up from the
// bottom while image rows count down, so y is flipped: in a picture 640 high, screen y 0 reads row
// 639. The clamps make a point outside the picture read its edge pixel instead of memory beyond
// the image.
Rgb At(const engine::ImageRgba& image, const engine::Camera& camera, const engine::Vector3& world) {
  const engine::Vector3 s = camera.WorldToScreenPoint(world);
  const int x = std::clamp(static_cast<int>(s.x), 0, image.width - 1);
  const int y = std::clamp(image.height - 1 - static_cast<int>(s.y), 0, image.height - 1);
  const uint8_t* p = image.At(x, y);
  return {p[0], p[1], p[2]};
}

TEST(ArenaThemeRender, EnemiesShowRedAndHostagesYellowOnEveryTheme) {
  // Has to be set before RunWindowPlay opens its window, so that SDL needs no display.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::Resources::SetAssetRoot(std::filesystem::path(RICOCHET_SOURCE_DIR) / "assets");
  // A level of each theme with its characters in the open.
  struct Case {
    const char* theme;
    GAME_TYPE mode;
    int level;
  };
  const Case cases[] = {{"Warehouse", GAME_TYPE::CLASSIC, 1},
                        {"Rooftops", GAME_TYPE::RESCUE, 1},
                        {"Docks", GAME_TYPE::SURVIVAL, 1},
                        {"Snowfield", GAME_TYPE::BOOM, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.theme);
    // A directory for each case keeps one case's progress from the next, so the tutorial card the
    // script taps is there each time.
    testing_support::TempDir temp;
    GameBootstrap::Options options;
    options.startup.dataDir = temp.Path();
    GameBootstrap game(options);
    ASSERT_TRUE(game.Start());
    GameManager* manager = game.gameManager();
    const int theme = LevelThemeIndex(manager->settings(), c.mode, c.level);
    ASSERT_GE(theme, 0);
    EXPECT_EQ(manager->settings().themeInfos[static_cast<size_t>(theme)].name, c.theme);

    std::string error;
    // A new player's first level of a mode: its tutorial card goes away first.
    auto script = PlayScript::Parse("tap TutorialView.okBtn; wait 0.5", "test", error);
    ASSERT_TRUE(script) << error;
    WindowPlayOptions window;
    window.windowSize = "360x640";
    window.screenshot = (temp.Path() / "level.png").string();
    WindowPlayRun run;
    // A failed ASSERT_TRUE leaves only this lambda: the failure is recorded, and the test goes on
    // to check what RunWindowPlay returns.
    run.drive = [&] { ASSERT_TRUE(HeadlessPlay::Run(game, c.mode, c.level, *script, error, 20)) << error; };
    ASSERT_EQ(RunWindowPlay(game.engine(), window, run), 0);
    engine::ImageRgba image;
    ASSERT_TRUE(engine::LoadImageFile(window.screenshot, image, &error)) << error;
    auto* camera = manager->mainCam()->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);

    int enemies = 0, hostages = 0;
    for (EnemyCtl* person : manager->enemyPool().EnableList()) {
      const engine::Vector3 feet = person->transform()->position();
      // The pool holds enemies and hostages alike; both are sampled 1.2 above the feet, and
      // isHostage picks the colour rule.
      const Rgb shirt = At(image, *camera, feet + engine::Vector3{0.0f, 1.2f, 0.0f});
      if (person->isHostage) {
        EXPECT_GT(shirt.r, 150) << "hostage at " << feet.x << ", " << feet.z;
        EXPECT_GT(shirt.g, 110);
        // Blue must stay under 60% of green: with green at 200, blue may be 119 at most.
        EXPECT_LT(shirt.b, shirt.g * 6 / 10);
        ++hostages;
      } else {
        EXPECT_GT(shirt.r, 140) << "enemy at " << feet.x << ", " << feet.z;
        EXPECT_LT(shirt.g, shirt.r * 55 / 100);
        EXPECT_LT(shirt.b, shirt.r * 55 / 100);
        ++enemies;
      }
      // The figure stands out from the floor beside it.
      const Rgb floor = At(image, *camera, feet + engine::Vector3{1.2f, 0.0f, -1.2f});
      // The three channel differences are summed: a shirt of (200, 60, 50) on a floor of (120,
      // 110, 100) gives 80 + 50 + 50 = 180 and passes.
      EXPECT_GT(std::abs(shirt.r - floor.r) + std::abs(shirt.g - floor.g) + std::abs(shirt.b - floor.b), 120);
    }
    // Without these counts an empty pool would pass, as the loop would check nothing.
    EXPECT_GE(enemies, 1);
    if (c.mode == GAME_TYPE::RESCUE) {
      EXPECT_EQ(hostages, 1);
    }
  }
}

}  // namespace
