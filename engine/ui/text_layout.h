#pragma once
// Laying text out in a box, on the CPU: UTF-8 with rich-text colour tags, word wrapping,
// alignment, best fit and measuring. The result is glyph quads in the box's own units
// (origin at the box's top left, y down, as text is read), each with its colour, ready for
// UiDrawList::AddText; BoxToLocal places the box over an element's rectangle (y up).
//
// Colour tags: "<#ffdd3f>12</color>/30", "<color=#ffdd3f>..</color>", "<color=red>..</color>"
// (#rgb, #rgba, #rrggbb and #rrggbbaa; a few colour names). Tags nest; a tag that is not
// one of these stays in the text as written.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_texture.h"

namespace engine {

class Font;

enum class TextAlign : uint8_t { Left, Center, Right };
enum class TextVerticalAlign : uint8_t { Top, Middle, Bottom };

struct TextSettings {
  Font* font = nullptr;  // Font::Default() when not set
  float fontSize = 32.0f;
  float boxWidth = 0.0f;   // 0: as wide as the text (no wrapping)
  float boxHeight = 0.0f;  // 0: as tall as the text
  TextAlign align = TextAlign::Left;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
  bool wrap = true;
  // Best fit: the largest whole size from minSize to maxSize at which the text fits the
  // box (fontSize is then ignored); minSize when even that does not fit.
  bool bestFit = false;
  float minSize = 10.0f;
  float maxSize = 40.0f;
  float lineSpacing = 1.0f;  // times the font's line height
  Color color{1, 1, 1, 1};   // of text outside colour tags (straight alpha)
  bool richText = true;
};

struct TextRun {
  std::string text;  // UTF-8, tags removed
  Color color;
  bool tagged = false;  // inside a colour tag
};

struct PositionedGlyph {
  UiRect rect;  // box units (y down; min is the top left), the glyph's distance-field quad
  UiRect uv;    // in the font atlas
  Color color;  // straight alpha
  uint32_t codepoint = 0;
  int line = 0;
  int run = 0;
};

struct TextLayoutResult {
  std::vector<PositionedGlyph> glyphs;  // visible glyphs in reading order
  std::vector<TextRun> runs;
  Vector2 size{0, 0};  // the text's extent: widest line by the height of its lines
  UiRect bounds;       // the same, placed in the box as aligned
  float fontSize = 0.0f;  // the size laid out at (the chosen one with best fit)
  int lineCount = 0;
  bool overflow = false;  // wider or taller than the box
  UiTexture texture;      // the font's atlas
  // Output pixels per distance-field unit at this size: the text shader's outline width and
  // edge softness are measured in these.
  float spreadPixels = 0.0f;
};

class TextLayout {
 public:
  // Lays `text` out into `out`, reusing its buffers (no allocation once they have grown).
  static void Build(std::string_view text, const TextSettings& settings, TextLayoutResult& out);
  // The preferred size: x the widest line without wrapping (hard line breaks only), y the
  // height when wrapped at the box width (or unwrapped without one). With best fit, at
  // maxSize.
  static Vector2 Measure(std::string_view text, const TextSettings& settings);
  // The colour runs of `text` (`richText` false: one run of the whole text).
  static void ParseRuns(std::string_view text, const Color& baseColor, bool richText, std::vector<TextRun>& runs);
  // "#ffdd3f", "#fd3", "#ffdd3f80", "red"...; false for anything else.
  static bool ParseColor(std::string_view text, Color& out);
  // The map from a text box's own units (top left origin, y down) to an element's own
  // space (y up) for a box covering `rect`.
  static UiAffine BoxToLocal(const UiRect& rect);
};

}  // namespace engine
