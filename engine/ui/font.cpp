/*
 * Turns an outline font into glyph metrics, a distance-field atlas and pair kerning. Opening a
 * font points FreeType and HarfBuzz at one kept copy of the file, places the replacement glyph and
 * printable ASCII, then takes matching fields from the glyph file. Asking for a glyph measures it
 * and reserves its place; reading the atlas draws what is still pending. The order of placing
 * matters, because it decides where each glyph lands and so whether a glyph file fits. The const
 * readers also change shared state: the pixels, the pending list, the kerning cache and the face's
 * single glyph slot.
 */
#include "engine/ui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include <hb.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/start_timeline.h"
#include "engine/resources/resources.h"
#include "engine/ui/ui_texture_registry.h"

// The atlas packer's code stays private to this file.
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_rect_pack.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

constexpr int kGlyphPadding = 1;  // free texels between glyphs, so filtering never bleeds

// FreeType gives these values in 26.6 fixed point, 64 units to a pixel, so 3072 becomes 48.0.
float FromFixed(FT_Pos v) { return static_cast<float>(v) / 64.0f; }

// The glyph file: this header, `count` entries, then the fields of the entries one after
// the other (width x height bytes each, rows from the top), compressed with zlib.
constexpr char kGlyphFileMagic[8] = {'R', 'G', 'L', 'Y', 'P', 'H', 'S', '1'};
// Copied to and from the file as raw bytes, so the order and size of the fields are the format: 40
// bytes without gaps, in the machine's own byte order. A changed field needs a new magic, or older
// files would be misread.
struct GlyphFileHeader {
  char magic[8];
  uint64_t fontBytes;
  uint64_t fontHash;  // FNV-1a of the font file
  float baseSize;
  int32_t spread;
  int32_t atlasSize;
  uint32_t count;
};
// Twelve bytes without gaps, also copied raw. An entry does not store where its pixels start; that
// is the sum of width x height over the entries before it. A 32-bit compressed size stands between
// the last entry and the zlib data.
struct GlyphFileEntry {
  uint32_t codepoint;
  uint16_t x, y, width, height;
};

// Reading bytes as unsigned keeps values above 127 from being sign-extended into the upper bits.
// The multiplication is meant to wrap at 64 bits.
uint64_t Fnv1a(std::string_view bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

}  // namespace

