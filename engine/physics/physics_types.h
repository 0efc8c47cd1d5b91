#pragma once
// Small shared vocabulary of the physics layer: force modes, freezing flags, how
// queries treat trigger volumes, and the layer-mask constants.
#include <cstdint>

namespace engine {

// How a force or torque is applied to a body.
enum class ForceMode {
  Force = 0,           // continuous, mass-dependent: dv = F / m * dt
  Impulse = 1,         // instant, mass-dependent:    dv = F / m
  VelocityChange = 2,  // instant, mass-independent:  dv = F
  Acceleration = 5,    // continuous, mass-independent: dv = F * dt
};

// Axes a body may not move along or turn about (world axes), as bit flags.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// Discrete stepping, or swept (continuous) tests for fast small bodies.
enum class CollisionDetectionMode { Discrete = 0, Continuous = 1, ContinuousDynamic = 2, ContinuousSpeculative = 3 };

// Whether a query reports trigger volumes. UseGlobal follows Physics::queriesHitTriggers
// (on by default: bullets find belts through it).
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

namespace layers {
constexpr int kCount = 32;
constexpr int kIgnoreRaycast = 2;
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
// Every layer but "Ignore Raycast": the mask a query uses when none is given.
constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycast);
constexpr uint32_t Bit(int layer) { return 1u << static_cast<uint32_t>(layer); }
}  // namespace layers

}  // namespace engine
