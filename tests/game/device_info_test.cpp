/*
 * Checks how a machine's report becomes a performance class, and what that class switches on.
 * Phones are judged by Classify from the report and the API level, computers by ClassifyDesktop
 * from renderer name, processors and memory; Initialize logs the class and applies its quality
 * settings. The order is host, Platform::init, SetReport, then Initialize, which classifies only
 * once until a reset. DeviceInfo, Platform and the current quality settings are shared by the
 * whole program, so the fixture restores them around each test. The last two tests read the real
 * machine.
 */
#include "device/device_info.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/render/quality_settings.h"
#include "engine/render/window.h"
#include "platform/desktop_host.h"
#include "platform/platform.h"
#include "platform/recording_host.h"

namespace {

using ricochet::DeviceInfo;
using ricochet::DeviceReport;
using Performance = DeviceInfo::Performance;

// A phone of 1080 x 1920 at 440 dpi (about 5 inches).
DeviceReport Phone(int graphicsMemory, int renderTargets = 4, int processors = 8, std::string model = "maker phone") {
  DeviceReport specs;
  specs.screenWidth = 1080;
  specs.screenHeight = 1920;
  specs.dpi = 440;
  specs.graphicsMemoryMB = graphicsMemory;
  specs.renderTargetCount = renderTargets;
  specs.processorCount = processors;
  specs.deviceModel = std::move(model);
  return specs;
}

TEST(DeviceInfo, ClassesOfDevices) {
  // Starts as a phone with 256 MB, four targets and eight processors. A 200 MB phone with two
  // targets is High at API 23, so the large screen is what makes this one Low: a diagonal of about
  // 3019 px / 300 dpi = 10 inches.
  DeviceReport tablet = Phone(256);
  tablet.screenWidth = 2560;
  tablet.screenHeight = 1600;
  tablet.dpi = 300;  // about 10 inches
  struct Case {
    const char* name;
    DeviceReport specs;
    int apiLevel;
    Performance expected;
  };
  // Related rows differ in one input, to show which one decides. With 1024 MB, API 21 instead of
  // 19 turns Low into High; with 400 MB, API 23 instead of 22 turns Medium into High, while the
  // SM-A5000 model turns it into Low. With 200 MB and one target, four processors give High at API
  // 23 but not at API 20.
  const Case cases[] = {
      {"10-inch tablet, 256 MB, new API", tablet, 30, Performance::Low},
      {"1024 MB, API 19", Phone(1024), 19, Performance::Low},
      {"1024 MB, API 21", Phone(1024), 21, Performance::High},
      {"400 MB, API 22", Phone(400), 22, Performance::Medium},
      {"400 MB, API 22, SM-A5000", Phone(400, 4, 8, "samsung SM-A5000"), 22, Performance::Low},
      {"400 MB, API 23", Phone(400), 23, Performance::High},
      {"200 MB, two targets, API 23", Phone(200, 2), 23, Performance::High},
      {"200 MB, one target, API 23, two processors", Phone(200, 1, 2), 23, Performance::Low},
      {"200 MB, one target, API 23, four processors", Phone(200, 1, 4), 23, Performance::High},
      {"200 MB, one target, API 20, four processors", Phone(200, 1, 4), 20, Performance::Low},
      {"headless desktop without a host", DeviceReport{}, 20, Performance::Low},
      {"headless desktop with a connected host", DeviceReport{}, 28, Performance::High},
  };
  for (const Case& c : cases) EXPECT_EQ(DeviceInfo::Classify(c.specs, c.apiLevel), c.expected) << c.name;
}

// A computer with this renderer, processor count and memory.
DeviceReport Computer(std::string renderer, int processors, int memoryMB) {
  // Screen, dpi and video memory stay at the report's defaults, so the rows can differ only in
  // what is set here.
  DeviceReport specs;
  specs.graphicsRenderer = std::move(renderer);
  specs.processorCount = processors;
  specs.systemMemoryMB = memoryMB;
  return specs;
}

TEST(DeviceInfo, ClassesOfComputers) {
  struct Case {
    DeviceReport specs;
    Performance expected;
  };
  // A software renderer is Low even with 16 processors and 32768 MB, and its name need not come
  // first, as in "Mesa X11 swrast". With a graphics card, either processors or memory can lower
  // the class: 2 processors with 8192 MB give Medium, 1 with 16384 MB Low, 4 with 2048 MB Low.
  // 7800 MB is still enough for High, so the limit lies below a full 8192.
  const Case cases[] = {
      {Computer("llvmpipe (LLVM 15.0.6, 256 bits)", 16, 32768), Performance::Low},
      {Computer("softpipe", 8, 16384), Performance::Low},
      {Computer("Mesa X11 swrast", 8, 16384), Performance::Low},
      {Computer("NVIDIA GeForce RTX 3060/PCIe/SSE2", 8, 16384), Performance::High},
      {Computer("Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 4, 7800), Performance::High},
      {Computer("AMD Radeon RX 580 (radeonsi, polaris10)", 2, 8192), Performance::Medium},
      {Computer("Mesa Intel(R) HD Graphics 4000", 4, 4096), Performance::Medium},
      {Computer("Mesa Intel(R) HD Graphics 4000", 4, 2048), Performance::Low},
      {Computer("NVIDIA GeForce RTX 3060/PCIe/SSE2", 1, 16384), Performance::Low},
      {Computer("", 16, 32768), Performance::Medium},  // no context was asked
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DeviceInfo::ClassifyDesktop(c.specs), c.expected)
        << c.specs.graphicsRenderer << ", " << c.specs.processorCount << " cpus, " << c.specs.systemMemoryMB << " MB";
  }
}

// Base for tests that go through DeviceInfo's static state. Everything is reset before a test and
// again after it, because a class, host or keyword left behind would reach the tests that follow
// in the same process.
class DeviceInfoRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ricochet::Platform::ResetForTests();
    DeviceInfo::ResetForTests();
    quality = engine::QualitySettings();
  }
  void TearDown() override {
    ricochet::Platform::ResetForTests();
    DeviceInfo::ResetForTests();
    quality = engine::QualitySettings();
  }
  // A reference to the current settings, so assigning a new QualitySettings to it resets the
  // shared object and not a copy.
  engine::QualitySettings& quality = engine::QualitySettings::Current();
};

