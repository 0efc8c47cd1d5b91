#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "objects/rope_script.h"

using namespace engine;
using namespace ricochet;

namespace {

struct VisualRope {
  GameObject* anchor = GameObject::Create("Anchor");
  GameObject* hanging = GameObject::Create("Lamp");
  GameObject* rope = GameObject::Create("Rope");
  RopeScript* script = nullptr;
  LineRenderer* line = nullptr;

  VisualRope() {
    anchor->transform()->SetPosition({0.0f, 10.0f, 0.0f});
    line = rope->AddComponent<LineRenderer>();
    script = rope->AddComponent<RopeScript>();
    script->whatTheRopeIsConnectedTo = anchor->transform();
    script->whatIsHangingFromTheRope = hanging->transform();
  }
};

TEST(PropsRopeScriptTest, StartsAsAStraightChainBelowTheAnchor) {
  Engine engine;
  VisualRope rope;
  engine.Frame(1.0f / 60);
  ASSERT_EQ(rope.script->allRopeSections.size(), 15u);
  // One frame of 1/60 s holds no fixed step yet: the chain is as it was laid out.
  for (size_t i = 0; i < 15; ++i) {
    EXPECT_NEAR(rope.script->allRopeSections[i].pos.y, 10.0f - 0.5f * static_cast<float>(i), 1e-4f) << i;
    EXPECT_NEAR(rope.script->allRopeSections[i].pos.x, 0.0f, 1e-4f);
  }
  ASSERT_EQ(rope.line->positionCount(), 15);
  EXPECT_FLOAT_EQ(rope.line->startWidth, 0.2f);
  EXPECT_FLOAT_EQ(rope.line->endWidth, 0.2f);
  EXPECT_NEAR(rope.hanging->transform()->position().y, 3.0f, 1e-4f);
}

TEST(PropsRopeScriptTest, SwingsAfterTheAnchorMovesSidewaysAndSettlesAtItsSectionLength) {
  Engine engine;
  VisualRope rope;
  engine.Frame(1.0f / 60);
  rope.anchor->transform()->SetPosition({3.0f, 10.0f, 0.0f});
  // The bottom is flung past the anchor's new line and back: the rope swings.
  const auto& sections = rope.script->allRopeSections;
  float farthest = 0.0f;
  for (int frame = 0; frame < 120; ++frame) {
    engine.Frame(1.0f / 60);
    farthest = std::max(farthest, sections.back().pos.x);
  }
  EXPECT_NEAR(sections[0].pos.x, 3.0f, 1e-5f);
  EXPECT_GT(farthest, 3.5f);

  engine.RunFor(30.0f);
  const Vector3 settled = sections.back().pos;
  engine.RunFor(1.0f);
  EXPECT_NEAR(glm::length(sections.back().pos - settled), 0.0f, 1e-3f);  // at rest
  // Settled straight under the new anchor point.
  EXPECT_NEAR(sections.back().pos.x, 3.0f, 0.01f);
  EXPECT_NEAR(sections.back().pos.z, 0.0f, 0.01f);
  // Twenty passes against a full g*dt of sag each step leave the upper sections
  // slightly long, never more than a fifth; the last pair, corrected last in every
  // pass, holds the length exactly.
  for (size_t i = 0; i + 1 < sections.size(); ++i) {
    const float length = glm::length(sections[i].pos - sections[i + 1].pos);
    EXPECT_GE(length, 0.5f - 1e-4f) << "pair " << i;
    EXPECT_LE(length, 0.61f) << "pair " << i;
  }
  EXPECT_NEAR(glm::length(sections[13].pos - sections[14].pos), 0.5f, 1e-4f);
  // The hanging object sits on the last point and looks up the rope.
  EXPECT_NEAR(glm::length(rope.hanging->transform()->position() - sections.back().pos), 0.0f, 1e-4f);
  const Vector3 towardsRope = Normalized(sections[13].pos - sections[14].pos);
  EXPECT_GT(glm::dot(rope.hanging->transform()->forward(), towardsRope), 0.99f);
  EXPECT_NEAR(rope.line->GetPosition(7).x, sections[7].pos.x, 1e-5f);
}

TEST(PropsRopeScriptTest, ACompressedPairIsPushedApart) {
  Engine engine;
  VisualRope rope;
  engine.Frame(1.0f / 60);
  auto& sections = rope.script->allRopeSections;
  // Squash the whole chain into the anchor point, slightly offset so directions exist.
  for (size_t i = 1; i < sections.size(); ++i) {
    sections[i].pos = sections[i].oldPos = Vector3(0.0f, 10.0f - 0.01f * static_cast<float>(i), 0.0f);
  }
  rope.script->Simulate(0.02f);
  for (size_t i = 0; i + 1 < sections.size(); ++i) {
    EXPECT_NEAR(glm::length(sections[i].pos - sections[i + 1].pos), 0.5f, 0.05f) << "pair " << i;
  }
  EXPECT_NEAR(sections[0].pos.y, 10.0f, 1e-6f);  // the anchored point never moves
}

}  // namespace
