/*
 * Sets a picture's size and fill amount and visits its fields after those of the base.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/field_visitor.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_atlas.h"

namespace engine {

// The field itself is public, so the range 0..1 holds only for values set through here.
void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

bool Image::SetNativeSize() {
  const SpriteAtlas* shared = SpriteAtlas::Shared(atlas);
  const Sprite* found = shared != nullptr ? shared->Find(sprite) : nullptr;
  RectTransform* rt = rectTransform();
  // A missing atlas, sprite or RectTransform ends in the same warning, with the size left alone.
  if (found == nullptr || rt == nullptr) {
    Log::Warning("Picture \"{}\": no sprite \"{}\" in \"{}\" to take the size of", gameObject()->name(), sprite, atlas);
    return false;
  }
  // SetSize allows for the anchors, so a stretched picture gets the sprite's size too.
  rt->SetSize(found->nativeSize);
  return true;
}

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