// Keeps the FreeType, HarfBuzz and packer types out of the header. Both the face and the shaper
// read fileData in place, so the string must not change while they live; the destructor's body
// releases them before the members go.
struct Font::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::string fileData;  // FreeType reads the face from memory we keep alive
  stbrp_context packer{};
  // The packer points into this vector, so it must not be resized once the packer is initialised.
  std::vector<stbrp_node> nodes;
  // Kerning of this font lives in its GPOS table, which HarfBuzz reads; pairs are shaped
  // once and kept.
  hb_font_t* shaper = nullptr;
  // One buffer reused for every pair, emptied before each use.
  hb_buffer_t* pair = nullptr;
  std::unordered_map<uint64_t, float> kerning;
  // Glyphs placed in the atlas whose distance fields are not drawn yet.
  struct Pending {
    uint32_t codepoint = 0;
    int x = 0, y = 0;                   // the top left of its place in the atlas
    unsigned width = 0, height = 0;     // the field's size, as placed
    int left = 0, top = 0;              // and its offset from the pen
  };
  // Place adds to this list; UseGlyphFile removes the glyphs it could copy, and DrawPendingGlyphs
  // empties it.
  std::vector<Pending> pending;
  std::vector<Pending> placed;  // every glyph with a field, in the order placed
  bool sizeMismatchLogged = false;

  // Open can stop at any step, so each handle may still be null. The face must go before its
  // library, since closing the library frees the faces it still owns.
  ~Impl() {
    if (pair) hb_buffer_destroy(pair);
    if (shaper) hb_font_destroy(shaper);
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

Font::Font() : impl_(std::make_unique<Impl>()) {}

// The id stays 0 until Open registers the font, so a font that failed earlier has nothing to take
// back.
Font::~Font() {
  if (textureId_ != 0) UnregisterUiFont(textureId_);
}

std::unique_ptr<Font> Font::Load(std::string_view resourcePath, const FontDef& def, std::string* error) {
  static constexpr std::array<std::string_view, 2> kExtensions{".otf", ".ttf"};
  auto file = Resources::Locate(resourcePath, kExtensions);
  if (!file) {
    if (error) *error = fmt::format("font {}: no .otf or .ttf file", resourcePath);
    return nullptr;
  }
  return LoadFile(*file, def, error);
}

std::unique_ptr<Font> Font::LoadFile(const std::filesystem::path& file, const FontDef& def, std::string* error) {
  // std::make_unique cannot reach the private constructor, hence the plain new.
  std::unique_ptr<Font> font(new Font());
  if (!font->Open(file, def, error)) return nullptr;
  return font;
}

Font* Font::Default() {
  // The initialiser runs on the first call only. A failed load is kept as null, so later calls
  // neither try again nor log again.
  static std::unique_ptr<Font> font = [] {
    StartTimeline::Mark("before the font");
    std::string error;
    auto loaded = Load(kDefaultPath, FontDef{}, &error);
    StartTimeline::Mark("font loaded");
    if (!loaded) Log::Error("UI font: {}", error);
    return loaded;
  }();
  return font.get();
}

// Stops at the first step that fails and leaves the handles made so far to ~Impl. Every failing
// step comes before the font is registered, so a font with a texture id has a face, a shaper and
// an atlas.
bool Font::Open(const std::filesystem::path& file, const FontDef& def, std::string* error) {
  auto fail = [&](std::string_view why) {
    if (error) *error = fmt::format("{}: {}", file.string(), why);
    return false;
  };
  // The limits on the spread are those of FreeType's sdf renderer, so the property set below stays
  // in its range.
  if (def.baseSize < 4.0f || def.spread < 2 || def.spread > 32 || def.atlasSize < 64) return fail("unusable font settings");
  def_ = def;
  auto data = Resources::ReadFile(file);
  if (!data) return fail("cannot read the file");
  impl_->fileData = std::move(*data);
  if (FT_Init_FreeType(&impl_->library) != 0) return fail("FreeType did not start");
  FT_Int spread = def.spread;
  // Must be set before any field is rendered. Place widens its measured bitmap by the same number,
  // and the two have to agree.
  FT_Property_Set(impl_->library, "sdf", "spread", &spread);
  if (FT_New_Memory_Face(impl_->library, reinterpret_cast<const FT_Byte*>(impl_->fileData.data()),
                         static_cast<FT_Long>(impl_->fileData.size()), 0, &impl_->face) != 0) {
    return fail("not a font FreeType can read");
  }
  FT_Face face = impl_->face;
  if (!FT_IS_SCALABLE(face)) return fail("not a scalable font");
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  // A width of 0 means the same as the height. The size is rounded to whole pixels, so 47.6
  // becomes 48.
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::lround(def.baseSize)));
  // The blob refers to fileData without a copy and needs no release callback. The font holds the
  // face and the face holds the blob, so the local references can be dropped at once.
  hb_blob_t* blob = hb_blob_create(impl_->fileData.data(), static_cast<unsigned>(impl_->fileData.size()), HB_MEMORY_MODE_READONLY,
                                   nullptr, nullptr);
  hb_face_t* hbFace = hb_face_create(blob, 0);
  impl_->shaper = hb_font_create(hbFace);
  hb_face_destroy(hbFace);
  hb_blob_destroy(blob);
  const int upem = static_cast<int>(face->units_per_EM);
  // With the scale set to the units per em, HarfBuzz answers in font units, which Kerning converts
  // to base pixels.
  hb_font_set_scale(impl_->shaper, upem, upem);
  impl_->pair = hb_buffer_create();
  family_ = face->family_name ? face->family_name : "";
  metrics_.ascender = FromFixed(face->size->metrics.ascender);
  // FreeType counts y upwards, so a descender below the baseline arrives negative and is turned
  // round here.
  metrics_.descender = -FromFixed(face->size->metrics.descender);
  metrics_.lineHeight = FromFixed(face->size->metrics.height);

  atlas_.width = atlas_.height = def.atlasSize;
  atlas_.pixels.assign(static_cast<size_t>(def.atlasSize) * def.atlasSize, 0);
  // One node per column lets the packer use widths as they are; with fewer nodes it would round
  // them up.
  impl_->nodes.resize(static_cast<size_t>(def.atlasSize));
  stbrp_init_target(&impl_->packer, def.atlasSize, def.atlasSize, impl_->nodes.data(), static_cast<int>(impl_->nodes.size()));
  textureId_ = RegisterUiFont(this);

  // The replacement first: the font's own missing-glyph box, else a question mark.
  if (const Glyph* missing = Place(0)) replacement_ = *missing;
  // Printable ASCII up front (what the game's own texts use); the rest on first use.
  for (uint32_t cp = 0x20; cp < 0x7F; ++cp) GetGlyph(cp);
  // Looked up in the map and not through GetGlyph, which would hand back the replacement itself
  // when the font has no question mark.
  if (const auto it = glyphs_.find('?'); it != glyphs_.end() && !replacement_.visible) replacement_ = it->second;
  // Comes last because only glyphs already placed and pending can be filled from the file. Those
  // asked for later are drawn even when the file holds them.
  UseGlyphFile(GlyphFileFor(file));
  return true;
}

