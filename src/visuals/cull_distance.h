#pragma once
// Gives the camera on its object a cull distance per layer, measured as a sphere around
// the camera, so small props far away are not drawn.
#include <vector>

#include "engine/core/component.h"

namespace ricochet {

class CullDistance : public engine::Component {
 public:
  std::vector<float> distances = std::vector<float>(32, 0.0f);  // 0: the far plane

  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace ricochet
