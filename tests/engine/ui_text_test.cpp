// The UI font (distance-field glyphs from the game's display font) and text layout: colour
// tags, wrapping, alignment, best fit and measuring.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/temp_dir.h"
#include "engine/ui/font.h"
#include "engine/ui/text_layout.h"

using namespace engine;

namespace {

// The shipped display font, loaded once for the whole suite.
Font& TestFont() {
  static std::unique_ptr<Font> font = [] {
    std::string error;
    auto loaded = Font::LoadFile(RICOCHET_SOURCE_DIR "/assets/Fonts/LeagueSpartan-Bold.otf", FontDef{}, &error);
    if (!loaded) throw std::runtime_error(error);
    return loaded;
  }();
  return *font;
}

uint8_t AtlasAt(const Font& font, const UiRect& uv, float fx, float fy) {
  const FontAtlasImage& atlas = font.atlas();
  int x = static_cast<int>((uv.min.x + uv.width() * fx) * atlas.width);
  int y = static_cast<int>((uv.min.y + uv.height() * fy) * atlas.height);
  return atlas.pixels[static_cast<size_t>(y) * atlas.width + x];
}

std::string LineText(const TextLayoutResult& r, int line) {
  std::string s;
  for (const PositionedGlyph& g : r.glyphs) {
    if (g.line == line) s += static_cast<char>(g.codepoint);
  }
  return s;
}

TextSettings Box(float w, float h, float size = 32.0f) {
  TextSettings s;
  s.font = &TestFont();
  s.fontSize = size;
  s.boxWidth = w;
  s.boxHeight = h;
  return s;
}

}  // namespace

TEST(UiFontTest, DisplayFontRendersDistanceFieldGlyphs) {
  Font& font = TestFont();
  EXPECT_EQ(font.familyName(), "League Spartan");
  EXPECT_GT(font.metrics().ascender, 0.0f);
  EXPECT_GT(font.metrics().descender, 0.0f);
  EXPECT_GT(font.metrics().lineHeight, font.metrics().ascender);

  // "I" is a solid bar: its middle is inside (above the edge value), the quad's corner,
  // which lies in the spread padding, is outside.
  const Glyph& bar = font.GetGlyph('I');
  ASSERT_TRUE(bar.visible);
  EXPECT_GT(AtlasAt(font, bar.uv, 0.5f, 0.5f), 160);
  EXPECT_LT(AtlasAt(font, bar.uv, 0.02f, 0.02f), 100);
  // The quad stands on the baseline: its top is above (negative y), its bottom near 0.
  EXPECT_LT(bar.quad.min.y, -font.baseSize() * 0.5f);
  EXPECT_NEAR(bar.quad.max.y, font.spread(), 2.0f);

  const Glyph& space = font.GetGlyph(' ');
  EXPECT_FALSE(space.visible);
  EXPECT_GT(space.advance, 0.0f);

  // A code point the font lacks draws its replacement, not nothing.
  const Glyph& missing = font.GetGlyph(0x4E2D);
  EXPECT_TRUE(missing.visible);
}

