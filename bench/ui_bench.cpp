// The UI's cost per frame: laying out a sample screen of about 200 elements and building
// its draw list (headless, what the GL pass then draws), the draw commands it needs, the
// heap allocations of a frame in which nothing changed, a 1,000-row recycling list while
// it scrolls, and whole frames of the sample screen drawn by the GL pass at 720 x 1280 on
// whatever GL the machine has (Mesa's llvmpipe under SDL's offscreen driver on CI).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "allocation_counter.h"
#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_list.h"
#include "engine/ui/ui_package.h"
#include "engine/ui/ui_widget.h"
#include "tools/offscreen_renderer.h"

using namespace engine;

namespace {

int CountElements(Transform* t) {
  int n = t->gameObject()->GetComponent<RectTransform>() != nullptr ? 1 : 0;
  for (Transform* c : t->children()) n += CountElements(c);
  return n;
}

Canvas* MakeCanvas() {
  GameObject* o = GameObject::Create("Canvas");
  o->AddComponent<RectTransform>();
  return o->AddComponent<Canvas>();
}

// The sample screen with its lists filled: about 190 elements.
Canvas* BuildSampleScreen() {
  Canvas* canvas = MakeCanvas();
  const UiPackage* package = UiPackage::Load("UI/Sample");
  if (package == nullptr) return nullptr;
  auto* screen = package->Create("SampleScreen", canvas->gameObject())->GetComponent<UiWidget>();
  screen->GetChild<UiList>("BulletList")->SetNumItems(12);
  auto* rows = screen->transform()->Find("Panel/ScrollView/Viewport/Content")->gameObject()->GetComponent<UiList>();
  rows->SetNumItems(50);
  for (int i = 0; i < rows->numItems(); ++i) {
    rows->GetChildAt(i)->transform()->Find("Name")->gameObject()->GetComponent<Text>()->SetText("LEVEL " + std::to_string(i + 1));
  }
  return canvas;
}

void BM_SampleScreenFrame(benchmark::State& state) {
  Engine engine;
  Screen::Set(720, 1280, 320);
  Resources::SetAssetRoot(std::filesystem::path(RICOCHET_SOURCE_DIR) / "assets");
  Canvas* canvas = BuildSampleScreen();
  if (canvas == nullptr) {
    state.SkipWithError("no sample package");
    return;
  }
  engine.Frame(1.0f / 60.0f);
  engine.Frame(1.0f / 60.0f);  // everything laid out and measured once
  int64_t allocations = 0;
  for (auto _ : state) {
    const int64_t before = gAllocations.load();
    canvas->Rebuild();
    allocations += gAllocations.load() - before;
    benchmark::DoNotOptimize(canvas->drawList().commandCount());
  }
  state.counters["elements"] = CountElements(canvas->transform());
  state.counters["drawCalls"] = canvas->drawList().commandCount();
  state.counters["allocsPerFrame"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SampleScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_RecyclingListScrolling(benchmark::State& state) {
  Engine engine;
  Screen::Set(720, 1280, 320);
  Resources::SetAssetRoot(std::filesystem::path(RICOCHET_SOURCE_DIR) / "assets");
  Canvas* canvas = MakeCanvas();
  GameObject* view = GameObject::Create("Scroll", canvas->gameObject());
  auto* viewRt = view->AddComponent<RectTransform>();
  viewRt->Stretch();
  view->AddComponent<RectMask>();
  GameObject* content = GameObject::Create("Content", view);
  auto* contentRt = content->AddComponent<RectTransform>();
  contentRt->anchorMin = {0, 1};
  contentRt->anchorMax = {1, 1};
  contentRt->pivot = {0.5f, 1};
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = contentRt;
  const UiPackage* package = UiPackage::Load("UI/Sample");
  if (package == nullptr) {
    state.SkipWithError("no sample package");
    return;
  }
  GameObject* row = package->Create("ListRow", content);
  row->SetActive(false);
  auto* list = view->AddComponent<RecyclingList>();
  list->rowTemplate = row;
  list->rowHeight = [](int i) { return i % 3 == 0 ? 120.0f : 90.0f; };
  list->fillRow = [](int i, GameObject* r) {
    r->transform()->Find("Stars")->gameObject()->GetComponent<Text>()->SetText(i % 2 ? "3/3" : "1/3");
  };
  list->SetRowCount(1000);
  float offset = 0.0f;
  for (auto _ : state) {
    offset += 37.0f;
    if (offset > scroll->maxOffset()) offset = 0.0f;
    scroll->SetOffset(offset);
    list->LateUpdate();
    canvas->Rebuild();
    benchmark::DoNotOptimize(canvas->drawList().commandCount());
  }
  state.counters["liveRows"] = static_cast<double>(list->liveRows().size());
  state.counters["drawCalls"] = canvas->drawList().commandCount();
}
BENCHMARK(BM_RecyclingListScrolling)->Unit(benchmark::kMicrosecond);

// Whole frames with the GL pass: layout, draw list, upload and draw, read back so the
// GL work is finished inside the measured frame.
void BM_SampleScreenGlFrame(benchmark::State& state) {
  if (std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Engine engine;
  Resources::SetAssetRoot(std::filesystem::path(RICOCHET_SOURCE_DIR) / "assets");
  Window window;
  std::string error;
  Renderer* renderer = tools::OpenHiddenRenderer(engine, window, 720, 1280, &error);
  if (renderer == nullptr) {
    state.SkipWithError(error.c_str());
    return;
  }
  Screen::Set(window.drawableWidth(), window.drawableHeight(), 320);
  GameObject::Create("Main Camera")->AddComponent<Camera>();
  // Argument 0 is the same frame with an empty screen: the cost of clearing and reading back.
  if (state.range(0) != 0 && BuildSampleScreen() == nullptr) {
    state.SkipWithError("no sample package");
    return;
  }
  engine.Frame(1.0f / 60.0f);
  ImageRgba image;
  for (auto _ : state) {
    engine.Frame(1.0f / 60.0f);
    renderer->ReadPixels(image);
  }
  state.counters["uiDrawCalls"] = renderer->stats().uiDrawCalls;
  renderer->Shutdown();
}
BENCHMARK(BM_SampleScreenGlFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
