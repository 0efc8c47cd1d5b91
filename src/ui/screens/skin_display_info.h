#pragma once
// The skin shop's stage in the menu scene: a camera of its own, a floor, and the stand
// where the chosen character's head and body models stand holding the chosen gun. On the
// gun tab the character steps away and the gun is held up close to the camera instead.
// The shop loads it from "UI_New/SkinDisplayInfo" once and keeps it.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace ricochet {

class SkinDisplayInfo final : public engine::Component {
 public:
  // Render layer of the models on the stage; only the stage's camera draws it.
  static constexpr int kModelLayer = 15;
  // Physics layer of the floor the stand is placed on.
  static constexpr int kFloorLayer = 17;
  static constexpr uint32_t kFloorMask = 1u << kFloorLayer;
  static constexpr float kStandHeight = 0.11f;

  // Set in the stage's prefab.
  engine::Transform* skinRootPos = nullptr;  // the head model's parent
  engine::Transform* bodyRootPos = nullptr;  // the body model's parent
  engine::Transform* gunRootPos = nullptr;   // the gun model's parent
  engine::Transform* gunDisplayRoot = nullptr;  // where the gun is held on the gun tab
  engine::Transform* normalGunRoot = nullptr;   // the character's hand
  engine::Camera* skinCamera = nullptr;
  engine::Transform* container = nullptr;  // the character's stand
  engine::Vector3 gunTabPosition{0.0f};    // gunRootPos under gunDisplayRoot

  // Puts the stage at the scene origin and the stand on the floor under the menu's skin
  // spot (`skinScreenPoint`, screen pixels from the bottom), as the stage's camera sees it.
  void Initialize(const engine::Vector2& skinScreenPoint);
  // The gun tab shows the gun alone, held up; the character tab the character holding it.
  void ChangeState(bool isGun);

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace ricochet
