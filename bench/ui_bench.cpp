// The UI's cost per frame, headless: laying out a sample screen of about 200 elements
// and building its draw list (what the GL pass then draws), the draw commands it needs,
// the heap allocations of a frame in which nothing changed, and a 1,000-row recycling
// list while it scrolls.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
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

void BM_SampleScreenFrame(benchmark::State& state) {
  Engine engine;
  Screen::Set(720, 1280, 320);
  Resources::SetAssetRoot(std::filesystem::path(RICOCHET_SOURCE_DIR) / "assets");
  Canvas* canvas = MakeCanvas();
  const UiPackage* package = UiPackage::Load("UI/Sample");
  if (package == nullptr) {
    state.SkipWithError("no sample package");
    return;
  }
  auto* screen = package->Create("SampleScreen", canvas->gameObject())->GetComponent<UiWidget>();
  screen->GetChild<UiList>("BulletList")->SetNumItems(12);
  auto* rows = screen->transform()->Find("Panel/ScrollView/Viewport/Content")->gameObject()->GetComponent<UiList>();
  rows->SetNumItems(50);
  for (int i = 0; i < rows->numItems(); ++i) {
    rows->GetChildAt(i)->transform()->Find("Name")->gameObject()->GetComponent<Text>()->SetText("LEVEL " + std::to_string(i + 1));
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

}  // namespace

BENCHMARK_MAIN();
