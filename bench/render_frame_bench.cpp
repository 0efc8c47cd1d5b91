// Frame time of the renderer at the stage's 720 x 1280 on whatever GL the machine has
// (Mesa's llvmpipe under SDL's offscreen driver on CI), with the draw calls per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <filesystem>
#include <ctime>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_registry.h"
#include "engine/render/window.h"
#include "engine/resources/resources.h"
#include "device/device_info.h"
#include "device/device_report.h"
#include "game/game_bootstrap.h"
#include "game/game_manager.h"
#include "ui/screens/get_skin_dialog.h"
#include "ui/ui_component.h"
#include "ui/ui_manger.h"
#include "visuals/render_image.h"
#include "tests/engine/render_test_scene.h"
#include "tools/offscreen_renderer.h"

using namespace engine;

// Every C++ allocation of the process is counted; a running level's frames should add none.
// (GCC takes the replaced operators' malloc/free pairing for a mismatch.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "allocation_counter.h"

namespace {

// A busy level: walls around the floor, crates and barrels, six enemies with heads,
// glass panes, bombs, sparks and smoke, a bullet trail, the aim line and outlines on.
void BuildHeavyLevel() {
  auto scene = render_test::Build();
  scene.sparks->burstCount = 60;
  scene.sparks->looping = true;
  scene.sparks->Play();
  for (int i = 0; i < 4; ++i) {
    float s = i < 2 ? 1.0f : -1.0f;
    bool alongX = i % 2 == 0;
    render_test::Shape("Wall", "Primitive/Cube", alongX ? Vector3{0, 1, s * 9.5f} : Vector3{s * 6.5f, 1, 0},
                       alongX ? Vector3{13, 2, 0.5f} : Vector3{0.5f, 2, 19}, {0.4f, 0.6f, 0.9f, 1});
  }
  for (int i = 0; i < 24; ++i) {
    float x = -5.0f + static_cast<float>(i % 6) * 2.0f, z = -6.0f + static_cast<float>(i / 6) * 4.0f;
    render_test::Shape("Prop", i % 3 == 0 ? "Primitive/Cylinder" : "Primitive/Cube", {x, 0.5f, z}, {0.6f, 0.5f, 0.6f},
                       {0.95f, 0.6f + 0.01f * static_cast<float>(i), 0.2f, 1});
  }
  for (int i = 0; i < 6; ++i) {
    Vector3 at{-4.0f + static_cast<float>(i) * 1.6f, 1.0f, 5.0f};
    GameObject* body = render_test::Shape("Enemy", "Primitive/Capsule", at, {0.8f, 0.8f, 0.8f}, {0.9f, 0.15f, 0.1f, 1});
    render_test::Shape("Head", "Primitive/Sphere", at + Vector3{0, 1.1f, 0}, {0.7f, 0.7f, 0.7f}, {1.0f, 0.8f, 0.6f, 1});
    if (i % 2 == 0) body->AddComponent<Outline>()->SetOn(true);
  }
  for (int i = 0; i < 3; ++i) {
    GameObject* glass = render_test::Shape("Glass", "Primitive/Cube", {-3.0f + 3.0f * static_cast<float>(i), 1.2f, 2.5f}, {2, 2.4f, 0.1f},
                                           {0.6f, 0.85f, 1.0f, 0.25f});
    glass->GetComponent<MeshRenderer>()->material.transparent = true;
  }
  for (int i = 0; i < 2; ++i)
    render_test::Shape("Bomb", "Primitive/Sphere", {-1.0f + 2.0f * static_cast<float>(i), 0.5f, -4.0f}, {1, 1, 1}, {0.15f, 0.15f, 0.18f, 1});
  GameObject* bullet = render_test::Shape("Bullet", "Primitive/Sphere", {0, 0.6f, -2}, {0.2f, 0.2f, 0.2f}, {1, 0.9f, 0.3f, 1});
  bullet->AddComponent<TrailRenderer>();
}

// A hidden 720 x 1280 window and the renderer drawing into it, with the anti-aliasing of
// the benchmark's first argument; null (and the benchmark skipped) when either fails.
Renderer* OpenRenderer(Engine& engine, Window& window, benchmark::State& state) {
  std::string error;
  Renderer* renderer = tools::OpenHiddenRenderer(engine, window, 720, 1280, &error);
  if (renderer == nullptr) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  RenderQuality quality;
  quality.msaaSamples = static_cast<int>(state.range(0));
  renderer->SetQuality(quality);
  return renderer;
}

void BM_RenderHeavyLevel(benchmark::State& state) {
  if (std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Engine engine;
  Window window;
  Renderer* renderer = OpenRenderer(engine, window, state);
  if (renderer == nullptr) return;
  BuildHeavyLevel();
  for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);
  glFinish();
  int64_t allocationsBefore = gAllocations.load();
  for (auto _ : state) {
    engine.Frame(1.0f / 60);
    glFinish();  // count the drawing, not just the queueing
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(gAllocations.load() - allocationsBefore) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  if (const char* shot = std::getenv("RICOCHET_BENCH_SCREENSHOT")) {
    ImageRgba image;
    if (renderer->ReadPixels(image)) WritePng(shot, image, nullptr);
  }
  state.counters["draw_calls"] = renderer->stats().drawCalls;
  state.counters["instances"] = renderer->stats().instances;
  renderer->Shutdown();
}
BENCHMARK(BM_RenderHeavyLevel)->ArgName("msaa")->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace

namespace {
// The game on the shipped assets with a fresh save in `dataDir`, as the play command starts
// it; null (and the benchmark skipped) when it does not start.
std::unique_ptr<ricochet::GameBootstrap> StartShippedGame(benchmark::State& state, const std::filesystem::path& dataDir) {
  if (std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Resources::SetAssetRoot(std::filesystem::path(RICOCHET_SOURCE_DIR) / "assets");
  std::filesystem::remove_all(dataDir);
  ricochet::GameBootstrap::Options options;
  options.startup.dataDir = dataDir;
  auto game = std::make_unique<ricochet::GameBootstrap>(options);
  if (!game->Start()) {
    state.SkipWithError("the game did not start");
    return nullptr;
  }
  return game;
}
}  // namespace

// CPU seconds of the whole process: llvmpipe draws on threads of its own.
double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr const char* kModeNames[] = {"CLASSIC", "BOOM", "RESCUE", "SURVIVAL", "MISSION"};

// The machine's load over the last minute, as /proc/loadavg says (0 when it cannot be read).
double LoadAverage() {
  double load = 0.0;
  if (FILE* file = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(file, "%lf", &load) != 1) load = 0.0;
    std::fclose(file);
  }
  return load;
}

// The heaviest shipped level of any mode, as the game builds it, at the quality the game
// picks for this machine's renderer (argument 0: the device class's settings) or with 4x
// multisampling instead (argument 1). Every level is entered and its drawn objects
// counted; the three with the most are drawn for a while and the slowest frame is the
// one measured. Goals: a frame within 16.7 ms, at most 100 draw calls.
void BM_RenderHeaviestShippedLevel(benchmark::State& state) {
  const double loadBefore = LoadAverage();
  auto dataDir = std::filesystem::temp_directory_path() / "ricochet-render-bench";
  std::unique_ptr<ricochet::GameBootstrap> started = StartShippedGame(state, dataDir);
  if (started == nullptr) return;
  ricochet::GameBootstrap& game = *started;
  struct Candidate {
    ricochet::GAME_TYPE mode;
    int level;
    size_t drawn;
  };
  // Chosen once per run, so the class's setting and multisampling draw the same level.
  static std::optional<Candidate> chosen;
  std::vector<Candidate> candidates;
  if (chosen) candidates.push_back(*chosen);
  for (const auto& [key, level] : game.gameManager()->levelDataDic()) {
    if (chosen) break;
    const auto mode = static_cast<ricochet::GAME_TYPE>(key / 1000);
    if (!game.EnterLevel(mode, key % 1000)) continue;
    game.RunFrames(2);
    candidates.push_back({mode, key % 1000, RenderRegistry<MeshRenderer>::All().size()});
  }
  if (candidates.empty()) {
    state.SkipWithError("no shipped level could be entered");
    return;
  }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.drawn > b.drawn; });
  candidates.resize(std::min<size_t>(candidates.size(), 3));
  Window window;
  std::string error;
  Renderer* renderer = tools::OpenHiddenRenderer(game.engine(), window, 720, 1280, &error);
  if (renderer == nullptr) {
    state.SkipWithError(error.c_str());
    return;
  }
  // The class the game gives this machine with this renderer, and its settings.
  ricochet::DeviceReport specs = ricochet::DeviceReport::FromDesktop();
  if (const GLubyte* name = glGetString(GL_RENDERER)) specs.graphicsRenderer = reinterpret_cast<const char*>(name);
  ricochet::DeviceInfo::SetReport(specs);
  ricochet::DeviceInfo::performance = ricochet::DeviceInfo::ClassifyDesktop(specs);
  ricochet::DeviceInfo::UpdatePerformanceSettings();
  RenderQuality quality;
  if (state.range(0) != 0) quality.msaaSamples = 4;
  renderer->SetQuality(quality);
  Candidate heaviest = chosen.value_or(candidates.front());
  double slowest = 0.0;
  for (const Candidate& candidate : candidates) {
    if (chosen) break;
    game.EnterLevel(candidate.mode, candidate.level);
    game.RunFrames(60);
    glFinish();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) {
      game.Frame();
      glFinish();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (seconds > slowest) {
      slowest = seconds;
      heaviest = candidate;
    }
  }
  chosen = heaviest;
  game.EnterLevel(heaviest.mode, heaviest.level);
  // Long enough for every texture, mesh and shader to be up and every pool at its size.
  game.RunFrames(60);
  glFinish();
  const int64_t allocationsBefore = gAllocations.load();
  const double cpuBefore = ProcessSeconds();
  for (auto _ : state) {
    game.Frame();
    glFinish();
  }
  const double cpu = ProcessSeconds() - cpuBefore;
  const double frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  state.counters["allocs_per_frame"] = static_cast<double>(gAllocations.load() - allocationsBefore) / frames;
  if (const char* shot = std::getenv("RICOCHET_BENCH_SCREENSHOT")) {
    ImageRgba image;
    if (renderer->ReadPixels(image)) WritePng(shot, image, nullptr);
  }
  state.counters["mode"] = static_cast<int>(heaviest.mode);
  state.counters["level"] = heaviest.level;
  state.counters["renderers"] = static_cast<double>(heaviest.drawn);
  state.counters["load_1min"] = (loadBefore + LoadAverage()) * 0.5;
  state.counters["draw_calls"] = renderer->stats().drawCalls + renderer->stats().uiDrawCalls;
  state.counters["goal_draw_calls"] = 100;
  state.counters["cpu_ms_per_frame"] = cpu / frames * 1000.0;  // every thread of the process
  state.counters["goal_ms"] = 16.7;
  state.SetLabel(fmt::format("{} class, {}, {}, 3D picture at {:g}", ricochet::DeviceInfo::Name(ricochet::DeviceInfo::performance),
                             specs.graphicsRenderer, kModeNames[std::clamp(static_cast<int>(heaviest.mode), 0, 4)],
                             state.range(0) != 0 ? 1.0f : QualitySettings::Current().renderScale));
  renderer->Shutdown();
  std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_RenderHeaviestShippedLevel)->ArgName("msaa4")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// The main menu with the daily skin's dialog over it: no dialog (0), its portrait still