// Only the last extension is swapped: "Bold.v2.otf" gives "Bold.v2.glyphs".
std::filesystem::path Font::GlyphFileFor(const std::filesystem::path& fontFile) {
  std::filesystem::path file = fontFile;
  return file.replace_extension(".glyphs");
}

// Checks the whole file before copying a texel, so a refused file leaves the atlas and the pending
// list as they were.
void Font::UseGlyphFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (impl_->pending.empty() || !std::filesystem::is_regular_file(file, ec)) return;
  std::optional<std::string> data = Resources::ReadFile(file);
  auto ignore = [&](std::string_view why) { Log::Warning("UI font {}: {} {}; its glyphs are drawn instead", family_, file.string(), why); };
  if (!data) return ignore("cannot be read");
  GlyphFileHeader header{};
  if (data->size() < sizeof header) return ignore("is damaged (too short)");
  std::memcpy(&header, data->data(), sizeof header);
  if (std::memcmp(header.magic, kGlyphFileMagic, sizeof kGlyphFileMagic) != 0) return ignore("is not a glyph file");
  // The lengths are compared first, so a font of another size is refused without hashing it.
  // baseSize can be compared exactly because the file stores the same float.
  if (header.fontBytes != impl_->fileData.size() || header.fontHash != Fnv1a(impl_->fileData) || header.baseSize != def_.baseSize ||
      header.spread != def_.spread || header.atlasSize != def_.atlasSize) {
    return ignore("was made for another font or other settings");
  }
  const size_t entriesEnd = sizeof header + static_cast<size_t>(header.count) * sizeof(GlyphFileEntry);
  // The limit on the count keeps a damaged number from sizing the vector below. The extra four
  // bytes are the compressed size that follows the entries.
  if (header.count > 65536 || data->size() < entriesEnd + sizeof(uint32_t)) return ignore("is damaged (its glyph list is cut short)");
  std::vector<GlyphFileEntry> entries(header.count);
  std::memcpy(entries.data(), data->data() + sizeof header, entries.size() * sizeof(GlyphFileEntry));
  size_t rawSize = 0;
  for (const GlyphFileEntry& e : entries) {
    // The 16-bit values are added as int, so the sum cannot wrap: 65535 + 10 is 65545, which a
    // 1024 atlas refuses.
    if (e.x + e.width > atlas_.width || e.y + e.height > atlas_.height) return ignore("is damaged (a glyph lies outside the atlas)");
    rawSize += static_cast<size_t>(e.width) * e.height;
  }
  uint32_t packedSize = 0;
  std::memcpy(&packedSize, data->data() + entriesEnd, sizeof packedSize);
  // The check on the glyph list already showed that the data reaches past these bytes, so the
  // subtraction cannot go below zero.
  if (data->size() - entriesEnd - sizeof packedSize < packedSize) return ignore("is damaged (its fields are cut short)");
  std::vector<uint8_t> raw(rawSize);
  // Goes in as the room available and comes out as the bytes written. A smaller result means the
  // fields do not match the sizes in the entries.
  uLongf rawLength = static_cast<uLongf>(rawSize);
  if (uncompress(raw.data(), &rawLength, reinterpret_cast<const Bytef*>(data->data() + entriesEnd + sizeof packedSize), packedSize) != Z_OK ||
      rawLength != rawSize) {
    return ignore("is damaged (its fields do not unpack)");
  }
  // Holds pointers into entries and offsets into raw, so neither may change while it is in use.
  // Fields of 20x30 and 10x10 start at 0 and 600. For a repeated code point the first entry
  // counts, but the offset still moves past the second.
  std::unordered_map<uint32_t, std::pair<const GlyphFileEntry*, size_t>> byCodepoint;
  size_t offset = 0;
  for (const GlyphFileEntry& e : entries) {
    byCodepoint.emplace(e.codepoint, std::pair{&e, offset});
    offset += static_cast<size_t>(e.width) * e.height;
  }
  // A glyph counts only where it was placed at the same spot with the same size; the rest
  // stay pending and are drawn.
  std::erase_if(impl_->pending, [&](const Impl::Pending& glyph) {
    const auto it = byCodepoint.find(glyph.codepoint);
    if (it == byCodepoint.end()) return false;
    const GlyphFileEntry& e = *it->second.first;
    if (e.x != glyph.x || e.y != glyph.y || e.width != static_cast<uint16_t>(glyph.width) || e.height != static_cast<uint16_t>(glyph.height))
      return false;
    // The rows lie back to back in raw but a whole atlas width apart in the image, so they are
    // copied one at a time.
    for (unsigned row = 0; row < glyph.height; ++row) {
      std::memcpy(&atlas_.pixels[static_cast<size_t>(glyph.y + static_cast<int>(row)) * atlas_.width + glyph.x],
                  raw.data() + it->second.second + static_cast<size_t>(row) * glyph.width, glyph.width);
    }
    // Dropping the glyph here is what saves its drawing. The atlas version was already raised when
    // it was placed.
    return true;
  });
}

