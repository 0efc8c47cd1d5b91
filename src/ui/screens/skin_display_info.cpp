/*
 * Places the skin shop's stage and moves the gun between the character's hand and the close-up
 * spot. Initialize is meant for the freshly loaded stage, while ChangeState follows each change of
 * tab.
 */
#include "ui/screens/skin_display_info.h"

#include "engine/core/camera.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"

namespace ricochet {

REGISTER_COMPONENT(SkinDisplayInfo);

void SkinDisplayInfo::Fields(engine::FieldVisitor& v) {
  v.Field("skinRootPos", skinRootPos);
  v.Field("bodyRootPos", bodyRootPos);
  v.Field("gunRootPos", gunRootPos);
  v.Field("gunDisplayRoot", gunDisplayRoot);
  v.Field("normalGunRoot", normalGunRoot);
  v.Field("skinCamera", skinCamera);
  v.Field("container", container);
  v.Field("gunTabPosition", gunTabPosition);
}

void SkinDisplayInfo::Initialize(const engine::Vector2& skinScreenPoint) {
  engine::Transform* t = transform();
  // The stage is brought to the origin before the ray is cast, since the point hit depends on
  // where the floor is.
  t->SetLocalPosition(engine::Vector3(0.0f));
  t->SetLocalRotation(engine::IdentityRotation());
  t->SetLocalScale(engine::Vector3(1.0f));
  if (skinCamera == nullptr || container == nullptr) {
    engine::Log::Error("SkinDisplayInfo: the stage has no camera or stand");
    return;
  }
  engine::RaycastHit hit;
  // The mask is 1 << 17, so the floor's layer alone can stop the ray, not the models in front of
  // it. A miss leaves the stand where the prefab put it.
  if (!engine::Physics::Raycast(skinCamera->ScreenPointToRay(skinScreenPoint), hit, engine::Physics::kInfinity, kFloorMask)) {
    engine::Log::Warning("SkinDisplayInfo: the skin spot ({}, {}) is off the stage's floor", skinScreenPoint.x,
                         skinScreenPoint.y);
    return;
  }
  // The ray decides x and z only; the height is fixed.
  container->SetPosition({hit.point.x, kStandHeight, hit.point.z});
}

void SkinDisplayInfo::ChangeState(bool isGun) {
  if (container != nullptr) container->gameObject()->SetActive(!isGun);
  if (gunRootPos == nullptr) return;
  engine::Transform* parent = isGun ? gunDisplayRoot : normalGunRoot;
  if (parent == nullptr) return;
  gunRootPos->SetParent(parent, false);
  // Position, rotation and scale are written anew after the change of parent, so nothing from the
  // other tab carries over.
  gunRootPos->SetLocalPosition(isGun ? gunTabPosition : engine::Vector3(0.0f));
  gunRootPos->SetLocalRotation(engine::IdentityRotation());
  gunRootPos->SetLocalScale(engine::Vector3(1.0f));
}

}  // namespace ricochet
