#pragma once
// Scene queries and global settings, read the way game code expects
// (Physics::Raycast(origin, dir, hit, 50, mask)). All of them go to the PhysicsWorld
// module of the current engine; without one they find nothing. Masks are layer bit
// masks (layers::Bit(9)); queries use every layer but "Ignore Raycast" by default.
// Ray casts and overlap tests into caller buffers allocate nothing.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Collider;

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The closest hit along the ray within `maxDistance`.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                      uint32_t layerMask = layers::kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                      uint32_t layerMask = layers::kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      uint32_t layerMask = layers::kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Every hit along the ray, nearest first (allocates: not for per-step use).
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                                            uint32_t layerMask = layers::kDefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Up to `capacity` hits into `results`, in no particular order; returns the count.
  static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, RaycastHit* results, int capacity,
                             float maxDistance = kInfinity, uint32_t layerMask = layers::kDefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int RaycastNonAlloc(const Ray& ray, RaycastHit* results, int capacity, float maxDistance = kInfinity,
                             uint32_t layerMask = layers::kDefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Colliders touching or inside the sphere, up to `capacity`, each once; returns the count.
  static int OverlapSphereNonAlloc(const Vector3& center, float radius, Collider** results, int capacity,
                                   uint32_t layerMask = layers::kAllLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Gravity of the current world (or the value new worlds start with).
  static Vector3 gravity();
  static void SetGravity(const Vector3& gravity);

  // Whether queries report trigger volumes when asked with UseGlobal (default true).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  // Layer pairs that collide (from the project settings; every pair by default).
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);

  // Pushes moved transforms into the world now (queries and steps do it themselves).
  static void SyncTransforms();
};

}  // namespace engine
