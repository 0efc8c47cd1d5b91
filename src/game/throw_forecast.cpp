#include "game/throw_forecast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "defs/game_define.h"
#include "game/game_manager.h"
#include "game/mover_reach.h"
#include "objects/belt.h"
#include "objects/bomb.h"
#include "objects/move_item.h"
#include "shooting/moonie_ctl.h"

namespace ricochet {
namespace {

using engine::Vector3;

// Bodies slower than this (m/s, rad/s) count as lying still, as for LevelAtRest.
constexpr float kRestSpeed = 0.05f;
// A judgement costs a few scene queries, a frame far less: a projectile that has landed
// is judged every few frames of its fuse (counted by the fuse's own clock, so every try
// judges at the same moments).
constexpr int kJudgeEveryFrames = 6;
// Room for what the bound leaves out: the frame the fuse ends in and one more physics
// step; the solver's pushes out of overlaps; the contact margins around shapes.
constexpr float kTimeSlack = 0.06f;
constexpr float kSpeedFactor = 1.1f;
constexpr float kSpeedSlack = 0.3f;
constexpr float kDistanceSlack = 0.15f;
// How far a projectile's surface stays from a wall's box for the wall to be sure not to
// touch it.
constexpr float kClearance = 0.05f;
// A sphere of a solid ball turning at w carries the energy of moving at w * r * sqrt(2/5).
constexpr float kSpinEnergyShare = 0.4f;
// Colliders a reach may meet before it is judged too crowded to be sure of.
constexpr int kMaxColliders = 128;

const uint32_t kAllButTouchPlane = ~GameDefine::LAYER_TOUCH_LAYER;
const uint32_t kPiecesLayer = GameDefine::LAYER_CRASH_OBJ;
const uint32_t kMoonieLayer = 1u << GameDefine::LAYER_MOONIE_num;

bool Moves(const engine::Collider& collider) {
  const engine::Rigidbody* body = collider.attachedRigidbody();
  return body != nullptr && !body->isKinematic();
}

bool IsPiece(const engine::Collider& collider) {
  return ((1u << collider.gameObject()->layer()) & kPiecesLayer) != 0;
}

bool IsFloor(const engine::Collider& collider) {
  return collider.gameObject()->layer() == GameDefine::LAYER_FLOOR_num && !Moves(collider) && !collider.isTrigger();
}

// Whether a blast does anything at all to the object (a kill, a break, a chain, a push, a
// toy set going; pieces of the dead pushed on, which may push a prop in turn): the
// explosion's own sorting.
bool BlastActsOn(const ObjRoot& obj, const GameManager& game) { return game.BlastEffectOn(obj) != BlastEffect::None; }

// Whether a touch of the projectile leaves the collider's object as it was: fixed
// scenery (the floor, walls, a gone-off bomb, the thrower) that only sends it back.
bool StillScenery(const engine::Collider& collider, const ObjRoot* obj, const GameManager& game) {
  if (Moves(collider) || IsPiece(collider)) return false;
  if (collider.material().bounciness > 1.0f) return false;  // would give energy back
  if (obj == nullptr) return true;
  switch (obj->objType) {
    case ObjType::Camera:
    case ObjType::Light:
    case ObjType::Surroundings:
    case ObjType::Wall:
      return true;
    case ObjType::Player:
      return static_cast<int>(game.curGameType()) < static_cast<int>(GAME_TYPE::SURVIVAL);
    case ObjType::Bomb:
      if (const Bomb* bomb = dynamic_cast<const Bomb*>(obj)) return bomb->IsDie;
      return false;
    default:
      return false;
  }
}

// An upright box of still scenery (a wall), in its own axes.
class WallBox {
 public:
  // False unless `collider` is such a box, standing upright.
  bool Take(const engine::Collider& collider) {
    box_ = dynamic_cast<const engine::BoxCollider*>(&collider);
    if (box_ == nullptr || collider.isTrigger() || collider.transform()->up().y < 0.99999f) return false;
    const engine::Transform& frame = *collider.transform();
    centre_ = frame.TransformPoint(box_->center());
    half_ = glm::abs(box_->size() * frame.lossyScale()) * 0.5f;
    axes_[0] = frame.right();
    axes_[1] = frame.up();
    axes_[2] = frame.forward();
    return true;
  }
  float bottom() const { return centre_.y - half_.y; }
  float top() const { return centre_.y + half_.y; }
  const Vector3& centre() const { return centre_; }
  const Vector3& half() const { return half_; }
  const Vector3& axis(int i) const { return axes_[i]; }

  float Distance(const Vector3& p) const {
    return glm::length(glm::max(glm::abs(Local(p)) - half_, Vector3(0.0f)));
  }

  // The outward normal of the upright face `p` stands before, `margin` or more inside
  // its upright edges and below its top; false when `p` stands before none so (before
  // an edge or a corner, or over the top).
  bool FaceBefore(const Vector3& p, float margin, Vector3& normal) const {
    Face face;
    if (!FaceOf(p, margin, face)) return false;
    normal = face.normal;
    return true;
  }

  // An upright face: its middle, outward normal, the way along it and half its width.
  struct Face {
    Vector3 middle{0.0f};
    Vector3 normal{0.0f};
    Vector3 along{0.0f};
    float halfWidth = 0.0f;
  };
  bool FaceOf(const Vector3& p, float margin, Face& face) const {
    const Vector3 q = Local(p);
    if (q.y > half_.y) return false;
    for (int axis : {0, 2}) {
      const int other = axis == 0 ? 2 : 0;
      if (std::abs(q[axis]) > half_[axis] && std::abs(q[other]) < half_[other] - margin) {
        face.normal = axes_[axis] * (q[axis] > 0.0f ? 1.0f : -1.0f);
        face.middle = centre_ + face.normal * half_[axis];
        face.along = axes_[other];
        face.halfWidth = half_[other];
        return true;
      }
    }
    return false;
  }

  Vector3 Local(const Vector3& p) const {
    const Vector3 d = p - centre_;
    return {glm::dot(d, axes_[0]), glm::dot(d, axes_[1]), glm::dot(d, axes_[2])};
  }

 private:

  const engine::BoxCollider* box_ = nullptr;
  Vector3 centre_{0.0f};
  Vector3 half_{0.0f};
  Vector3 axes_[3];
};

class Forecast {
 public:
  // `movers`: the space the moving props can reach while the fuse burns.
  Forecast(const GameManager& game, const MoonieCtl& moonie, const engine::Rigidbody& body, float shapeRadius,
           const std::vector<MoverSweep>& movers)
      : game_(game), moonie_(moonie), body_(body), r_(shapeRadius), movers_(movers) {}

