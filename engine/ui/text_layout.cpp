/*
 * Turns UTF-8 text into positioned glyph quads by way of colour runs, a flat array of code points,
 * and lines that are index ranges into that array. Build and Measure share the path: ParseRuns
 * strips the tags, CollectChars decodes the runs, BreakLines fills the lines. Best fit repeats
 * only the line breaking, once per size it tries. The arrays live in a per-thread scratch that
 * each layout overwrites, so nothing in it may be kept from one call to the next.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/font.h"

namespace engine {

namespace {

struct NamedColor {
  std::string_view name;
  Color color;
};

// ParseColor compares these names exactly, so "Red" is not found. "green" is the half-bright shade
// and "lime" the full one.
constexpr std::array<NamedColor, 10> kNamedColors{{
    {"white", {1, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 0.92f, 0.016f, 1}},
    {"orange", {1, 0.65f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
}};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes one UTF-8 sequence at text[i], advancing i; broken sequences give U+FFFD.
uint32_t NextCodepoint(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  uint8_t lead = byte(i++);
  if (lead < 0x80) return lead;
  // The lead byte tells how many continuation bytes follow. A stray continuation byte (0x80 to
  // 0xBF) gets -1 and becomes one U+FFFD; i has already moved past it, so the caller's loop always
  // advances.
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || lead > 0xF4) return 0xFFFD;
  // The mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for one, two or three extra
  // bytes. For E2 82 AC, 0xE2 gives 2, then 0x82, then 0x20AC, the euro sign.
  uint32_t cp = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks the sequence is not consumed, so the next call starts on it and a valid
    // character after a cut-off one survives.
    if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  return cp;
}

// What the line breaker works on: one entry per code point of the tag-free text.
struct Char {
  uint32_t codepoint;
  // Index into the runs the chars were collected from; Build takes the glyph's colour through it.
  int run;
};

struct Line {
  int begin, end;  // [begin, end) into the chars
  float width;     // pen advance, trailing spaces left out
};

struct Scratch {
  std::vector<Char> chars;
  std::vector<Line> lines;
};

// One scratch per thread keeps its capacity between layouts and needs no lock. Build and Measure
// both fill it, so neither may run on this thread while the other is still reading it.
Scratch& LocalScratch() {
  static thread_local Scratch scratch;
  return scratch;
}

// Places where a line may break. A no-break space (U+00A0) is not among them and so holds its
// words together; '\n' is handled by BreakLines itself.
bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// A `previous` of 0 marks the start of a line, where there is nothing to kern against. Kerning and
// advance are both in the font's base size until the scale is applied.
float Advance(Font& font, uint32_t cp, uint32_t previous, float scale) {
  float a = font.GetGlyph(cp).advance;
  if (previous != 0) a += font.Kerning(previous, cp);
  return a * scale;
}

// Breaks the chars into lines at `size`; returns the widest line's width.
float BreakLines(Font& font, const std::vector<Char>& chars, float size, float maxWidth, std::vector<Line>& lines) {
  lines.clear();
  const float scale = size / font.baseSize();
  const bool wrap = maxWidth > 0.0f;
  constexpr float kSlack = 0.01f;  // rounding must not push a word that fits onto a new line
  int begin = 0;
  float pen = 0.0f;
  int lastBreak = -1;           // index of the space of the last break opportunity
  float widthAtBreak = 0.0f;    // the line's width before that space
  uint32_t previous = 0;
  float widest = 0.0f;
  auto endLine = [&](int end, float width) {
    lines.push_back({begin, end, width});
    widest = std::max(widest, width);
  };
  // Width of chars [from, to) measured as a fresh line.
  auto measure = [&](int from, int to) {
    float w = 0.0f;
    uint32_t prev = 0;
    for (int k = from; k < to; ++k) {
      w += Advance(font, chars[k].codepoint, prev, scale);
      prev = chars[k].codepoint;
    }
    return w;
  };
  for (int i = 0; i < static_cast<int>(chars.size()); ++i) {
    const uint32_t cp = chars[i].codepoint;
    if (cp == '\n') {
      // If spaces stand right before the line break, the width from before them is used, so they
      // do not shift centred or right-aligned text.
      endLine(i, lastBreak == i - 1 && i > begin ? widthAtBreak : pen);
      begin = i + 1;
      pen = 0.0f;
      lastBreak = -1;
      previous = 0;
      continue;
    }
    if (IsSpace(cp)) {
      if (lastBreak != i - 1) widthAtBreak = pen;  // a run of spaces keeps the width before it
      lastBreak = i;
      pen += Advance(font, cp, previous, scale);
      previous = cp;
      continue;
    }
    const float advance = Advance(font, cp, previous, scale);
    // Without `i > begin`, a glyph wider than the box would end an empty line and never be placed.
    if (wrap && pen + advance > maxWidth + kSlack && i > begin) {
      if (lastBreak >= begin && lastBreak > begin - 1 && lastBreak < i) {
        // Back to the last space: the words after it start the next line.
        int spaceStart = lastBreak;
        while (spaceStart > begin && IsSpace(chars[spaceStart - 1].codepoint)) --spaceStart;
        // The spaces at the break belong to neither line: this one ends before the first of them
        // and the next begins after the last.
        endLine(spaceStart, widthAtBreak);
        begin = lastBreak + 1;
        lastBreak = -1;
        // The carried-over chars are measured afresh, because the first of them is no longer
        // kerned against the space before it.
        pen = measure(begin, i);
      } else {
        // One word wider than the box: it breaks where it must.
        endLine(i, pen);
        begin = i;
        pen = 0.0f;
      }
      // `advance` was computed against the old neighbour. When cp itself opens the new line it has
      // none, so its advance is worked out again below.
      previous = begin < i ? chars[i - 1].codepoint : 0;
      pen += Advance(font, cp, previous, scale);
      previous = cp;
      continue;
    }
    pen += advance;
    previous = cp;
  }
  int end = static_cast<int>(chars.size());
  endLine(end, lastBreak == end - 1 && end > begin ? widthAtBreak : pen);
  return widest;
}

// The first line takes ascender plus descender, and each further one a full line step. At scale
// 0.5 with ascender 50, descender 14 and line height 70, three lines at spacing 1 take 32 + 2 * 35
// = 102. Line spacing has no effect on a single line.
float LinesHeight(const Font& font, float size, float lineSpacing, int lineCount) {
  const float scale = size / font.baseSize();
  const FontMetrics& m = font.metrics();
  return (m.ascender + m.descender) * scale + static_cast<float>(std::max(lineCount - 1, 0)) * m.lineHeight * scale * lineSpacing;
}

// Joining the runs into one array lets words and kerning carry across colour tags:
// "<red>12</color>/30" wraps as one word.
void CollectChars(const std::vector<TextRun>& runs, std::vector<Char>& chars) {
  chars.clear();
  for (size_t r = 0; r < runs.size(); ++r) {
    const std::string& text = runs[r].text;
    for (size_t i = 0; i < text.size();) chars.push_back({NextCodepoint(text, i), static_cast<int>(r)});
  }
}

// A box side of 0 sets no limit. The 0.01 of tolerance matches the overflow test in Build, so a
// size accepted here is not reported as overflowing there. `lines` is left broken at the size
// tried.
bool Fits(Font& font, const Scratch& s, const TextSettings& settings, float size, std::vector<Line>& lines) {
  float maxWidth = settings.wrap ? settings.boxWidth : 0.0f;
  float widest = BreakLines(font, s.chars, size, maxWidth, lines);
  if (settings.boxWidth > 0.0f && widest > settings.boxWidth + 0.01f) return false;
  if (settings.boxHeight > 0.0f && LinesHeight(font, size, settings.lineSpacing, static_cast<int>(lines.size())) > settings.boxHeight + 0.01f) {
    return false;
  }
  return true;
}

// The largest whole size in [minSize, maxSize] that fits, else minSize.
float BestFitSize(Font& font, Scratch& s, const TextSettings& settings) {
  int lo = static_cast<int>(std::ceil(std::max(settings.minSize, 1.0f)));
  int hi = static_cast<int>(std::floor(std::max(settings.maxSize, settings.minSize)));
  if (hi < lo) return static_cast<float>(lo);
  // The largest size is tried first, so text that fits easily costs a single pass.
  if (Fits(font, s, settings, static_cast<float>(hi), s.lines)) return static_cast<float>(hi);
  int best = lo;
  int a = lo, b = hi - 1;
  // Binary search, which relies on a smaller size fitting wherever a larger one does. From 10 to
  // 40 it tries 40, then 24, then 32 or 16. `best` starts at lo, so that is the answer when
  // nothing fits.
  while (a <= b) {
    int mid = (a + b) / 2;
    if (Fits(font, s, settings, static_cast<float>(mid), s.lines)) {
      best = mid;
      a = mid + 1;
    } else {
      b = mid - 1;
    }
  }
  return static_cast<float>(best);
}

}  // namespace

bool TextLayout::ParseColor(std::string_view text, Color& out) {
  if (!text.empty() && text.front() == '#') {
    std::string_view hex = text.substr(1);
    const size_t n = hex.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    // Alpha starts at 1, so the three and six digit forms come out opaque.
    std::array<float, 4> channels{1, 1, 1, 1};
    const size_t perChannel = (n == 3 || n == 4) ? 1 : 2;
    for (size_t c = 0; c < n / perChannel; ++c) {
      int value = 0;
      for (size_t k = 0; k < perChannel; ++k) {
        int digit = HexDigit(hex[c * perChannel + k]);
        if (digit < 0) return false;
        value = value * 16 + digit;
      }
      // Times 17 repeats the digit: d is 13, and 13 * 17 = 221 = 0xdd, so "#fd3" equals "#ffdd33".
      if (perChannel == 1) value *= 17;
      channels[c] = static_cast<float>(value) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
  }
  for (const NamedColor& named : kNamedColors) {
    if (named.name == text) {
      out = named.color;
      return true;
    }
  }
  return false;
}

void TextLayout::ParseRuns(std::string_view text, const Color& baseColor, bool richText, std::vector<TextRun>& runs) {
  // Runs already in the vector are reused, strings and all, so laying a label out again
  // allocates nothing.
  size_t used = 0;
  std::array<Color, 16> stack;  // colour tags deeper than this keep the deepest colour
  int depth = 0;
  // depth may pass 16 while the stack does not, hence the clamp.
  auto current = [&] { return depth == 0 ? baseColor : stack[std::min(depth, 16) - 1]; };
  auto append = [&](std::string_view piece) {
    if (piece.empty()) return;
    Color color = current();
    // A piece with the same colour and tagged state extends the last run, so neighbouring tags of
    // one colour do not split the text.
    if (used == 0 || runs[used - 1].color != color || runs[used - 1].tagged != (depth > 0)) {
      if (used == runs.size()) runs.emplace_back();
      TextRun& run = runs[used++];
      run.text.clear();
      run.color = color;
      run.tagged = depth > 0;
    }
    runs[used - 1].text.append(piece);
  };
  size_t start = 0, i = 0;
  while (richText && i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    size_t close = text.find('>', i);
    // With no '>' left there can be no further tag, and the rest is plain text.
    if (close == std::string_view::npos) break;
    std::string_view tag = text.substr(i + 1, close - i - 1);
    Color color;
    bool opens = false, closes = false;
    if (tag == "/color") {
      closes = true;
    } else if (tag.starts_with("color=")) {
      std::string_view value = tag.substr(6);
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
      opens = ParseColor(value, color);
    } else if (tag.starts_with('#')) {
      opens = ParseColor(tag, color);
    }
    if (!opens && !closes) {
      // Only one character is skipped, since a real tag may start before that '>': in "<<#fff>"
      // the second '<' opens one.
      ++i;  // not ours: the '<' is text
      continue;
    }
    // The text before the tag must be stored before the stack changes, while current() still gives
    // its colour.
    append(text.substr(start, i - start));
    if (opens) {
      // A tag's colour keeps the text's opacity, so fading a label fades its tags too.
      color.w *= baseColor.w;
      // Past 16 only the depth is counted, so that each closing tag still pairs with its own
      // opening one.
      if (depth < 16) stack[depth] = color;
      ++depth;
    } else if (depth > 0) {
      --depth;
    }
    i = start = close + 1;
  }
  append(text.substr(start));
  runs.resize(used);
}

void TextLayout::Build(std::string_view text, const TextSettings& settings, TextLayoutResult& out) {
  out.glyphs.clear();
  out.size = {0, 0};
  out.bounds = {};
  out.lineCount = 0;
  out.overflow = false;
  ParseRuns(text, settings.color, settings.richText, out.runs);
  Font* font = settings.font ? settings.font : Font::Default();
  out.texture = font ? font->texture() : UiTexture{};
  out.fontSize = settings.fontSize;
  // Without a font the result has its runs but no glyphs or lines.
  if (font == nullptr) return;

  Scratch& s = LocalScratch();
  CollectChars(out.runs, s.chars);
  const float size = settings.bestFit ? BestFitSize(*font, s, settings) : settings.fontSize;
  out.fontSize = size;
  // The search for the best fit leaves s.lines as broken at the last size it tried, which need not
  // be the one chosen, so the lines are broken again.
  const float widest = BreakLines(*font, s.chars, size, settings.wrap ? settings.boxWidth : 0.0f, s.lines);
  const float scale = size / font->baseSize();
  const int lineCount = static_cast<int>(s.lines.size());
  const float height = LinesHeight(*font, size, settings.lineSpacing, lineCount);
  out.lineCount = lineCount;
  out.size = {widest, height};
  out.spreadPixels = font->spread() * scale;
  out.overflow = (settings.boxWidth > 0.0f && widest > settings.boxWidth + 0.01f) ||
                 (settings.boxHeight > 0.0f && height > settings.boxHeight + 0.01f);

  // A box side of 0 takes the text's own extent; shorter lines then align against the widest one.
  const float boxWidth = settings.boxWidth > 0.0f ? settings.boxWidth : widest;
  const float boxHeight = settings.boxHeight > 0.0f ? settings.boxHeight : height;
  float top = 0.0f;
  // Text taller than its box gets a negative top and spills out evenly: a height of 120 in a box
  // of 100 starts at -10.
  if (settings.verticalAlign == TextVerticalAlign::Middle) top = (boxHeight - height) * 0.5f;
  if (settings.verticalAlign == TextVerticalAlign::Bottom) top = boxHeight - height;
  const float lineStep = font->metrics().lineHeight * scale * settings.lineSpacing;
  float left = boxWidth;
  for (int l = 0; l < lineCount; ++l) {
    const Line& line = s.lines[l];
    float x = 0.0f;
    if (settings.align == TextAlign::Center) x = (boxWidth - line.width) * 0.5f;
    if (settings.align == TextAlign::Right) x = boxWidth - line.width;
    left = std::min(left, x);
    const float baseline = top + font->metrics().ascender * scale + static_cast<float>(l) * lineStep;
    uint32_t previous = 0;
    for (int i = line.begin; i < line.end; ++i) {
      const Char& c = s.chars[i];
      const Glyph& glyph = font->GetGlyph(c.codepoint);
      // Kerning and advance must add up as in Advance, or the glyphs would not fill the line.width
      // they were aligned by.
      if (previous != 0) x += font->Kerning(previous, c.codepoint) * scale;
      // Spaces and other invisible glyphs give no quad but still move the pen.
      if (glyph.visible) {
        PositionedGlyph& g = out.glyphs.emplace_back();
        g.rect = {{x + glyph.quad.min.x * scale, baseline + glyph.quad.min.y * scale},
                  {x + glyph.quad.max.x * scale, baseline + glyph.quad.max.y * scale}};
        g.uv = glyph.uv;
        g.color = out.runs[c.run].color;
        g.codepoint = c.codepoint;
        g.line = l;
        g.run = c.run;
      }
      x += glyph.advance * scale;
      previous = c.codepoint;
    }
  }
  out.bounds = UiRect::FromPositionSize({lineCount > 0 ? left : 0.0f, top}, {widest, height});
}

// A point (x, y) of the box goes to (min.x + x, max.y - y): for a rect from (10, 20) to (110, 60),
// (5, 8) lands on (15, 52).
UiAffine TextLayout::BoxToLocal(const UiRect& rect) { return {{1.0f, 0.0f}, {0.0f, -1.0f}, {rect.min.x, rect.max.y}}; }

Vector2 TextLayout::Measure(std::string_view text, const TextSettings& settings) {
  Font* font = settings.font ? settings.font : Font::Default();
  if (font == nullptr) return {0, 0};
  static thread_local std::vector<TextRun> runs;
  ParseRuns(text, settings.color, settings.richText, runs);
  Scratch& s = LocalScratch();
  CollectChars(runs, s.chars);
  const float size = settings.bestFit ? std::max(settings.maxSize, settings.minSize) : settings.fontSize;
  // The unwrapped pass gives the width. If the box wraps, the second pass replaces s.lines, so the
  // height counts the wrapped lines.
  const float width = BreakLines(*font, s.chars, size, 0.0f, s.lines);
  if (settings.wrap && settings.boxWidth > 0.0f) BreakLines(*font, s.chars, size, settings.boxWidth, s.lines);
  return {width, LinesHeight(*font, size, settings.lineSpacing, static_cast<int>(s.lines.size()))};
}

}  // namespace engine
