#pragma once
// A toy drum holding bodies behind a band; played, it drops the band and flings the
// bodies out forward.
#include <vector>

#include "engine/core/math.h"
#include "objects/toy_root.h"

namespace engine {
class Rigidbody;
}

namespace ricochet {

class RotaryDrum : public ToyRoot {
 public:
  static constexpr float kReleaseImpulse = 18.0f;

  std::vector<engine::Ref<engine::Rigidbody>> rigList;  // configured: the held bodies
  std::vector<engine::Vector3> sourcePos;    // their local positions, captured once
  std::vector<engine::Vector3> sourceAngle;  // and local Euler angles
  engine::Ref<engine::GameObject> belt;      // configured: shown while the drum is closed
  bool initFlag = false;

  void Fields(engine::FieldVisitor& v) override;
  void Init() override;
  void Reset(const LevelItemInfo& info) override;
  void EnableToy() override;
  void ResetToy() override;
  // A pooled copy holds its bodies where the original's were captured.
  void CopyStateFrom(const engine::Component& original) override;

 private:
  void InitPos();
};

}  // namespace ricochet