TEST(UiFontTest, EachGlyphIsPlacedWhereItsDistanceFieldDraws) {
  // A font of its own, without the glyph file beside the shipped one: every glyph is still
  // waiting to be drawn when the atlas is read.
  testing_support::TempDir temp;
  const std::filesystem::path copy = temp.Path() / "LeagueSpartan-Bold.otf";
  std::filesystem::copy_file(RICOCHET_SOURCE_DIR "/assets/Fonts/LeagueSpartan-Bold.otf", copy);
  std::string error;
  auto font = Font::LoadFile(copy, FontDef{}, &error);
  ASSERT_TRUE(font) << error;
  for (uint32_t cp : {0x00E9u, 0x00C7u, 0x00DFu, 0x20ACu}) font->GetGlyph(cp);
  std::vector<std::string> errors;
  const int listener = Log::AddListener([&errors](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  const FontAtlasImage& atlas = font->atlas();
  Log::RemoveListener(listener);
  EXPECT_TRUE(errors.empty()) << errors.front();
  // The drawn field of a solid bar is inside at its middle, outside in its padding.
  const Glyph& bar = font->GetGlyph('I');
  EXPECT_GT(AtlasAt(*font, bar.uv, 0.5f, 0.5f), 160);
  EXPECT_LT(AtlasAt(*font, bar.uv, 0.02f, 0.02f), 100);
  EXPECT_EQ(atlas.width, FontDef{}.atlasSize);
}

TEST(UiFontTest, AddingAGlyphGrowsTheAtlasVersion) {
  Font& font = TestFont();
  const uint32_t before = font.atlasVersion();
  font.GetGlyph(0x00E9);  // é, outside the range loaded up front
  EXPECT_GT(font.atlasVersion(), before);
  const uint32_t after = font.atlasVersion();
  font.GetGlyph(0x00E9);
  EXPECT_EQ(font.atlasVersion(), after);
}

TEST(UiFontTest, KerningPullsPairsTogetherAndLayoutUsesIt) {
  Font& font = TestFont();
  EXPECT_LT(font.Kerning('A', 'V'), -0.5f);
  EXPECT_LT(font.Kerning('T', 'o'), -0.5f);
  EXPECT_EQ(font.Kerning('H', 'H'), 0.0f);
  const float apart = TextLayout::Measure("A", Box(0, 0, 48)).x + TextLayout::Measure("V", Box(0, 0, 48)).x;
  EXPECT_NEAR(TextLayout::Measure("AV", Box(0, 0, 48)).x, apart + font.Kerning('A', 'V'), 0.01f);
}

TEST(UiFontTest, MissingFontFileIsAnErrorNamingIt) {
  std::string error;
  EXPECT_EQ(Font::Load("Fonts/NoSuchFont", FontDef{}, &error), nullptr);
  EXPECT_NE(error.find("Fonts/NoSuchFont"), std::string::npos) << error;
  EXPECT_EQ(Font::Load("Data/LevelDataA", FontDef{}, &error), nullptr);
}

TEST(UiTextLayoutTest, ColourTagsMakeRuns) {
  const Color white{1, 1, 1, 1};
  struct Case {
    const char* text;
    std::vector<std::pair<std::string, std::string>> runs;  // text, colour as #rrggbb
  };
  const std::vector<Case> cases = {
      {"<#ffdd3f>12</color>/30", {{"12", "#ffdd3f"}, {"/30", "#ffffff"}}},
      {"<color=#ff0000>a<color=blue>b</color>c</color>d", {{"a", "#ff0000"}, {"b", "#0000ff"}, {"c", "#ff0000"}, {"d", "#ffffff"}}},
      {"<color=\"#0f0\">go</color>", {{"go", "#00ff00"}}},
      {"a<b>c", {{"a<b>c", "#ffffff"}}},
      {"<#zzzzzz>x", {{"<#zzzzzz>x", "#ffffff"}}},
      {"</color>x<#ff0000", {{"x<#ff0000", "#ffffff"}}},
      {"DAY2", {{"DAY2", "#ffffff"}}},
  };
  auto hex = [](const Color& c) {
    char buf[8];
    snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<int>(c.x * 255 + 0.5f), static_cast<int>(c.y * 255 + 0.5f),
             static_cast<int>(c.z * 255 + 0.5f));
    return std::string(buf);
  };
  std::vector<TextRun> runs;
  for (const Case& c : cases) {
    TextLayout::ParseRuns(c.text, white, true, runs);
    ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].first) << c.text;
      EXPECT_EQ(hex(runs[i].color), c.runs[i].second) << c.text;
    }
  }
  TextLayout::ParseRuns("<#ffdd3f>12</color>", white, false, runs);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "<#ffdd3f>12</color>");

  // A tag keeps the label's opacity, and an eight-digit tag brings its own alpha too.
  TextLayout::ParseRuns("<#ff000080>x</color>", Color{1, 1, 1, 0.5f}, true, runs);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_NEAR(runs[0].color.w, 0.25f, 0.01f);
}

TEST(UiTextLayoutTest, GlyphsTakeTheColourOfTheirRun) {
  TextSettings s = Box(0, 0);
  s.color = {0.2f, 0.4f, 0.6f, 1.0f};
  TextLayoutResult r;
  TextLayout::Build("<#ffdd3f>12</color>/30", s, r);
  ASSERT_EQ(r.glyphs.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const bool tagged = i < 2;
    EXPECT_EQ(r.glyphs[i].color, tagged ? Color(1.0f, 0xdd / 255.0f, 0x3f / 255.0f, 1.0f) : s.color) << i;
  }
  EXPECT_EQ(r.texture, TestFont().texture());
  // Glyphs go left to right along one baseline.
  for (size_t i = 1; i < r.glyphs.size(); ++i) EXPECT_GT(r.glyphs[i].rect.min.x, r.glyphs[i - 1].rect.min.x);
}

