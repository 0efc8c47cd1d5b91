#pragma once
// The UI's pictures: sprites packed into one atlas image with a JSON index beside it
// (assets/UI/Atlas.json + assets/UI/Atlas.png, written by tools/gen_ui_sprites). Loading
// reads the index only, so layout and hit tests work headless; the GL pass loads the image.
//
// Index format:
//   {"image": "UI/Atlas", "width": 1024, "height": 1024, "pixelsPerUnit": 2,
//    "sprites": {"ButtonGreen": {"x": 0, "y": 0, "w": 200, "h": 96,
//                                "border": [40, 40, 40, 40], "pivot": [0.5, 0.5]}, ...}}
// x, y, w, h are pixels in the image (y from the top); "border" (left, top, right, bottom
// pixels, for nine-slice) and "pivot" (0..1 of the size, from the top left) may be left out.
// "pixelsPerUnit" (default 1) is how many image pixels make one canvas unit: art drawn at
// twice its size stays sharp on screens twice the design size.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_texture.h"

namespace engine {

struct Sprite {
  std::string name;
  UiRect pixelRect;            // in the atlas image, pixels, y from the top (min is the top left)
  UiRect uv;                   // the same, 0..1 of the image (v from the top)
  Vector2 nativeSize{0, 0};    // the picture's size in canvas units at scale 1
  Vector4 border{0, 0, 0, 0};  // nine-slice borders in canvas units: left, top, right, bottom
  Vector2 pivot{0.5f, 0.5f};   // 0..1 of the size, from the top left
  // Every pixel fully opaque (the index says "opaque": true): drawn untinted by alpha, it
  // hides whatever lies behind it.
  bool opaque = false;
  UiTexture texture;           // the atlas image
  std::string texturePath;     // its resource path ("UI/Atlas")

  bool sliced() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

class SpriteAtlas {
 public:
  // Reads an index resource ("UI/Atlas" is assets/UI/Atlas.json). Nothing, with the reason
  // (file and sprite named), when the index is missing or damaged.
  static std::unique_ptr<SpriteAtlas> Load(std::string_view indexPath, std::string* error);
  // Parses index text; `origin` names it in errors.
  static std::unique_ptr<SpriteAtlas> Parse(std::string_view json, std::string_view origin, std::string* error);
  // Atlases loaded once by index path and kept for the run (nullptr, logged, when broken).
  static const SpriteAtlas* Shared(std::string_view indexPath);
  static constexpr std::string_view kDefaultPath = "UI/Atlas";
  // A sprite of a shared atlas by reference "index path:name" ("UI/Atlas:ButtonGreen"), or
  // just "ButtonGreen" for the default atlas. nullptr when either is missing.
  static const Sprite* FindShared(std::string_view reference);

  // nullptr when the atlas has no sprite of that name.
  const Sprite* Find(std::string_view name) const;
  const std::map<std::string, Sprite, std::less<>>& sprites() const { return sprites_; }
  const std::string& imagePath() const { return imagePath_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  std::map<std::string, Sprite, std::less<>> sprites_;
  std::string imagePath_;
  int width_ = 0, height_ = 0;
};

}  // namespace engine