// Writes the layout UseGlyphFile reads. Glyphs without an outline take no atlas room and so are
// not in the file; the pixels follow in the same order as the entries.
bool Font::WriteGlyphFile(const std::filesystem::path& file, std::string* error) const {
  // Going through atlas() draws the pending glyphs first; reading atlas_ directly would save empty
  // fields for them.
  const FontAtlasImage& image = atlas();
  GlyphFileHeader header{};
  std::memcpy(header.magic, kGlyphFileMagic, sizeof kGlyphFileMagic);
  header.fontBytes = impl_->fileData.size();
  header.fontHash = Fnv1a(impl_->fileData);
  header.baseSize = def_.baseSize;
  header.spread = def_.spread;
  header.atlasSize = def_.atlasSize;
  header.count = static_cast<uint32_t>(impl_->placed.size());
  std::vector<GlyphFileEntry> entries;
  std::vector<uint8_t> raw;
  for (const Impl::Pending& glyph : impl_->placed) {
    entries.push_back({glyph.codepoint, static_cast<uint16_t>(glyph.x), static_cast<uint16_t>(glyph.y), static_cast<uint16_t>(glyph.width),
                       static_cast<uint16_t>(glyph.height)});
    for (unsigned row = 0; row < glyph.height; ++row) {
      const uint8_t* from = &image.pixels[static_cast<size_t>(glyph.y + static_cast<int>(row)) * image.width + glyph.x];
      raw.insert(raw.end(), from, from + glyph.width);
    }
  }
  // The largest size zlib may need for this input. compress2 then lowers packedLength to what it
  // used, so only that part of the buffer is written.
  uLongf packedLength = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedLength);
  if (compress2(packed.data(), &packedLength, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK) {
    if (error) *error = "cannot compress the glyphs";
    return false;
  }
  const uint32_t packedSize = static_cast<uint32_t>(packedLength);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  out.write(reinterpret_cast<const char*>(entries.data()), static_cast<std::streamsize>(entries.size() * sizeof(GlyphFileEntry)));
  out.write(reinterpret_cast<const char*>(&packedSize), sizeof packedSize);
  out.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packedSize));
  // The stream keeps its failed state, so a file that could not be opened is noticed here too.
  if (!out) {
    if (error) *error = fmt::format("cannot write {}", file.string());
    return false;
  }
  return true;
}

