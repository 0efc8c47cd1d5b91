// The font's glyph file: the distance fields it holds are copied instead of drawn, the
// shipped one holds exactly what the font draws, and one that does not fit is ignored.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/temp_dir.h"
#include "engine/ui/font.h"

using namespace engine;

namespace {

const std::filesystem::path kShippedFont = RICOCHET_SOURCE_DIR "/assets/Fonts/LeagueSpartan-Bold.otf";

// The shipped font copied alone into `folder` (no glyph file beside it), or with `glyphFile`'s
// bytes as its glyph file.
std::filesystem::path CopyFont(const std::filesystem::path& folder, const std::string* glyphFile = nullptr) {
  std::filesystem::create_directories(folder);
  const std::filesystem::path font = folder / kShippedFont.filename();
  std::filesystem::copy_file(kShippedFont, font, std::filesystem::copy_options::overwrite_existing);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before a
  // caller loads the font. Binary mode keeps the bytes exactly as given.
  if (glyphFile != nullptr) std::ofstream(Font::GlyphFileFor(font), std::ios::binary) << *glyphFile;
  return font;
}

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A failed load is reported with the loader's own message, but EXPECT lets the test run on and the
// null pointer is returned, so callers assert the result before dereferencing it.
std::unique_ptr<Font> LoadOrFail(const std::filesystem::path& file, const FontDef& def = {}) {
  std::string error;
  auto font = Font::LoadFile(file, def, &error);
  EXPECT_TRUE(font) << error;
  return font;
}

TEST(UiGlyphFile, TheShippedFileHoldsWhatTheFontDrawsToday) {
  testing_support::TempDir temp;
  auto drawn = LoadOrFail(CopyFont(temp.Path()));
  auto shipped = LoadOrFail(kShippedFont);
  ASSERT_TRUE(drawn && shipped);
  const std::vector<uint8_t>& fresh = drawn->atlas().pixels;
  EXPECT_GT(drawn->drawnGlyphCount(), 90) << "printable ASCII is placed at load";
  EXPECT_TRUE(shipped->atlas().pixels == fresh) << "the shipped glyph file is stale: run build/gen_glyph_file";
  EXPECT_EQ(shipped->drawnGlyphCount(), 0);
  // A glyph outside the file is still drawn where it was placed.
  const Glyph& accent = shipped->GetGlyph(0x00E9);
  // The reference font has to draw the accent too: both atlases then hold the load-time glyphs
  // plus this one and can be compared byte for byte, placement included.
  drawn->GetGlyph(0x00E9);
  EXPECT_TRUE(accent.visible);
  EXPECT_TRUE(shipped->atlas().pixels == drawn->atlas().pixels);
  EXPECT_EQ(shipped->drawnGlyphCount(), 1);
}

TEST(UiGlyphFile, AFileThatDoesNotFitIsIgnoredWithAWarning) {
  testing_support::TempDir temp;
  auto reference = LoadOrFail(CopyFont(temp.Path() / "reference"));
  ASSERT_TRUE(reference);
  const std::filesystem::path written = temp.Path() / "written.glyphs";
  std::string error;
  ASSERT_TRUE(reference->WriteGlyphFile(written, &error)) << error;
  const std::string good = ReadAll(written);
  const int placed = reference->drawnGlyphCount();

  FontDef wider;
  wider.spread = 8;
  struct Case {
    const char* name;
    std::string file;
    FontDef def;
    const char* warning;  // nullptr: the file is used and nothing is drawn
  };
  // The two truncated files keep the start of a good one, so the expected warning is about damage;
  // 200 times 'x' has no such start and is not recognised at all.
  const Case cases[] = {
      {"intact", good, FontDef{}, nullptr},
      {"other settings", good, wider, "was made for another font or other settings"},
      {"cut short", good.substr(0, good.size() / 2), FontDef{}, "is damaged"},
      {"header only", good.substr(0, 40), FontDef{}, "is damaged"},
      {"not a glyph file", std::string(200, 'x'), FontDef{}, "is not a glyph file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> warnings;
    // The listener writes into this round's local vector, so it has to be removed before that
    // vector goes out of scope. The line arrives as a view and is copied into a string to be read
    // after the load.
    const int listener = Log::AddListener([&warnings](LogLevel level, std::string_view line) {
      if (level != LogLevel::Info) warnings.emplace_back(line);
    });
    auto font = LoadOrFail(CopyFont(temp.Path() / c.name, &c.file), c.def);
    ASSERT_TRUE(font);
    const std::vector<uint8_t>& pixels = font->atlas().pixels;
    Log::RemoveListener(listener);
    if (c.warning == nullptr) {
      // gtest builds the message just when the check fails, so front() is not called on an empty
      // vector.
      EXPECT_TRUE(warnings.empty()) << warnings.front();
      EXPECT_EQ(font->drawnGlyphCount(), 0);
    } else {
      // Fatal, because the checks below index the first entry.
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
      EXPECT_NE(warnings[0].find(".glyphs"), std::string::npos) << "the warning names the file";
      EXPECT_EQ(font->drawnGlyphCount(), placed) << "every glyph is drawn";
    }
    // Another spread gives other pixels, so that case is not compared. For the rejected files,
    // equality shows that nothing of their content stayed in the atlas.
    if (c.def.spread == FontDef{}.spread) {
      EXPECT_TRUE(pixels == reference->atlas().pixels);
    }
  }
}

}  // namespace
