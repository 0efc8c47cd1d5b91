#pragma once
// A fading ribbon left behind a moving object (the bullet's trail). The component keeps
// the recent positions itself, headless too, so the trail is the same whoever draws it;
// the points live in a fixed ring and recording allocates nothing.
#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/render_registry.h"

namespace engine {

class TrailRenderer : public Component, public RenderListed {
 public:
  float time = 0.3f;              // seconds a point lives
  float startWidth = 0.1f;        // at the head
  float endWidth = 0.0f;          // at the tail
  Color startColor{1.0f, 1.0f, 0.8f, 1.0f};
  Color endColor{1.0f, 0.6f, 0.2f, 0.0f};
  float minVertexDistance = 0.05f;
  bool emitting = true;
  bool additive = false;          // true: glows (adds light; washes out on pale floors)

  static constexpr int kMaxPoints = 128;
  struct Point {
    Vector3 position{0.0f};
    float time = 0.0f;  // game time it was laid down
  };

  // Forget every recorded point (a pooled bullet starting a new flight).
  void Clear();
  // Recorded points, oldest first, not counting the head (the object's position now).
  int pointCount() const { return count_; }
  const Point& point(int index) const { return points_[static_cast<size_t>((first_ + index) % kMaxPoints)]; }

  void Fields(FieldVisitor& v) override;
  void OnDisable() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void DropExpired(float now);
  std::array<Point, kMaxPoints> points_{};
  int first_ = 0;
  int count_ = 0;
};

}  // namespace engine
