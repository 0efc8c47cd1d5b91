#include "engine/ui/text.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"

namespace engine {

void Text::SetText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);
  ++version_;
}

void Text::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v.Field("text", text_);
  v.Field("font", font);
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
  if (v.IsReading()) ++version_;
}

REGISTER_COMPONENT(Text);

}  // namespace engine
