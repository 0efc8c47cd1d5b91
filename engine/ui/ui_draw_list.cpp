/*
 * Gathers UI shapes into one vertex and one index array, cut into commands wherever texture,
 * material or clip changes. The Add methods map their corners to canvas space, drop what the
 * current clip hides, and append indices to the command that Target returns. Filling can be put
 * off: Fresh has the stale source fill the list when it is first read. A shared register of the
 * lists on screen serves to sort them for drawing and to tell whether one of them hides everything
 * behind the UI.
 */
#include "engine/ui/ui_draw_list.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/text_layout.h"

namespace engine {

namespace {

// Built on first use, so it can be set or read during static initialisation in any order.
UiEffectDrawer& EffectDrawer() {
  static UiEffectDrawer drawer;
  return drawer;
}

// Plain pointers that are not owned; the destructor of a list takes it out through SetOnScreen.
std::vector<UiDrawList*>& ScreenLists() {
  static std::vector<UiDrawList*> lists;
  return lists;
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The point of `uv` at fractions (fx, fy) of its size from its min corner (a flipped
// rectangle, max below min, works as well).
Vector2 UvAt(const UiRect& uv, float fx, float fy) { return {uv.min.x + (uv.max.x - uv.min.x) * fx, uv.min.y + (uv.max.y - uv.min.y) * fy}; }

// The point of an own-space rectangle (y up) at fractions of its size from its top left
// as seen on screen (fx to the right, fy downwards).
Vector2 RectAt(const UiRect& r, float fx, float fy) { return {r.min.x + r.width() * fx, r.max.y - r.height() * fy}; }

}  // namespace

// Red goes in the lowest byte and alpha in the highest: opaque red packs to 0xFF0000FF. Values
// outside 0..1 are clamped, and 0.5 rounds to 128.
uint32_t PackUiColor(const Color& c) {
  return static_cast<uint32_t>(ToByte(c.x)) | static_cast<uint32_t>(ToByte(c.y)) << 8 | static_cast<uint32_t>(ToByte(c.z)) << 16 |
         static_cast<uint32_t>(ToByte(c.w)) << 24;
}

UiDrawList::~UiDrawList() { SetOnScreen(false); }

const UiDrawList& UiDrawList::Fresh() const {
  if (staleSource_ != nullptr) {
    // A list is only ever read through const; the object itself is not const.
    auto& self = const_cast<UiDrawList&>(*this);
    // The source is taken off before the call, so a read of this list during the fill does not
    // start another fill.
    UiDrawListSource* source = std::exchange(self.staleSource_, nullptr);
    source->FillDrawList(self);
  }
  return *this;
}

// Also cancels a pending fill. The canvas scale, sort order and place on screen stay as they are.
void UiDrawList::Clear() {
  staleSource_ = nullptr;
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  callbacks_.clear();
  clips_.clear();
  opaqueArea_ = {};
}

// Each entry is already cut by those below it, so the top one alone is the effective clip. Each
// push needs its own PopClip.
void UiDrawList::PushClip(const UiRect& rect) { clips_.push_back(clips_.empty() ? rect : clips_.back().Intersect(rect)); }

void UiDrawList::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

// Call this right before appending indices, since a new command starts at the current end of
// indices_. The reference holds only until the next command is added.
UiDrawCommand& UiDrawList::Target(UiTexture texture, UiMaterial material) {
  const bool clipped = !clips_.empty();
  const UiRect clip = clipped ? clips_.back() : UiRect{};
  if (!commands_.empty()) {
    UiDrawCommand& last = commands_.back();
    // Only the last command is considered, because joining an earlier one would change the
    // painting order. Callback commands never take geometry, so what follows one stays after it.
    if (last.callback < 0 && last.texture == texture && last.material == material && last.clipped == clipped && (!clipped || last.clip == clip)) {
      return last;
    }
  }
  UiDrawCommand& command = commands_.emplace_back();
  command.texture = texture;
  command.material = material;
  command.clipped = clipped;
  command.clip = clip;
  command.firstIndex = static_cast<uint32_t>(indices_.size());
  return command;
}

// Tests the bounding box of the points, so a rotated shape may be kept though it lies outside, but
// one that shows is not dropped. Touching the clip's edge counts as outside.
bool UiDrawList::CulledByClip(const Vector2* points, int count) const {
  if (clips_.empty()) return false;
  const UiRect& clip = clips_.back();
  if (clip.Empty()) return true;
  float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
  for (int i = 1; i < count; ++i) {
    x0 = std::min(x0, points[i].x);
    x1 = std::max(x1, points[i].x);
    y0 = std::min(y0, points[i].y);
    y1 = std::max(y1, points[i].y);
  }
  return x1 <= clip.min.x || x0 >= clip.max.x || y1 <= clip.min.y || y0 >= clip.max.y;
}

void UiDrawList::PushQuad(UiTexture texture, UiMaterial material, const Vector2 (&corners)[4], const Vector2 (&uvs)[4], uint32_t color,
                          uint32_t outlineColor, float outline, float softness) {
  // Culling comes before Target, so a hidden quad leaves no empty command behind.
  if (CulledByClip(corners, 4)) return;
  UiDrawCommand& command = Target(texture, material);
  const uint32_t base = static_cast<uint32_t>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uvs[i], color, outlineColor, outline, softness});
  // Two triangles sharing the diagonal from corner 0 to corner 2; with 8 vertices already stored
  // the indices are 8, 9, 10, 8, 10, 11.
  for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + k);
  command.indexCount += 6;
}

