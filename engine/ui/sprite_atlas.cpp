/*
 * Reads a JSON index into named sprites with their texture coordinates and canvas sizes worked out
 * in advance. Load fetches the text and Parse checks it, giving up on the whole atlas at the first
 * bad entry, so callers get a complete atlas or null. Shared keeps one result per index path for
 * the run, and FindShared resolves a text reference through it.
 */
#include "engine/ui/sprite_atlas.h"

#include <nlohmann/json.hpp>

#include <unordered_map>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// On false, `out` may already hold some of the values, so callers must not use it.
bool ReadFloats(const Json& value, float* out, size_t count) {
  if (!value.is_array() || value.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (!value[i].is_number()) return false;
    out[i] = value[i].get<float>();
  }
  return true;
}

}  // namespace

std::unique_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view indexPath, std::string* error) {
  auto text = Resources::LoadText(indexPath);
  if (!text) {
    if (error) *error = fmt::format("sprite atlas {}: no index file", indexPath);
    return nullptr;
  }
  return Parse(*text, indexPath, error);
}

std::unique_ptr<SpriteAtlas> SpriteAtlas::Parse(std::string_view json, std::string_view origin, std::string* error) {
  // Returns null so that each check can end in `return fail(...)`; `error` may be null when the
  // caller doesn't want the reason.
  auto fail = [&](const std::string& why) -> std::unique_ptr<SpriteAtlas> {
    if (error) *error = fmt::format("sprite atlas {}: {}", origin, why);
    return nullptr;
  };
  // The last argument turns exceptions off: bad text comes back as a discarded value, tested next.
  Json root = Json::parse(json, nullptr, false);
  if (root.is_discarded()) return fail("not valid JSON");
  if (!root.is_object()) return fail("the index is not an object");
  auto atlas = std::make_unique<SpriteAtlas>();
  // value() throws on anything but an object, so the check above has to come first. A missing key
  // yields a null value, which then fails the type test like any wrong type.
  const Json& image = root.value("image", Json());
  if (!image.is_string() || !Resources::IsValidPath(image.get<std::string>())) return fail("\"image\" must be a resource path");
  atlas->imagePath_ = image.get<std::string>();
  const Json& width = root.value("width", Json()), height = root.value("height", Json());
  if (!width.is_number_integer() || !height.is_number_integer() || width.get<int>() <= 0 || height.get<int>() <= 0) {
    return fail("\"width\" and \"height\" must be positive integers");
  }
  atlas->width_ = width.get<int>();
  atlas->height_ = height.get<int>();
  float perUnit = 1.0f;
  if (root.contains("pixelsPerUnit")) {
    const Json& ppu = root["pixelsPerUnit"];
    if (!ppu.is_number() || ppu.get<float>() <= 0.0f) return fail("\"pixelsPerUnit\" must be a positive number");
    perUnit = ppu.get<float>();
  }
  const Json& sprites = root.value("sprites", Json());
  if (!sprites.is_object()) return fail("\"sprites\" must be an object");

  const UiTexture texture = UiTexture::Image(atlas->imagePath_);
  const float aw = static_cast<float>(atlas->width_), ah = static_cast<float>(atlas->height_);
  for (const auto& item : sprites.items()) {
    // Named, not bound: clang 14 cannot capture structured bindings in the lambda below.
    const std::string& name = item.key();
    const Json& entry = item.value();
    auto bad = [&](std::string_view why) { return fail(fmt::format("sprite \"{}\": {}", name, why)); };
    if (!entry.is_object()) return bad("not an object");
    float rect[4];
    const char* keys[4] = {"x", "y", "w", "h"};
    for (int i = 0; i < 4; ++i) {
      const Json& v = entry.value(keys[i], Json());
      if (!v.is_number()) return bad(fmt::format("\"{}\" must be a number", keys[i]));
      rect[i] = v.get<float>();
    }
    // Touching the image's edge is allowed, crossing it is not: x 1000 with w 200 ends at 1200 and
    // fails in an image 1024 wide.
    if (rect[0] < 0 || rect[1] < 0 || rect[2] <= 0 || rect[3] <= 0 || rect[0] + rect[2] > aw || rect[1] + rect[3] > ah) {
      return bad("the rectangle lies outside the image");
    }
    Sprite sprite;
    sprite.name = name;
    sprite.pixelRect = UiRect::FromPositionSize({rect[0], rect[1]}, {rect[2], rect[3]});
    // Pixels over image size: x 512 and w 256 in a width of 1024 give u from 0.5 to 0.75.
    sprite.uv = {{rect[0] / aw, rect[1] / ah}, {(rect[0] + rect[2]) / aw, (rect[1] + rect[3]) / ah}};
    // At 2 pixels per unit, a picture of 200 by 96 pixels measures 100 by 48 canvas units. The
    // border below is scaled the same way, while pixelRect stays in pixels.
    sprite.nativeSize = Vector2{rect[2], rect[3]} / perUnit;
    if (entry.contains("border")) {
      float b[4];
      // Opposite borders may meet but not overlap: left plus right is held to the width, top plus
      // bottom to the height.
      if (!ReadFloats(entry["border"], b, 4) || b[0] < 0 || b[1] < 0 || b[2] < 0 || b[3] < 0 || b[0] + b[2] > rect[2] ||
          b[1] + b[3] > rect[3]) {
        return bad("\"border\" must be four non-negative pixels that fit the sprite");
      }
      sprite.border = Vector4{b[0], b[1], b[2], b[3]} / perUnit;
    }
    if (entry.contains("pivot")) {
      float p[2];
      if (!ReadFloats(entry["pivot"], p, 2)) return bad("\"pivot\" must be two numbers");
      sprite.pivot = {p[0], p[1]};
    }
    if (entry.contains("opaque")) {
      if (!entry["opaque"].is_boolean()) return bad("\"opaque\" must be true or false");
      sprite.opaque = entry["opaque"].get<bool>();
    }
    sprite.texture = texture;
    sprite.texturePath = atlas->imagePath_;
    atlas->sprites_.emplace(name, std::move(sprite));
  }
  return atlas;
}

const SpriteAtlas* SpriteAtlas::Shared(std::string_view indexPath) {
  // Failures are stored too, as null, so a broken index is logged once and not read again. The
  // atlases are held by pointer, so their addresses stay valid when the table grows.
  static std::unordered_map<std::string, std::unique_ptr<SpriteAtlas>> cache;
  std::string key(indexPath);
  if (auto it = cache.find(key); it != cache.end()) return it->second.get();
  std::string error;
  auto atlas = Load(indexPath, &error);
  if (!atlas) Log::Error("{}", error);
  return cache.emplace(std::move(key), std::move(atlas)).first->second.get();
}

const Sprite* SpriteAtlas::FindShared(std::string_view reference) {
  std::string_view atlasPath = kDefaultPath, name = reference;
  // Splits at the first colon; without one the whole reference is a name in the default atlas.
  if (size_t colon = reference.find(':'); colon != std::string_view::npos) {
    atlasPath = reference.substr(0, colon);
    name = reference.substr(colon + 1);
  }
  const SpriteAtlas* atlas = Shared(atlasPath);
  return atlas ? atlas->Find(name) : nullptr;
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
  // The map's std::less<> comparator lets a string_view be looked up without building a string.
  // The returned pointer lasts as long as the atlas.
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

}  // namespace engine
