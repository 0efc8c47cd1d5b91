#include "game/shot_forecast.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "defs/game_define.h"
#include "game/game_manager.h"
#include "objects/move_item.h"
#include "shooting/bullet_ctl.h"
#include "shooting/math_util.h"

namespace ricochet {
namespace {

using engine::Bounds;
using engine::Vector3;

// Fixed steps added to a bullet's remaining life: the time read between frames runs a
// little ahead of the fixed steps', and a step more only makes the forecast warier.
constexpr int kExtraSteps = 3;
// Anything but a wall this close beside a leg of the path may yet be grazed: a body lying
// "still" may creep by a little before the bullet comes by.
constexpr float kGrazeMargin = 0.05f;
constexpr int kSideHits = 32;

Bounds Union(const Bounds& a, const Bounds& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

bool Overlap(const Bounds& a, const Bounds& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y && a.min.z <= b.max.z &&
         b.min.z <= a.max.z;
}

Bounds Shifted(const Bounds& box, const Vector3& by) { return {box.min + by, box.max + by}; }

// Whether the segment from `from` along the unit `dir` for `length` passes through `box`.
bool SegmentMeets(const Vector3& from, const Vector3& dir, float length, const Bounds& box) {
  float enter = 0.0f;
  float leave = length;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(dir[axis]) < 1e-9f) {
      if (from[axis] < box.min[axis] || from[axis] > box.max[axis]) return false;
      continue;
    }
    float t0 = (box.min[axis] - from[axis]) / dir[axis];
    float t1 = (box.max[axis] - from[axis]) / dir[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

// Whether anything but a wall lies beside the leg, within the graze margin either side.
bool GrazesAnything(const Vector3& from, const Vector3& to, uint32_t layers) {
  static thread_local engine::RaycastHit hits[kSideHits];
  const Vector3 leg = to - from;
  const float length = glm::length(leg);
  if (length <= 0.0f) return false;
  const Vector3 dir = leg / length;
  const Vector3 side = engine::Normalized(Vector3(dir.z, 0.0f, -dir.x)) * kGrazeMargin;
  for (const Vector3& offset : {side, -side, Vector3(0.0f, kGrazeMargin, 0.0f), Vector3(0.0f, -kGrazeMargin, 0.0f)}) {
    const int count = engine::Physics::RaycastNonAlloc(from + offset, dir, hits, kSideHits, length, layers);
    if (count >= kSideHits) return true;
    for (int i = 0; i < count; ++i) {
      const ObjRoot* obj = ObjRoot::RootObjOf(hits[i].collider);
      if (obj == nullptr || obj->objType != ObjType::Wall) return true;
    }
  }
  return false;
}


bool OnAWheel(const engine::Transform* at, const MoveItem& mover) {
  for (; at != nullptr && at != mover.transform(); at = at->parent()) {
    for (const engine::Ref<engine::Transform>& wheel : mover.wheels) {
      if (wheel.Get() == at) return true;
    }
  }
  return false;
}

// The boxes round a prop's colliders as they stand, those on its wheels grown to the box
// that holds them however the wheel turns.
void PropBoxes(const MoveItem& mover, std::vector<Bounds>& boxes) {
  static thread_local std::vector<engine::Collider*> colliders;
  colliders.clear();
  boxes.clear();
  mover.gameObject()->GetComponentsInChildren<engine::Collider>(colliders);
  for (const engine::Collider* collider : colliders) {
    if (!collider->isActiveAndEnabled()) continue;
    Bounds box = collider->bounds();
    if (OnAWheel(collider->transform(), mover)) {
      const float radius = glm::length(box.size()) * 0.5f;
      box = {box.center() - Vector3(radius), box.center() + Vector3(radius)};
    }
    boxes.push_back(box);
  }
}

float FlatDistance(const Vector3& a, const Vector3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// The nearest and farthest a box comes to a vertical axis through `pivot`.
std::pair<float, float> FlatDistances(const Bounds& box, const Vector3& pivot) {
  const glm::vec2 centre(pivot.x, pivot.z);
  const glm::vec2 lo(box.min.x, box.min.z), hi(box.max.x, box.max.z);
  const float nearest = glm::length(glm::clamp(centre, lo, hi) - centre);
  const float farthest = glm::length(glm::max(glm::abs(lo - centre), glm::abs(hi - centre)));
  return {nearest, farthest};
}

bool Overlaps(const MoverSweep& sweep, const Bounds& box) {
  if (!Overlap(sweep.box, box)) return false;
  if (!sweep.ring) return true;
  const auto [nearest, farthest] = FlatDistances(box, sweep.pivot);
  return nearest <= sweep.outer && farthest >= sweep.inner;
}

// Whether the segment from `from` along the unit `dir` for `length` passes the sweep.
bool SegmentMeets(const Vector3& from, const Vector3& dir, float length, const MoverSweep& sweep) {
  if (!SegmentMeets(from, dir, length, sweep.box)) return false;
  if (!sweep.ring) return true;
  // Along a straight line the distance to the axis falls to its least and rises again.
  const Vector3 to = from + dir * length;
  const glm::vec2 start(from.x - sweep.pivot.x, from.z - sweep.pivot.z);
  const glm::vec2 flat(to.x - from.x, to.z - from.z);
  const float flatLength2 = glm::dot(flat, flat);
  const float along = flatLength2 > 0.0f ? std::clamp(-glm::dot(start, flat) / flatLength2, 0.0f, 1.0f) : 0.0f;
  const float nearest = glm::length(start + flat * along);
  const float farthest = std::max(FlatDistance(from, sweep.pivot), FlatDistance(to, sweep.pivot));
  return nearest <= sweep.outer && farthest >= sweep.inner;
}

}  // namespace

std::vector<MoverSweep> MoverReach(const GameManager& game) {
  std::vector<MoverSweep> reach;
  static thread_local std::vector<Bounds> boxes;
  for (const MoveItem* mover : game.moveItemPool().EnableList()) {
    if (mover == nullptr || !mover->isEnableMove || !mover->gameObject()->activeInHierarchy()) continue;
    PropBoxes(*mover, boxes);
    const Vector3 pivot = mover->transform()->position();
    const bool carried = mover->moveType == MOVE_ITEM_TYPE::ROTATE_SELF || mover->moveType == MOVE_ITEM_TYPE::NOT_ROTATE_SELF;
    const bool upright = glm::length(mover->transform()->up() - Vector3(0.0f, 1.0f, 0.0f)) < 1e-4f;
    for (const Bounds& box : boxes) {
      MoverSweep sweep;
      if (carried && upright) {
        // Carried round an upright pivot, the box stays as high as it is. Turning with
        // the orbit, its every point keeps its distance from the pivot; keeping its
        // heading, its every point stays within its half-diagonal of the circle its
        // centre runs on.
        sweep.ring = true;
        sweep.pivot = pivot;
        if (mover->moveType == MOVE_ITEM_TYPE::ROTATE_SELF) {
          std::tie(sweep.inner, sweep.outer) = FlatDistances(box, pivot);
        } else {
          const float radius = FlatDistance(box.center(), pivot);
          const float half = glm::length(glm::vec2(box.size().x, box.size().z)) * 0.5f;
          sweep.inner = std::max(0.0f, radius - half);
          sweep.outer = radius + half;
        }
        sweep.box = {Vector3(pivot.x - sweep.outer, box.min.y, pivot.z - sweep.outer),
                     Vector3(pivot.x + sweep.outer, box.max.y, pivot.z + sweep.outer)};
      } else if (carried) {
        // Round a tilted pivot: the ball every point stays within.
        const float radius = glm::length(glm::max(glm::abs(box.min - pivot), glm::abs(box.max - pivot)));
        sweep.box = {pivot - Vector3(radius), pivot + Vector3(radius)};
      } else {
        // Sliding: the box now, moved to either end of the line.
        sweep.box = Union(Shifted(box, mover->beginPos - pivot), Shifted(box, mover->targetPos - pivot));
      }
      reach.push_back(sweep);
    }
  }
  return reach;
}

bool MoverMayPush(const std::vector<MoverSweep>& reach) {
  static thread_local std::vector<engine::Collider*> found(256);
  for (const MoverSweep& sweep : reach) {
    const Bounds& box = sweep.box;
    const int count = engine::Physics::OverlapSphereNonAlloc(box.center(), glm::length(box.size()) * 0.5f, found.data(),
                                                             static_cast<int>(found.size()), ~GameDefine::LAYER_CRASH_OBJ,
                                                             engine::QueryTriggerInteraction::Ignore);
    if (count >= static_cast<int>(found.size())) return true;  // more than the list holds: assume the worst
    for (int i = 0; i < count; ++i) {
      const engine::Rigidbody* body = found[i]->attachedRigidbody();
      if (body == nullptr || body->isKinematic() || !Overlaps(sweep, found[i]->bounds())) continue;
      // A body that is itself a moving prop is that prop, not something it pushes.
      const ObjRoot* owner = ObjRoot::RootObjOf(found[i]);
      if (owner != nullptr && owner->objType == ObjType::MoveItem) continue;
      return true;
    }
  }
  return false;
}

int StepsUntilShotMatters(const BulletCtl& bullet, const std::vector<MoverSweep>& reach) {
  // The bullet's own steps played ahead on the level as it stands, ray for ray as the
  // bullet casts them (BulletCtl::UpdateBulletAct), for as long as they meet nothing
  // or walls only.
  const float dt = engine::Time::fixedDeltaTime();
  const float lifeLeft = bullet.liveTime - (engine::Time::time() - bullet.beginTime);
  const int steps = std::max(0, static_cast<int>(std::ceil(lifeLeft / dt))) + kExtraSteps;
  const float remainDis = bullet.bulletSpeed * dt;
  Vector3 position = bullet.transform()->position();
  Vector3 dir = bullet.curDir;
  float preLength = bullet.lastLength;
  int noHitCount = bullet.noHitCount;
  int bounces = bullet.collideT;
  Vector3 legFrom = position - dir * preLength;
  const auto legMatters = [&](const Vector3& to) {
    const float length = glm::length(to - legFrom);
    const auto meets = [&](const MoverSweep& sweep) { return SegmentMeets(legFrom, (to - legFrom) / length, length, sweep); };
    return (length > 0.0f && std::any_of(reach.begin(), reach.end(), meets)) ||
           GrazesAnything(legFrom, to, bullet.bulletHitLayer);
  };
  for (int step = 0; step < steps; ++step) {
    const Vector3 origin = position - dir * preLength;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, dir, hit, remainDis + preLength, bullet.bulletHitLayer)) {
      noHitCount += 1;
      preLength = remainDis * static_cast<float>(std::min(noHitCount, 2));
      position = position + dir * remainDis;
      continue;
    }
    noHitCount = 0;
    const ObjRoot* obj = ObjRoot::RootObjOf(hit.collider);
    if (obj == nullptr || obj->objType != ObjType::Wall) return step;
    // A wall met behind the bullet is passed by: the step ends where it began.
    const bool stale = hit.distance >= std::numeric_limits<float>::min() && hit.distance - preLength < 0.0f;
    preLength = 0.0f;
    if (stale) continue;
    if (legMatters(hit.point)) return step;
    if (++bounces >= bullet.collideTimes) return -1;
    dir = MathUtil::XZReflect(dir, hit.normal);
    position = hit.point;
    legFrom = position;
  }
  return legMatters(position + dir * remainDis) ? steps : -1;
}

bool ShotForecasts::MayStillMatter(const BulletCtl& bullet, const std::vector<MoverSweep>& reach, int64_t step) {
  const engine::ObjectId id = bullet.Id();
  auto known = std::find_if(known_.begin(), known_.end(), [&](const Known& k) { return k.bullet == id; });
  if (known != known_.end() && step < known->until) return true;
  const int steps = StepsUntilShotMatters(bullet, reach);
  if (steps < 0) {
    if (known != known_.end()) known_.erase(known);
    return false;
  }
  // Met at the forecast's step `steps` at the earliest: the physics step after that many.
  const int64_t until = step + steps + 1;
  if (known != known_.end()) {
    known->until = until;
  } else {
    known_.push_back({id, until});
  }
  return true;
}

}  // namespace ricochet
