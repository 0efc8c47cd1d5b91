#pragma once
// The engine context and its frame loop. One frame:
//   1. clocks advance (the frame's real time comes from outside)
//   2. fixed steps from an accumulator of scaled time, each: pending Starts,
//      FixedUpdate, then the modules' fixed step (physics and its contact callbacks)
//   3. pending Starts, Update
//   4. routines, delayed callbacks (real time), tweens
//   5. LateUpdate, the modules' late step (rendering)
//   6. end-of-frame routines, deferred destroys
// Engine::Current() is the engine of the run (tests make one each).
#include <memory>
#include <vector>

#include "engine/core/delayed_calls.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/core/wall_clock.h"
#include "engine/core/world.h"

namespace engine {

// A subsystem that joins the frame loop (physics, audio, rendering, input).
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual void OnFrameStart() {}       // before fixed steps: input events
  virtual void OnFixedStep(float dt) {} // after FixedUpdate: physics step and contacts
  virtual void OnUpdate() {}            // after Update, routines and tweens
  virtual void OnLateUpdate() {}        // after LateUpdate: rendering
  virtual void OnFrameEnd() {}          // after the deferred destroys
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  // Runs one frame of `realDeltaSeconds` of real time.
  void Frame(float realDeltaSeconds);
  // Runs frames of `frameSeconds` until `seconds` of real time have passed.
  void RunFor(float seconds, float frameSeconds = 1.0f / 60.0f);

  World& world() { return world_; }
  TimeState& time() { return time_; }
  // The frame loop's clocks: the times, and the game time the fixed steps still owe.
  struct Clocks {
    TimeState time;
    double accumulator = 0.0;
  };
  Clocks clocks() const { return {time_, accumulator_}; }
  // Sets the clocks back to `saved`, the delayed calls' clock with them (a level played
  // again from its start in the same process, as the level solver's tries do).
  void RestoreClocks(const Clocks& saved) {
    time_ = saved.time;
    accumulator_ = saved.accumulator;
    delayedCalls_.SetNow(time_.unpausedRealtime);
  }
  RoutineScheduler& routines() { return routines_; }
  DelayedCalls& delayedCalls() { return delayedCalls_; }
  TweenManager& tweens() { return tweens_; }
  const WallClock& wallClock() const { return *wallClock_; }
  void SetWallClock(std::unique_ptr<WallClock> clock) { wallClock_ = std::move(clock); }

  template <typename T>
  T* AddModule(std::unique_ptr<T> module) {
    T* raw = module.get();
    const size_t slot = ModuleSlot<T>();
    if (modulesBySlot_.size() <= slot) modulesBySlot_.resize(slot + 1, nullptr);
    modulesBySlot_[slot] = raw;
    modules_.push_back(std::move(module));
    return raw;
  }
  // Asked for many times a frame (every physics query finds its world this way): one
  // slot per module type, not a search by type name.
  template <typename T>
  T* GetModule() const {
    const size_t slot = ModuleSlot<T>();
    return slot < modulesBySlot_.size() ? static_cast<T*>(modulesBySlot_[slot]) : nullptr;
  }

  // Frame rate the window should pace to (the headless loop ignores it).
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  bool multiTouchEnabled() const { return multiTouch_; }
  void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
  // The game stands still, as a phone's game does under a full-screen advert: no game time
  // passes (no fixed steps, no scaled routines or tweens) and the delayed calls wait, for
  // they count the real time the game runs. Frames still run, so input, the UI and
  // real-time work go on; the time scale is left as it is.
  void SetGamePaused(bool paused) { time_.gamePaused = paused; }
  bool gamePaused() const { return time_.gamePaused; }
  // Asked for by the game (quit button, host); the loop that drives frames ends.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  TimeState time_;
  double accumulator_ = 0.0;
  World world_;
  RoutineScheduler routines_;
  DelayedCalls delayedCalls_;
  TweenManager tweens_;
  std::unique_ptr<WallClock> wallClock_;
  // The slot of module type T in modulesBySlot_, the same in every engine of the process.
  template <typename T>
  static size_t ModuleSlot() {
    static const size_t slot = NextModuleSlot();
    return slot;
  }
  static size_t NextModuleSlot();

  std::vector<std::unique_ptr<EngineModule>> modules_;
  std::vector<EngineModule*> modulesBySlot_;  // by ModuleSlot<T>(), the type the module was added as
  Engine* previous_ = nullptr;
  int targetFrameRate_ = 60;
  bool multiTouch_ = true;
  bool quitRequested_ = false;
};

// Destroys an object at the end of the frame (a GameObject with its children).
void Destroy(Object* object);
void DestroyImmediate(Object* object);

}  // namespace engine