// The reference stays good while more glyphs are added, because an unordered_map does not move its
// elements when it grows. Code points that end in the replacement are not stored under their own
// number.
const Glyph& Font::GetGlyph(uint32_t codepoint) {
  if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
  // FreeType answers 0 for a character the font lacks. Code point 0 is let through, since it asks
  // for that missing-glyph box on purpose.
  if (codepoint != 0 && FT_Get_Char_Index(impl_->face, codepoint) == 0) return replacement_;
  if (const Glyph* glyph = Place(codepoint)) return *glyph;
  return replacement_;
}

// Finds the glyph's metrics and its place in the atlas. The distance field covers the
// pixels the outline's coverage bitmap covers, widened by the spread on every side, so a
// coverage render (fast) tells its size and position exactly; the field itself is drawn
// later, when the atlas is read.
const Glyph* Font::Place(uint32_t codepoint) {
  FT_Face face = impl_->face;
  FT_UInt index = codepoint == 0 ? 0 : FT_Get_Char_Index(face, codepoint);
  // DrawPendingGlyphs loads with the same flags; other flags could change the outline and with it
  // the size measured here.
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return nullptr;
  FT_GlyphSlot slot = face->glyph;
  Glyph glyph;
  glyph.codepoint = codepoint;
  glyph.advance = FromFixed(slot->advance.x);
  const bool hasOutline = slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->outline.n_contours > 0;
  // A space skips this block and is still stored below with its advance, invisible and without
  // atlas room.
  if (hasOutline && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 && slot->bitmap.width > 0 && slot->bitmap.rows > 0) {
    const unsigned pad = static_cast<unsigned>(def_.spread);
    // With a spread of 6, a 20x30 coverage bitmap becomes a 32x42 field and asks the packer for
    // 33x43 texels. The padding lies right and below only, which is enough to part neighbours.
    const unsigned width = slot->bitmap.width + 2 * pad, height = slot->bitmap.rows + 2 * pad;
    stbrp_rect rect{};
    rect.w = static_cast<stbrp_coord>(width + kGlyphPadding);
    rect.h = static_cast<stbrp_coord>(height + kGlyphPadding);
    // Rectangles are packed one by one as they are asked for, so the same requests in the same
    // order give the same places. The glyph file depends on this.
    if (!stbrp_pack_rects(&impl_->packer, &rect, 1) || !rect.was_packed) {
      if (!atlasFullLogged_) Log::Error("UI font {}: the glyph atlas is full; more glyphs show as replacements", family_);
      atlasFullLogged_ = true;
      // Nothing is stored for the code point, so the next request tries again, and a smaller glyph
      // may still fit. The flag keeps the log to one line.
      return nullptr;
    }
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float left = static_cast<float>(slot->bitmap_left - def_.spread);
    const float top = static_cast<float>(slot->bitmap_top + def_.spread);
    // bitmap_top counts up from the baseline while the quad's y runs down: a top of 30 with a
    // spread of 6 puts the upper edge at -36.
    glyph.quad = UiRect::FromPositionSize({left, -top}, {w, h});
    const float aw = static_cast<float>(atlas_.width), ah = static_cast<float>(atlas_.height);
    // Covers the field without its padding: a 32 wide field at x 33 in a 1024 atlas runs from
    // 33/1024 to 65/1024.
    glyph.uv = {{rect.x / aw, rect.y / ah}, {(rect.x + w) / aw, (rect.y + h) / ah}};
    glyph.visible = true;
    impl_->pending.push_back({codepoint, rect.x, rect.y, width, height, slot->bitmap_left - def_.spread,
                              slot->bitmap_top + def_.spread});
    impl_->placed.push_back(impl_->pending.back());
    // Raised when the place is taken, not when the field is drawn; atlas() draws it before anyone
    // reads the image.
    ++atlasVersion_;
  }
  return &glyphs_.insert_or_assign(codepoint, glyph).first->second;
}

const FontAtlasImage& Font::atlas() const {
  if (!impl_->pending.empty()) DrawPendingGlyphs();
  return atlas_;
}

