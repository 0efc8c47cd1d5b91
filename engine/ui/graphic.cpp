/*
 * Looks up the element's rectangle afresh on each call and visits the base fields, leaving the
 * state tint out.
 */
#include "engine/ui/graphic.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

void Graphic::Fields(FieldVisitor& v) {
  v.Field("color", color);
  v.Field("raycastTarget", raycastTarget);
}

}  // namespace engine