// (1: drawn once, then the kept picture), or turning (2: the portrait camera draws every
// frame), so the difference is the cost of a live portrait on screen.
void BM_RenderSkinPortrait(benchmark::State& state) {
  auto dataDir = std::filesystem::temp_directory_path() / "ricochet-portrait-bench";
  std::unique_ptr<ricochet::GameBootstrap> started = StartShippedGame(state, dataDir);
  if (started == nullptr) return;
  ricochet::GameBootstrap& game = *started;
  Window window;
  Renderer* renderer = OpenRenderer(game.engine(), window, state);
  if (renderer == nullptr) return;
  ricochet::UIComponent::Install(*game.gameManager());
  game.RunFrames(60);
  const int mode = static_cast<int>(state.range(1));
  ricochet::UIManger* pages = ricochet::UIManger::Instance();
  if (mode > 0) {
    if (pages == nullptr || pages->getSkinDialog == nullptr) {
      state.SkipWithError("no skin dialog");
      return;
    }
    pages->Show(ricochet::UIInfo::GetSkinDialog);
    pages->getSkinDialog->Reset(8);
    if (mode == 1) pages->getSkinDialog->renderImg->StopRotate();
  }
  game.RunFrames(30);
  glFinish();
  for (auto _ : state) {
    game.Frame();
    glFinish();
  }
  state.counters["draw_calls"] = renderer->stats().drawCalls;
  state.counters["ui_draw_calls"] = renderer->stats().uiDrawCalls;
  renderer->Shutdown();
  std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_RenderSkinPortrait)->ArgNames({"msaa", "portrait"})->Args({4, 0})->Args({4, 1})->Args({4, 2})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

BENCHMARK_MAIN();
