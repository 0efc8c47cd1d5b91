#pragma once
// Projects a texture made from the objects of some layers onto the surfaces below it: a
// soft blob shadow cast along the projector's forward axis. Data only; the renderer draws
// the casters of casterLayerMask from the projector's view and darkens what it covers.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/render_registry.h"

namespace engine {

class Projector : public Component, public RenderListed {
 public:
  bool orthographic = true;
  float orthographicSize = 5.0f;  // half height of the covered box
  float aspectRatio = 1.0f;       // width / height
  float fieldOfView = 60.0f;      // when not orthographic
  float nearClipPlane = 0.1f;
  float farClipPlane = 100.0f;
  uint32_t casterLayerMask = 0;      // objects drawn into the shadow texture
  uint32_t ignoreLayers = 0;         // surfaces that receive nothing
  Color shadowColor{0.0f, 0.0f, 0.0f, 0.5f};  // alpha is the darkening
  int textureSize = 1024;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
