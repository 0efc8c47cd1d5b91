// Fixed steps, routines, delayed callbacks: real against scaled time.
#include <gtest/gtest.h>

#include "engine/core/delayed_calls.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

using namespace engine;

namespace {

// Keeps the deltaTime seen inside FixedUpdate, which must be the fixed step and not the length of
// the frame.
class StepCounter : public Component {
 public:
  int fixedSteps = 0;
  float fixedDelta = 0.0f;
  void FixedUpdate() override {
    ++fixedSteps;
    fixedDelta = Time::deltaTime();
  }
};

struct FixedCase {
  float timeScale;
  int expectedSteps;  // over 60 frames of 1/60 s
};

class FixedStepTest : public ::testing::TestWithParam<FixedCase> {};

// The scale changes how many steps are run, never their length: fixedDelta stays 0.02 at both
// scales. Game time ends at the scale itself, as one real second has passed.
TEST_P(FixedStepTest, StepsFollowScaledTime) {
  Engine engine;
  auto* counter = GameObject::Create("C")->AddComponent<StepCounter>();
  Time::SetTimeScale(GetParam().timeScale);
  for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60.0f);
  EXPECT_EQ(counter->fixedSteps, GetParam().expectedSteps);
  EXPECT_FLOAT_EQ(counter->fixedDelta, 0.02f);
  EXPECT_NEAR(Time::time(), GetParam().timeScale, 1e-4);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0f, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Scales, FixedStepTest, ::testing::Values(FixedCase{1.0f, 50}, FixedCase{0.6f, 30}));

// Five seconds would need 250 steps of 0.02 s. Cut to a third of a second, the frame has room for
// 16 whole ones at most, so one stall can't bring on a longer one.
TEST(FixedStep, LongFrameIsBounded) {
  Engine engine;
  auto* counter = GameObject::Create("C")->AddComponent<StepCounter>();
  engine.Frame(5.0f);  // a stall: game time advances at most a third of a second
  EXPECT_LE(counter->fixedSteps, engine.time().maxFixedStepsPerFrame);
  EXPECT_NEAR(Time::time(), 1.0f / 3.0f, 1e-5);
}

// Each routine logs the frame number at which it woke, so a test can read off how long a wait
// took. The routines use the host's log through `this`, so they must not run on after the host is
// gone.
class RoutineHost : public Component {
 public:
  std::vector<std::string> log;
  Routine Scaled() {
    co_await WaitSeconds{0.6f};
    log.push_back("scaled@" + std::to_string(Engine::Current().time().frameCount));
  }
  Routine Real() {
    co_await WaitRealSeconds{0.6f};
    log.push_back("real@" + std::to_string(Engine::Current().time().frameCount));
  }
  Routine Frames() {
    log.push_back("begin");
    co_await WaitFrames{2};
    log.push_back("frames@" + std::to_string(Engine::Current().time().frameCount));
    // The parent sleeps until the child has finished, so "after child" can't come before the
    // child's own entry.
    co_await Child();
    log.push_back("after child");
  }
  Routine Child() {
    co_await WaitFrames{1};
    log.push_back("child@" + std::to_string(Engine::Current().time().frameCount));
  }
  // It has no end of its own and stops only from outside. The wait inside the loop is what hands
  // control back; without it StartCoroutine would never return.
  Routine Forever() {
    for (;;) {
      co_await WaitFrames{1};
      log.push_back("tick");
    }
  }
};

// The scaled routine is started first yet logs last, so the order comes from the clocks and not
// from the start.
TEST(Routines, ScaledWaitsSlowDownButRealWaitsDoNot) {
  Engine engine;
  auto* host = GameObject::Create("H")->AddComponent<RoutineHost>();
  Time::SetTimeScale(0.5f);
  host->StartCoroutine(host->Scaled());
  host->StartCoroutine(host->Real());
  for (int i = 0; i < 100; ++i) engine.Frame(0.1f);
  ASSERT_EQ(host->log.size(), 2u);
  EXPECT_EQ(host->log[0], "real@6");    // 0.6 s real = 6 frames
  EXPECT_EQ(host->log[1], "scaled@12"); // 0.6 s game at half speed = 12 frames
}

// Started at frame 1, the two-frame wait ends at 3 and the child's one-frame wait at 4. "begin"
// must be there before another frame has run, as StartCoroutine runs the body up to its first
// wait.
TEST(Routines, RunAtOnceUntilTheFirstWaitAndNestChildren) {
  Engine engine;
  auto* host = GameObject::Create("H")->AddComponent<RoutineHost>();
  engine.Frame(0.016f);  // frame 1
  host->StartCoroutine(host->Frames());
  EXPECT_EQ(host->log, (std::vector<std::string>{"begin"}));
  for (int i = 0; i < 5; ++i) engine.Frame(0.016f);
  EXPECT_EQ(host->log, (std::vector<std::string>{"begin", "frames@3", "child@4", "after child"}));
}

