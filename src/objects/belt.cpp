/*
 * Moves rigid bodies that lie inside a trigger volume. Reset derives the belt velocity from the
 * transform's forward axis and the record's speed, the trigger callbacks keep the list of bodies
 * inside, and FixedUpdate steers the listed bodies towards that velocity. Bodies are listed even
 * while the belt stands still, so EnableItem only has to flip the flag for the next physics step
 * to push what already lies there.
 */
#include "objects/belt.h"

#include "visuals/uv_move.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace ricochet {

using engine::Vector3;

REGISTER_COMPONENT(Belt);

void Belt::Fields(engine::FieldVisitor& visitor) {
  ObjRoot::Fields(visitor);
  visitor.Field("effectScript", effectScript);
}

void Belt::Init() {
  ObjRoot::Init();
  objType = ObjType::Belt;
}

void Belt::Reset(const LevelBeltItemInfo& info, bool isEnable) {
  ObjRoot::Reset(info);
  speed = info.speed;
  force = info.force;
  // The direction is sampled here alone; turning the belt afterwards leaves v pointing the old way
  // until the next Reset.
  v = transform()->forward() * speed;
  rigList.clear();
  rigList.reserve(kListedBodies);
  isEnableMove = isEnable;
  uvRate = info.uvRate;
  if (effectScript != nullptr) {
    effectScript->SetEnabled(isEnableMove);
    effectScript->rate = info.uvRate;
  }
}

void Belt::EnableItem() {
  isEnableMove = true;
  if (effectScript != nullptr) effectScript->SetEnabled(true);
}

void Belt::OnTriggerEnter(engine::Collider* other) {
  engine::Rigidbody* body = other != nullptr ? other->attachedRigidbody() : nullptr;
  // A body can arrive through more than one collider; the search keeps it to one entry and one
  // kick.
  if (body == nullptr || std::any_of(rigList.begin(), rigList.end(), [body](const auto& listedBody) { return listedBody.Get() == body; })) return;
  rigList.emplace_back(body);
  // VelocityChange ignores mass, so a body at rest takes on the full belt velocity whatever it
  // weighs. One that entered a stopped belt gets no kick and is brought up to speed by
  // FixedUpdate.
  if (isEnableMove) body->AddForce(v, engine::ForceMode::VelocityChange);
}

void Belt::OnTriggerExit(engine::Collider* other) {
  engine::Rigidbody* body = other != nullptr ? other->attachedRigidbody() : nullptr;
  auto listed = std::find_if(rigList.begin(), rigList.end(), [body](const auto& listedBody) { return listedBody.Get() == body; });
  if (listed != rigList.end()) rigList.erase(listed);
}

void Belt::FixedUpdate() {
  if (!isEnableMove || rigList.empty()) return;
  const float beltSpeedSqr = v.x * v.x + v.z * v.z;
  for (const engine::Ref<engine::Rigidbody>& listed : rigList) {
    engine::Rigidbody* body = listed.Get();
    // Gone, or put away, while on the belt (a switched-off collider sends no exit).
    if (body == nullptr || !body->gameObject()->activeInHierarchy()) continue;
    const Vector3 velocity = body->velocity();
    // With v = (2, 0, 0) and force 3, a body moving at 1 along x is pushed by +6, one at 2.5 is
    // braked by -6, and one at rest or moving against the belt gets +12. Height is left out of the
    // comparison, so falling does not count as belt speed.
    if (glm::dot(velocity, v) > 0.0f) {
      const float horizontalSqr = velocity.x * velocity.x + velocity.z * velocity.z;
      body->AddForce(horizontalSqr < beltSpeedSqr ? v * force : -v * force, engine::ForceMode::Acceleration);
    } else {
      body->AddForce(v * force * 2.0f, engine::ForceMode::Acceleration);
    }
  }
}

}  // namespace ricochet
