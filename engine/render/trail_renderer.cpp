/*
 * Records an object's recent positions in a ring: first_ is the slot of the oldest point and
 * count_ how many follow. Each LateUpdate drops expired points from the front, then may append the
 * current position at the back; enabling starts the trail empty.
 */
#include "engine/render/trail_renderer.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

REGISTER_COMPONENT(TrailRenderer);

void TrailRenderer::Clear() {
  first_ = 0;
  count_ = 0;
}

void TrailRenderer::OnEnable() { Clear(); }

void TrailRenderer::DropExpired(float now) {
  while (count_ > 0 && now - point(0).time > time) {
    first_ = (first_ + 1) % kMaxPoints;
    --count_;
  }
}

void TrailRenderer::LateUpdate() {
  float now = Time::time();
  DropExpired(now);
  // Expiry has already run, so a trail that stops emitting still fades out.
  if (!emitting) return;
  Vector3 head = transform()->position();
  if (count_ > 0 && glm::distance(point(count_ - 1).position, head) < minVertexDistance) return;
  if (count_ == kMaxPoints) {  // full: the oldest point makes room
    first_ = (first_ + 1) % kMaxPoints;
    --count_;
  }
  // With first_ 120 and count_ 10 the new point wraps to slot 130 % 128 = 2.
  points_[static_cast<size_t>((first_ + count_) % kMaxPoints)] = Point{head, now};
  ++count_;
}

void TrailRenderer::Fields(FieldVisitor& v) {
  v.Field("time", time);
  v.Field("startWidth", startWidth);
  v.Field("endWidth", endWidth);
  v.Field("startColor", startColor);
  v.Field("endColor", endColor);
  v.Field("minVertexDistance", minVertexDistance);
  v.Field("emitting", emitting);
  v.Field("additive", additive);
}

}  // namespace engine
