#include "game/rolling_reach.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "defs/game_define.h"
#include "game/game_manager.h"
#include "objects/belt.h"
#include "objects/bomb.h"
#include "objects/rope.h"

namespace ricochet {
namespace {

using engine::Bounds;
using engine::Vector3;

const Vector3 kUp(0.0f, 1.0f, 0.0f);
// Sideways speed (m/s), the spin that would roll the ball sideways on a floor or along a
// wall's face counted in, little enough to keep it within the line's slack for a try.
constexpr float kSideSpeed = 2e-3f;
// How far a wall's face and the floor must reach either side of the ball's line.
constexpr float kLineSlack = 0.05f;
// What the contacts may push the ball by beyond its bound (rounding), in metres.
constexpr float kRounding = 5e-3f;
// The sideways speed a line is bounded for at the least (m/s).
constexpr float kLeastSideways = 5e-4f;
// How far from square across the line a wall's face, a belt's way or a floor's edge may
// stand (one minus the cosine).
constexpr float kSquare = 1e-4f;
// What lies no higher than this above the ball's lowest point may be floor under it.
constexpr float kFloorTolerance = 0.02f;
// The floor under the line is looked at this far apart.
constexpr float kFloorStep = 0.2f;
// A floor further along may lie lower (the ball drops onto it), never higher.
constexpr float kClimb = 5e-3f;
// Bullet's rays meet a box's face a few millimetres off, their normals a few thousandths
// off square: what they find is checked against the box's own axes.
constexpr float kRayRounding = 0.01f;
constexpr float kRayFacing = 0.99f;
// How far along its line a ball is looked at, at most (the arena is smaller).
constexpr float kLongestLine = 40.0f;
// The speed an energy gives is widened by these, as the throws' bound is.
constexpr float kSpeedFactor = 1.1f;
constexpr float kSpeedSlack = 0.1f;
// The ball must not rise faster than this (m/s): a hop could clear what its line meets.
constexpr float kRise = 0.05f;
constexpr int kFound = 256;
constexpr int kHits = 16;
constexpr uint32_t kSolidLayers = ~(GameDefine::LAYER_TOUCH_LAYER | (1u << GameDefine::LAYER_MOONIE_num));


// The box round the ball's way from `centre` for `length` along `dir`: its own box at
// either end, `drift` wider either side, no lower than `lowest` and a little more all round.
Bounds LineBox(const Vector3& centre, float r, const Vector3& dir, float length, float drift, float lowest) {
  const Vector3 grow = glm::abs(glm::cross(kUp, dir)) * drift + Vector3(r + kRounding);
  const Vector3 end = centre + dir * length;
  Bounds box{glm::min(centre, end) - grow, glm::max(centre, end) + grow};
  box.min.y = std::min(box.min.y, lowest - kRounding);
  return box;
}

// How far a box reaches along `dir`.
float FarthestAlong(const Bounds& box, const Vector3& dir) {
  float farthest = 0.0f;
  for (int axis = 0; axis < 3; ++axis) farthest += std::max(dir[axis] * box.min[axis], dir[axis] * box.max[axis]);
  return farthest;
}

bool Square(const Vector3& a, const Vector3& b) { return std::abs(glm::dot(a, b)) >= 1.0f - kSquare; }

// The ball's one collider: a sphere round the body's centre of mass, nothing else on it.
const engine::SphereCollider* LoneSphere(const engine::Rigidbody& body) {
  const engine::SphereCollider* sphere = nullptr;
  for (const engine::Collider* collider : body.attachedColliders()) {
    if (!collider->isActiveAndEnabled()) continue;
    const auto* found = dynamic_cast<const engine::SphereCollider*>(collider);
    if (found == nullptr || found->isTrigger() || sphere != nullptr) return nullptr;
    sphere = found;
  }
  if (sphere == nullptr || glm::length(sphere->bounds().center() - body.position()) > 1e-3f) return nullptr;
  return sphere;
}

// Whether a joint ties the body: one of its own, or a rope's end.
bool Tied(const GameManager& game, const engine::Rigidbody& body) {
  if (body.gameObject()->GetComponent<engine::Joint>() != nullptr) return true;
  for (const Rope* rope : game.ropeItemPool().EnableList()) {
    if (rope == nullptr) continue;
    for (const engine::Ref<engine::Joint>& end : rope->jointList) {
      const engine::Joint* joint = end.Get();
      if (joint != nullptr && joint->connectedBody() == &body) return true;
    }
  }
  return false;
}

const Belt* CarryingBelt(const GameManager& game, const engine::Rigidbody& body) {
  for (const Belt* belt : game.beltItemPool().EnableList()) {
    if (belt == nullptr || !belt->isEnableMove || !belt->gameObject()->activeInHierarchy()) continue;
    for (const engine::Ref<engine::Rigidbody>& listed : belt->rigList) {
      if (listed.Get() == &body) return belt;
    }
  }
  return nullptr;
}

// The nearest hit of the ray that is not the ball's own.
bool NearestBesides(const engine::Rigidbody& body, const Vector3& from, const Vector3& dir, float length,
                    engine::RaycastHit& nearest) {
  static thread_local engine::RaycastHit hits[kHits];
  const int count = engine::Physics::RaycastNonAlloc(from, dir, hits, kHits, length, kSolidLayers,
                                                     engine::QueryTriggerInteraction::Ignore);
  bool found = false;
  for (int i = 0; i < std::min(count, kHits); ++i) {
    if (hits[i].collider->attachedRigidbody() == &body) continue;
    if (!found || hits[i].distance < nearest.distance) nearest = hits[i];
    found = true;
  }
  return found;
}

// A static collider of the scenery: floors, walls and the belts' surfaces never move.
bool Scenery(engine::Collider* collider) {
  if (collider->attachedRigidbody() != nullptr || collider->isTrigger()) return false;
  const ObjRoot* owner = ObjRoot::RootObjOf(collider);
  return owner == nullptr || owner->objType == ObjType::Wall || owner->objType == ObjType::Surroundings ||
         owner->objType == ObjType::Belt;
}

// A box collider with one of its axes along `dir`: its faces across `dir` stand square to it.
bool BoxAlong(const engine::Collider* collider, const Vector3& dir) {
  if (dynamic_cast<const engine::BoxCollider*>(collider) == nullptr) return false;
  const engine::Transform* at = collider->transform();
  return Square(at->right(), dir) || Square(at->forward(), dir) || Square(at->up(), dir);
}

// A box collider lying level: its top is flat.
bool Level(const engine::Collider* collider) {
  return dynamic_cast<const engine::BoxCollider*>(collider) != nullptr && Square(collider->transform()->up(), kUp);
}

// The floor under the ball's line, looked at every kFloorStep from `from` for `length`:
// level boxes of static scenery, never higher further on, their edges square across the
// line or along it (where it steps down, or a gap between two, their edges push only in
// the line's upright plane). The floors met and the lowest top; false when the line
// leaves that.
struct FloorWalk {
  std::vector<engine::Collider*> floors;
  float lowest = 0.0f;
};

bool WalkFloor(const engine::Rigidbody& body, const Vector3& from, const Vector3& dir, const Vector3& side, float length,
               float bottom, FloorWalk& walk) {
  walk.floors.clear();
  const int samples = static_cast<int>(std::ceil(length / kFloorStep));
  float last = bottom + kFloorTolerance;
  for (int i = 0; i <= samples; ++i) {
    const Vector3 at = from + dir * std::min(length, kFloorStep * static_cast<float>(i));
    float height = 0.0f;
    engine::Collider* floor = nullptr;
    // Under the line and either side of it within its slack: the one flat floor.
    for (const Vector3& offset : {Vector3(0.0f), side * kLineSlack, side * -kLineSlack}) {
      engine::RaycastHit hit;
      if (!NearestBesides(body, at + offset, -kUp, at.y - bottom + 2.0f, hit)) return false;
      if (!Scenery(hit.collider) || hit.normal.y < kRayFacing || !Level(hit.collider) || !BoxAlong(hit.collider, dir)) {
        return false;
      }
      if (floor != nullptr && (hit.collider != floor || std::abs(hit.point.y - height) > kRayRounding)) return false;
      floor = hit.collider;
      height = hit.point.y;
    }
    if (height > last + kClimb) return false;
    if (std::find(walk.floors.begin(), walk.floors.end(), floor) == walk.floors.end()) walk.floors.push_back(floor);
    walk.lowest = i == 0 ? height : std::min(walk.lowest, height);
    last = height;
  }
  return true;
}

// The wall the ball meets ahead on its line, at `distance` from its centre to its face:
// its face square across the line, wide and high enough round where the ball meets it
// that it stays on the face whatever its slack. False when the line meets it otherwise,
// or meets anything else first; `wall` stays null when nothing lies within `length`.
bool WallAhead(const engine::Rigidbody& body, const Vector3& centre, const Vector3& low, const Vector3& dir,
               const Vector3& side, float length, engine::Collider*& wall, float& distance) {
  wall = nullptr;
  const Vector3 starts[] = {centre, centre + side * kLineSlack, centre - side * kLineSlack, centre + kUp * kLineSlack, low};
  for (const Vector3& start : starts) {
    engine::RaycastHit hit;
    if (!NearestBesides(body, start, dir, length, hit)) {
      if (wall != nullptr) return false;
      continue;
    }
    const ObjRoot* owner = ObjRoot::RootObjOf(hit.collider);
    const bool isWall = hit.collider->attachedRigidbody() == nullptr && owner != nullptr &&
                        (owner->objType == ObjType::Wall || owner->objType == ObjType::Surroundings);
    if (!isWall || glm::dot(hit.normal, -dir) < kRayFacing) return false;
    if (wall != nullptr && (hit.collider != wall || std::abs(hit.distance - distance) > kRayRounding)) return false;
    if (wall == nullptr && &start != &starts[0]) return false;  // missed in the middle, met beside it
    distance = wall == nullptr ? hit.distance : std::min(distance, hit.distance);
    wall = hit.collider;
  }
  // The face the rays found is the box's own, square across the line.
  return wall == nullptr || BoxAlong(wall, dir);
}

// The ball's sideways speed, with the spin that would roll it sideways: about the line
// on a floor, about the upright on a wall's face. Friction only takes slip away, so the
// ball never goes sideways faster than this, nor drifts further than this times the time.
float Sideways(const engine::Rigidbody& body, float r, const Vector3& dir) {
  const Vector3 spin = body.angularVelocity();
  return std::abs(glm::dot(body.velocity(), glm::cross(kUp, dir))) + r * (std::abs(glm::dot(spin, dir)) + std::abs(spin.y));
}

// Whether the ball goes on along `dir` from now on, no faster sideways than `sideways`.
// Gravity, the floor's push, friction against the slip along the line, the belts'
// pushes along it and a square wall's blow all act in the upright plane of the line:
// nothing turns the ball off it but a sideways speed or spin. Friction takes its speed
// along the line towards the roll it settles at (5/7 of the one and 2/7 of the other):
// when both point on, it never comes back along the line (nor does it off a wall, which
// gives nothing back: no prop bounces). It must not rise: a hop might clear what the
// line meets.
bool GoesOnAlong(const engine::Rigidbody& body, float r, const Vector3& dir, float sideways) {
  const Vector3 velocity = body.velocity();
  const float along = glm::dot(velocity, dir);
  const float roll = r * glm::dot(body.angularVelocity(), glm::cross(kUp, dir));  // the rim's speed rolling it on
  return Sideways(body, r, dir) <= sideways && velocity.y <= kRise && along >= -kSideSpeed &&
         (5.0f * along + 2.0f * roll) / 7.0f >= -kSideSpeed;
}

// Its energy of motion per unit mass, a solid ball's spin counted in.
float MotionEnergy(const engine::Rigidbody& body, float r) {
  const Vector3 velocity = body.velocity();
  const Vector3 spin = body.angularVelocity();
  return 0.5f * glm::dot(velocity, velocity) + 0.2f * r * r * glm::dot(spin, spin);
}

}  // namespace

bool RollingReach(const GameManager& game, const engine::Rigidbody& body, float seconds, RollingLine& line) {
  if (body.isKinematic() || !body.useGravity() || body.constraints() != engine::RigidbodyConstraints::None) return false;
  const engine::SphereCollider* sphere = LoneSphere(body);
  if (sphere == nullptr) return false;
  const Vector3 gravity = engine::Physics::gravity();
  const float g = -gravity.y;
  if (g <= 0.0f || std::abs(gravity.x) + std::abs(gravity.z) > 0.0f) return false;
  const Vector3 velocity = body.velocity();
  // Its line: the way the belt under it runs, or the way it goes.
  const Belt* belt = CarryingBelt(game, body);
  Vector3 dir(velocity.x, 0.0f, velocity.z);
  if (belt != nullptr) dir = Vector3(belt->v.x, 0.0f, belt->v.z);
  const float flat = glm::length(dir);
  if (flat <= kSideSpeed || (belt != nullptr && std::abs(belt->v.y) > kSquare * flat)) return false;
  dir /= flat;
  const Vector3 side = glm::cross(kUp, dir);
  const Vector3 centre = sphere->bounds().center();
  const float r = sphere->bounds().size().x * 0.5f;
  if (!GoesOnAlong(body, r, dir, kSideSpeed) || Tied(game, body)) return false;

  // The wall that stops it, and the floor up to there.
  const float bottom = centre.y - r;
  FloorWalk walk;
  engine::Collider* wall = nullptr;
  float wallDistance = 0.0f;
  if (!WallAhead(body, centre, centre, dir, side, kLongestLine, wall, wallDistance)) return false;
  float ahead = wall != nullptr ? std::max(0.0f, wallDistance - r) : kLongestLine;
  if (!WalkFloor(body, centre, dir, side, ahead, bottom, walk)) return false;
  // Lower down the ball meets the wall lower too, on the same face.
  const Vector3 low(centre.x, walk.lowest + r + kFloorTolerance, centre.z);
  if (low.y < centre.y - kClimb) {
    engine::Collider* lowWall = nullptr;
    float lowDistance = 0.0f;
    if (!WallAhead(body, low, low, dir, side, kLongestLine, lowWall, lowDistance) || lowWall != wall ||
        (wall != nullptr && std::abs(lowDistance - wallDistance) > kRayRounding)) {
      return false;
    }
  }

  // Everything in the box round the line but the ball, its floors and the wall ahead: a
  // belt's volume may lie in it, stopped or running along the line (each kicks the ball
  // on by its speed as it comes in, and holds it near that speed).
  const float sideways = std::min(kSideSpeed, std::max(kLeastSideways, 2.0f * Sideways(body, r, dir)));
  const float drift = sideways * seconds + kRounding;
  const Bounds box = LineBox(centre, r, dir, ahead + kRounding, drift, walk.lowest);
  static thread_local std::vector<engine::Collider*> found(kFound);
  const int count = engine::Physics::OverlapSphereNonAlloc(box.center(), glm::length(box.size()) * 0.5f, found.data(),
                                                           kFound, kSolidLayers, engine::QueryTriggerInteraction::Collide);
  if (count >= kFound) return false;
  float beltEnergy = 0.0f;  // per unit mass, the most a belt on the line gives
  float kicks = 0.0f;       // the speed the belts still ahead kick it on by
  const float dt = engine::Time::fixedDeltaTime();
  const auto beltGives = [&](const Belt& on) {
    const float speed = glm::length(on.v);
    // Held to its speed, overshooting by a step's push, a rolling ball's spin holding 2/5 of that.
    const float most = speed * (1.0f + on.force * dt);
    beltEnergy = std::max(beltEnergy, 0.7f * most * most);
  };
  if (belt != nullptr) beltGives(*belt);
  for (int i = 0; i < count; ++i) {
    engine::Collider* collider = found[i];
    if (collider->attachedRigidbody() == &body || collider == wall || !BoxesOverlap(collider->bounds(), box)) continue;
    if (std::find(walk.floors.begin(), walk.floors.end(), collider) != walk.floors.end()) continue;
    // A floor it is leaving behind: its edge, square across the line, only tips it on.
    const Bounds bounds = collider->bounds();
    if (Scenery(collider) && bounds.max.y <= centre.y && BoxAlong(collider, dir) &&
        FarthestAlong(bounds, dir) <= glm::dot(centre, dir)) {
      continue;
    }
    const ObjRoot* owner = ObjRoot::RootObjOf(collider);
    if (!collider->isTrigger() || owner == nullptr || owner->objType != ObjType::Belt) return false;
    const auto* on = static_cast<const Belt*>(owner);
    if (!on->isEnableMove || on == belt) continue;
    if (glm::dot(on->v, dir) < (1.0f - kSquare) * glm::length(on->v)) return false;
    beltGives(*on);
    kicks += glm::length(on->v);
  }

  // Its speed can never exceed what its energy gives (per unit mass: its motion, its spin
  // as a solid ball's, what a belt may give it and the drop to the lowest floor), and the
  // kicks of the belts ahead. A belt kicks only a body coming into its volume: going on
  // along the belt's way, the ball leaves the one under it once, at its end.
  const float energy = MotionEnergy(body, r) + beltEnergy + g * std::max(0.0f, bottom - walk.lowest);
  const float speed = std::sqrt(2.0f * energy) * kSpeedFactor + kSpeedSlack + kicks;
  const Bomb* bomb = body.gameObject()->GetComponent<Bomb>();
  if (bomb != nullptr && speed >= bomb->crashSpeed) return false;
  const float reach = speed * seconds + kRounding;
  if (wall == nullptr && reach > kLongestLine) return false;
  line.sweep = MoverSweep{};
  line.sweep.box = LineBox(centre, r, dir, std::min(ahead + kRounding, reach), drift, walk.lowest);
  line.sweep.own = &body;
  line.dir = dir;
  line.sideways = sideways;
  line.energy = energy;
  line.lowest = walk.lowest;
  return true;
}

bool StaysOnLine(const engine::Rigidbody& body, const RollingLine& line) {
  const engine::SphereCollider* sphere = LoneSphere(body);
  if (sphere == nullptr) return false;
  const Bounds bounds = sphere->bounds();
  const float r = bounds.size().x * 0.5f;
  const float g = -engine::Physics::gravity().y;
  if (!line.sweep.box.Contains(bounds.min) || !line.sweep.box.Contains(bounds.max)) return false;
  if (!GoesOnAlong(body, r, line.dir, line.sideways)) return false;
  return MotionEnergy(body, r) + g * std::max(0.0f, bounds.min.y - line.lowest) <= line.energy;
}

}  // namespace ricochet
