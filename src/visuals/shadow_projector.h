#pragma once
// A soft real-time shadow cast by a projector: an orthographic light camera on the same
// object sees only the shadow-caster layer, and is fitted each frame to a configured box;
// the projector copies its frame. The renderer draws the casters from that frame and
// darkens what lies under them.
#include <array>

#include "engine/core/camera.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/projector.h"

namespace ricochet {

struct Bounds {
  engine::Vector3 center{0.0f};
  engine::Vector3 size{0.0f};
  engine::Vector3 min() const { return center - size * 0.5f; }
  engine::Vector3 max() const { return center + size * 0.5f; }
};

class ShadowUtils {
 public:
  // Keeps the camera's orientation and fits an orthographic view around the box.
  static void SetLightCamera(const Bounds& box, engine::Camera& lightCamera);

 private:
  static inline std::array<engine::Vector4, 8> _vList{};
};

class ShadowProjector : public engine::Component {
 public:
  static constexpr int kShadowCasterLayer = 15;  // the layer named "ShadowCaster"

  std::string shadowReplaceShader;  // the look casters are drawn with (an asset name)
  engine::Vector3 boundSize{10.0f, 4.0f, 10.0f};
  engine::Vector3 boundCenter{0.0f};

  engine::Ref<engine::Projector> _projector;
  engine::Ref<engine::Camera> _lightCamera;
  engine::Ref<engine::Camera> _mainCamera;

  void Start() override;
  void LateUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void Fit();
};

}  // namespace ricochet