TEST(Routines, StopWhenTheObjectIsDeactivatedOrDestroyed) {
  Engine engine;
  GameObject* go = GameObject::Create("H");
  auto* host = go->AddComponent<RoutineHost>();
  host->StartCoroutine(host->Forever());
  engine.Frame(0.016f);
  engine.Frame(0.016f);
  EXPECT_EQ(host->log.size(), 2u);
  go->SetActive(false);
  // Switching the object on again must not wake the old routine, so the log stays at two ticks
  // after the next frame.
  go->SetActive(true);
  engine.Frame(0.016f);
  EXPECT_EQ(host->log.size(), 2u);  // deactivation ended it for good
  host->StartCoroutine(host->Forever());
  // A new routine is running when the object is destroyed, so the count of 0 below is the
  // destruction's doing.
  Destroy(go);
  engine.Frame(0.016f);
  engine.Frame(0.016f);
  EXPECT_EQ(engine.routines().Count(), 0u);
}

// Owner A gathers finished, nested and endless routines while B keeps one going, so that stopping
// by owner is tried on a list that has had entries come and go.
TEST(Routines, SwitchingOneOwnerOffStopsItsRoutinesOnlyHoweverManyCameAndWent) {
  Engine engine;
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  auto* hostA = a->AddComponent<RoutineHost>();
  auto* hostB = b->AddComponent<RoutineHost>();
  // A's first routines end by themselves (a child among them); then it runs one for ever.
  hostA->StartCoroutine(hostA->Frames());
  hostA->StartCoroutine(hostA->Frames());
  hostB->StartCoroutine(hostB->Forever());
  for (int i = 0; i < 6; ++i) engine.Frame(0.016f);
  // A's two routines each need 2 + 1 frames and are over after six. The one left is B's endless
  // routine.
  EXPECT_EQ(engine.routines().Count(), 1u);
  hostA->StartCoroutine(hostA->Forever());
  hostA->StartCoroutine(hostA->Frames());
  engine.Frame(0.016f);
  const size_t aLog = hostA->log.size();
  const size_t bLog = hostB->log.size();
  a->SetActive(false);
  // Counted before another frame runs: deactivation has to drop the routines at once, not at their
  // next wake-up.
  EXPECT_EQ(engine.routines().Count(), 1u);  // B's alone
  engine.Frame(0.016f);
  EXPECT_EQ(hostA->log.size(), aLog);
  EXPECT_EQ(hostB->log.size(), bLog + 1);
  // Switching B off and on ends its routine; a new one runs.
  b->SetActive(false);
  b->SetActive(true);
  hostB->StartCoroutine(hostB->Forever());
  engine.Frame(0.016f);
  // One tick came from the old routine and one from the new. Had the old one survived being
  // switched off, this would be three.
  EXPECT_EQ(hostB->log.size(), bLog + 2);
  b->SetActive(false);
  EXPECT_EQ(engine.routines().Count(), 0u);
}

// Ten frames of 0.1 s make the second in real time. Counted in game time at 0.06 s a frame it
// would fire at about frame 17, still within the 20 run here, so the two clocks can't be mistaken
// for each other.
TEST(DelayedCallsTest, CountRealSecondsUnderTimeScale) {
  Engine engine;
  Time::SetTimeScale(0.6f);
  int firedAt = -1;
  engine.delayedCalls().Schedule(1.0f, [&] { firedAt = static_cast<int>(engine.time().frameCount); });
  for (int i = 0; i < 20; ++i) engine.Frame(0.1f);
  EXPECT_EQ(firedAt, 10);
}

// A handle stands for one pending call at most: scheduling on it again drops the call it held. It
// stops being pending when its call fires, is cancelled or goes with CancelAll.
TEST(DelayedCallsTest, HandleReplacesCancelsAndCancelAllDropsEverything) {
  Engine engine;
  CallHandle win, fail;
  std::vector<std::string> fired;
  auto& calls = engine.delayedCalls();
  calls.Schedule(0.5f, [&] { fired.push_back("first"); }, &win);
  calls.Schedule(0.5f, [&] { fired.push_back("second"); }, &win);  // replaces the first
  calls.Schedule(0.2f, [&] { fired.push_back("fail"); }, &fail);
  EXPECT_TRUE(fail.IsPending());
  fail.Cancel();
  EXPECT_FALSE(fail.IsPending());
  engine.RunFor(1.0f);
  EXPECT_EQ(fired, (std::vector<std::string>{"second"}));
  EXPECT_FALSE(win.IsPending());

  calls.Schedule(0.1f, [&] { fired.push_back("a"); }, &win);
  calls.Schedule(0.1f, [&] { fired.push_back("b"); });
  // Drops the call without a handle as well as the one on `win`, which is why the log still has
  // its single entry below.
  calls.CancelAll();
  EXPECT_FALSE(win.IsPending());
  engine.RunFor(1.0f);
  EXPECT_EQ(fired.size(), 1u);
}