  // No collider within `reach` of `centre` that a touch would set going (unless
  // `blastOnly`), and none within the blast's radius beyond that a blast acts on.
  bool ReachHarmless(const Vector3& centre, float reach, bool blastOnly = false) const {
    const float blastReach = reach + moonie_.radius + kDistanceSlack;
    const float touchReach = blastOnly ? -1.0f : reach + r_ + kDistanceSlack;
    if (touchReach > 0.0f && MoverNear(centre, touchReach)) return false;
    const int found = engine::Physics::OverlapSphereNonAlloc(centre, std::max(blastReach, touchReach), found_.data(),
                                                             kMaxColliders, kAllButTouchPlane);
    if (found >= kMaxColliders) return false;
    for (int i = 0; i < found; ++i) {
      const engine::Collider* collider = found_[static_cast<size_t>(i)];
      const ObjRoot* obj = collider->gameObject()->GetComponentInParent<ObjRoot>();
      if (obj == &moonie_) continue;
      // The blast looks for objects on every layer but the pieces'.
      if (!IsPiece(*collider) && obj != nullptr && BlastActsOn(*obj, game_) &&
          glm::distance(collider->ClosestPointOnBounds(centre), centre) <= blastReach) {
        return false;
      }
      if (glm::distance(collider->ClosestPointOnBounds(centre), centre) <= touchReach &&
          !StillScenery(*collider, obj, game_)) {
        return false;
      }
    }
    return true;
  }

  // From a state of the projectile (centre, velocity) with `timeLeft` of the fuse: its
  // speed can never again exceed what its energy gives, and it bursts within that speed
  // times the time left. `fallKept` is the share of the energy of falling (its vertical
  // speed and the drop to the floor) it may keep: all of it, but for a drop onto bare
  // floor, which keeps what the pair's bounciness gives back.
  bool BoundedHarmless(const Vector3& centre, const Vector3& velocity, float timeLeft, float fallKept) const {
    const std::optional<float> reach = EnergyReach(centre, velocity, timeLeft, fallKept);
    return reach && ReachHarmless(centre, *reach);
  }

  // How far from `centre` the projectile's centre may get by the fuse's end (as in
  // BoundedHarmless), or nothing when the floor under it does not span that far.
  std::optional<float> EnergyReach(const Vector3& centre, const Vector3& velocity, float timeLeft, float fallKept) const {
    const engine::Collider* floor = nullptr;
    float floorTop = 0.0f;
    if (!FloorUnder(centre, floor, floorTop)) return std::nullopt;
    const float g = glm::length(engine::Physics::gravity());
    const float spin = glm::length(body_.angularVelocity()) * r_;
    // The centre cannot sink below the floor's flat top (pushed a little into it at most).
    constexpr float kSink = 0.05f;
    const float drop = std::max(0.0f, centre.y - (floorTop + r_ - kSink));
    const float speed2 = velocity.x * velocity.x + velocity.z * velocity.z +
                         fallKept * (velocity.y * velocity.y + 2.0f * g * drop) + kSpinEnergyShare * spin * spin;
    const float speed = std::sqrt(speed2) * kSpeedFactor + kSpeedSlack;
    const float reach = speed * (std::max(timeLeft, 0.0f) + kTimeSlack) + kDistanceSlack;
    // The floor must span the whole reach, or the projectile might roll off it and fall.
    if (!Spans(*floor, centre, reach + r_)) return std::nullopt;
    return reach;
  }

  // Whether everything the projectile may touch within `reach` of `centre` is still
  // scenery (the touch half of ReachHarmless): nothing it could set going, nothing that
  // gives it energy.
  bool TouchesOnlyStill(const Vector3& centre, float reach) const {
    const float touchReach = reach + r_ + kDistanceSlack;
    if (MoverNear(centre, touchReach)) return false;
    const int found =
        engine::Physics::OverlapSphereNonAlloc(centre, touchReach, found_.data(), kMaxColliders, kAllButTouchPlane);
    if (found >= kMaxColliders) return false;
    for (int i = 0; i < found; ++i) {
      const engine::Collider* collider = found_[static_cast<size_t>(i)];
      const ObjRoot* obj = collider->gameObject()->GetComponentInParent<ObjRoot>();
      if (obj != &moonie_ && !StillScenery(*collider, obj, game_)) return false;
    }
    return true;
  }


  // The arc of a projectile that has touched nothing yet, step by physics step as the
  // world moves it (the velocity gains gravity, then the position the new velocity),
  // until it first comes within touching distance of anything or its fuse ends in the air.
  bool ArcHarmless(float timeLeft) const {
    if (body_.drag() != 0.0f || !body_.useGravity() || body_.constraints() != engine::RigidbodyConstraints::None) {
      return false;
    }
    const float dt = engine::Time::fixedDeltaTime();
    const Vector3 g = engine::Physics::gravity();
    const Vector3 start = body_.position();
    const Vector3 v0 = body_.velocity();
    auto at = [&](int n) {
      const float fn = static_cast<float>(n);
      return start + v0 * (fn * dt) + g * (dt * dt * fn * (fn + 1.0f) * 0.5f);
    };
    auto velocityAt = [&](int n) { return v0 + g * (dt * static_cast<float>(n)); };
    // Steps already due this frame may stand up to a step before the clock.
    const float earliest = timeLeft - kTimeSlack - dt;
    const int steps = static_cast<int>(std::ceil((timeLeft + kTimeSlack + dt) / dt));
    for (int n = 1; n <= steps; ++n) {
      const Vector3 from = at(n - 1);
      const Vector3 to = at(n);
      bool floorOnly = true;
      if (StepMeets(from, to, floorOnly)) {
        // It may touch something from the step after `from` on: bounded from there.
        const Vector3 velocity = velocityAt(n - 1);
        const float left = timeLeft - dt * static_cast<float>(n - 1);
        if (!floorOnly) {
          bool harmless = false;
          if (WallHit(n, at, velocityAt, timeLeft, earliest, harmless)) return harmless;
          return BoundedHarmless(from, velocity, left, 1.0f);
        }
        if (!FallsOntoFloor(from, velocity)) return BoundedHarmless(from, velocity, left, 1.0f);
        return RollHarmless(from, velocity, left, SpinKeptOver(n + 5));
      }
      // A burst in the air: the blast from where the arc stands when the fuse ends.
      if (static_cast<float>(n) * dt >= earliest && !ReachHarmless(to, 0.0f)) return false;
    }
    return true;
  }

