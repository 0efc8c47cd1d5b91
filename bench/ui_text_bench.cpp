// Text costs of the UI: loading the display font (distance fields for printable ASCII),
// laying a label and a best-fit paragraph out, and turning laid-out text into draw-list
// quads. Each reports heap allocations per iteration; layout into a reused result should
// allocate nothing once its buffers have grown.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/allocation_counter.h"
#include "engine/resources/resources.h"
#include "engine/ui/font.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_draw_list.h"

namespace {

using namespace engine;

constexpr const char* kFontFile = RICOCHET_SOURCE_DIR "/assets/Fonts/LeagueSpartan-Bold.otf";
constexpr const char* kParagraph =
    "Shoot the enemies, spare the hostages. Every bullet left is a <#ffdd3f>star</color>: three bullets, three stars!";

// The function-local static loads the font on the first call and keeps it until the program ends,
// so the layout and draw-list benchmarks share one font and its load stays out of their timings.
Font& SharedFont() {
  static std::unique_ptr<Font> font = Font::LoadFile(kFontFile, FontDef{}, nullptr);
  return *font;
}

// Each pass builds a new font and destroys it at the end of the pass, so the time covers both.
// SharedFont would load only once and leave nothing to measure.
void BM_FontLoad(benchmark::State& state) {
  for (auto _ : state) {
    auto font = Font::LoadFile(kFontFile, FontDef{}, nullptr);
    benchmark::DoNotOptimize(font.get());
  }
}
BENCHMARK(BM_FontLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// Shared body of the layout benchmarks. It takes the settings by value, so filling in the font
// leaves the caller's copy alone, and it reuses one result for every pass.
void Layout(benchmark::State& state, const char* text, TextSettings settings) {
  settings.font = &SharedFont();
  TextLayoutResult result;
  TextLayout::Build(text, settings, result);  // warm: glyphs, kerning pairs, buffers
  // Read after the warm-up build, so one-time growth is left out. 500 allocations over 1000 passes
  // would report 0.5.
  const int64_t before = gAllocations.load();
  for (auto _ : state) {
    TextLayout::Build(text, settings, result);
    benchmark::DoNotOptimize(result.glyphs.data());
  }
  state.counters["allocs/iter"] = static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["glyphs"] = static_cast<double>(result.glyphs.size());
}

void BM_LayoutLabel(benchmark::State& state) {
  TextSettings s;
  s.fontSize = 48;
  Layout(state, "<#ffdd3f>12</color>/30", s);
}
BENCHMARK(BM_LayoutLabel);

void BM_LayoutParagraphBestFit(benchmark::State& state) {
  TextSettings s;
  s.boxWidth = 560;
  s.boxHeight = 120;
  s.bestFit = true;
  s.minSize = 12;
  s.maxSize = 48;
  s.align = TextAlign::Center;
  Layout(state, kParagraph, s);
}
BENCHMARK(BM_LayoutParagraphBestFit);

// Lays the paragraph out once before the loop, so only the turning of glyphs into quads is timed.
// It bypasses Layout and so sets the font itself.
void BM_AddParagraphWithOutlineAndShadow(benchmark::State& state) {
  TextSettings s;
  s.font = &SharedFont();
  s.fontSize = 30;
  s.boxWidth = 560;
  TextLayoutResult result;
  TextLayout::Build(kParagraph, s, result);
  TextStyle style;
  style.outlineColor = {0, 0, 0, 1};
  style.outlineWidth = 3;
  style.shadowColor = {0, 0, 0, 0.5f};
  style.shadowOffset = {0, 4};
  UiDrawList list;
  // Fills the list once before the counter is read, so its first growth is not counted.
  list.AddText(result, TextLayout::BoxToLocal(UiRect::FromPositionSize({80, 600}, {560, 200})), style);
  const int64_t before = gAllocations.load();
  for (auto _ : state) {
    // Without this the list would gain another paragraph each pass, and the command count below
    // would no longer describe a single one.
    list.Clear();
    list.AddText(result, TextLayout::BoxToLocal(UiRect::FromPositionSize({80, 600}, {560, 200})), style);
    benchmark::DoNotOptimize(list.vertices().data());
  }
  state.counters["allocs/iter"] = static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["commands"] = list.commandCount();
}
BENCHMARK(BM_AddParagraphWithOutlineAndShadow);

}  // namespace

BENCHMARK_MAIN();
