#pragma once
// A toy sign on a stand that topples over when played.
#include "engine/core/math.h"
#include "objects/toy_root.h"

namespace ricochet {

class BillBoard : public ToyRoot {
 public:
  static constexpr float kTipSpeed = 2.0f;  // radians per second about the toy's right axis

  engine::Vector3 beginPos{0.0f};    // board body's local position, captured once
  engine::Vector3 beginAngle{0.0f};  // and its local Euler angles
  bool isInit = false;

  void Init() override;
  void EnableToy() override;
  void ResetToy() override;
  // A pooled copy stands where the original's board stood when it was captured.
  void CopyStateFrom(const engine::Component& original) override;

 private:
  void InitPos();
};

}  // namespace ricochet
