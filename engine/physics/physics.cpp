/*
 * Forwards static calls to the PhysicsWorld of the current engine, looked up anew on each call so
 * that no pointer outlives its world. Without a world, queries report no hits and layer changes
 * are dropped, while gravity and the trigger setting are kept in two file-level values. The
 * overloads mostly reorder arguments, since the world takes its output arguments last; RaycastAll
 * adds growing and sorting on top of RaycastNonAlloc.
 */
#include "engine/physics/physics.h"

#include "engine/physics/physics_world.h"

namespace engine {

namespace {
// What queries and settings read when no world is running.
Vector3 g_defaultGravity{0.0f, -9.81f, 0.0f};
// Used only while no world is running; a current world answers with its own setting.
bool g_defaultHitTriggers = true;
}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* world = PhysicsWorld::Current();
  // The world writes the hit only when it finds one, so on false the caller's `hit` keeps its old
  // contents.
  return world != nullptr && world->Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world != nullptr && world->Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits(64);
  for (;;) {
    int count = RaycastNonAlloc(origin, direction, hits.data(), static_cast<int>(hits.size()), maxDistance, layerMask, triggers);
    // A buffer that is not full proves nothing was cut off. A full one is ambiguous: with exactly
    // 64 hits the first cast returns 64, the buffer grows to 128, and the second cast returns 64
    // again and is trimmed to that.
    if (count < static_cast<int>(hits.size())) {
      hits.resize(static_cast<size_t>(count));
      break;
    }
    // The next pass casts the whole ray again and overwrites the earlier results.
    hits.resize(hits.size() * 2);
  }
  // The world fills the buffer in no distance order. Hits at equal distance may come out in either
  // order.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, RaycastHit* results, int capacity,
                             float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world != nullptr ? world->RaycastNonAlloc(origin, direction, maxDistance, layerMask, triggers, results, capacity) : 0;
}

int Physics::RaycastNonAlloc(const Ray& ray, RaycastHit* results, int capacity, float maxDistance, uint32_t layerMask,
                             QueryTriggerInteraction triggers) {
  return RaycastNonAlloc(ray.origin, ray.direction, results, capacity, maxDistance, layerMask, triggers);
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, Collider** results, int capacity,
                                   uint32_t layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* world = PhysicsWorld::Current();
  // The world also returns 0 for a null buffer, a capacity of 0 or less, or a radius that is not
  // above zero.
  return world != nullptr ? world->OverlapSphereNonAlloc(center, radius, layerMask, triggers, results, capacity) : 0;
}

Vector3 Physics::gravity() {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world != nullptr ? world->gravity() : g_defaultGravity;
}

void Physics::SetGravity(const Vector3& gravity) {
  if (PhysicsWorld* world = PhysicsWorld::Current()) {
    // The world also wakes its dynamic bodies that use gravity, so sleeping ones feel the change.
    world->SetGravity(gravity);
  } else {
    g_defaultGravity = gravity;
  }
}

bool Physics::queriesHitTriggers() {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world != nullptr ? world->queriesHitTriggers() : g_defaultHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
  if (PhysicsWorld* world = PhysicsWorld::Current()) {
    world->SetQueriesHitTriggers(hit);
  } else {
    g_defaultHitTriggers = hit;
  }
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  PhysicsWorld* world = PhysicsWorld::Current();
  // A layer outside 0-31 reads as ignored while a world runs, because Collides is false for it;
  // without a world the answer is false for any pair.
  return world != nullptr && !world->layerMatrix().Collides(layerA, layerB);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  // The matrix stores which pairs collide, hence the inverted flag. A pair that already has the
  // wanted state returns early; otherwise the world files its objects again, so this is costly to
  // toggle often.
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetLayerCollision(layerA, layerB, !ignore);
}

void Physics::SyncTransforms() {
  // Besides moved transforms, this brings in queued colliders, bodies and joints.
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->SyncTransforms();
}

}  // namespace engine