TEST_F(DeviceInfoRun, InitializeClassifiesOnceWithTheHostsApiLevel) {
  auto host = std::make_unique<ricochet::RecordingHost>();
  host->intAnswers["getAPILevel"] = 19;
  ricochet::Platform::InstallHost(std::move(host));
  ricochet::Platform::init();
  DeviceInfo::SetReport(Phone(1024));
  engine::LogCapture log;
  DeviceInfo::Initialize();
  EXPECT_EQ(DeviceInfo::performance, Performance::Low);
  EXPECT_TRUE(log.Contains("API Level:19"));
  EXPECT_TRUE(log.Contains("Current Performance:Low"));

  log.Clear();
  // A stronger phone is reported, but the class has been decided: the second Initialize logs
  // nothing and keeps Low.
  DeviceInfo::SetReport(Phone(2048));
  DeviceInfo::Initialize();
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(DeviceInfo::performance, Performance::Low);
}

TEST_F(DeviceInfoRun, WithTheDesktopHostTheMachineDecides) {
  struct Case {
    const char* renderer;
    Performance expected;
  };
  for (const Case& c : {Case{"NVIDIA GeForce RTX 3060/PCIe/SSE2", Performance::High}, Case{"llvmpipe (LLVM 15.0.6, 256 bits)", Performance::Low}}) {
    SCOPED_TRACE(c.renderer);
    // Without the DeviceInfo reset the second renderer would meet the class already decided for
    // the first.
    ricochet::Platform::ResetForTests();
    DeviceInfo::ResetForTests();
    ricochet::Platform::InstallHost(std::make_unique<ricochet::DesktopHost>());
    ricochet::Platform::init();
    DeviceInfo::SetReport(Computer(c.renderer, 8, 16384));
    engine::LogCapture log;
    DeviceInfo::Initialize();
    EXPECT_EQ(DeviceInfo::performance, c.expected) << "not the phone's rules, which make a 1024 MB device with a new API High";
    EXPECT_TRUE(log.Contains(c.renderer));
    EXPECT_FALSE(log.Contains("API Level:"));
    EXPECT_EQ(quality.shadows, c.expected == Performance::High ? engine::ShadowQuality::HardOnly : engine::ShadowQuality::Disable);
  }
}