  // A flight that meets the flat upright face of a wall before anything else, away from
  // the face's edges, with bare floor below: the wall takes the speed into its face (all
  // of it, but for what its bounce gives back); its friction rubs against the slip along
  // the face (no more than µ times the blow, and no more than the 2/7 of the slip that
  // leaves the ball rolling on the face), taking speed along the face in proportion and
  // leaving spin about an axis in the face's plane; the drop onto the floor takes the
  // falling speed. On the floor the ball moves no faster than it came off the face, or
  // than the roll that speed and the spin give it (5/7 of the one and 2/7 of the other,
  // across each other: its angular momentum about where it touches the floor is kept).
  // From there it is bounded as in BoundedHarmless, with that speed. False when the
  // flight does not meet a wall so; else `harmless` says what the wall leaves.
  template <typename At, typename VelocityAt>
  bool WallHit(int first, const At& at, const VelocityAt& velocityAt, float timeLeft, float earliest, bool& harmless) const {
    const float dt = engine::Time::fixedDeltaTime();
    if (glm::length(body_.angularVelocity()) * r_ > 0.05f || FloorBounce() > 0.0f) return false;
    // The one wall near the step.
    WallBox wall;
    const engine::Collider* wallCollider = nullptr;
    {
      const Vector3 mid = (at(first - 1) + at(first)) * 0.5f;
      const int found = engine::Physics::OverlapSphereNonAlloc(
          mid, r_ + kDistanceSlack + glm::distance(at(first - 1), at(first)) * 0.5f, found_.data(), kMaxColliders,
          kAllButTouchPlane);
      for (int i = 0; i < found; ++i) {
        const engine::Collider* collider = found_[static_cast<size_t>(i)];
        const ObjRoot* obj = collider->gameObject()->GetComponentInParent<ObjRoot>();
        if (obj == &moonie_ || IsFloor(*collider)) continue;
        if (wallCollider != nullptr || !StillScenery(*collider, obj, game_) || !wall.Take(*collider)) return false;
        wallCollider = collider;
      }
    }
    if (wallCollider == nullptr) return false;
    // Step on along the arc to the step it reaches the wall in, meeting nothing else.
    const engine::Collider* floor = nullptr;
    float floorTop = 0.0f;
    if (!FloorUnder(at(first - 1), floor, floorTop)) return false;
    int hit = first;
    for (; wall.Distance(at(hit)) > r_; ++hit) {
      if (hit > first + 8) return false;
      bool floorOnly = true;
      const Vector3 p = at(hit);
      if (p.y < floorTop + r_ + kDistanceSlack) return false;  // down on the floor first
      if (static_cast<float>(hit) * dt >= earliest) return false;  // may burst before
      const int found = engine::Physics::OverlapSphereNonAlloc(p, r_ + kDistanceSlack, found_.data(), kMaxColliders,
                                                               kAllButTouchPlane);
      for (int i = 0; i < found; ++i) {
        const engine::Collider* collider = found_[static_cast<size_t>(i)];
        if (collider != wallCollider && collider->gameObject()->GetComponentInParent<ObjRoot>() != &moonie_) floorOnly = false;
      }
      if (!floorOnly || MoverNear(p, r_ + kDistanceSlack)) return false;
    }
    if (static_cast<float>(hit) * dt >= earliest) return false;
    const Vector3 before = at(hit - 1);
    if (before.y > wall.top()) {
      return OntoTop(wall, *wallCollider, *floor, floorTop, before, at(hit), velocityAt(hit),
                     timeLeft - dt * static_cast<float>(hit - 1), harmless);
    }
    // The face it meets, clear of the edges and below the top, of a wall standing on
    // the floor.
    Vector3 normal;
    if (before.y > wall.top() - kDistanceSlack || wall.bottom() > floorTop + kDistanceSlack ||
        !wall.FaceBefore(before, r_ + kDistanceSlack, normal)) {
      return false;
    }
    const Vector3 v = velocityAt(hit);  // in the step it reaches the wall
    const float into = -glm::dot(v, normal);
    if (into <= 0.0f) return false;
    const Vector3 along = v + normal * into;  // what the face leaves: along it and downwards
    const float alongFlat = std::hypot(along.x, along.z);
    const float bounce = std::clamp((wallCollider->material().bounciness + OwnBounciness()) * 0.5f, 0.0f, 1.0f);
    const float friction = (wallCollider->material().dynamicFriction + OwnFriction()) * 0.5f;
    // The face's friction against the slip, and how much of it the ball's speed along
    // the face keeps (all of it, were the friction a fifth weaker than it is).
    const float slip = glm::length(along);
    const float rubbed = std::min(friction * (1.0f + bounce) * into, slip * (2.0f / 7.0f));
    const float kept = alongFlat * (1.0f - 0.8f * rubbed / std::max(slip, 1e-3f));
    const float back = bounce * into;
    // The spin the rub leaves (2.5 times it at the surface) turns about an axis in the
    // face's plane: on the floor it rolls the ball straight off the face or into it, at
    // 2/7 of it at most, across its way along the face.
    const float drive = 2.5f * rubbed * (2.0f / 7.0f);
    const float speed = std::max(std::hypot(kept, back), std::hypot(kept * (5.0f / 7.0f), back * (5.0f / 7.0f) + drive)) *
                            kSpeedFactor +
                        kSpeedSlack;
    const float left = std::max(timeLeft - dt * static_cast<float>(hit - 1), 0.0f) + kTimeSlack;
    const float reach = speed * left + kDistanceSlack;
    const Vector3 impact = at(hit - 1);
    // Down the face to the floor, and about on the floor.
    const Vector3 below(impact.x, floorTop + r_, impact.z);
    if (!Spans(*floor, below, reach + r_)) {
      harmless = false;
      return true;
    }
    const float drop = std::max(0.0f, impact.y - below.y);
    harmless = ReachHarmless((impact + below) * 0.5f, drop * 0.5f + reach);
    return true;
  }

  // The least share of its spin a projectile flying free keeps over `steps` physics
  // steps: the angular drag takes the same share of it each step (a few percent of room
  // for rounding).
  float SpinKeptOver(int steps) const {
    const float perStep = 1.0f / (1.0f + body_.angularDrag() * engine::Time::fixedDeltaTime());
    return std::pow(perStep, static_cast<float>(steps)) * 0.98f;
  }

