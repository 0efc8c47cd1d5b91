// `--screenshot FILE` renders a few frames offscreen, writes the last one and returns.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/window_play.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/render/image_file.h"
#include "engine/temp_dir.h"
#include "tests/engine/render_test_scene.h"

namespace {

TEST(ScreenshotTest, WritesTheLastFrameAtTheAskedSize) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  testing_support::TempDir temp;
  const std::filesystem::path& dir = temp.Path();
  // w and h are the expected picture, not the window: 1280x720 leaves a 9:16 stage 720 high, so
  // its width is 720 * 9 / 16 = 405.
  struct Case {
    std::string window;
    int w, h;
  };
  // A wide window shows the portrait stage between bars; the picture is the stage.
  for (const Case& c : {Case{"", 720, 1280}, Case{"360x640", 360, 640}, Case{"1280x720", 405, 720}}) {
    engine::Engine engine;
    auto scene = render_test::Build();
    ricochet::WindowPlayOptions options;
    options.windowSize = c.window;
    // A file name for each size, so no case can pass on a picture left by an earlier one.
    options.screenshot = (dir / ("shot" + c.window + ".png")).string();
    ricochet::WindowPlayRun run;
    run.frames = 3;
    run.dataDir = dir;
    ASSERT_EQ(ricochet::RunWindowPlay(engine, options, run), 0);
    EXPECT_EQ(engine::Time::frameCount(), 3);
    engine::ImageRgba image;
    std::string error;
    ASSERT_TRUE(engine::LoadImageFile(options.screenshot, image, &error)) << error;
    EXPECT_EQ(image.width, c.w);
    EXPECT_EQ(image.height, c.h);
    engine::Vector3 s = scene.camera->WorldToScreenPoint({0, 1.2f, -0.45f});
    // Flips y, since screen points count up from the bottom and image rows down from the top.
    // There is no clamp, so the point must lie inside the picture.
    const uint8_t* enemy = image.At(static_cast<int>(s.x), image.height - 1 - static_cast<int>(s.y));
    EXPECT_GT(enemy[0], 120);
    EXPECT_LT(enemy[1], enemy[0] / 2);
  }
}

TEST(ScreenshotTest, GameTimeStandsStillWhileTheWindowHasNoFocus) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  testing_support::TempDir temp;
  // The pass without the event is the control: it shows that ten frames normally do advance game
  // time by ten steps.
  for (bool lost : {false, true}) {
    engine::Engine engine;
    render_test::Build();
    ricochet::WindowPlayOptions options;
    options.screenshot = (temp.Path() / "focus.png").string();
    ricochet::WindowPlayRun run;
    run.frames = 10;
    run.onStart = [lost] {
      if (!lost) return true;
      SDL_Event event{};
      event.type = SDL_WINDOWEVENT;
      event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
      // The event must carry the real window's id, which is found through the current GL window,
      // so this can run only once that window exists.
      event.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
      // SDL copies the event into its queue, so the local one may go out of scope.
      SDL_PushEvent(&event);
      return true;
    };
    ASSERT_EQ(ricochet::RunWindowPlay(engine, options, run), 0);
    EXPECT_EQ(engine::Time::frameCount(), 10) << "the window still draws";
    if (lost) EXPECT_FLOAT_EQ(engine::Time::time(), 1.0f / 60) << "only the frame before the event counted";
    else EXPECT_NEAR(engine::Time::time(), 10.0f / 60, 1e-4f);
  }
}

TEST(ScreenshotTest, ABadWindowSizeIsRefused) {
  // No scene is built: the size alone must make the run return 1.
  engine::Engine engine;
  ricochet::WindowPlayOptions options;
  options.windowSize = "big";
  ricochet::WindowPlayRun run;
  run.frames = 1;
  EXPECT_EQ(ricochet::RunWindowPlay(engine, options, run), 1);
}

}  // namespace