// A renderer that draws on the processor gets the low class's settings and a 3D picture
// drawn at half the screen's size; a weak computer with a graphics card gets the low
// class at full size, and a strong one multisampling at full size.
TEST_F(DeviceInfoRun, ASoftwareRendererDrawsASmallerScenePicture) {
  struct Case {
    DeviceReport specs;
    Performance performance;
    engine::AntiAliasing antiAliasing;
    float renderScale;
  };
  using engine::AntiAliasing;
  // "Microsoft Basic Render Driver" counts as a software renderer too. Medium gets the same
  // multisampling and full size as High, so these two settings do not tell the upper classes
  // apart.
  const Case cases[] = {
      {Computer("llvmpipe (LLVM 15.0.6, 256 bits)", 16, 32768), Performance::Low, AntiAliasing::SmoothEdges, 0.5f},
      {Computer("softpipe", 8, 16384), Performance::Low, AntiAliasing::SmoothEdges, 0.5f},
      {Computer("Microsoft Basic Render Driver", 8, 16384), Performance::Low, AntiAliasing::SmoothEdges, 0.5f},
      {Computer("Mesa Intel(R) HD Graphics 4000", 4, 2048), Performance::Low, AntiAliasing::SmoothEdges, 1.0f},
      {Computer("AMD Radeon RX 580 (radeonsi, polaris10)", 2, 8192), Performance::Medium, AntiAliasing::Msaa4x, 1.0f},
      {Computer("NVIDIA GeForce RTX 3060/PCIe/SSE2", 8, 16384), Performance::High, AntiAliasing::Msaa4x, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.specs.graphicsRenderer);
    ricochet::Platform::ResetForTests();
    DeviceInfo::ResetForTests();
    quality = engine::QualitySettings();
    quality.renderScale = 0.75f;  // left over from an earlier class: every class sets its own
    ricochet::Platform::InstallHost(std::make_unique<ricochet::DesktopHost>());
    ricochet::Platform::init();
    DeviceInfo::SetReport(c.specs);
    DeviceInfo::Initialize();
    EXPECT_EQ(DeviceInfo::performance, c.performance);
    EXPECT_EQ(quality.antiAliasing, c.antiAliasing);
    EXPECT_FLOAT_EQ(quality.renderScale, c.renderScale);
  }
}

TEST_F(DeviceInfoRun, AChosenQualityReplacesTheDetectedClass) {
  ricochet::Platform::init();  // no host: API level 20, so the desktop would be Low
  DeviceInfo::SetReport(Phone(1024));
  // Has to come before Initialize. The chosen class also drives the log line and the settings, as
  // a detected one would.
  DeviceInfo::SetChosenPerformance(Performance::High);
  engine::LogCapture log;
  DeviceInfo::Initialize();
  EXPECT_EQ(DeviceInfo::performance, Performance::High);
  EXPECT_TRUE(log.Contains("Current Performance:High"));
  EXPECT_EQ(quality.shadows, engine::ShadowQuality::HardOnly);
}