  // A flight that comes down onto the flat top of a wall (from `before`, the last step
  // clear of it, to `at`, both over the top well inside its edges) moving at `velocity`
  // with `timeLeft` of the fuse then. The top pushes it straight up and its friction
  // works against the slip, which for a ball barely spinning is its way over the top,
  // so it keeps that way, slowing, and never turns back. The edge it rolls off pushes it
  // on (straight out from the edge) and rubs it into rolling on over it, leaving spin
  // that rolls it on, never back; falling clear of the wall it keeps its speed along the
  // floor; bare floor's friction turns its slip into rolling the same way. So, touching
  // only that wall and bare floor, the ball never comes back behind where it came down
  // on the top, along the way it crosses the wall by (the wall's axis it leaves the top
  // across); its energy bounds how far it gets in all. False when the flight does not
  // cross a top so; else `harmless` says whether nothing in that reach and on that side
  // (but the wall and the floor) could be touched, and nothing a blast acts on is in its
  // radius of it.
  bool OntoTop(const WallBox& wall, const engine::Collider& wallCollider, const engine::Collider& floor, float floorTop,
               const Vector3& before, const Vector3& at, const Vector3& velocity, float timeLeft, bool& harmless) const {
    const Vector3 q0 = wall.Local(before);
    const Vector3 q1 = wall.Local(at);
    const Vector3 half = wall.half();
    for (const Vector3& q : {q0, q1}) {
      if (std::abs(q.x) > half.x - kClearance || std::abs(q.z) > half.z - kClearance || q.y <= half.y) return false;
    }
    // The way over the top, and the edge it leaves by: the first its line reaches.
    const float wayX = glm::dot(velocity, wall.axis(0));
    const float wayZ = glm::dot(velocity, wall.axis(2));
    const float toX = std::abs(wayX) > 1e-4f ? (half.x * (wayX > 0.0f ? 1.0f : -1.0f) - q1.x) / wayX : 1e9f;
    const float toZ = std::abs(wayZ) > 1e-4f ? (half.z * (wayZ > 0.0f ? 1.0f : -1.0f) - q1.z) / wayZ : 1e9f;
    const int axis = toX <= toZ ? 0 : 2;
    const int other = axis == 0 ? 2 : 0;
    const float way = axis == 0 ? wayX : wayZ;
    const float sideways = axis == 0 ? wayZ : wayX;
    const float leaveAt = std::min(toX, toZ);
    // Well across the wall's axis (the slip a spin under 5 cm/s adds cannot turn it
    // back), and off the long edge clear of the wall's ends.
    constexpr float kLeastAcross = 0.3f;
    if (std::abs(way) < kLeastAcross ||
        std::abs(q1[other] + sideways * leaveAt) > half[other] - r_ - kDistanceSlack) {
      return false;
    }
    const Vector3 normal = wall.axis(axis) * (way > 0.0f ? 1.0f : -1.0f);
    const float g = glm::length(engine::Physics::gravity());
    constexpr float kSink = 0.05f;
    const float drop = std::max(0.0f, before.y - (floorTop + r_ - kSink));
    const float speed = std::sqrt(glm::dot(velocity, velocity) + 2.0f * g * drop) * kSpeedFactor + kSpeedSlack;
    const float reach = speed * (std::max(timeLeft, 0.0f) + kTimeSlack) + kDistanceSlack;
    if (!Spans(floor, before, reach + r_)) return false;
    // The side it keeps to: no farther back than where it came down, less the room
    // for rounding and the solver's pushes.
    const Vector3 back = before - normal * kDistanceSlack;
    const float blastReach = reach + moonie_.radius + kDistanceSlack;
    const float touchReach = reach + r_ + kDistanceSlack;
    if (MoverNear(before, touchReach)) return false;
    const int found = engine::Physics::OverlapSphereNonAlloc(before, std::max(blastReach, touchReach), found_.data(),
                                                             kMaxColliders, kAllButTouchPlane);
    if (found >= kMaxColliders) return false;
    for (int i = 0; i < found; ++i) {
      const engine::Collider& collider = *found_[static_cast<size_t>(i)];
      const ObjRoot* obj = collider.gameObject()->GetComponentInParent<ObjRoot>();
      if (obj == &moonie_ || &collider == &wallCollider || &collider == &floor) continue;
      // How far its box lies from anywhere the centre may be: the sphere and the side.
      const engine::Bounds box = collider.bounds();
      const Vector3 mid = box.center();
      const Vector3 ext = (box.max - box.min) * 0.5f;
      const float ahead = glm::dot(mid - back, normal) + std::abs(normal.x) * ext.x + std::abs(normal.z) * ext.z;
      const float apart = std::max(glm::distance(collider.ClosestPointOnBounds(before), before) - reach, -ahead);
      if (!IsPiece(collider) && obj != nullptr && BlastActsOn(*obj, game_) && apart <= blastReach - reach) return false;
      // Anything but the wall and the floor, still or not, might turn it back.
      if (apart <= touchReach - reach) return false;
    }
    harmless = true;
    return true;
  }

  // How far along its line a projectile on bare floor rolls in a time: no less than
  // `shortest` by `shortTime`, no more than `longest` by `longTime`, never faster than
  // `fastest`.
  struct RollSpan {
    float shortest = 0.0f;
    float longest = 0.0f;
    float longTime = 0.0f;
    float fastest = 0.0f;
  };

