#pragma once
// Routines: work that spans frames, written as C++20 coroutines.
//
//   Routine Blink() {
//     for (int i = 0; i < 3; ++i) {
//       co_await WaitSeconds(0.2f);     // game time (scaled)
//       co_await WaitRealSeconds(0.1f); // real time
//       co_await WaitFrames(1);         // the next frame
//     }
//     co_await WaitEndOfFrame();
//     co_await OtherRoutine();          // runs to its end first
//   }
//   StartCoroutine(Blink());
//
// A routine runs at once up to its first wait. Waiting routines resume after Update,
// end-of-frame ones after LateUpdate. A routine stops when its component's object is
// deactivated or the component is destroyed.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Component;
using RoutineId = uint64_t;

enum class WaitKind { None, Frames, ScaledSeconds, RealSeconds, EndOfFrame, Until, Child };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    int64_t resumeFrame = 0;
    double resumeTime = 0.0;
    std::function<bool()> until;
    RoutineId child = 0;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine frame over (to the scheduler).
  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

  // Awaiting a routine runs it as a child and resumes the parent when it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

struct WaitFrames {
  int frames = 1;
  bool await_ready() const noexcept { return frames <= 0; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitRealSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

class RoutineScheduler {
 public:
  ~RoutineScheduler();

  RoutineId Start(Component* owner, Routine routine);
  void Stop(RoutineId id);
  void StopOwnedBy(const Component* owner);
  void StopAll();
  bool IsRunning(RoutineId id) const;
  size_t Count() const { return entries_.size(); }

  // Called by the frame loop.
  void ResumeWaiting();
  void ResumeEndOfFrame();

 private:
  struct Entry {
    RoutineId id;
    Ref<Component> owner;
    Routine::Handle handle;
    bool stopped = false;
    // What the routine waits for, as its promise said when it last suspended: the
    // routine sets it only while it runs, and each frame reads it for every entry.
    WaitKind wait = WaitKind::None;
    int64_t resumeFrame = 0;
    double resumeTime = 0.0;
    RoutineId child = 0;
    // The structure count at which the owner was last found alive and active: while
    // the count stays, it still is (see GameObject::structureEditCount).
    uint64_t ownerSeen = 0;
  };
  void Step(size_t index);
  bool Ready(const Entry& entry, bool endOfFrame) const;
  void Sweep();

  // Adds an entry for `owner` (null for a routine whose owner is unknown).
  void AddEntry(RoutineId id, Component* owner, Routine::Handle handle);

  std::vector<Entry> entries_;
  // An entry may have no owner: StopOwnedBy then walks every entry, as it drops those.
  bool mayHoldOrphans_ = false;
  RoutineId nextId_ = 1;
  bool resuming_ = false;
  bool needsSweep_ = false;

  friend class Routine;
  // Starts `child` for the routine now running; false when it finished at once.
  bool StartChild(Routine::Handle parent, Routine::Handle child);
  bool OnStack(RoutineId id) const;
  void Drop(Entry& entry);  // stops now, or when it next suspends if it is running
  std::vector<RoutineId> stack_;  // routines being resumed, innermost last
  Component* runningOwner_ = nullptr;
};

}  // namespace engine