void UiDrawList::AddQuad(UiTexture texture, const Vector2 (&corners)[4], const UiRect& uv, const Color& premultipliedColor) {
  const Vector2 uvs[4] = {UvAt(uv, 0, 0), UvAt(uv, 1, 0), UvAt(uv, 1, 1), UvAt(uv, 0, 1)};
  PushQuad(texture, UiMaterial::Image, corners, uvs, PackUiColor(premultipliedColor));
}

void UiDrawList::AddImage(UiTexture texture, const UiAffine& transform, const UiRect& rect, const UiRect& uv, const Color& tint) {
  if (rect.Empty() || tint.w <= 0.0f) return;
  const Vector2 corners[4] = {transform.Apply(RectAt(rect, 0, 0)), transform.Apply(RectAt(rect, 1, 0)), transform.Apply(RectAt(rect, 1, 1)),
                              transform.Apply(RectAt(rect, 0, 1))};
  AddQuad(texture, corners, uv, Premultiply(tint));
}

void UiDrawList::AddRenderTexture(uint32_t renderTargetId, const UiAffine& transform, const UiRect& rect, const Color& tint) {
  // The uv rectangle has v at 1 on top and 0 at the bottom, which turns the picture over; UvAt
  // accepts such flipped rectangles.
  AddImage(UiTexture::RenderTarget(renderTargetId), transform, rect, UiRect{{0.0f, 1.0f}, {1.0f, 0.0f}}, tint);
}

void UiDrawList::AddSprite(const Sprite& sprite, const UiAffine& transform, const UiRect& rect, const Color& tint, SpriteDrawMode mode,
                           float fillAmount) {
  if (rect.Empty() || tint.w <= 0.0f) return;
  const uint32_t color = PackUiColor(Premultiply(tint));
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  // Every mode paints the whole rectangle once filled to the end (nine-slice included).
  const bool whole = fill >= 1.0f || mode == SpriteDrawMode::Simple || mode == SpriteDrawMode::Sliced;
  // ScreenHiddenByUi relies on this area being solid, so anything that could let the background
  // through rules it out: a tint with alpha, a partial fill, a clip or a rotation. Only the
  // largest single rectangle is kept; areas are not joined.
  if (sprite.opaque && tint.w >= 1.0f && whole && clips_.empty() && transform.IsAxisAligned()) {
    const UiRect painted = transform.Bounds(rect);
    if (painted.width() * painted.height() > opaqueArea_.width() * opaqueArea_.height()) opaqueArea_ = painted;
  }
  switch (mode) {
    case SpriteDrawMode::Sliced:
      // A sprite without borders to slice falls through to the plain quad below.
      if (sprite.sliced()) {
        AddSliced(sprite, transform, rect, color);
        return;
      }
      break;
    case SpriteDrawMode::FilledHorizontal: {
      if (fill <= 0.0f) return;
      const Vector2 corners[4] = {transform.Apply(RectAt(rect, 0, 0)), transform.Apply(RectAt(rect, fill, 0)),
                                  transform.Apply(RectAt(rect, fill, 1)), transform.Apply(RectAt(rect, 0, 1))};
      // The texture is cut at the same fraction as the rectangle, so the bar is uncovered rather
      // than squeezed: a fill of 0.25 on a width of 200 shows the picture's first quarter, 50
      // wide.
      const Vector2 uvs[4] = {UvAt(sprite.uv, 0, 0), UvAt(sprite.uv, fill, 0), UvAt(sprite.uv, fill, 1), UvAt(sprite.uv, 0, 1)};
      PushQuad(sprite.texture, UiMaterial::Image, corners, uvs, color);
      return;
    }
    case SpriteDrawMode::FilledRadial:
      if (fill <= 0.0f) return;
      // A full pie is the whole rectangle and takes the plain quad.
      if (fill < 1.0f) {
        AddRadial(sprite, transform, rect, color, fill);
        return;
      }
      break;
    case SpriteDrawMode::Simple:
      break;
  }
  const Vector2 corners[4] = {transform.Apply(RectAt(rect, 0, 0)), transform.Apply(RectAt(rect, 1, 0)), transform.Apply(RectAt(rect, 1, 1)),
                              transform.Apply(RectAt(rect, 0, 1))};
  const Vector2 uvs[4] = {UvAt(sprite.uv, 0, 0), UvAt(sprite.uv, 1, 0), UvAt(sprite.uv, 1, 1), UvAt(sprite.uv, 0, 1)};
  PushQuad(sprite.texture, UiMaterial::Image, corners, uvs, color);
}

