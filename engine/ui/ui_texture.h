#pragma once
// A small handle naming what a UI quad samples: a picture resource (an atlas page), a
// font's glyph atlas, or a render target a camera draws into. The draw list only compares
// handles; the GL pass turns them into textures, so headless runs upload nothing.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Font;

struct UiTexture {
  enum class Kind : uint8_t { None, Image, Font, RenderTarget };
  Kind kind = Kind::None;
  uint32_t id = 0;

  // A picture resource by path ("UI/Atlas" is assets/UI/Atlas.png). Ids are interned: the
  // same path always gives the same handle.
  static UiTexture Image(std::string_view resourcePath);
  // The glyph atlas of a font (the font must outlive the frames that draw it).
  static UiTexture FontAtlas(const Font& font);
  // The colour texture of render target `id` (see RenderTarget in engine/render).
  static UiTexture RenderTarget(uint32_t id) { return {Kind::RenderTarget, id}; }

  // Back from handles: the picture's resource path ("" for other kinds), the font (nullptr
  // once it was destroyed or for other kinds).
  const std::string& imagePath() const;
  const Font* font() const;

  bool valid() const { return kind != Kind::None; }
  bool operator==(const UiTexture&) const = default;
};

}  // namespace engine
