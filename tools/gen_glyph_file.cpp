// Draws the distance fields of the glyphs a font places when it loads (printable ASCII)
// and writes them as the font's glyph file, so the game copies them at start instead of
// drawing them (tens of milliseconds a glyph on a phone). Run it again whenever the font
// file or the font settings change; a glyph file that no longer fits is ignored, and the
// UiGlyphFile tests say so.
//
//   build/gen_glyph_file [--font FILE]   (the game's font by default; writes FILE's .glyphs beside it)
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/resources/resources.h"
#include "engine/ui/font.h"

int main(int argc, char** argv) {
  CLI::App app{"Write a font's glyph file (its ASCII distance fields, drawn once)"};
  std::string font;
  app.add_option("--font", font, "The font file; the glyph file goes beside it (default: the game's font)");
  CLI11_PARSE(app, argc, argv);
  if (font.empty()) font = (engine::Resources::FindAssetRoot(argv[0]) / "Fonts/LeagueSpartan-Bold.otf").string();

  // The font is read from a copy alone in a folder of its own, so an old glyph file
  // beside it gives nothing: every field is drawn now.
  const std::filesystem::path source(font);
  const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "ricochet-gen-glyph-file";
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  std::filesystem::create_directories(scratch);
  const std::filesystem::path copy = scratch / source.filename();
  std::filesystem::copy_file(source, copy, std::filesystem::copy_options::overwrite_existing);
  std::string error;
  std::unique_ptr<engine::Font> loaded = engine::Font::LoadFile(copy, engine::FontDef{}, &error);
  const std::filesystem::path out = engine::Font::GlyphFileFor(source);
  const bool written = loaded && loaded->WriteGlyphFile(out, &error);
  std::filesystem::remove_all(scratch, ec);
  if (!written) {
    std::fprintf(stderr, "gen_glyph_file: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s: %d glyphs\n", out.string().c_str(), loaded->drawnGlyphCount());
  return 0;
}