void UiDrawList::AddSliced(const Sprite& sprite, const UiAffine& transform, const UiRect& rect, uint32_t color) {
  // Borders keep their pixel size; a rectangle smaller than both borders shrinks them alike.
  float left = sprite.border.x, top = sprite.border.y, right = sprite.border.z, bottom = sprite.border.w;
  const float width = rect.width(), height = rect.height();
  // With borders of 30 and 10 on a width of 20, k is 0.5 and they become 15 and 5, leaving no
  // middle column.
  if (left + right > width && left + right > 0.0f) {
    const float k = width / (left + right);
    left *= k;
    right *= k;
  }
  if (top + bottom > height && top + bottom > 0.0f) {
    const float k = height / (top + bottom);
    top *= k;
    bottom *= k;
  }
  // Columns from the left and rows from the top, as fractions of the rectangle.
  const float xs[4] = {0.0f, left / width, 1.0f - right / width, 1.0f};
  const float ys[4] = {0.0f, top / height, 1.0f - bottom / height, 1.0f};
  const float w = sprite.nativeSize.x, h = sprite.nativeSize.y;
  // Texture cuts use the unshrunk borders, so a squeezed corner still shows all of its art. With
  // borders of 20 on a native width of 64 the cuts are 0, 0.3125, 0.6875 and 1, whatever the size
  // drawn.
  const float us[4] = {0.0f, sprite.border.x / w, 1.0f - sprite.border.z / w, 1.0f};
  const float vs[4] = {0.0f, sprite.border.y / h, 1.0f - sprite.border.w / h, 1.0f};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Skips columns and rows with no extent, such as a border of 0 or a middle that was squeezed
      // away.
      if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
      const Vector2 corners[4] = {transform.Apply(RectAt(rect, xs[col], ys[row])), transform.Apply(RectAt(rect, xs[col + 1], ys[row])),
                                  transform.Apply(RectAt(rect, xs[col + 1], ys[row + 1])), transform.Apply(RectAt(rect, xs[col], ys[row + 1]))};
      const Vector2 uvs[4] = {UvAt(sprite.uv, us[col], vs[row]), UvAt(sprite.uv, us[col + 1], vs[row]),
                              UvAt(sprite.uv, us[col + 1], vs[row + 1]), UvAt(sprite.uv, us[col], vs[row + 1])};
      PushQuad(sprite.texture, UiMaterial::Image, corners, uvs, color);
    }
  }
}

