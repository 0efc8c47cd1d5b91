/*
 * Simulates a hanging rope as a row of points and draws it as a line. Start lays the points out
 * downwards from the anchor. Each physics step pins the first point to the anchor, moves the
 * others by their last displacement plus gravity, then pulls neighbours back towards the section
 * length. Update only reads the points, to draw them and to carry the hanging object.
 */
#include "objects/rope_script.h"

#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"

namespace ricochet {

using engine::Vector3;

REGISTER_COMPONENT(RopeScript);

void RopeScript::Fields(engine::FieldVisitor& v) {
  v.Field("whatTheRopeIsConnectedTo", whatTheRopeIsConnectedTo);
  v.Field("whatIsHangingFromTheRope", whatIsHangingFromTheRope);
  v.Field("ropeSectionLength", ropeSectionLength);
}

void RopeScript::Start() {
  lineRenderer = engine::Ref<engine::LineRenderer>(gameObject()->GetComponent<engine::LineRenderer>());
  // With no anchor the rope starts at this object's position, and its first point then stays
  // there, since neither the motion loop nor the stretch pass moves it.
  Vector3 start = whatTheRopeIsConnectedTo ? whatTheRopeIsConnectedTo->position() : transform()->position();
  allRopeSections.clear();
  allRopeSections.reserve(kSectionCount);
  for (int i = 0; i < kSectionCount; ++i) {
    allRopeSections.emplace_back(start);
    start.y -= ropeSectionLength;
  }
  if (lineRenderer) lineRenderer->SetPositionCount(kSectionCount);
}

void RopeScript::FixedUpdate() { Simulate(engine::Time::fixedDeltaTime()); }

void RopeScript::Update() { DisplayRope(); }

void RopeScript::Simulate(float dt) {
  if (allRopeSections.empty()) return;
  if (whatTheRopeIsConnectedTo) allRopeSections[0].pos = whatTheRopeIsConnectedTo->position();
  // The rope's own feel: gravity is applied once per step as a velocity change of
  // g * dt on top of the carried-over motion, which makes it livelier than true
  // free fall.
  const Vector3 gravityStep = Vector3(0.0f, -9.81f, 0.0f) * dt;
  for (size_t i = 1; i < allRopeSections.size(); ++i) {
    RopeSection& section = allRopeSections[i];
    // Speed is not stored but read from the distance covered in the last step, so oldPos must be
    // saved before pos changes.
    const Vector3 velocity = section.pos - section.oldPos;
    section.oldPos = section.pos;
    section.pos += velocity + gravityStep;
  }
  // Correcting one pair disturbs its neighbour, so the sweep is repeated to spread the error along
  // the rope.
  for (int pass = 0; pass < kStretchPasses; ++pass) ImplementMaximumStretch();
}

void RopeScript::ImplementMaximumStretch() {
  for (size_t i = 0; i + 1 < allRopeSections.size(); ++i) {
    RopeSection& top = allRopeSections[i];
    RopeSection& bottom = allRopeSections[i + 1];
    const float dist = glm::length(top.pos - bottom.pos);
    // The direction chosen below is the way the lower point must go: towards the upper one when
    // too far, away when too near. For a section length of 0.5 and a distance of 0.7 the error is
    // 0.2, so each point moves 0.1, or the lower one the full 0.2 in the first pair.
    const float error = std::fabs(dist - ropeSectionLength);
    Vector3 dir;
    if (dist > ropeSectionLength) {
      dir = engine::Normalized(top.pos - bottom.pos);
    } else if (dist < ropeSectionLength) {
      dir = engine::Normalized(bottom.pos - top.pos);
    } else {
      continue;
    }
    const Vector3 change = dir * error;
    if (i == 0) {
      bottom.pos += change;  // the top point is held by the anchor
    } else {
      bottom.pos += change * 0.5f;
      top.pos -= change * 0.5f;
    }
  }
}

void RopeScript::DisplayRope() {
  if (allRopeSections.empty()) return;
  if (lineRenderer) {
    lineRenderer->startWidth = kLineWidth;
    lineRenderer->endWidth = kLineWidth;
    lineRenderer->SetPositionCount(static_cast<int>(allRopeSections.size()));
    for (size_t i = 0; i < allRopeSections.size(); ++i) lineRenderer->SetPosition(static_cast<int>(i), allRopeSections[i].pos);
  }
  // Two points are needed because the object sits at the last one and faces the one before it,
  // following the tilt of the rope's end.
  if (whatIsHangingFromTheRope && allRopeSections.size() >= 2) {
    const size_t last = allRopeSections.size() - 1;
    whatIsHangingFromTheRope->SetPosition(allRopeSections[last].pos);
    whatIsHangingFromTheRope->LookAt(allRopeSections[last - 1].pos);
  }
}

}  // namespace ricochet
