#pragma once
// How an object's mesh is drawn: a simple lit material. Data only.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/render_registry.h"

namespace engine {

struct Material {
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  Color emission{0.0f, 0.0f, 0.0f, 0.0f};
  std::string texture;        // optional, "Texture/Name" → assets/Texture/Name.png
  float smoothness = 0.3f;    // 0 matte .. 1 glossy
  float metallic = 0.0f;
  bool transparent = false;   // blended (glass); colour alpha is the opacity
  bool unlit = false;
  Vector2 textureOffset{0.0f};  // scrolled by UVmove (belts)
  Vector2 textureScale{1.0f};
  void Fields(FieldVisitor& v);
};

class MeshRenderer : public Component, public RenderListed {
 public:
  Material material;
  bool castShadows = true;
  bool receiveShadows = true;
  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