void UiDrawList::AddRadial(const Sprite& sprite, const UiAffine& transform, const UiRect& rect, uint32_t color, float amount) {
  // A fan from the centre: the rectangle's outline walked clockwise from the top middle,
  // through each corner the pie reaches, to where the sweep ends.
  const float end = amount * 2.0f * 3.14159265f;
  // Six points at most: the top middle, four corners and the end of the sweep. `points` needs one
  // more for the centre.
  Vector2 outline[7];
  int count = 0;
  // Fractions of the rectangle (0..1) of the points on its outline at each corner angle.
  const Vector2 corners[4] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
  const float width = rect.width(), height = rect.height();
  const float cx = width * 0.5f, cy = height * 0.5f;
  // Angle from straight up, growing clockwise, to match the order of the corners. It is taken in
  // the rectangle's real proportions; in a square the corners lie at 45, 135, 225 and 315 degrees.
  auto angleOf = [&](Vector2 f) {
    float a = std::atan2((f.x - 0.5f) * width, -(f.y - 0.5f) * height);
    return a < 0.0f ? a + 2.0f * 3.14159265f : a;
  };
  outline[count++] = {0.5f, 0.0f};
  for (const Vector2& corner : corners) {
    // Strictly less, so a corner lying exactly at the end is added once, by the ray below.
    if (angleOf(corner) < end) outline[count++] = corner;
  }
  // Where the ray at `end` leaves the rectangle.
  const float dx = std::sin(end), dy = -std::cos(end);
  // Distances along the ray to the vertical and the horizontal sides; the nearer one is where it
  // leaves. A ray parallel to a side gets 1e30 in place of a division by almost zero. In a 100 by
  // 100 square an amount of 0.25 points right: tx is 50, and the outline ends at (1, 0.5).
  const float tx = std::abs(dx) > 1e-6f ? cx / std::abs(dx) : 1e30f, ty = std::abs(dy) > 1e-6f ? cy / std::abs(dy) : 1e30f;
  const float t = std::min(tx, ty);
  outline[count++] = {0.5f + dx * t / width, 0.5f + dy * t / height};

  const uint32_t base = static_cast<uint32_t>(vertices_.size());
  Vector2 points[8];
  points[0] = transform.Apply(RectAt(rect, 0.5f, 0.5f));
  for (int i = 0; i < count; ++i) points[i + 1] = transform.Apply(RectAt(rect, outline[i].x, outline[i].y));
  if (CulledByClip(points, count + 1)) return;
  UiDrawCommand& command = Target(sprite.texture, UiMaterial::Image);
  vertices_.push_back({points[0], UvAt(sprite.uv, 0.5f, 0.5f), color, 0, 0, 0});
  for (int i = 0; i < count; ++i) vertices_.push_back({points[i + 1], UvAt(sprite.uv, outline[i].x, outline[i].y), color, 0, 0, 0});
  // Each pair of neighbouring outline points makes a triangle with the centre, so `count` points
  // give count - 1 triangles.
  for (int i = 0; i + 1 < count; ++i) {
    indices_.push_back(base);
    indices_.push_back(base + 1 + i);
    indices_.push_back(base + 2 + i);
  }
  command.indexCount += static_cast<uint32_t>((count - 1) * 3);
}

void UiDrawList::AddText(const TextLayoutResult& text, const UiAffine& boxToCanvas, const TextStyle& style) {
  if (text.glyphs.empty() || style.opacity <= 0.0f) return;
  // Distance-field values run 0..1 over twice the spread, so a pixel is 0.5 / spread.
  const float perPixel = text.spreadPixels > 0.0f ? 0.5f / text.spreadPixels : 0.0f;
  // With a spread of 4 pixels, perPixel is 0.125 and a 2 pixel outline becomes 0.25. The limit
  // stays just under 0.5, the field's range on one side of the glyph's edge.
  const float outline = std::clamp(style.outlineWidth * perPixel, 0.0f, 0.49f);
  Color outlineColor = style.outlineColor;
  outlineColor.w *= style.opacity;
  const uint32_t outlinePacked = outline > 0.0f ? PackUiColor(Premultiply(outlineColor)) : 0u;
  auto emit = [&](Vector2 offset, bool shadow) {
    Color shadowColor = style.shadowColor;
    shadowColor.w *= style.opacity;
    const uint32_t shadowPacked = PackUiColor(Premultiply(shadowColor));
    const float softness = shadow ? std::clamp(style.shadowSoftness * perPixel, 0.0f, 0.49f) : 0.0f;
    for (const PositionedGlyph& g : text.glyphs) {
      // Glyph rectangles are in the box's own units, y down: min is the top left.
      const UiRect& r = g.rect;
      const Vector2 corners[4] = {boxToCanvas.Apply(r.min + offset), boxToCanvas.Apply(Vector2{r.max.x, r.min.y} + offset),
                                  boxToCanvas.Apply(r.max + offset), boxToCanvas.Apply(Vector2{r.min.x, r.max.y} + offset)};
      const Vector2 uvs[4] = {UvAt(g.uv, 0, 0), UvAt(g.uv, 1, 0), UvAt(g.uv, 1, 1), UvAt(g.uv, 0, 1)};
      // A shadow has one colour for fill and rim, yet keeps the outline width, so it takes the
      // shape of the outlined glyph.
      uint32_t fill = shadowPacked, rim = shadowPacked;
      if (!shadow) {
        Color c = g.color;
        c.w *= style.opacity;
        fill = PackUiColor(Premultiply(c));
        // Without an outline the rim repeats the fill, so no other colour can show at the edge.
        rim = outline > 0.0f ? outlinePacked : fill;
      }
      PushQuad(text.texture, UiMaterial::Text, corners, uvs, fill, rim, outline, softness);
    }
  };
  // All shadows go in before the first glyph, so none falls on a neighbouring letter. The offset
  // is in box units, where positive y is down; with a zero offset no shadow is drawn, however
  // soft.
  if (style.shadowColor.w > 0.0f && (style.shadowOffset.x != 0.0f || style.shadowOffset.y != 0.0f)) emit(style.shadowOffset, true);
  emit({0, 0}, false);
}

