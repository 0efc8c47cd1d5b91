#include "engine/ui/image.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v.Field("atlas", atlas);
  v.Field("sprite", sprite);
  v.Enum("imageType", type);
  v.Enum("fillMethod", fillMethod);
  v.Field("fillAmount", fillAmount);
  v.Field("preserveAspect", preserveAspect);
}

REGISTER_COMPONENT(Image);

}  // namespace engine
