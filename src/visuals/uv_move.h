#pragma once
// Scrolls a material's texture (a running belt): the y offset moves by `rate` a second
// and wraps into 0..1.
#include "engine/core/component.h"
#include "engine/render/mesh_renderer.h"

namespace ricochet {

class UVmove : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> Mat;  // whose material scrolls; its own renderer if unset
  float rate = 0.0f;

  // The next offset after `dt` seconds.
  static float Advance(float offset, float rate, float dt);

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace ricochet
