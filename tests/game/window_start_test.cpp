// Starting the game in its window: the first picture the player sees is drawn once before
// it shows, and the start report lists the start's steps in the order they ran.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/play_command.h"
#include "device/device_info.h"
#include "engine/core/start_timeline.h"
#include "engine/resources/resources.h"
#include "engine/temp_dir.h"

namespace {

TEST(WindowStart, TheFirstPictureIsDrawnOnceAndTheReportFollowsTheStart) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Resources::SetAssetRoot(RICOCHET_SOURCE_DIR "/assets");
  testing_support::TempDir temp;
  struct Case {
    const char* name;
    bool level;  // straight into CLASSIC 1 instead of the menus
  };
  for (const Case& c : {Case{"menus", false}, Case{"level", true}}) {
    SCOPED_TRACE(c.name);
    engine::StartTimeline::Restart();
    ricochet::PlayOptions options;
    options.frames = 1;
    options.startReport = true;
    options.window.windowSize = "360x640";
    if (c.level) {
      options.levelChosen = true;
      options.level = 1;
    }
    ricochet::CommonOptions common;
    common.dataDir = (temp.Path() / c.name).string();
    testing::internal::CaptureStderr();
    const int code = ricochet::RunPlay(options, common);
    const std::string err = testing::internal::GetCapturedStderr();
    engine::StartTimeline::SetReport(false);
    ASSERT_EQ(code, 0) << err;
    EXPECT_EQ(engine::StartTimeline::framesDrawnBeforeFirstPresent(), 1) << "a picture drawn and never shown costs the start";
    // The device class heard the renderer from the game's own window, before the game
    // started: llvmpipe is a software renderer, which is Low.
    EXPECT_TRUE(ricochet::DeviceInfo::IsSoftwareRenderer(ricochet::DeviceInfo::Report().graphicsRenderer))
        << ricochet::DeviceInfo::Report().graphicsRenderer;
    EXPECT_EQ(ricochet::DeviceInfo::performance, ricochet::DeviceInfo::Performance::Low);

    const size_t at = err.find("start-report ");
    ASSERT_NE(at, std::string::npos) << err;
    const nlohmann::json report = nlohmann::json::parse(err.substr(at + 13, err.find('\n', at) - at - 13));
    std::vector<std::string> steps;
    int64_t previous = 0;
    for (const auto& mark : report["marks"]) {
      steps.push_back(mark["step"]);
      EXPECT_GE(mark["ns"].get<int64_t>(), previous) << steps.back();
      previous = mark["ns"].get<int64_t>();
    }
    auto index = [&steps](const std::string& step) { return std::find(steps.begin(), steps.end(), step) - steps.begin(); };
    EXPECT_EQ(index("first code"), 0);
    EXPECT_LT(index("window opened"), index("game scene loaded")) << "the window opens before the game starts";
    EXPECT_LT(index("game scene loaded"), index("renderer ready"));
    EXPECT_EQ(index("first present"), static_cast<long>(steps.size()) - 1) << "the report is made when the first frame shows";
    EXPECT_EQ(report["framesDrawnBeforeFirstPresent"], 1);
    EXPECT_GT(report["objectsAtFirstPresent"].get<int>(), report["objectsAtFirstCode"].get<int>()) << "the driver loads later";
  }
}

}  // namespace