void UiDrawList::AddCallback(UiDrawCallback callback, const UiAffine& elementToCanvas) {
  // Always a command of its own, without going through Target. It holds a position in callbacks_
  // and the clip in force now, as the clip stack will have changed by the time it is drawn.
  UiDrawCommand& command = commands_.emplace_back();
  command.elementToCanvas = elementToCanvas;
  command.clipped = !clips_.empty();
  if (command.clipped) command.clip = clips_.back();
  command.firstIndex = static_cast<uint32_t>(indices_.size());
  command.callback = static_cast<int>(callbacks_.size());
  callbacks_.push_back(std::move(callback));
}

UiDrawCallback UiDrawList::EffectCallback(const GameObject& effectRoot) {
  // By id, so a destroyed effect is skipped rather than followed.
  return [id = effectRoot.Id()](const UiCallbackContext& context) {
    auto* root = dynamic_cast<GameObject*>(Object::Find(id));
    // Checked when drawing, not when recording: an effect switched off in between is left out, and
    // a drawer set later is still used.
    if (root != nullptr && root->activeInHierarchy() && EffectDrawer()) EffectDrawer()(*root, context);
  };
}

void UiDrawList::SetEffectDrawer(UiEffectDrawer drawer) { EffectDrawer() = std::move(drawer); }

void UiDrawList::SetOnScreen(bool shown) {
  auto& lists = ScreenLists();
  // Looking the list up first makes repeated calls harmless: it is never entered twice, and
  // removing an absent one does nothing.
  auto it = std::find(lists.begin(), lists.end(), this);
  if (shown && it == lists.end()) lists.push_back(this);
  if (!shown && it != lists.end()) lists.erase(it);
  onScreen_ = shown;
}

// One list's area must cover the window alone; two panels of half the screen do not count. Areas
// are in canvas units, so at scale 2 a window of 1920 by 1080 needs 960 by 540, give or take a
// quarter unit.
bool UiDrawList::ScreenHiddenByUi(int width, int height) {
  for (const UiDrawList* list : ScreenLists()) {
    const UiRect& area = list->opaqueArea();
    const float scale = list->canvasScale > 0.0f ? list->canvasScale : 1.0f;
    // Half a pixel of slack: the window's edge pixels have their centres inside.
    const float slack = 0.5f / scale;
    if (area.min.x <= slack && area.min.y <= slack && area.max.x * scale >= static_cast<float>(width) - 0.5f &&
        area.max.y * scale >= static_cast<float>(height) - 0.5f) {
      return true;
    }
  }
  return false;
}

std::span<UiDrawList* const> UiDrawList::ListsOnScreen() {
  auto& lists = ScreenLists();
  for (const UiDrawList* list : lists) list->Fresh();  // fills set the sort orders
  // Sorts the shared register itself. Being stable, it keeps lists of equal order as they stood,
  // so they do not swap from one call to the next. The returned span views that register and must
  // not be held across SetOnScreen.
  std::stable_sort(lists.begin(), lists.end(), [](const UiDrawList* a, const UiDrawList* b) { return a->sortOrder < b->sortOrder; });
  return lists;
}

}  // namespace engine