// A glyph FreeType refuses here is skipped and its place keeps the zeros of the empty atlas, which
// read as far outside. It is not tried again, because the list is cleared at the end.
void Font::DrawPendingGlyphs() const {
  StartTimeline::Mark("before the first glyphs");
  FT_Face face = impl_->face;
  for (const Impl::Pending& glyph : impl_->pending) {
    FT_UInt index = glyph.codepoint == 0 ? 0 : FT_Get_Char_Index(face, glyph.codepoint);
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) continue;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) != 0) continue;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    // The SDF renderer widens its offsets by the spread itself, so they compare directly with the
    // widened ones Place saved.
    const bool moved = face->glyph->bitmap_left != glyph.left || face->glyph->bitmap_top != glyph.top;
    if ((bitmap.width != glyph.width || bitmap.rows != glyph.height || moved) && !impl_->sizeMismatchLogged) {
      Log::Error("UI font {}: glyph U+{:04X} drew {}x{} at ({}, {}), placed as {}x{} at ({}, {})", family_, glyph.codepoint,
                 bitmap.width, bitmap.rows, face->glyph->bitmap_left, face->glyph->bitmap_top, glyph.width, glyph.height,
                 glyph.left, glyph.top);
      impl_->sizeMismatchLogged = true;
    }
    ++drawnGlyphs_;
    // Taking the smaller size keeps a field that came out too large from running over its
    // neighbours.
    const unsigned width = std::min(bitmap.width, glyph.width), rows = std::min(bitmap.rows, glyph.height);
    for (unsigned row = 0; row < rows; ++row) {
      // Rows in FreeType's buffer are pitch bytes apart, which need not equal the width.
      const uint8_t* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
      uint8_t* dst = &atlas_.pixels[static_cast<size_t>(glyph.y + static_cast<int>(row)) * atlas_.width + glyph.x];
      std::memcpy(dst, src, width);
    }
  }
  impl_->pending.clear();
  StartTimeline::Mark("first glyphs drawn");
}

// Every answer is kept, including the 0 for a pair without kerning or a left character the font
// lacks, so no pair is shaped twice.
float Font::Kerning(uint32_t left, uint32_t right) const {
  // The left code point fills the upper half, so order counts: "AV" is 0x0000004100000056 and "VA"
  // is another key.
  const uint64_t key = static_cast<uint64_t>(left) << 32 | right;
  if (auto it = impl_->kerning.find(key); it != impl_->kerning.end()) return it->second;
  // Shape the pair alone: how far the first glyph's advance moved is the pair's kerning.
  // Ligatures are off, so the pair stays two glyphs.
  float kern = 0.0f;
  hb_codepoint_t first = 0;
  if (impl_->shaper && hb_font_get_nominal_glyph(impl_->shaper, left, &first)) {
    hb_buffer_t* buffer = impl_->pair;
    hb_buffer_clear_contents(buffer);
    const uint32_t text[2] = {left, right};
    hb_buffer_add_utf32(buffer, text, 2, 0, 2);
    // Set before the guess, which fills in only what is still unset, so the pair is shaped left to
    // right in any script.
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer);
    static const hb_feature_t kFeatures[] = {{HB_TAG('l', 'i', 'g', 'a'), 0, 0, ~0u}, {HB_TAG('c', 'l', 'i', 'g'), 0, 0, ~0u}};
    hb_shape(impl_->shaper, buffer, kFeatures, 2);
    unsigned count = 0;
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    // If shaping merged the pair or swapped the first glyph, its advance cannot be compared with
    // the nominal one, and the kerning stays 0.
    if (count == 2 && infos[0].codepoint == first) {
      const hb_position_t nominal = hb_font_get_glyph_h_advance(impl_->shaper, first);
      // From font units to base pixels: an advance 50 units short, at 1000 units per em and a base
      // size of 48, gives -50 * 48 / 1000 = -2.4.
      kern = static_cast<float>(positions[0].x_advance - nominal) * def_.baseSize / static_cast<float>(impl_->face->units_per_EM);
    }
  }
  impl_->kerning.emplace(key, kern);
  return kern;
}

}  // namespace engine
