#pragma once
// The brief shake of the game camera when something explodes: four small turns about the
// camera's own axes, one rendered frame apart, then straight back to where it was.
#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace ricochet {

class CameraShake : public engine::Component {
 public:
  static constexpr std::array<engine::Vector3, 4> CAMERA_SHAKE_STAGES{
      engine::Vector3{1, 1, 0}, engine::Vector3{-2, 0, 0}, engine::Vector3{2, -2, 0}, engine::Vector3{-2, 0, 0}};
  float multiplier = 0.2f;
  engine::Transform* cacheTransform = nullptr;

  void StartCameraShake() { StartCoroutine(Shake()); }
  engine::Routine Shake();

  void Start() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace ricochet
