/*
 * Owns the frame loop and the current engine that the static Time, World and Destroy calls reach.
 * Each frame advances the clocks, runs as many fixed steps as the accumulated game time allows,
 * then does the per-frame work in a set order: updates, routines, delayed calls, tweens, modules,
 * late updates and clean-up. Modules are called at fixed points between these, so moving a stage
 * changes what later ones see.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <atomic>

#include "engine/core/log.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine() : wallClock_(std::make_unique<SystemWallClock>()) {
  // Engines nest like a stack: the newest is current and its destructor restores the one before,
  // so they must be destroyed in reverse order of creation.
  previous_ = g_current;
  g_current = this;
}

Engine::~Engine() {
  // Objects go first: their OnDestroy may still reach the modules and services.
  world_.DestroyAll();
  routines_.StopAll();
  tweens_.KillAll();
  delayedCalls_.CancelAll();
  modules_.clear();
  modulesBySlot_.clear();
  // Restored last, because hooks run during the teardown above may still ask for the current
  // engine.
  g_current = previous_;
}

Engine& Engine::Current() {
  if (g_current == nullptr) {
    Log::Error("No engine is running");
    std::abort();
  }
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

// Each call hands out a new number, starting at 0, so a caller must keep the one it gets.
size_t Engine::NextModuleSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

World& World::Current() { return Engine::Current().world(); }

void Engine::Frame(float realDeltaSeconds) {
  realDeltaSeconds = std::max(realDeltaSeconds, 0.0f);
  TimeState& t = time_;
  ++t.frameCount;
  t.unscaledDeltaTime = realDeltaSeconds;
  t.unscaledTime += realDeltaSeconds;
  t.realtimeSinceStartup += realDeltaSeconds;
  // The cap limits game time only; the real-time clocks above take the whole delta. With a cap of
  // 0.1 and a scale of 0.5, a 2 s hitch moves the game by 0.05 s.
  float scaled = t.gamePaused ? 0.0f : std::min(realDeltaSeconds, t.maximumDeltaTime) * t.timeScale;
  if (!t.gamePaused) t.unpausedRealtime += realDeltaSeconds;
  // Set before modules and fixed steps run, so delays they schedule count from this frame. This
  // clock stops in a pause but ignores the time scale.
  delayedCalls_.SetNow(t.unpausedRealtime);

  for (auto& module : modules_) module->OnFrameStart();

  // Fixed steps run in game time: a slower time scale means fewer steps per frame.
  accumulator_ += scaled;
  int steps = 0;
  const double fixed = t.fixedDeltaTime;
  // The small tolerance keeps rounding from delaying a step that is due. With steps of 0.02, a
  // frame of 0.05 runs two and carries 0.01 over.
  while (accumulator_ + 1e-9 >= fixed && steps < t.maxFixedStepsPerFrame) {
    t.inFixedStep = true;
    t.fixedTime += fixed;
    t.deltaTime = t.fixedDeltaTime;
    // Repeated before each step, so a component added during one step can start before the next.
    world_.RunPendingStarts();
    world_.RunFixedUpdate();
    for (auto& module : modules_) module->OnFixedStep(t.fixedDeltaTime);
    accumulator_ -= fixed;
    ++steps;
    t.inFixedStep = false;
  }
  // After a frame that used up its steps, at most one step of backlog is kept; otherwise slow
  // frames would pile up work for later ones.
  if (steps == t.maxFixedStepsPerFrame) accumulator_ = std::min(accumulator_, fixed);

  t.time += scaled;
  // The fixed steps left their own length here, so the frame's delta must be put back before
  // Update.
  t.deltaTime = scaled;
  world_.RunPendingStarts();
  world_.RunUpdate();
  routines_.ResumeWaiting();
  delayedCalls_.Run(t.unpausedRealtime);
  tweens_.Update(scaled, realDeltaSeconds);
  for (auto& module : modules_) module->OnUpdate();
  world_.RunLateUpdate();
  for (auto& module : modules_) module->OnLateUpdate();
  routines_.ResumeEndOfFrame();
  world_.FlushDestroyed();
  for (auto& module : modules_) module->OnFrameEnd();
}

void Engine::RunFor(float seconds, float frameSeconds) {
  // Rounds to the nearest whole frame: 1 s in frames of 0.3 runs three, covering 0.9 s.
  int frames = static_cast<int>(seconds / frameSeconds + 0.5f);
  for (int i = 0; i < frames; ++i) Frame(frameSeconds);
}

void Destroy(Object* object) { World::Current().Destroy(object); }
void DestroyImmediate(Object* object) { World::Current().DestroyImmediate(object); }

// ---- Time ----
float Time::deltaTime() { return Engine::Current().time().deltaTime; }
float Time::unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Engine::Current().time().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) { Engine::Current().time().fixedDeltaTime = seconds; }
float Time::timeScale() { return Engine::Current().time().timeScale; }
void Time::SetTimeScale(float scale) { Engine::Current().time().timeScale = std::max(scale, 0.0f); }
float Time::time() {
  const TimeState& t = Engine::Current().time();
  // Inside a fixed step the fixed clock is reported, so code shared by FixedUpdate and Update
  // reads the time that fits its caller.
  return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float Time::unscaledTime() { return static_cast<float>(Engine::Current().time().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(Engine::Current().time().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(Engine::Current().time().realtimeSinceStartup); }
// Keeps precision in long runs: past 65536 s a float can only move in steps of about 0.008 s.
double Time::timeAsDouble() {
  const TimeState& t = Engine::Current().time();
  return t.inFixedStep ? t.fixedTime : t.time;
}
double Time::realtimeAsDouble() { return Engine::Current().time().realtimeSinceStartup; }
int64_t Time::frameCount() { return Engine::Current().time().frameCount; }

}  // namespace engine
