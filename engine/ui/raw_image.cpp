/*
 * Visits the base fields, the texture path and both uv corners; renderTarget is not visited.
 */
#include "engine/ui/raw_image.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"

namespace engine {

void RawImage::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v.Field("texture", texture);
  v.Field("uvMin", uvRect.min);
  v.Field("uvMax", uvRect.max);
}

REGISTER_COMPONENT(RawImage);

}  // namespace engine