// Both calls fall due in the same frame. The first empties the list while it is being worked
// through, and the second must not run from what was already found due.
TEST(DelayedCallsTest, ACallbackThatCancelsAllStopsTheRestOfItsFrame) {
  Engine engine;
  std::vector<int> fired;
  auto& calls = engine.delayedCalls();
  calls.Schedule(0.1f, [&] {
    fired.push_back(1);
    calls.CancelAll();  // as a state change does
  });
  calls.Schedule(0.1f, [&] { fired.push_back(2); });
  engine.RunFor(0.5f);
  EXPECT_EQ(fired, (std::vector<int>{1}));
}

// Cosmetic calls run like any other but are left out of the calls that may change the
// play, whether they fire, are replaced on their handle, cancelled or dropped with all.
TEST(DelayedCallsTest, CosmeticCallsAreNotCountedAsPlay) {
  Engine engine;
  auto& calls = engine.delayedCalls();
  CallHandle sound;
  int fired = 0;
  calls.Schedule(0.1f, [&] { ++fired; }, nullptr, CallKind::Cosmetic);
  calls.Schedule(0.3f, [&] { ++fired; }, &sound, CallKind::Cosmetic);
  calls.Schedule(0.2f, [&] { ++fired; });
  EXPECT_EQ(calls.PendingCount(), 3u);
  EXPECT_EQ(calls.PendingPlayCount(), 1u);
  engine.RunFor(0.15f);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(calls.PendingPlayCount(), 1u);
  // Without a kind a call counts as play. The total stays at 2, since this one takes the place of
  // the cosmetic call, but the play count rises from 1 to 2.
  calls.Schedule(0.3f, [&] { ++fired; }, &sound);  // the handle's call, now one of play
  EXPECT_EQ(calls.PendingCount(), 2u);
  EXPECT_EQ(calls.PendingPlayCount(), 2u);
  sound.Cancel();
  EXPECT_EQ(calls.PendingPlayCount(), 1u);
  engine.RunFor(0.5f);
  // The first cosmetic call and the one at 0.2 s have fired; the two that were held by `sound`
  // never did.
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(calls.PendingPlayCount(), 0u);
  calls.Schedule(0.1f, [&] { ++fired; }, nullptr, CallKind::Cosmetic);
  calls.Schedule(0.1f, [&] { ++fired; });
  calls.CancelAll();
  EXPECT_EQ(calls.PendingCount(), 0u);
  EXPECT_EQ(calls.PendingPlayCount(), 0u);
}

// The callback writes to a local of this scope, the usual reason for a handle: when the owner of
// the handle dies, its call must die too.
TEST(DelayedCallsTest, AHandleThatGoesAwayTakesItsCall) {
  Engine engine;
  bool fired = false;
  {
    CallHandle scoped;
    engine.delayedCalls().Schedule(0.1f, [&] { fired = true; }, &scoped);
  }
  engine.RunFor(0.5f);
  EXPECT_FALSE(fired);
  EXPECT_EQ(engine.delayedCalls().PendingCount(), 0u);
}

}  // namespace

namespace {

// The delayed call ignores the time scale but not the pause. It gets 0.5 s before the pause,
// nothing from the 2 s within it, then 0.45 s and 0.1 s, so it passes its 1.0 s in the last run.
TEST(GamePause, FramesRunWithoutGameTimeAndDelayedCallsWaitForTheGame) {
  Engine engine;
  auto* counter = GameObject::Create("C")->AddComponent<StepCounter>();
  Time::SetTimeScale(0.5f);
  bool called = false;
  engine.delayedCalls().Schedule(1.0f, [&] { called = true; });
  engine.RunFor(0.5f);
  const int steps = counter->fixedSteps;
  const float gameTime = Time::time();

  engine.SetGamePaused(true);
  engine.RunFor(2.0f);
  EXPECT_EQ(counter->fixedSteps, steps) << "no physics steps while paused";
  EXPECT_FLOAT_EQ(Time::time(), gameTime);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_FALSE(called) << "the delayed call waits for the game";
  EXPECT_NEAR(Time::realtimeSinceStartup(), 2.5f, 1e-4) << "real time goes on";
  // Pausing leaves the scale as it was set, so the game goes on at half speed afterwards without
  // anyone having to restore it.
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);

  engine.SetGamePaused(false);
  engine.RunFor(0.45f);
  EXPECT_FALSE(called) << "0.95 s of the game's own time";
  engine.RunFor(0.1f);
  EXPECT_TRUE(called);
  EXPECT_GT(counter->fixedSteps, steps);
}

}  // namespace