  // A projectile on (or dropping onto) bare floor that spins at most as it rolls: it
  // keeps to the upright plane of its way (the floor pushes it up, its friction along
  // that way), so it ends on the line ahead of it (it never turns back: its spin, if any,
  // rolls it forwards), no farther than its speed carries it. Spin about its way's own
  // axis slips the point it touches the floor at sideways: friction takes that slip away
  // (a sphere's slip keeps its direction as it shrinks), leaving the ball moving sideways
  // at no more than 2/7 of it, so it strays from the line by no more than that speed
  // for the time left. Spin about the upright does nothing on the floor (it touches it
  // right below its centre, and nothing rubs against turning there). Where something
  // other than floor comes near the line, it is bounded from there (as in
  // BoundedHarmless) with what is left of its way. Its spin is the body's now, but for a
  // projectile still to land, which keeps no less than `spinKept` of it on the way down.
  bool RollHarmless(const Vector3& from, const Vector3& velocity, float timeLeft, float spinKept = 1.0f) const {
    constexpr float kStrayShare = 0.03f;  // sideways, per metre of the line
    constexpr float kMaxSpin = 0.05f;     // m/s at the surface: no spin to speak of
    const float horizontal = std::hypot(velocity.x, velocity.z);
    const engine::Collider* floor = nullptr;
    float floorTop = 0.0f;
    if (horizontal < 1e-3f || !FloorUnder(from, floor, floorTop)) return BoundedHarmless(from, velocity, timeLeft, 1.0f);
    const Vector3 ahead(velocity.x / horizontal, 0.0f, velocity.z / horizontal);
    // Spin about the axis across the way, forwards (as a ball rolls), keeps it on the
    // line; backwards it would turn it back.
    const Vector3 spin = body_.angularVelocity();
    const Vector3 across = glm::cross(Vector3(0.0f, 1.0f, 0.0f), ahead);
    const float rolling = glm::dot(spin, across);
    if (rolling * r_ < -kMaxSpin) return BoundedHarmless(from, velocity, timeLeft, 1.0f);
    const float sideSlip = std::abs(glm::dot(spin, ahead)) * r_;
    // Only a ball rolling straight on is followed along a wall's face it runs into.
    const bool straight = glm::length(spin - across * rolling) * r_ <= kMaxSpin;
    const float g = glm::length(engine::Physics::gravity());
    const float lowest = floorTop + r_ - kDistanceSlack;
    const float fall2 = velocity.y * velocity.y + 2.0f * g * std::max(0.0f, from.y - lowest);
    const float height = std::max(from.y - lowest, FloorBounce() * fall2 / (2.0f * g));
    const RollSpan span = Roll(horizontal, rolling * r_, spinKept, sideSlip, glm::length(spin) * r_, std::max(0.0f, -velocity.y), fall2,
                               std::max(timeLeft - kTimeSlack, 0.0f), std::max(timeLeft, 0.0f) + kTimeSlack);
    const float length = span.longest + kDistanceSlack;
    const float shortest = std::max(0.0f, span.shortest - kDistanceSlack);
    // Sideways at 2/7 of the slip at most; a quarter more for rounding and the drag.
    const float drift = sideSlip * (2.0f / 7.0f) * 1.25f * span.longTime;
    const float stray = kStrayShare * length + kDistanceSlack + drift;
    if (!Spans(*floor, from, length + r_ + stray)) return false;
    // The line at the heights the projectile may stand at, looked at in short steps
    // against the boxes of what lies near it (a shape lies within its box): how far along
    // it only floor is near, and whether a blast from where it may stand when the fuse
    // ends (no nearer than it surely rolls) reaches anything that reacts to one.
    constexpr float kStep = 0.05f;
    const Vector3 base(from.x, lowest + height * 0.5f, from.z);
    const float around = stray + height * 0.5f + kStep * 0.5f;
    const float touchReach = r_ + kDistanceSlack + around;
    const float blastReach = moonie_.radius + kDistanceSlack + around;
    const int found = engine::Physics::OverlapSphereNonAlloc(base + ahead * (length * 0.5f),
                                                             length * 0.5f + std::max(touchReach, blastReach), found_.data(),
                                                             kMaxColliders, kAllButTouchPlane);
    if (found >= kMaxColliders) return false;
    const int steps = static_cast<int>(std::ceil(length / kStep));
    const auto pointAt = [&](int k) { return base + ahead * std::min(static_cast<float>(k) * kStep, length); };
    const auto near = [&](const engine::Collider& collider, int k, float reach) {
      const Vector3 point = pointAt(k);
      return glm::distance(collider.ClosestPointOnBounds(point), point) <= reach;
    };
    // A wall counts only where the line comes within touch of its box (for other things,
    // of their bounds).
    int clearSteps = steps + 1;  // the looks before the first near anything but floor
    const engine::Collider* stopper = nullptr;  // the wall the line first comes near, if a wall
    for (int i = 0; i < found; ++i) {
      const engine::Collider& collider = *found_[static_cast<size_t>(i)];
      const ObjRoot* obj = collider.gameObject()->GetComponentInParent<ObjRoot>();
      if (obj == &moonie_ || IsFloor(collider)) continue;
      WallBox wall;
      const bool isWall = StillScenery(collider, obj, game_) && wall.Take(collider);
      for (int k = 0; k < clearSteps; ++k) {
        if (isWall ? wall.Distance(pointAt(k)) <= r_ + kClearance + around : near(collider, k, touchReach)) {
          stopper = isWall && (stopper == nullptr || k < clearSteps) ? &collider : nullptr;
          clearSteps = k;
          break;
        }
      }
    }
    for (int k = 0; k < clearSteps && !movers_.empty(); ++k) {
      if (MoverNear(pointAt(k), touchReach)) {
        clearSteps = k;
        stopper = nullptr;
      }
    }
    for (int i = 0; i < found; ++i) {
      const engine::Collider& collider = *found_[static_cast<size_t>(i)];
      const ObjRoot* obj = collider.gameObject()->GetComponentInParent<ObjRoot>();
      if (obj == &moonie_ || IsPiece(collider) || obj == nullptr || !BlastActsOn(*obj, game_)) continue;
      for (int k = std::max(0, static_cast<int>(shortest / kStep) - 1); k < clearSteps; ++k) {
        if (near(collider, k, blastReach)) return false;
      }
    }
    if (clearSteps > steps) return true;
    // From the last look that found only floor near, anywhere within what is left; or,
    // when that was a wall's face, along the face.
    const float clear = std::max(0.0f, static_cast<float>(clearSteps - 1) * kStep);
    if (stopper != nullptr && straight &&
        AlongFaceHarmless(*stopper, pointAt(clearSteps), ahead, length - clear, around, span, floorTop)) {
      return true;
    }
    return ReachHarmless(base + ahead * clear, length - clear + around);
  }

