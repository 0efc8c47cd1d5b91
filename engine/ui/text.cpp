/*
 * Holds a label's text and settings and caches its layout. Layout rebuilds only when the version,
 * the rectangle's size or the colour's RGB differs from the last build. The preferred sizes are
 * measured afresh on each call and leave that cache alone.
 */
#include "engine/ui/text.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Text::SetText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);
  ++version_;
}

TextSettings Text::Settings(const UiRect& rect) const {
  TextSettings s;
  s.font = Font::Default();
  s.fontSize = fontSize;
  s.boxWidth = rect.width();
  s.boxHeight = rect.height();
  // Relies on TextAnchor listing three columns per row: MiddleRight is 5, so column 5 % 3 = 2 and
  // row 5 / 3 = 1.
  const int a = static_cast<int>(alignment);
  s.align = static_cast<TextAlign>(a % 3);
  s.verticalAlign = static_cast<TextVerticalAlign>(a / 3);
  s.wrap = wrap;
  s.bestFit = bestFit;
  s.minSize = minSize;
  s.maxSize = maxSize;
  s.lineSpacing = lineSpacing;
  const Color c = drawColor();
  s.color = {c.x, c.y, c.z, 1.0f};  // the opacity is applied when drawn
  s.richText = richText;
  return s;
}

const TextLayoutResult& Text::Layout(const UiRect& rect) {
  const Color c = drawColor();
  const Vector3 rgb(c.x, c.y, c.z);
  // Moving the rectangle or fading the alpha keeps the layout. Public settings such as fontSize
  // aren't compared, so code that changes them must call MarkChanged.
  if (laidOutVersion_ != version_ || laidOutSize_ != rect.size() || laidOutRgb_ != rgb) {
    TextLayout::Build(text_, Settings(rect), layout_);
    laidOutVersion_ = version_;
    laidOutSize_ = rect.size();
    laidOutRgb_ = rgb;
  }
  return layout_;
}

float Text::preferredWidth() {
  const RectTransform* rt = rectTransform();
  TextSettings s = Settings(rt != nullptr ? rt->rect() : UiRect{});
  s.boxWidth = 0.0f;
  return TextLayout::Measure(text_, s).x;
}

float Text::preferredHeight() {
  const RectTransform* rt = rectTransform();
  return TextLayout::Measure(text_, Settings(rt != nullptr ? rt->rect() : UiRect{})).y;
}

void Text::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v.Field("text", text_);
  v.Field("fontSize", fontSize);
  v.Enum("alignment", alignment);
  v.Field("wrap", wrap);
  v.Field("richText", richText);
  v.Field("bestFit", bestFit);
  v.Field("minSize", minSize);
  v.Field("maxSize", maxSize);
  v.Field("lineSpacing", lineSpacing);
  v.Field("outlineColor", outlineColor);
  v.Field("outlineWidth", outlineWidth);
  v.Field("shadowColor", shadowColor);
  v.Field("shadowOffset", shadowOffset);
  // Reading writes text_ and the settings directly, past SetText, so the version is raised here to
  // drop the old layout.
  if (v.IsReading()) ++version_;
}

REGISTER_COMPONENT(Text);

}  // namespace engine