TEST(UiTextLayoutTest, WrapsAtSpacesAndBreaksWordsTooLongForTheBox) {
  TextLayoutResult r;
  const float wordWidth = TextLayout::Measure("three", Box(0, 0)).x;
  TextLayout::Build("one two three", Box(wordWidth * 1.2f, 0), r);
  ASSERT_EQ(r.lineCount, 3);
  EXPECT_EQ(LineText(r, 0), "one");
  EXPECT_EQ(LineText(r, 1), "two");
  EXPECT_EQ(LineText(r, 2), "three");
  EXPECT_LE(r.size.x, wordWidth * 1.2f);
  EXPECT_FALSE(r.overflow);

  // A hard line break, and wrapping switched off.
  TextLayout::Build("one\ntwo", Box(0, 0), r);
  EXPECT_EQ(r.lineCount, 2);
  TextSettings noWrap = Box(wordWidth, 0);
  noWrap.wrap = false;
  TextLayout::Build("one two three", noWrap, r);
  EXPECT_EQ(r.lineCount, 1);
  EXPECT_TRUE(r.overflow);

  // A word wider than the box breaks inside, keeping every letter.
  TextLayout::Build("abcdefghijkl", Box(wordWidth, 0), r);
  EXPECT_GE(r.lineCount, 2);
  EXPECT_EQ(r.glyphs.size(), 12u);
  EXPECT_LE(r.size.x, wordWidth + 0.01f);

  // Lines sit one line height apart.
  TextLayout::Build("a\na", Box(0, 0), r);
  ASSERT_EQ(r.glyphs.size(), 2u);
  EXPECT_NEAR(r.glyphs[1].rect.min.y - r.glyphs[0].rect.min.y, TestFont().metrics().lineHeight * 32.0f / TestFont().baseSize(), 0.01f);
}

TEST(UiTextLayoutTest, AlignmentPlacesTheTextInTheBox) {
  const Vector2 size = TextLayout::Measure("Play", Box(0, 0));
  const float w = 400, h = 200;
  struct Case {
    TextAlign align;
    TextVerticalAlign vertical;
    float x, y;
  };
  const Case cases[] = {
      {TextAlign::Left, TextVerticalAlign::Top, 0, 0},
      {TextAlign::Center, TextVerticalAlign::Middle, (w - size.x) / 2, (h - size.y) / 2},
      {TextAlign::Right, TextVerticalAlign::Bottom, w - size.x, h - size.y},
      {TextAlign::Center, TextVerticalAlign::Top, (w - size.x) / 2, 0},
  };
  TextLayoutResult r;
  for (const Case& c : cases) {
    TextSettings s = Box(w, h);
    s.align = c.align;
    s.verticalAlign = c.vertical;
    TextLayout::Build("Play", s, r);
    EXPECT_NEAR(r.bounds.min.x, c.x, 0.01f) << static_cast<int>(c.align);
    EXPECT_NEAR(r.bounds.min.y, c.y, 0.01f) << static_cast<int>(c.vertical);
    EXPECT_NEAR(r.bounds.width(), size.x, 0.01f);
  }
}

TEST(UiTextLayoutTest, BestFitTakesTheLargestSizeThatFits) {
  TextSettings s = Box(300, 80);
  s.bestFit = true;
  s.minSize = 10;
  s.maxSize = 60;
  TextLayoutResult r;
  TextLayout::Build("A long mode name that must shrink", s, r);
  EXPECT_LT(r.fontSize, 60.0f);
  EXPECT_GE(r.fontSize, 10.0f);
  EXPECT_FALSE(r.overflow);
  // One size up no longer fits.
  TextSettings bigger = s;
  bigger.bestFit = false;
  bigger.fontSize = r.fontSize + 1;
  TextLayoutResult larger;
  TextLayout::Build("A long mode name that must shrink", bigger, larger);
  EXPECT_TRUE(larger.overflow);

  TextLayout::Build("Go", s, r);
  EXPECT_EQ(r.fontSize, 60.0f);

  // Nothing fits: the smallest size, marked as overflowing.
  s.boxHeight = 2;
  TextLayout::Build("Go", s, r);
  EXPECT_EQ(r.fontSize, 10.0f);
  EXPECT_TRUE(r.overflow);
}

TEST(UiTextLayoutTest, MeasureGivesPreferredWidthAndWrappedHeight) {
  TextLayoutResult one;
  TextLayout::Build("Watch a video for 3 stars", Box(0, 0), one);
  const Vector2 preferred = TextLayout::Measure("Watch a video for 3 stars", Box(0, 0));
  EXPECT_NEAR(preferred.x, one.size.x, 0.01f);
  EXPECT_NEAR(preferred.y, one.size.y, 0.01f);
  // In a narrow box the width stays the unwrapped one, the height grows with the lines.
  const Vector2 narrow = TextLayout::Measure("Watch a video for 3 stars", Box(preferred.x / 2, 0));
  EXPECT_NEAR(narrow.x, preferred.x, 0.01f);
  EXPECT_GT(narrow.y, preferred.y * 1.5f);
  // Tags take no room.
  EXPECT_NEAR(TextLayout::Measure("<#ffdd3f>12</color>/30", Box(0, 0)).x, TextLayout::Measure("12/30", Box(0, 0)).x, 0.01f);
  // Twice the size, twice the width.
  EXPECT_NEAR(TextLayout::Measure("12/30", Box(0, 0, 64)).x, 2 * TextLayout::Measure("12/30", Box(0, 0, 32)).x, 0.05f);
}