  // A projectile rolling along `ahead` that comes near the upright face of a wall at
  // `near`, with at most `rest` of its way left: the face takes its speed into it (but
  // for what its bounce gives back and a little the drop after its friction's lift
  // sends back), the spin it keeps rolls it into the face and on along it, never back.
  // So from here it keeps to a band before the face, no farther along it than its way
  // left; whether a blast from there, or a touch on the way, finds nothing to set going.
  bool AlongFaceHarmless(const engine::Collider& collider, const Vector3& near, const Vector3& ahead, float rest,
                         float around, const RollSpan& span, float floorTop) const {
    constexpr float kRebound = 0.2f;  // of the speed into the face
    constexpr float kStep = 0.05f;
    WallBox wall;
    WallBox::Face face;
    const Vector3 onFloor(near.x, floorTop + r_, near.z);
    if (!wall.Take(collider) || wall.bottom() > floorTop + kDistanceSlack ||
        !wall.FaceOf(onFloor, r_ + around + kDistanceSlack, face)) {
      return false;
    }
    const float cosine = -glm::dot(ahead, face.normal);
    if (cosine <= 0.0f) return false;
    const Vector3 along = glm::dot(ahead, face.along) >= 0.0f ? face.along : -face.along;
    // The wall must stand above what the friction on its face can lift the ball to.
    const float bounce = std::clamp((collider.material().bounciness + OwnBounciness()) * 0.5f, 0.0f, 1.0f);
    const float friction = (collider.material().dynamicFriction + OwnFriction()) * 0.5f;
    const float g = glm::length(engine::Physics::gravity());
    const float lift = friction * (1.0f + bounce) * span.fastest * cosine;
    if (wall.top() < floorTop + 2.0f * r_ + lift * lift / (2.0f * g) + kDistanceSlack) return false;
    // The band: from the face out to where it came near, and what the bounce and the
    // rebound may carry it off the face in the time left.
    const float off = (bounce + kRebound) * span.fastest * cosine * span.longTime + kDistanceSlack;
    const float width = glm::dot(onFloor - face.middle, face.normal) - r_ + around + off + kClearance;
    const float from = glm::dot(onFloor - face.middle, along) - around;
    const float to = from + rest + 2.0f * around;
    // It must not run off the end of the face.
    if (to > face.halfWidth - r_ - kDistanceSlack || from < -face.halfWidth) return false;
    const float half = width * 0.5f + kStep * 0.5f + lift * lift / (2.0f * g);
    const Vector3 start = face.middle + face.normal * (r_ - kClearance + width * 0.5f) + along * from +
                          Vector3(0.0f, onFloor.y - face.middle.y, 0.0f);
    const int steps = static_cast<int>(std::ceil((to - from) / kStep));
    const float touchReach = r_ + kDistanceSlack + half;
    const float blastReach = moonie_.radius + kDistanceSlack + half;
    const int found = engine::Physics::OverlapSphereNonAlloc(start + along * ((to - from) * 0.5f),
                                                             (to - from) * 0.5f + std::max(touchReach, blastReach),
                                                             found_.data(), kMaxColliders, kAllButTouchPlane);
    if (found >= kMaxColliders) return false;
    for (int k = 0; k <= steps; ++k) {
      const Vector3 point = start + along * std::min(static_cast<float>(k) * kStep, to - from);
      if (MoverNear(point, touchReach)) return false;
      for (int i = 0; i < found; ++i) {
        const engine::Collider& other = *found_[static_cast<size_t>(i)];
        const ObjRoot* obj = other.gameObject()->GetComponentInParent<ObjRoot>();
        if (obj == &moonie_ || &other == &collider) continue;
        const float distance = glm::distance(other.ClosestPointOnBounds(point), point);
        if (!IsPiece(other) && obj != nullptr && BlastActsOn(*obj, game_) && distance <= blastReach) return false;
        // Anything else met on the way, another wall too, may turn it anywhere.
        if (!IsFloor(other) && distance <= touchReach) return false;
      }
    }
    return true;
  }

  // Moving at `forward` with `spin` forwards as it rolls (m/s at the surface, or as
  // little as `spinKept` of it; `sideSlip` the slip sideways; `spinAll` all of it), falling at `falling` with the
  // energy of falling `fall2` (m²/s²). Its
  // angular momentum about the point where it touches the floor is all the floor's push
  // and friction leave alone, so it ends up rolling at 5/7 of its speed plus 2/7 of its
  // spin; until then it slides, friction taking its speed there along the line (a
  // sphere's slip keeps its direction), so it never moves slower than the slower of the
  // two but for the drag, which takes its speed away little by little. A drop onto the
  // floor stops the slip at once when the blow's friction (µ times the falling speed)
  // is well above what that takes (2/7 of the slip); else it slides no longer than its
  // slip over the friction's pull (3.5 µg for a solid ball). On a floor that gives a
  // bounce back the projectile hops and slides longer: its speed may then be that of
  // the way in all along, or nothing.
  RollSpan Roll(float forward, float spin, float spinKept, float sideSlip, float spinAll, float falling, float fall2,
                float shortTime, float longTime) const {
    const float dt = engine::Time::fixedDeltaTime();
    const float g = glm::length(engine::Physics::gravity());
    const float bounce = FloorBounce();
    const float fastest =
        std::sqrt(forward * forward + bounce * fall2 + kSpinEnergyShare * spinAll * spinAll) * kSpeedFactor + kSpeedSlack;
    const float friction = PairFriction();
    if (bounce > 0.0f || friction <= 0.0f) return {0.0f, fastest * longTime, longTime, fastest};
    const float spinLeast = std::min(spin, spin * spinKept);
    const float spinMost = std::max(spin, spin * spinKept);
    const float rolling = std::max(0.0f, (5.0f * forward + 2.0f * spinMost) / 7.0f);
    const float rollingLeast = std::max(0.0f, (5.0f * forward + 2.0f * spinLeast) / 7.0f);
    // Rolling on bare floor it only slows down (its drag); room for rounding.
    constexpr float kRollFactor = 1.03f;
    constexpr float kRollSlack = 0.05f;
    const float rolled = rolling * kRollFactor + kRollSlack;
    // The steps it may still fly before it lands, and the step of the landing.
    constexpr float kStepsInAir = 5.0f;
    constexpr float kFrictionMargin = 2.0f;
    const float slip = std::hypot(std::max(std::abs(forward - spin), std::abs(forward - spin * spinKept)), sideSlip);
    float slide = kStepsInAir * dt;
    if (friction * falling < kFrictionMargin * slip * (2.0f / 7.0f)) slide += slip / (3.5f * friction * g) * kFrictionMargin;
    RollSpan span;
    span.longTime = longTime;
    span.fastest = fastest;
    span.longest = slide >= longTime ? fastest * longTime : fastest * slide + std::min(rolled, fastest) * (longTime - slide);
    // The drag slows a rolling ball by its own share and 2/7 of its spin's (the rest of
    // what the spin loses the floor's friction takes from the spin's share); twice that.
    const float slowing = 2.0f * (body_.drag() + body_.angularDrag() * (2.0f / 7.0f)) + 0.02f;
    const float slowest = std::min(forward, rollingLeast) / kRollFactor - kRollSlack;
    span.shortest = std::max(0.0f, slowest * shortTime * std::max(0.0f, 1.0f - 0.5f * slowing * shortTime));
    return span;
  }

  // Whether nothing but the projectile is within touching distance of it: it flies
  // free, on a known arc again, until it comes near something.
  bool FliesFree(const Vector3& centre) const {
    bool floorOnly = true;
    return !Touches(centre, r_ + kDistanceSlack, floorOnly);
  }

  // Whether a projectile that has landed lies on bare floor, with nothing else near.
  bool OnBareFloor(const Vector3& centre, const Vector3& velocity) const {
    constexpr float kSteps = 4.0f;
    constexpr float kOnFloor = 0.05f;
    const float dt = engine::Time::fixedDeltaTime();
    const engine::Collider* floor = nullptr;
    float floorTop = 0.0f;
    if (!FloorUnder(centre, floor, floorTop) || centre.y - (floorTop + r_) > kOnFloor) return false;
    const float g = glm::length(engine::Physics::gravity());
    bool floorOnly = true;
    Touches(centre, r_ + kDistanceSlack + (glm::length(velocity) + g * kSteps * dt) * kSteps * dt, floorOnly);
    return floorOnly;
  }

