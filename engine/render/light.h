#pragma once
// A light of the scene: the sun (directional, may cast real-time shadows) or a point
// light with a range (the laser dot). Data only: the renderer reads the enabled lights.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class LightType { Directional = 0, Point = 1 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color{1.0f, 0.96f, 0.9f, 1.0f};
  float intensity = 1.0f;
  float range = 10.0f;  // point lights fade to nothing at this distance
  LightShadows shadows = LightShadows::None;
  float shadowStrength = 0.6f;  // 0 no darkening .. 1 black shadows
  float shadowBias = 0.02f;
  uint32_t cullingMask = 0xFFFFFFFFu;  // layers it lights

  // Enabled lights, in the order they were enabled.
  static const std::vector<Light*>& allLights();

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
