#pragma once
// One-shot callbacks after a delay in real seconds (the game's time scale does not
// slow them). A call can be bound to a CallHandle: scheduling on a handle replaces
// what it had pending, cancelling the handle drops it, and a handle that goes away
// takes its call with it. A call is scheduled as play (the default) or as cosmetic: one
// that only changes what is seen or heard, so whatever waits for the game to settle (the
// level solver's tries) need not wait for it.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace engine {

class DelayedCalls;

// What a delayed call may change: the play (anything), or only what is seen or heard.
enum class CallKind : uint8_t { Play, Cosmetic };

class CallHandle {
 public:
  CallHandle() = default;
  ~CallHandle() { Cancel(); }
  CallHandle(const CallHandle&) = delete;
  CallHandle& operator=(const CallHandle&) = delete;

  void Cancel();
  bool IsPending() const { return owner_ != nullptr; }

 private:
  friend class DelayedCalls;
  DelayedCalls* owner_ = nullptr;
  uint64_t id_ = 0;
};

class DelayedCalls {
 public:
  ~DelayedCalls();

  // The call runs in the first frame whose real time reaches now + delay; `now` is the
  // real time of the frame that schedules it.
  uint64_t Schedule(float delaySeconds, std::function<void()> callback, CallHandle* handle = nullptr,
                    CallKind kind = CallKind::Play);
  void Cancel(uint64_t id);
  void CancelAll();
  size_t PendingCount() const { return byId_.size(); }
  // The pending calls that may change the play: all but the cosmetic ones.
  size_t PendingPlayCount() const { return byId_.size() - cosmeticPending_; }

  // Runs every call due at `realTime`, in order of due time, then of scheduling.
  void Run(double realTime);
  void SetNow(double realTime) { now_ = realTime; }

 private:
  struct Entry {
    std::function<void()> callback;
    CallHandle* handle;
    CallKind kind;
  };
  using Key = std::pair<double, uint64_t>;  // due time, sequence
  void Forget(std::map<Key, Entry>::iterator it);

  std::map<Key, Entry> queue_;
  std::map<uint64_t, Key> byId_;
  size_t cosmeticPending_ = 0;
  uint64_t nextId_ = 1;
  double now_ = 0.0;
};

}  // namespace engine