 private:
  // Whether the floor's box spans `edge` around `centre` on the ground.
  static bool Spans(const engine::Collider& floor, const Vector3& centre, float edge) {
    const engine::Bounds spread = floor.bounds();
    return spread.min.x <= centre.x - edge && spread.max.x >= centre.x + edge && spread.min.z <= centre.z - edge &&
           spread.max.z >= centre.z + edge;
  }

  // Whether anything but the projectile is within `radius` of `centre`; `floorOnly`
  // says whether all of it is bare floor.
  bool Touches(const Vector3& centre, float radius, bool& floorOnly) const {
    const int found =
        engine::Physics::OverlapSphereNonAlloc(centre, radius, found_.data(), kMaxColliders, kAllButTouchPlane);
    bool any = false;
    floorOnly = true;
    for (int i = 0; i < found; ++i) {
      const engine::Collider* collider = found_[static_cast<size_t>(i)];
      if (collider->gameObject()->GetComponentInParent<ObjRoot>() == &moonie_) continue;
      any = true;
      if (!IsFloor(*collider)) floorOnly = false;
    }
    if (MoverNear(centre, radius)) any = true, floorOnly = false;
    return any || found >= kMaxColliders;
  }

  // Whether the step from `from` to `to` may bring the projectile into touch with
  // anything but itself, as Touches around the step, but for walls it passes clear of:
  // its centre stays farther than its radius and a margin from their box all along the
  // step (the world moves it along that straight line), so the step brings no contact
  // with them.
  bool StepMeets(const Vector3& from, const Vector3& to, bool& floorOnly) const {
    constexpr int kSamples = 8;
    const float length = glm::distance(from, to);
    const int found = engine::Physics::OverlapSphereNonAlloc((from + to) * 0.5f, r_ + kDistanceSlack + length * 0.5f,
                                                             found_.data(), kMaxColliders, kAllButTouchPlane);
    floorOnly = true;
    bool any = false;
    for (int i = 0; i < found; ++i) {
      const engine::Collider* collider = found_[static_cast<size_t>(i)];
      const ObjRoot* obj = collider->gameObject()->GetComponentInParent<ObjRoot>();
      if (obj == &moonie_) continue;
      if (!IsFloor(*collider)) {
        WallBox wall;
        if (StillScenery(*collider, obj, game_) && wall.Take(*collider)) {
          const float clear = r_ + kClearance + length / (2.0f * kSamples);
          bool passes = true;
          for (int k = 0; k <= kSamples && passes; ++k) {
            passes = wall.Distance(glm::mix(from, to, static_cast<float>(k) / kSamples)) > clear;
          }
          if (passes) continue;
        }
        floorOnly = false;
      }
      any = true;
    }
    if (MoverNear((from + to) * 0.5f, r_ + kDistanceSlack + length * 0.5f)) any = true, floorOnly = false;
    return any || found >= kMaxColliders;
  }

  // Whether the projectile falls onto bare floor within a few steps, meeting nothing
  // else on the way (walls it passes clear of aside): the floor is the first thing it
  // touches.
  bool FallsOntoFloor(const Vector3& centre, const Vector3& velocity) const {
    constexpr float kSteps = 4.0f;
    const float dt = engine::Time::fixedDeltaTime();
    const engine::Collider* floor = nullptr;
    float floorTop = 0.0f;
    if (velocity.y >= 0.0f || !FloorUnder(centre, floor, floorTop)) return false;
    if (centre.y - (floorTop + r_) > -velocity.y * kSteps * dt) return false;
    // Step by step down to the floor, as the world moves it.
    const Vector3 g = engine::Physics::gravity();
    Vector3 at = centre;
    Vector3 v = velocity;
    for (int step = 0; step <= static_cast<int>(kSteps) && at.y > floorTop + r_; ++step) {
      v += g * dt;
      const Vector3 next = at + v * dt;
      bool floorOnly = true;
      StepMeets(at, next, floorOnly);
      if (!floorOnly) return false;
      at = next;
    }
    return at.y <= floorTop + r_;
  }

  // The bare floor under `centre` and the height of its top: a box lying level, whose
  // top is its bounds' (the ray finds which one; where it meets a large box strays by a
  // few centimetres).
  bool FloorUnder(const Vector3& centre, const engine::Collider*& floor, float& top) const {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(centre, {0.0f, -1.0f, 0.0f}, hit, 100.0f, GameDefine::LAYER_FLOOR) ||
        hit.collider == nullptr || !IsFloor(*hit.collider) || dynamic_cast<const engine::BoxCollider*>(hit.collider) == nullptr ||
        hit.collider->transform()->up().y < 0.99999f) {
      return false;
    }
    floor = hit.collider;
    top = hit.collider->bounds().max.y;
    return true;
  }

  float OwnFriction() const {
    const engine::Collider* own = moonie_.collider.Get();
    return own != nullptr ? own->material().dynamicFriction : 0.0f;
  }
  float OwnBounciness() const {
    const engine::Collider* own = moonie_.collider.Get();
    return own != nullptr ? own->material().bounciness : 1.0f;
  }

  // The friction between the projectile and the floor under it: the two averaged.
  float PairFriction() const {
    const engine::Collider* own = moonie_.collider.Get();
    engine::RaycastHit hit;
    if (own == nullptr ||
        !engine::Physics::Raycast(body_.position(), {0.0f, -1.0f, 0.0f}, hit, 100.0f, GameDefine::LAYER_FLOOR) ||
        hit.collider == nullptr) {
      return 0.0f;
    }
    return (own->material().dynamicFriction + hit.collider->material().dynamicFriction) * 0.5f;
  }

  // The share of the energy of falling that a drop onto the floor gives back: the pair's
  // bounciness (the average of the two) squared.
  float FloorBounce() const {
    float own = 0.0f;
    if (const engine::Collider* collider = moonie_.collider.Get()) own = collider->material().bounciness;
    engine::RaycastHit hit;
    float floor = 1.0f;
    if (engine::Physics::Raycast(body_.position(), {0.0f, -1.0f, 0.0f}, hit, 100.0f, GameDefine::LAYER_FLOOR) &&
        hit.collider != nullptr) {
      floor = hit.collider->material().bounciness;
    }
    const float bounce = std::clamp((own + floor) * 0.5f, 0.0f, 1.0f);
    return bounce * bounce;
  }

