#pragma once
// A polyline drawn as a camera-facing ribbon (aim line, throw arc, rope). Data only:
// positions are world space unless useWorldSpace is false.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/render_registry.h"

namespace engine {

class LineRenderer : public Component, public RenderListed {
 public:
  std::vector<Vector3> positions;
  float startWidth = 0.05f;
  float endWidth = 0.05f;
  Color startColor{1.0f, 0.2f, 0.2f, 1.0f};
  Color endColor{1.0f, 0.2f, 0.2f, 1.0f};
  bool useWorldSpace = true;
  int sortingLayerID = 0;
  int sortingOrder = 0;
  std::string texture;  // optional dash or glow texture

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int count) { positions.resize(count < 0 ? 0 : static_cast<size_t>(count)); }
  void SetPosition(int index, const Vector3& p) {
    if (index >= 0 && static_cast<size_t>(index) < positions.size()) positions[static_cast<size_t>(index)] = p;
  }
  Vector3 GetPosition(int index) const { return positions.at(static_cast<size_t>(index)); }

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
