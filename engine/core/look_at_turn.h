#pragma once
// A component's transform turning to look at a world point over a short time, started
// again each time the point moves (an aim that follows the finger). The turn keeps one
// tween and restarts it towards the new point, so following a touch allocates nothing
// once it runs. The tween is bound to the component: it ends quietly when that goes.
#include "engine/core/math.h"
#include "engine/core/tween.h"

namespace engine {

class Component;
class Transform;

class LookAtTurn {
 public:
  LookAtTurn() = default;
  LookAtTurn(const LookAtTurn&) = delete;
  LookAtTurn& operator=(const LookAtTurn&) = delete;

  // Turns `owner`'s transform towards `worldPoint` over `duration` seconds of game time
  // (ease out), from wherever it faces at the next tween step; replaces a turn under way.
  void Start(Component& owner, const Vector3& worldPoint, float duration);
  bool IsTurning() const { return tween_.IsActive(); }

 private:
  void Begin();
  void Apply(float progress);

  Transform* transform_ = nullptr;
  Vector3 point_{0.0f};
  float duration_ = 0.0f;
  Quaternion from_ = IdentityRotation();
  Quaternion to_ = IdentityRotation();
  Tween tween_;
};

}  // namespace engine