  // Whether a moving prop may come into the box around `centre`.
  bool MoverNear(const Vector3& centre, float radius) const {
    const engine::Bounds box{centre - Vector3(radius), centre + Vector3(radius)};
    for (const MoverSweep& sweep : movers_) {
      if (Overlaps(sweep, box)) return true;
    }
    return false;
  }

  const GameManager& game_;
  const MoonieCtl& moonie_;
  const engine::Rigidbody& body_;
  float r_;
  const std::vector<MoverSweep>& movers_;
  mutable std::array<engine::Collider*, kMaxColliders> found_{};
};

bool JudgedThisFrame(const MoonieCtl& moonie) {
  // The landing settles its speed at once: the first frames after it are judged each.
  constexpr int kJustLanded = 3;
  if (std::lround((moonie.timeCount - moonie.landedAt) * 60.0f) < kJustLanded) return true;
  return std::lround(moonie.timeCount * 60.0f) % kJudgeEveryFrames == 1;
}

bool CannotMatter(const GameManager& game, const MoonieCtl& moonie, const std::vector<MoverSweep>& movers,
                  JudgedFlights& flights) {
  const bool inFlight = !moonie.landed;
  if (inFlight ? flights.Contains(moonie) : !JudgedThisFrame(moonie)) return false;
  const engine::Rigidbody* body = moonie.gameObject()->GetComponent<engine::Rigidbody>();
  const engine::Collider* collider = moonie.collider.Get();
  if (body == nullptr || collider == nullptr || body->isKinematic()) return false;
  const engine::Bounds bounds = collider->bounds();
  const Vector3 size = bounds.size();
  const float shapeRadius = std::max({size.x, size.y, size.z}) * 0.5f;
  if (shapeRadius <= 0.0f) return false;
  const Forecast forecast(game, moonie, *body, shapeRadius, movers);
  const float timeLeft = moonie.explodeTime - moonie.timeCount;
  if (!inFlight) {
    // Bounced off what it touched and clear of everything, it flies on its arc as a
    // throw does (the arc may also meet something it cannot foresee past, where the
    // bound from here may still hold).
    if (forecast.FliesFree(body->position())) {
      return forecast.ArcHarmless(timeLeft) || forecast.BoundedHarmless(body->position(), body->velocity(), timeLeft, 1.0f);
    }
    if (forecast.OnBareFloor(body->position(), body->velocity())) {
      return forecast.RollHarmless(body->position(), body->velocity(), timeLeft);
    }
    return forecast.BoundedHarmless(body->position(), body->velocity(), timeLeft, 1.0f);
  }
  if (forecast.ArcHarmless(timeLeft)) return true;
  flights.Add(moonie);
  return false;
}

}  // namespace

bool JudgedFlights::Contains(const MoonieCtl& moonie) const {
  return std::find(flights_.begin(), flights_.end(), Flight{&moonie, moonie.flights}) != flights_.end();
}

void JudgedFlights::Add(const MoonieCtl& moonie) {
  flights_[next_] = {&moonie, moonie.flights};
  next_ = (next_ + 1) % flights_.size();
}

std::optional<BurstRegion> LandedBurstRegion(const GameManager& game, const MoonieCtl& moonie) {
  if (!moonie.landed || moonie.isExploded || !JudgedThisFrame(moonie)) return std::nullopt;
  const engine::Rigidbody* body = moonie.gameObject()->GetComponent<engine::Rigidbody>();
  const engine::Collider* collider = moonie.collider.Get();
  if (body == nullptr || collider == nullptr || body->isKinematic()) return std::nullopt;
  const Vector3 size = collider->bounds().size();
  const float shapeRadius = std::max({size.x, size.y, size.z}) * 0.5f;
  if (shapeRadius <= 0.0f) return std::nullopt;
  static const std::vector<MoverSweep> kNoMovers;
  const Forecast forecast(game, moonie, *body, shapeRadius, kNoMovers);
  const Vector3 centre = body->position();
  const std::optional<float> reach =
      forecast.EnergyReach(centre, body->velocity(), moonie.explodeTime - moonie.timeCount, 1.0f);
  if (!reach || !forecast.TouchesOnlyStill(centre, *reach)) return std::nullopt;
  return BurstRegion{centre, centre, *reach};
}

bool ThrowsCannotMatter(const GameManager& game, JudgedFlights& flights) {
  bool anyLive = false;
  for (const MoonieCtl* moonie : game.mooniePool().EnableObjList()) {
    if (moonie->gameObject()->activeSelf() && !moonie->isExploded) anyLive = true;
  }
  if (!anyLive) return true;
  // Props that move by themselves could carry a projectile anywhere, or give it speed:
  // a projectile must keep out of the space they can reach until its fuse has burnt
  // down (and belts under way are not foreseen). Idle ones (a mover or belt waiting for
  // its trigger, a toy not played) stay as they are unless something reaches them,
  // which each reach's own look sees.
  float longest = 0.0f;
  bool moving = false;
  for (const MoonieCtl* moonie : game.mooniePool().EnableObjList()) {
    if (moonie->gameObject()->activeSelf() && !moonie->isExploded) {
      longest = std::max(longest, moonie->explodeTime - moonie->timeCount);
    }
  }
  for (const MoveItem* mover : game.moveItemPool().EnableList()) moving = moving || mover->isEnableMove;
  static thread_local std::vector<MoverSweep> movers;
  movers.clear();
  if (moving && !MoverReach(game, longest + 2.0f * kTimeSlack, movers)) return false;
  for (const Belt* belt : game.beltItemPool().EnableList()) {
    if (belt->isEnableMove) return false;
  }
  // Anything else moving, pieces too, could strike a projectile and speed it up; a body
  // a mover drives keeps to its reach.
  const engine::PhysicsWorld* physics = engine::Engine::Current().GetModule<engine::PhysicsWorld>();
  if (physics == nullptr) return false;
  static thread_local std::vector<engine::PhysicsWorld::AwakeBody> awake;
  physics->AwakeBodies(~kMoonieLayer, awake);
  for (const engine::PhysicsWorld::AwakeBody& body : awake) {
    if (body.speed <= kRestSpeed) continue;
    bool driven = false;
    for (const MoveItem* mover : game.moveItemPool().EnableList()) {
      driven = driven || (mover->isEnableMove && DrivenBody(*mover) == body.body);
    }
    if (!driven) return false;
  }
  for (const MoonieCtl* moonie : game.mooniePool().EnableObjList()) {
    if (moonie->gameObject()->activeSelf() && !moonie->isExploded && !CannotMatter(game, *moonie, movers, flights)) return false;
  }
  return true;
}

}  // namespace ricochet
