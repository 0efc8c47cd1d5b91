/*
 * Scrolls a material by changing its y texture offset in Update, with Awake falling back to the
 * object's own renderer when none is set.
 */
#include "visuals/uv_move.h"

#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace ricochet {

REGISTER_COMPONENT(UVmove);

float UVmove::Advance(float offset, float rate, float dt) {
  float y = offset + dt * rate;
  // Reaching 1 restarts at 0 and drops the excess: 0.95 plus 0.1 gives 0. A negative rate goes on
  // to fmod, where -1.05 becomes -0.05.
  if (y >= 1.0f) y = 0.0f;
  return std::fmod(y, 1.0f);  // keeps the sign, as a backwards belt needs
}

void UVmove::Awake() {
  if (Mat == nullptr) Mat = gameObject()->GetComponent<engine::MeshRenderer>();
}

void UVmove::Update() {
  engine::MeshRenderer* renderer = Mat.Get();
  if (renderer == nullptr) return;
  engine::Vector2& offset = renderer->material.textureOffset;
  offset.y = Advance(offset.y, rate, engine::Time::deltaTime());
}

void UVmove::Fields(engine::FieldVisitor& v) {
  v.Field("Mat", Mat);
  v.Field("rate", rate);
}

}  // namespace ricochet
