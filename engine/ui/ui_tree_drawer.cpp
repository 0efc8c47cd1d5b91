#include "engine/ui/ui_tree_drawer.h"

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

SpriteDrawMode ModeOf(const Image& image) {
  switch (image.type) {
    case ImageType::Sliced:
      return SpriteDrawMode::Sliced;
    case ImageType::Filled:
      return image.fillMethod == FillMethod::Radial360 ? SpriteDrawMode::FilledRadial : SpriteDrawMode::FilledHorizontal;
    case ImageType::Simple:
      break;
  }
  return SpriteDrawMode::Simple;
}

// The rectangle a picture keeping its aspect fits into `rect`.
UiRect Fitted(const UiRect& rect, const Vector2& native) {
  if (native.x <= 0.0f || native.y <= 0.0f) return rect;
  const float scale = std::min(rect.width() / native.x, rect.height() / native.y);
  const Vector2 half = native * scale * 0.5f;
  return {rect.center() - half, rect.center() + half};
}

void DrawImage(Image& image, const UiAffine& toCanvas, const UiRect& rect, float alpha, UiDrawList& list) {
  const SpriteAtlas* atlas = SpriteAtlas::Shared(image.atlas);
  if (atlas == nullptr) return;
  const Sprite* sprite = atlas->Find(image.sprite.empty() ? kPlainSprite : std::string_view(image.sprite));
  if (sprite == nullptr) return;
  Color tint = image.drawColor();
  tint.w *= alpha;
  const UiRect area = image.preserveAspect ? Fitted(rect, sprite->nativeSize) : rect;
  list.AddSprite(*sprite, toCanvas, area, tint, ModeOf(image), image.fillAmount);
}

void DrawRawImage(const RawImage& raw, const UiAffine& toCanvas, const UiRect& rect, float alpha, UiDrawList& list) {
  Color tint = raw.drawColor();
  tint.w *= alpha;
  if (raw.renderTarget != 0) {
    list.AddRenderTexture(raw.renderTarget, toCanvas, rect, tint);
  } else if (!raw.texture.empty()) {
    list.AddImage(UiTexture::Image(raw.texture), toCanvas, rect, raw.uvRect, tint);
  }
}

void DrawText(Text& text, const UiAffine& toCanvas, const UiRect& rect, float alpha, UiDrawList& list) {
  if (text.text().empty()) return;
  const TextLayoutResult& layout = text.Layout(rect);
  TextStyle style;
  style.outlineColor = text.outlineColor;
  style.outlineWidth = text.outlineWidth;
  style.shadowColor = text.shadowColor;
  style.shadowOffset = {text.shadowOffset.x, -text.shadowOffset.y};  // the label's offset is y up, the box's y down
  // The label's colour is laid out into the untagged runs; its opacity fades the whole.
  style.opacity = alpha * text.drawColor().w;
  list.AddText(layout, toCanvas * TextLayout::BoxToLocal(rect), style);
}

void DrawNode(Transform* t, const UiRect& parentRect, const UiAffine& parentToCanvas, float alpha, UiDrawList& list) {
  GameObject* o = t->gameObject();
  if (!o->activeSelf()) return;
  RectTransform* rt = o->GetComponent<RectTransform>();
  if (rt == nullptr) return;  // a 3D object under the UI draws through its graph holder
  UiRect rect;
  UiAffine toCanvas;
  if (const Canvas* c = o->GetComponent<Canvas>(); c != nullptr && c->isRootCanvas()) {
    rect = rt->rect();
    toCanvas = rt->localToCanvas();
  } else {
    UiAffine toParent;
    RectTransform::LayoutIn(parentRect, *rt, rect, toParent);
    toCanvas = parentToCanvas * toParent;
  }
  bool clipped = false;
  for (const auto& c : o->components()) {
    if (!c->isActiveAndEnabled()) continue;
    Component* component = c.get();
    if (auto* group = dynamic_cast<CanvasGroup*>(component)) {
      alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
      if (alpha <= 0.0f) return;  // nothing under a hidden group shows
    } else if (auto* image = dynamic_cast<Image*>(component)) {
      DrawImage(*image, toCanvas, rect, alpha, list);
    } else if (auto* text = dynamic_cast<Text*>(component)) {
      DrawText(*text, toCanvas, rect, alpha, list);
    } else if (auto* raw = dynamic_cast<RawImage*>(component)) {
      DrawRawImage(*raw, toCanvas, rect, alpha, list);
    } else if (auto* graph = dynamic_cast<UiGraph*>(component)) {
      if (graph->onDraw) list.AddCallback(graph->onDraw);
    } else if (dynamic_cast<RectMask*>(component) != nullptr && !clipped) {
      list.PushClip(toCanvas.Bounds(rect));
      clipped = true;
    }
  }
  for (Transform* child : t->children()) DrawNode(child, rect, toCanvas, alpha, list);
  if (clipped) list.PopClip();
}

}  // namespace

void DrawUiTree(Canvas& canvas, UiDrawList& list) {
  list.Clear();
  list.canvasScale = canvas.scaleFactor();
  list.sortOrder = canvas.sortingOrder;
  DrawNode(canvas.transform(), UiRect{}, UiAffine{}, 1.0f, list);
}

}  // namespace engine
