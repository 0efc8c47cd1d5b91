/*
 * Starts tweens and look-at turns on a live engine and checks where their targets stand after set
 * stretches of time. Each test makes its own Engine first, creates its objects, starts the motion
 * and then steps Frame or RunFor, since it is the frames that move the targets. Completion
 * callbacks and the engine's count of active tweens show whether a tween finished, was killed or
 * went with its target. The last test runs a reusable turn beside fresh tweens and compares the
 * two rotations.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/look_at_turn.h"
#include "engine/core/tween.h"

using namespace engine;

namespace {

// OutBack overshoots its goal, and in floats start + (end - start) need not give the end back. The
// comparisons are exact, so the last step has to leave the end value itself.
TEST(Tweens, ReachExactEndValuesAndCompleteOnce) {
  Engine engine;
  Transform* t = GameObject::Create("T")->transform();
  t->SetPosition({0.1f, 0.2f, 0.3f});
  int completions = 0;
  Tweens::Move(t, {1.7f, -2.3f, 0.9f}, 0.35f).SetEase(Ease::OutBack).OnComplete([&] { ++completions; });
  Tweens::Scale(t, 2.5f, 0.2f).SetEase(Ease::InOutQuad);
  engine.RunFor(1.0f);
  EXPECT_EQ(t->position(), Vector3(1.7f, -2.3f, 0.9f));  // exact, not nearly
  EXPECT_EQ(t->localScale(), Vector3(2.5f));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

// SetUpdate(true) puts a tween, its delay included, on real time. After 1.1 s the real one has
// passed its 0.5 + 0.5 s, while the scaled one is at 0.55 s of game time and has only just left
// its delay.
TEST(Tweens, DelayAndTimeScale) {
  Engine engine;
  Transform* scaled = GameObject::Create("S")->transform();
  Transform* real = GameObject::Create("R")->transform();
  Time::SetTimeScale(0.5f);
  bool scaledDone = false, realDone = false;
  Tweens::MoveX(scaled, 1.0f, 0.5f).SetDelay(0.5f).OnComplete([&] { scaledDone = true; });
  Tweens::MoveX(real, 1.0f, 0.5f).SetDelay(0.5f).SetUpdate(true).OnComplete([&] { realDone = true; });
  engine.RunFor(0.9f, 0.05f);
  EXPECT_EQ(scaled->position().x, 0.0f);  // 0.45 s of game time: still in its delay
  EXPECT_GT(real->position().x, 0.0f);
  engine.RunFor(0.2f, 0.05f);
  EXPECT_TRUE(realDone);
  EXPECT_FALSE(scaledDone);
  engine.RunFor(1.0f, 0.05f);
  EXPECT_TRUE(scaledDone);
}

// A plain Kill leaves the value where it stood and calls nothing. Kill(true) jumps to the end
// value and completes at once, with no frame needed in between.
TEST(Tweens, KillStopsWithoutCompletionUnlessAsked) {
  Engine engine;
  Transform* t = GameObject::Create("T")->transform();
  int completions = 0;
  Tween tween = Tweens::MoveY(t, 5.0f, 1.0f).OnComplete([&] { ++completions; });
  engine.RunFor(0.25f);
  tween.Kill();
  float stoppedAt = t->position().y;
  engine.RunFor(1.0f);
  EXPECT_EQ(t->position().y, stoppedAt);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(tween.IsActive());
  Tween second = Tweens::MoveY(t, 3.0f, 1.0f).OnComplete([&] { ++completions; });
  engine.Frame(0.1f);
  second.Kill(true);
  EXPECT_EQ(t->position().y, 3.0f);
  EXPECT_EQ(completions, 1);
}

// The target goes at 0.1 s of 0.5 s. The tween must leave the engine without calling back, since a
// callback may count on the target being there.
TEST(Tweens, DieQuietlyWithTheirTarget) {
  Engine engine;
  GameObject* go = GameObject::Create("T");
  bool completed = false;
  Tweens::Move(go->transform(), {1, 1, 1}, 0.5f).OnComplete([&] { completed = true; });
  engine.Frame(0.1f);
  Destroy(go);
  engine.RunFor(1.0f);
  EXPECT_FALSE(completed);
  EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

TEST(Tweens, RotateLookAtPunchAndJumpSettle) {
  Engine engine;
  Transform* t = GameObject::Create("T")->transform();
  Tweens::Rotate(t, {0, 90, 0}, 0.3f);
  engine.RunFor(0.5f);
  EXPECT_NEAR(t->eulerAngles().y, 90.0f, 1e-3f);
  Tweens::LookAt(t, {0, 0, 10}, 0.3f);
  engine.RunFor(0.5f);
  EXPECT_NEAR(t->forward().z, 1.0f, 1e-4f);
  t->SetLocalScale(Vector3(1.0f));
  Tweens::PunchScale(t, Vector3(0.5f), 0.4f);
  engine.RunFor(0.2f);
  // Halfway through the punch the scale must be off its rest value, or the exact return checked
  // next would prove nothing.
  EXPECT_NE(t->localScale(), Vector3(1.0f));
  engine.RunFor(0.5f);
  EXPECT_EQ(t->localScale(), Vector3(1.0f));
  float peak = 0.0f;
  Tweens::Jump(t, {4, 0, 0}, 2.0f, 1, 1.0f).OnUpdate([&] { peak = std::max(peak, t->position().y); });
  engine.RunFor(1.5f);
  EXPECT_EQ(t->position(), Vector3(4, 0, 0));
  // The peak is sampled once per update and may miss the very top of the arc, hence the slack.
  EXPECT_NEAR(peak, 2.0f, 0.05f);
}

TEST(Tweens, FloatPropertyAndYoyoLoops) {
  Engine engine;
  GameObject* go = GameObject::Create("T");
  float alpha = 1.0f;
  // The object is the owner of the tween; the value is reached only through the two functions.
  // Linear easing makes half the time half the way, which the first check relies on.
  Tweens::Float(go, [&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.5f).SetEase(Ease::Linear);
  engine.RunFor(0.25f);
  EXPECT_NEAR(alpha, 0.5f, 0.05f);
  engine.RunFor(0.5f);
  EXPECT_EQ(alpha, 0.0f);
  // Two loops of 0.25 s go from 0 to 1 and back, so the tween ends on its start value and not on
  // the end value it was given.
  Tweens::Float(go, [&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.25f).SetLoops(2, LoopType::Yoyo);
  engine.RunFor(1.0f);
  EXPECT_EQ(alpha, 0.0f);  // out and back
}

// A turn started again on every frame towards a moving point ends where a fresh look-at
// tween started on each of those frames would (the old turn killed first), bit for bit,
// and it goes with the component that owns it.
class Turner : public Component {
 public:
  LookAtTurn turn;
};

// The point circles the objects at a distance of 5, moving 0.4 radians a frame. A turn of 0.05 s
// lasts about three frames, so each restart comes while the last turn is still under way.
TEST(LookAtTurns, RestartedEveryFrameTheyTurnAsAFreshTweenWouldAndEndWithTheirOwner) {
  Engine engine;
  GameObject* reused = GameObject::Create("Reused");
  Turner* turner = reused->AddComponent<Turner>();
  Transform* fresh = GameObject::Create("Fresh")->transform();
  for (Transform* t : {reused->transform(), fresh}) t->SetPosition({1.0f, 0.0f, 2.0f});
  for (int frame = 0; frame < 12; ++frame) {
    const float angle = 0.4f * static_cast<float>(frame);
    const Vector3 point(1.0f + 5.0f * std::sin(angle), 0.0f, 2.0f + 5.0f * std::cos(angle));
    turner->turn.Start(*turner, point, 0.05f);
    // Without this the older look-at tweens would go on turning the same transform beside the new
    // one.
    Tweens::Kill(fresh);
    Tweens::LookAt(fresh, point, 0.05f);
    engine.Frame(1.0f / 60.0f);
    ASSERT_EQ(reused->transform()->rotation(), fresh->rotation()) << "frame " << frame;
    EXPECT_TRUE(turner->turn.IsTurning());
  }
  engine.RunFor(0.1f);
  EXPECT_FALSE(turner->turn.IsTurning());
  EXPECT_EQ(reused->transform()->rotation(), fresh->rotation()) << "both settle on the last point";

  turner->turn.Start(*turner, {-4.0f, 0.0f, 0.0f}, 0.3f);
  engine.Frame(1.0f / 60.0f);
  DestroyImmediate(turner);
  engine.RunFor(0.5f);  // the turn's values went with its owner; the tween must not touch them
  EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

}  // namespace
