/*
 * Copies the configured distances to the camera on the same object when it wakes, and does nothing
 * if there is no camera. A shorter list is filled up with 0 and a longer one is cut to 32 entries.
 */
#include "visuals/cull_distance.h"

#include "engine/core/camera.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"

namespace ricochet {

REGISTER_COMPONENT(CullDistance);

void CullDistance::Awake() {
  auto* camera = gameObject()->GetComponent<engine::Camera>();
  if (camera == nullptr) return;
  camera->layerCullSpherical = true;
  camera->layerCullDistances = distances;
  camera->layerCullDistances.resize(32, 0.0f);  // one per layer, whatever was configured
}

void CullDistance::Fields(engine::FieldVisitor& v) { v.Field("distances", distances); }

}  // namespace ricochet
