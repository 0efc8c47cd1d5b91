#include "game/mover_reach.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "defs/game_define.h"
#include "game/game_manager.h"
#include "game/rolling_reach.h"
#include "objects/belt.h"
#include "objects/move_item.h"

namespace ricochet {
namespace {

using engine::Bounds;
using engine::Vector3;

// A carried part's arc is cut into pieces of at most this many degrees, each bounded by
// its own box, and each piece is sampled at most this many degrees apart.
constexpr float kArcPiece = 30.0f;
constexpr float kArcSample = 2.0f;
// What a pose set frame by frame may stray from the exact circle (rounding), in metres.
constexpr float kArcSlack = 0.01f;
// A driven body stays this close to the stretch of line its timer takes it over: walls
// and floors it brushes push it out of them by no more than a few millimetres.
constexpr float kDrivenSlack = 0.1f;
// A driven body off its timer's speed by more than this is being pushed (m/s).
constexpr float kDrivenSpeedSlack = 0.05f;
constexpr int kFoundCapacity = 256;

Bounds Union(const Bounds& a, const Bounds& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

Bounds Grown(const Bounds& box, float by) { return {box.min - Vector3(by), box.max + Vector3(by)}; }


Bounds Shifted(const Bounds& box, const Vector3& by) { return {box.min + by, box.max + by}; }

// Whether the segment from `from` along the unit `dir` for `length` passes through `box`.
bool SegmentMeetsBox(const Vector3& from, const Vector3& dir, float length, const Bounds& box) {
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

bool OnAWheel(const engine::Transform* at, const MoveItem& mover) {
  for (; at != nullptr && at != mover.transform(); at = at->parent()) {
    for (const engine::Ref<engine::Transform>& wheel : mover.wheels) {
      if (wheel.Get() == at) return true;
    }
  }
  return false;
}

// The flat rectangle an upright box collider covers: its centre and half sides (world).
struct FlatRect {
  bool known = false;
  glm::vec2 centre{0.0f};
  glm::vec2 halfX{0.0f};  // the box's own x half side, as a world offset
  glm::vec2 halfZ{0.0f};
};

struct PropBox {
  Bounds box;
  bool carried;  // on the part carried round the pivot
  FlatRect rect;
};

glm::vec2 Flat(const Vector3& v) { return {v.x, v.z}; }

// An upright box collider's flat rectangle, where its transform has it now (the physics
// pose follows the transform a step later).
FlatRect RectOf(const engine::Collider& collider) {
  FlatRect rect;
  const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider);
  if (box == nullptr) return rect;
  const engine::Transform* at = collider.transform();
  if (glm::length(at->up() - Vector3(0.0f, 1.0f, 0.0f)) >= 1e-4f) return rect;
  const Vector3 half = box->size() * 0.5f;
  const Vector3 centre = at->TransformPoint(box->center());
  rect.known = true;
  rect.centre = Flat(centre);
  rect.halfX = Flat(at->TransformPoint(box->center() + Vector3(half.x, 0.0f, 0.0f)) - centre);
  rect.halfZ = Flat(at->TransformPoint(box->center() + Vector3(0.0f, 0.0f, half.z)) - centre);
  return rect;
}

// The boxes round a prop's colliders as they stand, those on its wheels grown to the box
// that holds them however the wheel turns.
void PropBoxes(const MoveItem& mover, std::vector<PropBox>& boxes) {
  static thread_local std::vector<engine::Collider*> colliders;
  colliders.clear();
  boxes.clear();
  mover.gameObject()->GetComponentsInChildren<engine::Collider>(colliders);
  const engine::Transform* carried = mover.subItemTrans.Get();
  for (const engine::Collider* collider : colliders) {
    if (!collider->isActiveAndEnabled()) continue;
    Bounds box = collider->bounds();
    if (OnAWheel(collider->transform(), mover)) {
      const float radius = glm::length(box.size()) * 0.5f;
      box = {box.center() - Vector3(radius), box.center() + Vector3(radius)};
    }
    const bool onCarried = carried != nullptr && collider->transform()->IsChildOf(carried);
    boxes.push_back({box, onCarried, onCarried && mover.moveType == MOVE_ITEM_TYPE::ROTATE_SELF ? RectOf(*collider) : FlatRect{}});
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

// The nearest and farthest an upright box's rectangle comes to a vertical axis through `pivot`.
std::pair<float, float> FlatDistances(const FlatRect& rect, const Vector3& pivot) {
  const glm::vec2 offset = Flat(pivot) - rect.centre;
  const float lengthX = glm::length(rect.halfX), lengthZ = glm::length(rect.halfZ);
  const float alongX = lengthX > 0.0f ? glm::dot(offset, rect.halfX) / lengthX : 0.0f;
  const float alongZ = lengthZ > 0.0f ? glm::dot(offset, rect.halfZ) / lengthZ : 0.0f;
  const float nearest = glm::length(glm::vec2(std::max(std::abs(alongX) - lengthX, 0.0f), std::max(std::abs(alongZ) - lengthZ, 0.0f)));
  float farthest = 0.0f;
  for (float sx : {-1.0f, 1.0f}) {
    for (float sz : {-1.0f, 1.0f}) farthest = std::max(farthest, glm::length(rect.halfX * sx + rect.halfZ * sz - offset));
  }
  return {nearest, farthest};
}

// The turns, in degrees about the pivot's up axis, that a carried part still makes from
// where it is now: the pass runs along the shorter arc from the begin angle to the target
// angle (a full turn asked for is no turn at all), and the part stands turned by the
// pass's angle now. Back at the start of a loop it jumps over the arc's span again.
// The physics pose of a prop moved by its transform follows a step later: what it turns or
// slides in this long is added on either side.
constexpr float kPoseLag = 0.05f;

std::pair<float, float> TurnsAhead(const MoveItem& mover) {
  const float begin = mover.rotateBeginAngle;
  const float span = engine::Mathf::DeltaAngle(begin, mover.rotateTargetAngle);
  const float end = begin + span;
  const float now = mover.curAngle;
  const float lag = mover.moveTime > 0.0f ? std::abs(span) / mover.moveTime * kPoseLag : 0.0f;
  return {std::min({begin, end, now}) - now - lag, std::max({begin, end, now}) - now + lag};
}

// A carried part's box round an upright pivot, through the turns from `from` to `to`
// degrees: the box of the box's flat corners (turning with the orbit) or of its centre
// (keeping its heading) at every sample, grown by what an arc bulges between samples.
Bounds ArcBox(const PropBox& part, const Vector3& pivot, const Vector3& up, bool turns, float from, float to) {
  const Bounds& box = part.box;
  const int samples = std::max(1, static_cast<int>(std::ceil((to - from) / kArcSample)));
  const float step = (to - from) / static_cast<float>(samples);
  const Vector3 half = box.size() * 0.5f;
  Vector3 points[4];
  int count = 0;
  if (turns && part.rect.known) {
    const FlatRect& rect = part.rect;
    for (float sx : {-1.0f, 1.0f}) {
      for (float sz : {-1.0f, 1.0f}) {
        const glm::vec2 corner = rect.centre + rect.halfX * sx + rect.halfZ * sz - Flat(pivot);
        points[count++] = Vector3(corner.x, 0.0f, corner.y);
      }
    }
  } else if (turns) {
    for (float x : {box.min.x, box.max.x}) {
      for (float z : {box.min.z, box.max.z}) points[count++] = Vector3(x, 0.0f, z) - Vector3(pivot.x, 0.0f, pivot.z);
    }
  } else {
    const Vector3 centre = box.center();
    points[count++] = Vector3(centre.x - pivot.x, 0.0f, centre.z - pivot.z);
  }
  float radius = 0.0f;
  for (int i = 0; i < count; ++i) radius = std::max(radius, glm::length(points[i]));
  Bounds swept{Vector3(1e30f), Vector3(-1e30f)};
  for (int s = 0; s <= samples; ++s) {
    const engine::Quaternion turn = engine::AngleAxis(from + step * static_cast<float>(s), up);
    for (int i = 0; i < count; ++i) {
      const Vector3 at = Vector3(pivot.x, 0.0f, pivot.z) + turn * points[i];
      swept.min = glm::min(swept.min, at);
      swept.max = glm::max(swept.max, at);
    }
  }
  const float bulge = radius * (1.0f - std::cos(glm::radians(std::abs(step)) * 0.5f)) + kArcSlack;
  if (!turns) {
    swept.min -= Vector3(half.x, 0.0f, half.z);
    swept.max += Vector3(half.x, 0.0f, half.z);
  }
  swept.min = Vector3(swept.min.x - bulge, box.min.y - kArcSlack, swept.min.z - bulge);
  swept.max = Vector3(swept.max.x + bulge, box.max.y + kArcSlack, swept.max.z + bulge);
  return swept;
}

void CarriedReach(const MoveItem& mover, const std::vector<PropBox>& boxes, std::vector<MoverSweep>& reach) {
  const Vector3 pivot = mover.transform()->position();
  const Vector3 up = mover.transform()->up();
  const bool upright = glm::length(up - Vector3(0.0f, 1.0f, 0.0f)) < 1e-4f;
  const bool turns = mover.moveType == MOVE_ITEM_TYPE::ROTATE_SELF;
  const auto [from, to] = TurnsAhead(mover);
  const int pieces = std::max(1, static_cast<int>(std::ceil((to - from) / kArcPiece)));
  for (const PropBox& part : boxes) {
    const Bounds& box = part.box;
    if (!part.carried) {
      reach.push_back({Grown(box, kArcSlack)});  // the pivot's own parts stay where they are
      continue;
    }
    MoverSweep sweep;
    if (!upright) {
      // Round a tilted pivot: the ball every point stays within.
      const float radius = glm::length(glm::max(glm::abs(box.min - pivot), glm::abs(box.max - pivot)));
      sweep.box = {pivot - Vector3(radius), pivot + Vector3(radius)};
      reach.push_back(sweep);
      continue;
    }
    // Carried round an upright pivot, the box stays as high as it is. Turning with the
    // orbit, its every point keeps its distance from the pivot; keeping its heading, its
    // every point stays within its half-diagonal of the circle its centre runs on.
    sweep.ring = true;
    sweep.pivot = pivot;
    if (turns && part.rect.known) {
      std::tie(sweep.inner, sweep.outer) = FlatDistances(part.rect, pivot);
    } else if (turns) {
      std::tie(sweep.inner, sweep.outer) = FlatDistances(box, pivot);
    } else {
      const float radius = FlatDistance(box.center(), pivot);
      const float half = glm::length(glm::vec2(box.size().x, box.size().z)) * 0.5f;
      sweep.inner = std::max(0.0f, radius - half);
      sweep.outer = radius + half;
    }
    sweep.inner = std::max(0.0f, sweep.inner - kArcSlack);
    sweep.outer += kArcSlack;
    const float span = (to - from) / static_cast<float>(pieces);
    for (int piece = 0; piece < pieces; ++piece) {
      const float start = from + span * static_cast<float>(piece);
      sweep.box = ArcBox(part, pivot, up, turns, start, piece + 1 == pieces ? to : start + span);
      reach.push_back(sweep);
    }
  }
}

// The speed a driven body's timer gives it at the coming step, as a share of its full
// speed along the line (-1, 0 or 1).
float DrivenShare(const MoveItem& mover, const MoveItemPass& pass, bool moving) {
  if (!moving) return 0.0f;
  if (mover.wrapMode == WRAP_MODE::PINGPONG) return static_cast<float>(pass.curDir);
  return pass.curMoveTime < mover.moveTime ? 1.0f : 0.0f;
}

bool OnItsTimer(const MoveItem& mover, const engine::Rigidbody& body) {
  // The velocity set at the last step, which the step left alone unless something pushed.
  const Vector3 expected = mover.moveSpeed * DrivenShare(mover, mover.pass, mover.isEnableMove);
  return glm::length(body.velocity() - expected) <= kDrivenSpeedSlack && glm::length(body.angularVelocity()) <= kDrivenSpeedSlack;
}

// Whether anything but walls, floors and the prop itself lies in `box`.
bool HoldsAnythingButWalls(const Bounds& box, const MoveItem& mover) {
  static thread_local std::vector<engine::Collider*> found(kFoundCapacity);
  const int count = engine::Physics::OverlapSphereNonAlloc(box.center(), glm::length(box.size()) * 0.5f, found.data(),
                                                           kFoundCapacity, ~GameDefine::LAYER_TOUCH_LAYER,
                                                           engine::QueryTriggerInteraction::Collide);
  if (count >= kFoundCapacity) return true;
  for (int i = 0; i < count; ++i) {
    if (!BoxesOverlap(box, found[i]->bounds())) continue;
    const ObjRoot* owner = ObjRoot::RootObjOf(found[i]);
    if (owner == &mover) continue;
    const engine::Rigidbody* body = found[i]->attachedRigidbody();
    const bool fixed = body == nullptr || body->isKinematic();
    if (!fixed || found[i]->isTrigger()) return true;
    if (owner != nullptr && owner->objType != ObjType::Wall && owner->objType != ObjType::Surroundings) return true;
  }
  return false;
}

// A driven body's reach: its boxes moved along the line over the stretch its timer takes
// it in the steps to come, played ahead on a copy of the timer as the physics steps will
// play it. False when it cannot be bounded so.
bool DrivenReach(const MoveItem& mover, const engine::Rigidbody& body, const std::vector<PropBox>& boxes, float seconds,
                 std::vector<MoverSweep>& reach) {
  if (!OnItsTimer(mover, body)) return false;
  const float dt = engine::Time::fixedDeltaTime();
  const int steps = static_cast<int>(std::ceil(seconds / dt)) + 2;
  const float speed = glm::length(mover.moveSpeed);
  MoveItemPass pass = mover.pass;
  bool moving = mover.isEnableMove;
  float along = 0.0f, least = 0.0f, most = 0.0f;
  for (int step = 0; step < steps && moving; ++step) {
    pass.Advance(dt, mover.moveTime, mover.wrapMode, moving);
    along += DrivenShare(mover, pass, moving) * speed * dt;
    least = std::min(least, along);
    most = std::max(most, along);
  }
  const Vector3 dir = speed > 0.0f ? mover.moveSpeed / speed : Vector3(0.0f);
  for (const PropBox& part : boxes) {
    const Bounds box = Grown(Union(Shifted(part.box, dir * least), Shifted(part.box, dir * most)), kDrivenSlack);
    if (HoldsAnythingButWalls(box, mover)) return false;
    reach.push_back({box});
  }
  return true;
}

}  // namespace

bool Overlaps(const MoverSweep& sweep, const Bounds& box) {
  if (!BoxesOverlap(sweep.box, box)) return false;
  if (!sweep.ring) return true;
  const auto [nearest, farthest] = FlatDistances(box, sweep.pivot);
  return nearest <= sweep.outer && farthest >= sweep.inner;
}

bool SegmentMeets(const Vector3& from, const Vector3& dir, float length, const MoverSweep& sweep) {
  if (!SegmentMeetsBox(from, dir, length, sweep.box)) return false;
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

const engine::Rigidbody* DrivenBody(const MoveItem& mover) {
  if (mover.moveType != MOVE_ITEM_TYPE::RIGIDBODY_LINE || !mover.isEnableMove || !mover.gameObject()->activeInHierarchy()) {
    return nullptr;
  }
  const engine::Rigidbody* body = mover.rigidbody.Get();
  if (body == nullptr) body = mover.gameObject()->GetComponent<engine::Rigidbody>();
  return body != nullptr && !body->isKinematic() ? body : nullptr;
}

bool MoverReach(const GameManager& game, float seconds, std::vector<MoverSweep>& reach) {
  reach.clear();
  static thread_local std::vector<PropBox> boxes;
  size_t drivenFrom = 0, drivenTo = 0;  // the driven bodies' sweeps (one prop at most, as the levels have)
  bool bounded = true;
  for (const MoveItem* mover : game.moveItemPool().EnableList()) {
    if (mover == nullptr || !mover->isEnableMove || !mover->gameObject()->activeInHierarchy()) continue;
    PropBoxes(*mover, boxes);
    if (mover->moveType == MOVE_ITEM_TYPE::ROTATE_SELF || mover->moveType == MOVE_ITEM_TYPE::NOT_ROTATE_SELF) {
      CarriedReach(*mover, boxes, reach);
    } else if (mover->moveType == MOVE_ITEM_TYPE::RIGIDBODY_LINE) {
      const engine::Rigidbody* body = DrivenBody(*mover);
      if (body == nullptr) continue;  // no body to drive: it stands
      if (drivenTo > drivenFrom) return false;  // two driven bodies may push each other
      drivenFrom = reach.size();
      bounded = bounded && DrivenReach(*mover, *body, boxes, seconds, reach);
      drivenTo = reach.size();
    } else {
      // Sliding: the box now, moved to either end of the line, and grown by what the
      // physics pose may lag behind the transform.
      const Vector3 at = mover->transform()->position();
      const float lag = mover->moveTime > 0.0f ? glm::length(mover->targetPos - mover->beginPos) / mover->moveTime * kPoseLag : 0.0f;
      for (const PropBox& part : boxes) {
        reach.push_back({Grown(Union(Shifted(part.box, mover->beginPos - at), Shifted(part.box, mover->targetPos - at)), lag)});
      }
    }
    if (!bounded) return false;
  }
  // Another prop's reach meeting a driven body's may push the body off its line.
  for (size_t i = drivenFrom; i < drivenTo; ++i) {
    for (size_t j = 0; j < reach.size(); ++j) {
      if ((j < drivenFrom || j >= drivenTo) && BoxesOverlap(reach[i].box, reach[j].box)) return false;
    }
  }
  return true;
}

bool MoverMayPush(const std::vector<MoverSweep>& reach) {
  if (reach.empty()) return false;
  // One query round all the sweeps, each body found then held against every sweep.
  Bounds all = reach.front().box;
  for (const MoverSweep& sweep : reach) all = Union(all, sweep.box);
  static thread_local std::vector<engine::Collider*> found(kFoundCapacity);
  const int count = engine::Physics::OverlapSphereNonAlloc(all.center(), glm::length(all.size()) * 0.5f, found.data(),
                                                           kFoundCapacity, ~GameDefine::LAYER_CRASH_OBJ,
                                                           engine::QueryTriggerInteraction::Ignore);
  if (count >= kFoundCapacity) return true;  // more than the list holds: assume the worst
  for (int i = 0; i < count; ++i) {
    const engine::Rigidbody* body = found[i]->attachedRigidbody();
    if (body == nullptr || body->isKinematic()) continue;
    // A body that is itself a moving prop is that prop, not something it pushes.
    const ObjRoot* owner = ObjRoot::RootObjOf(found[i]);
    if (owner != nullptr && owner->objType == ObjType::MoveItem) continue;
    const Bounds bounds = found[i]->bounds();
    for (const MoverSweep& sweep : reach) {
      if (sweep.own != body && Overlaps(sweep, bounds)) return true;
    }
  }
  return false;
}

bool MoverReachCache::StillAsCached(const GameManager& game) const {
  size_t index = 0;
  for (const MoveItem* mover : game.moveItemPool().EnableList()) {
    if (mover == nullptr) continue;
    const bool moving = mover->isEnableMove && mover->gameObject()->activeInHierarchy();
    if (index >= movers_.size() || movers_[index].id != mover->Id() || movers_[index].moving != moving) return false;
    ++index;
    const engine::Rigidbody* body = DrivenBody(*mover);
    if (body != nullptr && !OnItsTimer(*mover, *body)) return false;
  }
  return index == movers_.size();
}

const std::vector<MoverSweep>* MoverReachCache::Reach(const GameManager& game) {
  if (!valid_ || !StillAsCached(game)) {
    movers_.clear();
    for (const MoveItem* mover : game.moveItemPool().EnableList()) {
      if (mover != nullptr) movers_.push_back({mover->Id(), mover->isEnableMove && mover->gameObject()->activeInHierarchy()});
    }
    bounded_ = MoverReach(game, seconds_, reach_);
    // A reach that could not be bounded is worked out again at the next frame.
    valid_ = bounded_;
  }
  return bounded_ ? &reach_ : nullptr;
}

namespace {

int RunningBelts(const GameManager& game) {
  int running = 0;
  for (const Belt* belt : game.beltItemPool().EnableList()) {
    running += belt != nullptr && belt->isEnableMove && belt->gameObject()->activeInHierarchy() ? 1 : 0;
  }
  return running;
}

}  // namespace

bool MoverReachCache::StillBounded(const GameManager& game, const Bounded& bounded, const engine::Rigidbody& body) const {
  if (bounded.body != body.Id()) return false;
  return bounded.swings ? SwingsWithin(game, body, bounded.swing) : StaysOnLine(body, bounded.line);
}

const std::vector<MoverSweep>* MoverReachCache::Reach(const GameManager& game, const std::vector<UnsettledBody>& unsettled) {
  // A belt starting up may push a ball off its line: the ways are bounded again.
  const int running = unsettled.empty() ? runningBelts_ : RunningBelts(game);
  if (running != runningBelts_) ways_.clear();
  runningBelts_ = running;
  waysNext_.clear();
  for (const UnsettledBody& moving : unsettled) {
    if (moving.pending) return nullptr;
    const auto known = std::find_if(ways_.begin(), ways_.end(),
                                    [&](const Bounded& b) { return StillBounded(game, b, *moving.body); });
    if (known != ways_.end()) {
      waysNext_.push_back(*known);
      continue;
    }
    Bounded fresh;
    fresh.body = moving.body->Id();
    if (!RollingReach(game, *moving.body, seconds_, fresh.line)) {
      fresh.swings = true;
      if (!SwingReach(game, *moving.body, fresh.swing)) return nullptr;
    }
    waysNext_.push_back(std::move(fresh));
  }
  std::swap(ways_, waysNext_);
  const std::vector<MoverSweep>* props = Reach(game);
  if (props == nullptr || ways_.empty()) return props;
  // Ways meeting each other or a prop's reach: the bodies may be pushed off them.
  withWays_ = *props;
  for (const Bounded& bounded : ways_) {
    const size_t before = withWays_.size();
    const auto add = [&](const MoverSweep& way) {
      for (size_t i = 0; i < before; ++i) {
        if (BoxesOverlap(way.box, withWays_[i].box)) return false;
      }
      withWays_.push_back(way);
      return true;
    };
    if (bounded.swings) {
      for (const MoverSweep& way : bounded.swing.sweeps) {
        if (!add(way)) return nullptr;
      }
    } else if (!add(bounded.line.sweep)) {
      return nullptr;
    }
  }
  return &withWays_;
}

}  // namespace ricochet
