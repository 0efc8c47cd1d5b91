#pragma once
// The ballistics of a throw: launch velocity from the pull, position along the flight,
// and the side offsets of the extra rays that keep the predicted arc from slipping
// past edges.
#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace ricochet::throw_arc {

// Where a body launched from `startPos` at `speed` is after `t` seconds of flight.
inline engine::Vector3 GetPos(const engine::Vector3& startPos, const engine::Vector3& speed, float t,
                              const engine::Vector3& gravity) {
  return startPos + speed * t + gravity * (t * t * 0.5f);
}

// Horizontal throw speed for a pull `length` beyond the dead zone: minSpeed at no
// length, maxSpeed from dragLength on.
inline float HorizontalSpeed(float minSpeed, float maxSpeed, float length, float dragLength) {
  const float fraction = dragLength > 0.0f ? std::clamp(length / dragLength, 0.0f, 1.0f) : 1.0f;
  return minSpeed + (maxSpeed - minSpeed) * fraction;
}

// Launch velocity: the horizontal heading of `muzzleForward` at `horizontalSpeed`,
// plus `ySpeed` upwards, whatever the muzzle's pitch.
inline engine::Vector3 LaunchVelocity(const engine::Vector3& muzzleForward, float horizontalSpeed, float ySpeed) {
  const engine::Vector3 heading = engine::Normalized(engine::Vector3(muzzleForward.x, 0.0f, muzzleForward.z));
  return heading * horizontalSpeed + engine::Vector3(0.0f, ySpeed, 0.0f);
}

inline constexpr float kSideRayOffset = 0.18f;

// Perpendicular to the flight segment `s` in its vertical plane, pointing down.
// (Written without divisions so a level or straight-ahead segment still has one.)
inline engine::Vector3 DownOffset(const engine::Vector3& s) {
  const engine::Vector3 down(s.x * s.y, -(s.x * s.x + s.z * s.z), s.z * s.y);
  return engine::Normalized(down) * kSideRayOffset;
}

// Horizontal and perpendicular to `s`; the arc also tests its opposite.
inline engine::Vector3 SideOffset(const engine::Vector3& s) {
  return engine::Normalized(engine::Vector3(-s.z, 0.0f, s.x)) * kSideRayOffset;
}

}  // namespace ricochet::throw_arc