TEST_F(DeviceInfoRun, SettingsFollowTheClass) {
  struct Case {
    Performance performance;
    std::string model;
    engine::ShadowQuality shadows;
    engine::ShadowResolution resolution;
    bool clip;
    bool special;
    engine::AntiAliasing antiAliasing;
  };
  using engine::AntiAliasing;
  // Of the settings checked, Medium differs from High only in shadow resolution. The two Low rows
  // differ only in the model: the Galaxy Nexus keeps the clip keyword, turns on the special
  // optimisation and requests the warm-up.
  const Case cases[] = {
      {Performance::High, "any", engine::ShadowQuality::HardOnly, engine::ShadowResolution::High, false, false, AntiAliasing::Msaa4x},
      {Performance::Medium, "any", engine::ShadowQuality::HardOnly, engine::ShadowResolution::Low, false, false, AntiAliasing::Msaa4x},
      {Performance::Low, "any", engine::ShadowQuality::Disable, engine::ShadowResolution::Low, false, false, AntiAliasing::SmoothEdges},
      {Performance::Low, "samsung Galaxy Nexus", engine::ShadowQuality::Disable, engine::ShadowResolution::Low, true, true,
       AntiAliasing::SmoothEdges},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model + " " + std::string(DeviceInfo::Name(c.performance)));
    DeviceInfo::ResetForTests();
    quality = engine::QualitySettings();
    quality.EnableKeyword("USE_CLIP");  // left over: only the Galaxy Nexus keeps it
    DeviceInfo::SetReport(Phone(1024, 4, 8, c.model));
    // Set by hand in place of Initialize, so each class can be tried without a machine that earns
    // it; UpdatePerformanceSettings works from this and the model in the report.
    DeviceInfo::performance = c.performance;
    DeviceInfo::UpdatePerformanceSettings();
    EXPECT_EQ(quality.shadows, c.shadows);
    EXPECT_EQ(quality.shadowResolution, c.resolution);
    EXPECT_EQ(quality.IsKeywordEnabled("USE_CLIP"), c.clip);
    EXPECT_EQ(DeviceInfo::DoSpecialOptimize, c.special);
    EXPECT_EQ(quality.warmupRequested, c.special);
    EXPECT_EQ(quality.antiAliasing, c.antiAliasing);
  }
}

}  // namespace

#include "device/performance_tracker.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace {

TEST_F(DeviceInfoRun, PerformanceTrackerLogsWhatTheDeviceReports) {
  engine::Engine running;
  DeviceInfo::SetReport(Phone(512, 4, 6, "maker phone"));
  engine::LogCapture log;
  auto* tracker = engine::GameObject::Create("Tracker")->AddComponent<ricochet::PerformanceTracker>();
  running.Frame(1.0f / 60.0f);
  // Only the start and the end are compared, which leaves out the system memory figure, as Phone
  // does not set one. The label "Device" runs straight into the model name.
  EXPECT_TRUE(tracker->Text().starts_with("shaderLevel: 33 \nvram: 512 \ncpus: 6 \nsystemMemory: "));
  EXPECT_TRUE(tracker->Text().ends_with(" \nMRTs: 4 \nVibrate: False \nDevicemaker phone"));
  EXPECT_TRUE(log.Contains("vram: 512"));
  EXPECT_EQ(ricochet::PerformanceTracker::FontSize(960), 24);
}

}  // namespace

namespace {

TEST(DeviceReport, TheWindowsGraphicsDriverNamesItsRenderer) {
  // SDL reads this variable when its video system starts, so it has to be set before the window
  // opens; the offscreen driver then needs no display.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const DeviceReport before = DeviceReport::FromDesktopAndCurrentGraphics();
  EXPECT_TRUE(before.graphicsRenderer.empty()) << "no window, no context to ask";
  // Has to stay alive up to the second report, because the renderer name comes from the context
  // this window opens.
  engine::Window window;
  engine::WindowConfig config;
  config.width = 64;
  config.height = 64;
  config.hidden = true;
  std::string error;
  ASSERT_TRUE(window.Open(config, &error)) << error;
  const DeviceReport specs = DeviceReport::FromDesktopAndCurrentGraphics();
  EXPECT_FALSE(specs.graphicsRenderer.empty()) << "the window's OpenGL context was asked";
  EXPECT_GE(specs.renderTargetCount, 1);
  EXPECT_GT(specs.systemMemoryMB, 0);
}

TEST(DeviceReport, DesktopAnswersFillWhatTheSystemKnows) {
  const DeviceReport defaults;
  // FromDesktop asks the system but no graphics context, so video memory and target count keep
  // their default values.
  const DeviceReport desktop = DeviceReport::FromDesktop();
  EXPECT_GT(desktop.processorCount, 0);
  EXPECT_FALSE(desktop.deviceModel.empty());
  EXPECT_NE(desktop.deviceModel, defaults.deviceModel) << "the machine names itself";
  EXPECT_EQ(desktop.graphicsMemoryMB, defaults.graphicsMemoryMB);
  EXPECT_EQ(desktop.renderTargetCount, defaults.renderTargetCount);
  // Without a running video system the display keeps the documented defaults.
  EXPECT_EQ(desktop.screenWidth, defaults.screenWidth);
  EXPECT_FLOAT_EQ(desktop.dpi, defaults.dpi);
}

}  // namespace
