#include "game/swing_reach.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "defs/game_define.h"
#include "game/game_manager.h"
#include "game/mover_reach.h"
#include "objects/belt.h"
#include "objects/rope.h"

namespace ricochet {
namespace {

using engine::Bounds;
using engine::Vector3;

// What the hinge may give under a blow, in metres; it must hold its ends closer now.
constexpr float kStretch = 0.01f;
constexpr float kRounding = 0.01f;
// The energy bound is widened by these (the hinge's and contacts' pushes out of overlap).
constexpr float kEnergyFactor = 1.1f;
constexpr float kEnergySlack = 0.01f;  // J per kg
// The turns are looked at this many degrees apart, in pieces of at most kPiece.
constexpr float kSample = 2.0f;
constexpr float kPiece = 30.0f;
constexpr int kFound = 256;
constexpr uint32_t kSolidLayers = ~(GameDefine::LAYER_TOUCH_LAYER | (1u << GameDefine::LAYER_MOONIE_num));

// The hinged body and its hinge: its pivot and axis in the world, the distance of its
// centre of mass from the axis and no less than its largest moment of inertia.
struct Hinged {
  const engine::Rigidbody* body = nullptr;
  Vector3 pivot{0.0f};
  Vector3 axis{0.0f};
  Vector3 centre{0.0f};
  float mass = 0.0f;
  float arm = 0.0f;
  float lowest = 0.0f;  // the lowest its centre can hang at, turned about the axis
  float inertia = 0.0f;
};

// The body's own colliders that are switched on.
void CollidersOf(const engine::Rigidbody& body, std::vector<const engine::Collider*>& out) {
  out.clear();
  for (const engine::Collider* collider : body.attachedColliders()) {
    if (collider->isActiveAndEnabled()) out.push_back(collider);
  }
}

// The eight corners of a collider: its box's own, or its bounds'.
void Corners(const engine::Collider& collider, Vector3 (&corners)[8]) {
  int n = 0;
  if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
    const Vector3 half = box->size() * 0.5f;
    for (float x : {-1.0f, 1.0f}) {
      for (float y : {-1.0f, 1.0f}) {
        for (float z : {-1.0f, 1.0f}) corners[n++] = collider.transform()->TransformPoint(box->center() + half * Vector3(x, y, z));
      }
    }
    return;
  }
  const Bounds b = collider.bounds();
  for (float x : {b.min.x, b.max.x}) {
    for (float y : {b.min.y, b.max.y}) {
      for (float z : {b.min.z, b.max.z}) corners[n++] = Vector3(x, y, z);
    }
  }
}

// No moment of the body exceeds its mass times the square of the farthest its colliders
// reach from its centre; a lone box centred on it has the box's own.
float InertiaBound(const engine::Rigidbody& body, const std::vector<const engine::Collider*>& colliders) {
  const Vector3 centre = body.position();
  float reach = 0.0f;
  for (const engine::Collider* collider : colliders) {
    Vector3 corners[8];
    Corners(*collider, corners);
    for (const Vector3& corner : corners) reach = std::max(reach, glm::distance(corner, centre));
  }
  const float bound = body.mass() * reach * reach;
  const auto* box = colliders.size() == 1 ? dynamic_cast<const engine::BoxCollider*>(colliders[0]) : nullptr;
  if (box == nullptr) return bound;
  Vector3 corners[8];
  Corners(*box, corners);
  if (glm::distance((corners[0] + corners[7]) * 0.5f, centre) >= 1e-3f) return bound;
  float sides[3] = {glm::distance(corners[0], corners[4]), glm::distance(corners[0], corners[2]),
                    glm::distance(corners[0], corners[1])};
  std::sort(sides, sides + 3);
  return body.mass() * (sides[1] * sides[1] + sides[2] * sides[2]) / 12.0f;
}

// The one joint of the body: a hinge tied to the world, holding its ends together, with
// no rope tied to the body. The body is a part of a placed object (a hinged plank), not
// an object of its own that a blow could set off or kill.
bool FindHinge(const GameManager& game, const engine::Rigidbody& body, Hinged& hinged) {
  if (body.isKinematic() || !body.useGravity() || body.constraints() != engine::RigidbodyConstraints::None ||
      body.mass() <= 0.0f || body.gameObject()->GetComponent<ObjRoot>() != nullptr) {
    return false;
  }
  const Vector3 gravity = engine::Physics::gravity();
  if (gravity.y >= 0.0f || gravity.x != 0.0f || gravity.z != 0.0f) return false;
  static thread_local std::vector<engine::Joint*> joints;
  joints.clear();
  body.gameObject()->GetComponents<engine::Joint>(joints);
  if (joints.size() != 1) return false;
  const auto* hinge = dynamic_cast<const engine::HingeJoint*>(joints[0]);
  if (hinge == nullptr || !hinge->isBuilt() || hinge->connectedBody() != nullptr) return false;
  // Tied to the world, its pivot is its connected anchor; its ends are that far apart.
  const Vector3 own = hinge->transform()->TransformPoint(hinge->anchor());
  if (glm::distance(own, hinge->connectedAnchor()) > kStretch * 0.5f) return false;
  for (const Rope* rope : game.ropeItemPool().EnableList()) {
    if (rope == nullptr) continue;
    for (const engine::Ref<engine::Joint>& end : rope->jointList) {
      if (end.Get() != nullptr && end->connectedBody() == &body) return false;
    }
  }
  const Vector3 axis = engine::Normalized(hinge->axis());
  if (axis == Vector3(0.0f)) return false;
  static thread_local std::vector<const engine::Collider*> colliders;
  CollidersOf(body, colliders);
  if (colliders.empty()) return false;
  hinged.body = &body;
  hinged.pivot = hinge->connectedAnchor();
  hinged.axis = body.rotation() * axis;  // turning about it leaves it where it is
  hinged.centre = body.position();
  hinged.mass = body.mass();
  const Vector3 offset = hinged.centre - hinged.pivot;
  hinged.arm = glm::length(offset - hinged.axis * glm::dot(offset, hinged.axis));
  hinged.lowest = hinged.pivot.y + glm::dot(offset, hinged.axis) * hinged.axis.y -
                  hinged.arm * std::sqrt(std::max(0.0f, 1.0f - hinged.axis.y * hinged.axis.y));
  hinged.inertia = InertiaBound(body, colliders);
  return true;
}

// The energy (J) of the body above the lowest its centre can hang at, widened for the
// hinge's and contacts' pushes.
float Energy(const Hinged& hinged) {
  const engine::Rigidbody& body = *hinged.body;
  const float g = -engine::Physics::gravity().y;
  const float motion = 0.5f * hinged.mass * glm::dot(body.velocity(), body.velocity()) +
                       0.5f * hinged.inertia * glm::dot(body.angularVelocity(), body.angularVelocity());
  const float height = hinged.mass * g * (hinged.centre.y - hinged.lowest);
  return motion * kEnergyFactor + height + kEnergySlack * hinged.mass;
}

// Whether anything but the body, walls, floors and a stopped belt lies in the sweep.
bool HoldsAnything(const MoverSweep& sweep, const engine::Rigidbody& own) {
  static thread_local std::vector<engine::Collider*> found(kFound);
  const int count = engine::Physics::OverlapSphereNonAlloc(sweep.box.center(), glm::length(sweep.box.size()) * 0.5f,
                                                           found.data(), kFound, kSolidLayers,
                                                           engine::QueryTriggerInteraction::Collide);
  if (count >= kFound) return true;
  for (int i = 0; i < count; ++i) {
    engine::Collider* collider = found[i];
    if (!Overlaps(sweep, collider->bounds())) continue;
    const engine::Rigidbody* body = collider->attachedRigidbody();
    if (body == &own) continue;
    const ObjRoot* owner = ObjRoot::RootObjOf(collider);
    if (collider->isTrigger()) {
      if (owner != nullptr && owner->objType == ObjType::Belt && !static_cast<const Belt*>(owner)->isEnableMove) continue;
      return true;
    }
    if (body != nullptr) return true;
    if (owner != nullptr && owner->objType != ObjType::Wall && owner->objType != ObjType::Surroundings &&
        owner->objType != ObjType::Belt) {
      return true;
    }
  }
  return false;
}

// The turns about the axis (from where the body stands) at which its centre stands no
// higher than its energy lifts it, looked at every kSample degrees out to the first
// beyond; and the boxes its colliders' corners sweep through them, piece by piece.
void Sweeps(const Hinged& hinged, float energy, std::vector<MoverSweep>& sweeps) {
  const float g = -engine::Physics::gravity().y;
  const float top = hinged.lowest + energy / (hinged.mass * g);
  const Vector3 offset = hinged.centre - hinged.pivot;
  const auto heightAt = [&](float degrees) { return (engine::AngleAxis(degrees, hinged.axis) * offset).y + hinged.pivot.y; };
  float from = 0.0f, to = 0.0f;
  while (to < 180.0f && heightAt(to) <= top) to += kSample;
  while (from > -180.0f && heightAt(from) <= top) from -= kSample;
  const int pieces = static_cast<int>(std::ceil((to - from) / kPiece));
  const float span = (to - from) / static_cast<float>(pieces);
  const int samples = std::max(1, static_cast<int>(std::ceil(span / kSample)));
  const float step = span / static_cast<float>(samples);
  static thread_local std::vector<const engine::Collider*> colliders;
  CollidersOf(*hinged.body, colliders);
  for (const engine::Collider* collider : colliders) {
    Vector3 corners[8];
    Corners(*collider, corners);
    float radius = 0.0f;  // the farthest a corner is from the axis
    for (const Vector3& corner : corners) {
      const Vector3 arm = corner - hinged.pivot;
      radius = std::max(radius, glm::length(arm - hinged.axis * glm::dot(arm, hinged.axis)));
    }
    // Between two samples a corner's arc bulges out of their box by no more than this.
    const float grow = radius * (1.0f - std::cos(glm::radians(step) * 0.5f)) + kStretch + kRounding;
    for (int piece = 0; piece < pieces; ++piece) {
      const float start = from + span * static_cast<float>(piece);
      MoverSweep sweep;
      sweep.own = hinged.body;
      sweep.box = {Vector3(1e30f), Vector3(-1e30f)};
      for (int s = 0; s <= samples; ++s) {
        const engine::Quaternion turn = engine::AngleAxis(start + step * static_cast<float>(s), hinged.axis);
        for (const Vector3& corner : corners) {
          const Vector3 at = hinged.pivot + turn * (corner - hinged.pivot);
          sweep.box.min = glm::min(sweep.box.min, at);
          sweep.box.max = glm::max(sweep.box.max, at);
        }
      }
      sweep.box.min -= Vector3(grow);
      sweep.box.max += Vector3(grow);
      sweeps.push_back(sweep);
    }
  }
}

}  // namespace

bool SwingReach(const GameManager& game, const engine::Rigidbody& body, SwingBound& bound) {
  Hinged hinged;
  if (!FindHinge(game, body, hinged)) return false;
  if (std::abs(hinged.axis.y) > 1.0f - 1e-4f) return false;  // turning flat: no height bounds it
  bound.sweeps.clear();
  bound.energy = Energy(hinged);
  Sweeps(hinged, bound.energy, bound.sweeps);
  for (const MoverSweep& sweep : bound.sweeps) {
    if (HoldsAnything(sweep, body)) return false;
  }
  return true;
}

bool SwingsWithin(const GameManager& game, const engine::Rigidbody& body, const SwingBound& bound) {
  Hinged hinged;
  return FindHinge(game, body, hinged) && Energy(hinged) <= bound.energy;
}

}  // namespace ricochet
