#pragma once
// Turns an object once, when it starts, to look at the main camera (signs, billboards).
#include "engine/core/component.h"

namespace ricochet {

class FaceCam : public engine::Component {
 public:
  void Start() override;
};

}  // namespace ricochet
