/*
 * Draw fills three member buffers in turn: Collect walks the transforms and records pieces and
 * clip rectangles, a pairwise pass gives the pieces layers, and a sorted index list fixes the
 * order in which Emit sends them to the draw list. Pieces hold plain component pointers and
 * indexes into the clip list, so they mean something only within the Draw that built them. Emit
 * looks up sprites and text layouts again from the component, so its cases have to match the ones
 * Collect accepts.
 */
#include "engine/ui/ui_tree_drawer.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_graph.h"

namespace engine {
namespace {

constexpr std::string_view kPlainSprite = "White";  // a plain tinted box, from the same atlas as the rest
// As the largest value, it sorts a callback behind the textured pieces of the same layer and clip.
constexpr uint64_t kCallbackKey = std::numeric_limits<uint64_t>::max();

// Equal keys mean two pieces can share a batch. The id must fit in 32 bits, or it would run into
// the material: kind 1, material 1 and id 7 give 0x10100000007.
uint64_t KeyOf(const UiTexture& texture, UiMaterial material) {
  return (static_cast<uint64_t>(texture.kind) << 40) | (static_cast<uint64_t>(material) << 32) | texture.id;
}

SpriteDrawMode ModeOf(const Image& image) {
  switch (image.type) {
    case ImageType::Sliced:
      return SpriteDrawMode::Sliced;
    case ImageType::Filled:
      // Every method other than Radial360 is drawn as a horizontal fill.
      return image.fillMethod == FillMethod::Radial360 ? SpriteDrawMode::FilledRadial : SpriteDrawMode::FilledHorizontal;
    case ImageType::Simple:
      break;
  }
  return SpriteDrawMode::Simple;
}

// The rectangle a picture keeping its aspect fits into `rect`.
UiRect Fitted(const UiRect& rect, const Vector2& native) {
  // A picture without a size would divide by zero below, so it takes the whole rectangle.
  if (native.x <= 0.0f || native.y <= 0.0f) return rect;
  // The smaller ratio keeps both sides inside: a 50x50 picture in a 200x100 box has ratios 4 and
  // 2, so it is drawn 100x100 around the centre.
  const float scale = std::min(rect.width() / native.x, rect.height() / native.y);
  const Vector2 half = native * scale * 0.5f;
  return {rect.center() - half, rect.center() + half};
}

const Sprite* SpriteOf(const Image& image) {
  const SpriteAtlas* atlas = SpriteAtlas::Shared(image.atlas);
  if (atlas == nullptr) return nullptr;
  return atlas->Find(image.sprite.empty() ? kPlainSprite : std::string_view(image.sprite));
}

// The comparisons are strict, so boxes that merely touch do not overlap. Rows at y 0..40 and
// 40..80 can therefore stay on one layer.
bool Overlap(const UiRect& a, const UiRect& b) { return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y; }

UiRect Grow(const UiRect& r, float by) { return {r.min - Vector2(by), r.max + Vector2(by)}; }

}  // namespace

// Records an object's own pieces before its children's, which makes the index in pieces_ the
// painting order. The alpha parameter is changed along the way, so a group fades the components
// listed after it and the children, while those listed before it keep the earlier value.
void UiTreeDrawer::Collect(Transform* t, const UiRect& parentRect, const UiAffine& parentToCanvas, float alpha, int clip) {
  GameObject* o = t->gameObject();
  if (!o->activeSelf()) return;
  RectTransform* rt = o->GetComponent<RectTransform>();
  if (rt == nullptr) return;  // a 3D object under the UI draws through its graph holder
  UiRect rect;
  UiAffine toCanvas;
  rt->PlaceUnder(parentRect, parentToCanvas, rect, toCanvas);
  // Kept apart from clip because a mask limits the children, not the other components of its own
  // object.
  int childClip = clip;
  for (const auto& c : o->components()) {
    if (!c->isActiveAndEnabled()) continue;
    Component* component = c.get();
    // The order is the index the piece will have if it is pushed. Key and layer are placeholders:
    // the key is set below, the layer in Draw.
    Piece piece{component, toCanvas, rect, toCanvas.Bounds(rect), alpha, 0, clip, 0, static_cast<int>(pieces_.size())};
    if (auto* group = ComponentCast<CanvasGroup>(component)) {
      // Under a parent alpha of 0.5, a group at 0.5 gives 0.25, or 0.5 when it ignores its
      // parents.
      alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
      if (alpha <= 0.0f) return;  // nothing under a hidden group shows
      continue;
    }
    if (auto* image = ComponentCast<Image>(component)) {
      const Sprite* sprite = SpriteOf(*image);
      // Invisible pictures are dropped here so that they cannot push later pieces up a layer.
      if (sprite == nullptr || image->drawColor().w * alpha <= 0.0f) continue;
      piece.key = KeyOf(sprite->texture, UiMaterial::Image);
    } else if (auto* text = ComponentCast<Text>(component)) {
      if (text->text().empty()) continue;
      const TextLayoutResult& layout = text->Layout(rect);
      piece.key = KeyOf(layout.texture, UiMaterial::Text);
      // Text may run past its box, and outlines and shadows reach further (the clear
      // margin of the glyph quads beyond that shows nothing and may be drawn over).
      const UiRect drawn = toCanvas.Bounds(TextLayout::BoxToLocal(rect).Bounds(layout.bounds));
      // The sum is a generous bound applied to all four sides: outline 2 with shadow offset (3,
      // -4) grows the box by 9.
      const float reach = text->outlineWidth + std::abs(text->shadowOffset.x) + std::abs(text->shadowOffset.y);
      piece.bounds = Grow(drawn, reach);
    } else if (auto* raw = ComponentCast<RawImage>(component)) {
      // A render target wins over a texture name; Emit makes the same choice, and the key must
      // agree with it.
      if (raw->renderTarget != 0) piece.key = KeyOf(UiTexture::RenderTarget(raw->renderTarget), UiMaterial::Image);
      else if (!raw->texture.empty()) piece.key = KeyOf(UiTexture::Image(raw->texture), UiMaterial::Image);
      else continue;
    } else if (auto* graph = ComponentCast<UiGraph>(component)) {
      if (!graph->onDraw && graph->nativeObject() == nullptr) continue;
      piece.key = kCallbackKey;
      piece.bounds = {Vector2(-1e9f), Vector2(1e9f)};  // native drawing may cover anything: nothing passes it
    } else if (ComponentCast<RectMask>(component) != nullptr) {
      const UiRect own = toCanvas.Bounds(rect);
      // Each stored clip already includes the ones around it, so Draw needs just one of them
      // active at a time.
      clips_.push_back(clip >= 0 ? clips_[static_cast<size_t>(clip)].Intersect(own) : own);
      childClip = static_cast<int>(clips_.size()) - 1;
      continue;
    } else {
      continue;
    }
    // Narrowing the bounds first also keeps parts hidden by a mask from counting as overlaps.
    if (clip >= 0) piece.bounds = piece.bounds.Intersect(clips_[static_cast<size_t>(clip)]);
    if (clip >= 0 && piece.bounds.Empty() && piece.key != kCallbackKey) continue;  // clipped away entirely
    pieces_.push_back(piece);
  }
  for (Transform* child : t->children()) Collect(child, rect, toCanvas, alpha, childClip);
}

void UiTreeDrawer::Emit(const Piece& piece, UiDrawList& list) const {
  Component* c = piece.source;
  if (auto* image = ComponentCast<Image>(c)) {
    const Sprite* sprite = SpriteOf(*image);
    if (sprite == nullptr) return;
    Color tint = image->drawColor();
    tint.w *= piece.alpha;
    // Only the drawn area shrinks; the piece's bounds still cover the full rectangle, which can
    // cost a layer but cannot break the order.
    const UiRect area = image->preserveAspect ? Fitted(piece.rect, sprite->nativeSize) : piece.rect;
    list.AddSprite(*sprite, piece.toCanvas, area, tint, ModeOf(*image), image->fillAmount);
  } else if (auto* text = ComponentCast<Text>(c)) {
    TextStyle style;
    style.outlineColor = text->outlineColor;
    style.outlineWidth = text->outlineWidth;
    style.shadowColor = text->shadowColor;
    style.shadowOffset = {text->shadowOffset.x, -text->shadowOffset.y};  // the label's offset is y up, the box's y down
    // The label's colour is laid out into the untagged runs; its opacity fades the whole.
    style.opacity = piece.alpha * text->drawColor().w;
    list.AddText(text->Layout(piece.rect), piece.toCanvas * TextLayout::BoxToLocal(piece.rect), style);
  } else if (auto* raw = ComponentCast<RawImage>(c)) {
    Color tint = raw->drawColor();
    tint.w *= piece.alpha;
    if (raw->renderTarget != 0) list.AddRenderTexture(raw->renderTarget, piece.toCanvas, piece.rect, tint);
    else list.AddImage(UiTexture::Image(raw->texture), piece.toCanvas, piece.rect, raw->uvRect, tint);
  } else if (auto* graph = ComponentCast<UiGraph>(c)) {
    // Its own drawing when it has one, else the hosted effect's particles.
    if (graph->onDraw) list.AddCallback(graph->onDraw, piece.toCanvas);
    else if (GameObject* native = graph->nativeObject()) list.AddEffect(*native, piece.toCanvas);
  }
}

void UiTreeDrawer::Draw(Canvas& canvas, UiDrawList& list) {
  pieces_.clear();
  clips_.clear();
  list.Clear();
  list.canvasScale = canvas.scaleFactor();
  list.sortOrder = canvas.sortingOrder;
  Collect(canvas.transform(), UiRect{}, UiAffine{}, 1.0f, -1);

  // A piece goes one layer above every earlier piece it overlaps that draws from
  // another texture or clip, and on the same layer as earlier pieces of its own batch.
  for (size_t i = 0; i < pieces_.size(); ++i) {
    Piece& p = pieces_[i];
    int layer = 0;
    for (size_t j = 0; j < i; ++j) {
      const Piece& q = pieces_[j];
      // The cheap layer test comes first: a piece that could not raise the result needs no overlap
      // test.
      if (q.layer + 1 <= layer || !Overlap(p.bounds, q.bounds)) continue;
      // Callbacks do not count as a batch, so overlapping ones land on different layers and keep
      // their order.
      const bool sameBatch = q.key == p.key && q.clip == p.clip && p.key != kCallbackKey;
      layer = std::max(layer, sameBatch ? q.layer : q.layer + 1);
    }
    p.layer = layer;
  }
  sorted_.resize(pieces_.size());
  for (size_t i = 0; i < sorted_.size(); ++i) sorted_[i] = static_cast<int>(i);
  // Clip is compared before key so that each clip is pushed at most once per layer. Overlapping
  // pieces on one layer share clip and key, so the final comparison by order keeps them in
  // painting order; std::sort alone would not preserve it.
  std::sort(sorted_.begin(), sorted_.end(), [this](int a, int b) {
    const Piece& pa = pieces_[static_cast<size_t>(a)];
    const Piece& pb = pieces_[static_cast<size_t>(b)];
    if (pa.layer != pb.layer) return pa.layer < pb.layer;
    if (pa.clip != pb.clip) return pa.clip < pb.clip;
    if (pa.key != pb.key) return pa.key < pb.key;
    return pa.order < pb.order;
  });

  int clip = -1;
  for (int index : sorted_) {
    const Piece& p = pieces_[static_cast<size_t>(index)];
    if (p.clip != clip) {
      if (clip >= 0) list.PopClip();
      if (p.clip >= 0) list.PushClip(clips_[static_cast<size_t>(p.clip)]);
      clip = p.clip;
    }
    Emit(p, list);
  }
  // Balances the last push, since the loop pops only when the clip changes.
  if (clip >= 0) list.PopClip();
}

}  // namespace engine
