#pragma once
// A font for the UI: FreeType renders each glyph once, at one base size, as a signed
// distance field into a single-channel atlas image. Text at any size samples the same
// atlas and stays crisp, and the text shader draws outlines and shadows from the distance.
// Glyphs are added on first use (printable ASCII is ready after loading); the
// atlas is a CPU image, so fonts work headless and the GL pass uploads it when it changes.
// A glyph's place and size are known as soon as it is asked for; its distance field, the
// costly part (milliseconds a glyph), is drawn only when the atlas image is first read
// after it was added, so a run that lays text out without drawing it (headless) never
// draws one. A glyph file beside the font ("Fonts/X.glyphs" beside "Fonts/X.otf", written
// by tools/gen_glyph_file from this class) holds fields drawn before; the glyphs it holds
// at the same place in the atlas are copied from it instead of drawn, so the window's
// first text costs no drawing. A file made for other font bytes or settings is ignored.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_texture.h"

namespace engine {

struct FontDef {
  float baseSize = 48.0f;  // pixel size the distance fields are rendered at
  int spread = 6;          // distance range in base pixels either side of the edge (2..32)
  int atlasSize = 1024;    // width and height of the atlas image
};

struct Glyph {
  uint32_t codepoint = 0;
  float advance = 0.0f;  // base pixels
  // The distance-field bitmap relative to the pen on the baseline, base pixels, y down
  // (min = the bitmap's top left: left bearing and top edge, each widened by the spread).
  UiRect quad;
  UiRect uv;             // in the atlas, 0..1, v from the top (min is the top left)
  bool visible = false;  // false for spaces and glyphs without outline
};

// Line metrics at the base size, in pixels; `descender` is positive below the baseline.
struct FontMetrics {
  float ascender = 0.0f;
  float descender = 0.0f;
  float lineHeight = 0.0f;
};

// One-channel atlas: 128 is the glyph's edge, higher inside, 255/0 at the spread's distance.
struct FontAtlasImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // rows from the top
};

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // A font resource: "Fonts/LeagueSpartan-Bold" reads assets/Fonts/LeagueSpartan-Bold.otf
  // (or .ttf). Nothing, with the reason, when the file is missing or not a font.
  static std::unique_ptr<Font> Load(std::string_view resourcePath, const FontDef& def, std::string* error);
  static std::unique_ptr<Font> LoadFile(const std::filesystem::path& file, const FontDef& def, std::string* error);
  // The game's display font, loaded once with the default FontDef and kept for the run;
  // nullptr (logged once) when it cannot be read.
  static Font* Default();
  static constexpr std::string_view kDefaultPath = "Fonts/LeagueSpartan-Bold";

  // The glyph of a code point, rendered into the atlas on first use. A code point the font
  // lacks gives its replacement glyph; a full atlas logs once and gives the replacement too.
  const Glyph& GetGlyph(uint32_t codepoint);
  // Extra advance between two code points, base pixels (negative pulls them together),
  // from the font's kerning (read with HarfBuzz, kept once asked).
  float Kerning(uint32_t left, uint32_t right) const;

  const FontMetrics& metrics() const { return metrics_; }
  float baseSize() const { return def_.baseSize; }
  float spread() const { return static_cast<float>(def_.spread); }
  const std::string& familyName() const { return family_; }

  // The atlas with every glyph asked for so far drawn in.
  const FontAtlasImage& atlas() const;
  // Grows whenever glyphs are added to the atlas, so an uploaded copy knows it is stale.
  uint32_t atlasVersion() const { return atlasVersion_; }
  UiTexture texture() const { return {UiTexture::Kind::Font, textureId_}; }
  // Distance fields this font drew itself so far (not those its glyph file gave).
  int drawnGlyphCount() const { return drawnGlyphs_; }
  // Writes every glyph placed so far, drawn, as a glyph file; false with the reason.
  bool WriteGlyphFile(const std::filesystem::path& file, std::string* error) const;
  // The glyph file that goes with a font file: the same name with ".glyphs".
  static std::filesystem::path GlyphFileFor(const std::filesystem::path& fontFile);
  uint32_t textureId() const { return textureId_; }

 private:
  struct Impl;
  Font();
  bool Open(const std::filesystem::path& file, const FontDef& def, std::string* error);
  const Glyph* Place(uint32_t codepoint);
  void DrawPendingGlyphs() const;
  // Copies the pending glyphs the glyph file holds at their places; quiet when there is none.
  void UseGlyphFile(const std::filesystem::path& file);

  std::unique_ptr<Impl> impl_;
  FontDef def_;
  FontMetrics metrics_;
  std::string family_;
  mutable FontAtlasImage atlas_;
  uint32_t atlasVersion_ = 0;
  uint32_t textureId_ = 0;
  std::unordered_map<uint32_t, Glyph> glyphs_;
  Glyph replacement_;
  bool atlasFullLogged_ = false;
  mutable int drawnGlyphs_ = 0;
};

}  // namespace engine
