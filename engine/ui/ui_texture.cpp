/*
 * Keeps the tables behind the texture handles: picture paths and fonts each have a list, and a
 * handle's id is its index there plus one. Pictures are only ever added, while a font's slot is
 * emptied when the font unregisters.
 */
#include "engine/ui/ui_texture.h"

#include <unordered_map>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/ui_texture_registry.h"

namespace engine {

namespace {

// Interned picture paths: index + 1 is the handle's id, so 0 never names a picture.
struct ImageTable {
  std::vector<std::string> paths;
  std::unordered_map<std::string, uint32_t> ids;
};

ImageTable& Images() {
  static ImageTable table;
  return table;
}

// Font slots by id - 1; a destroyed font leaves nullptr, and ids are never reused.
std::vector<const Font*>& Fonts() {
  static std::vector<const Font*> fonts;
  return fonts;
}

const std::string& EmptyPath() {
  static const std::string empty;
  return empty;
}

}  // namespace

UiTexture UiTexture::Image(std::string_view resourcePath) {
  ImageTable& table = Images();
  std::string key(resourcePath);
  // A known path returns its old id, so handles can be compared instead of strings.
  if (auto it = table.ids.find(key); it != table.ids.end()) return {Kind::Image, it->second};
  table.paths.push_back(key);
  uint32_t id = static_cast<uint32_t>(table.paths.size());
  table.ids.emplace(std::move(key), id);
  return {Kind::Image, id};
}

UiTexture UiTexture::FontAtlas(const Font& font) { return font.texture(); }

const std::string& UiTexture::imagePath() const {
  const ImageTable& table = Images();
  // The kind is checked first because pictures and fonts number their ids separately; id 1 may
  // exist in both.
  if (kind != Kind::Image || id == 0 || id > table.paths.size()) return EmptyPath();
  return table.paths[id - 1];
}

const Font* UiTexture::font() const {
  const auto& fonts = Fonts();
  if (kind != Kind::Font || id == 0 || id > fonts.size()) return nullptr;
  return fonts[id - 1];
}

uint32_t RegisterUiFont(const Font* font) {
  Fonts().push_back(font);
  return static_cast<uint32_t>(Fonts().size());
}

void UnregisterUiFont(uint32_t id) {
  // The slot stays in place: erasing it would shift later fonts under other ids.
  if (id != 0 && id <= Fonts().size()) Fonts()[id - 1] = nullptr;
}

}  // namespace engine
