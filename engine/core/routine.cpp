/*
 * Runs coroutines across frames from one list of entries. Start and StartChild take over a
 * coroutine's frame, and Step resumes it until it suspends, then copies the wait its awaiter left
 * in the promise into the entry. ResumeWaiting and ResumeEndOfFrame step the entries whose wait
 * Ready finds over. Entries that end keep their place with a null handle until Sweep erases them,
 * because the passes and Step work by index.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

// Frame times arrive as floats: a wait of 0.6 s is over after six frames of 0.1 s even
// though the float sums fall a hair short.
constexpr double kTimeSlack = 1e-6;

void Routine::promise_type::unhandled_exception() {
  Log::Error("A routine threw an exception");
  std::abort();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Release moves the frame out of the awaited Routine, whose destructor would otherwise destroy the
// child at the end of the co_await expression. A false result makes the parent continue without
// suspending.
bool Routine::await_suspend(Handle parent) { return Engine::Current().routines().StartChild(parent, Release()); }

void WaitFrames::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = WaitKind::Frames;
  p.resumeFrame = Time::frameCount() + frames;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = WaitKind::ScaledSeconds;
  p.resumeTime = Engine::Current().time().time + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = WaitKind::RealSeconds;
  p.resumeTime = Time::realtimeAsDouble() + seconds;
}

void WaitEndOfFrame::await_suspend(Routine::Handle h) const { h.promise().wait = WaitKind::EndOfFrame; }

void WaitUntil::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = WaitKind::Until;
  p.until = condition;
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

// Returns 0 when nothing was started; ids count from 1, so 0 names no routine. A routine that
// finishes in its first step still gets an id, but IsRunning is false for it.
RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return 0;
  if (owner == nullptr || owner->gameObject() == nullptr || !owner->gameObject()->activeInHierarchy()) {
    Log::Warning("A routine cannot start on an inactive object");
    handle.destroy();
    return 0;
  }
  RoutineId id = nextId_++;
  AddEntry(id, owner, handle);
  Step(entries_.size() - 1);  // runs to its first wait at once
  return id;
}

void RoutineScheduler::AddEntry(RoutineId id, Component* owner, Routine::Handle handle) {
  entries_.push_back({id, Ref<Component>(owner), handle});
  if (owner != nullptr) {
    ++owner->routineEntries_;
  } else {
    mayHoldOrphans_ = true;
  }
}

// Steps the child inside the parent's own resume. The parent's promise is set first, and the outer
// Step copies it into the parent's entry once the parent has suspended.
bool RoutineScheduler::StartChild(Routine::Handle parent, Routine::Handle child) {
  if (!child) return false;
  RoutineId id = nextId_++;
  AddEntry(id, runningOwner_, child);
  parent.promise().wait = WaitKind::Child;
  parent.promise().child = id;
  Step(entries_.size() - 1);
  if (!IsRunning(id)) {
    parent.promise().wait = WaitKind::None;
    return false;  // the child ended at once: the parent goes straight on
  }
  return true;
}

void RoutineScheduler::Step(size_t index) {
  Routine::Handle handle = entries_[index].handle;
  RoutineId id = entries_[index].id;
  if (!handle || entries_[index].stopped) return;
  Component* outerOwner = runningOwner_;
  stack_.push_back(id);
  runningOwner_ = entries_[index].owner.Get();
  // A routine that suspends without setting a wait stays at None, which Ready treats as due on the
  // next ResumeWaiting pass.
  handle.promise().wait = WaitKind::None;
  handle.resume();
  stack_.pop_back();
  runningOwner_ = outerOwner;
  // The vector may have grown: find the entry again.
  auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
  if (it == entries_.end() || !it->handle) return;
  // final_suspend keeps a finished frame alive, so it must be destroyed here, as must one that
  // Drop marked as stopped while it ran.
  if (handle.done() || it->stopped) {
    handle.destroy();
    it->handle = nullptr;
    needsSweep_ = true;
    return;
  }
  const Routine::promise_type& p = handle.promise();
  it->wait = p.wait;
  it->resumeFrame = p.resumeFrame;
  it->resumeTime = p.resumeTime;
  it->child = p.child;
}

bool RoutineScheduler::OnStack(RoutineId id) const { return std::find(stack_.begin(), stack_.end(), id) != stack_.end(); }

// A frame may not be destroyed while it is executing, and a parent starting a child is on the
// stack too, so such entries are only marked and Step destroys them after they suspend.
void RoutineScheduler::Drop(Entry& e) {
  if (!e.handle) return;
  if (OnStack(e.id)) {
    e.stopped = true;
  } else {
    e.handle.destroy();
    e.handle = nullptr;
  }
  needsSweep_ = true;
}

bool RoutineScheduler::Ready(const Entry& entry, bool endOfFrame) const {
  if (endOfFrame) return entry.wait == WaitKind::EndOfFrame;
  switch (entry.wait) {
    case WaitKind::None: return true;
    case WaitKind::Frames: return Time::frameCount() >= entry.resumeFrame;
    case WaitKind::ScaledSeconds: return Engine::Current().time().time + kTimeSlack >= entry.resumeTime;
    case WaitKind::RealSeconds: return Time::realtimeAsDouble() + kTimeSlack >= entry.resumeTime;
    case WaitKind::EndOfFrame: return false;
    case WaitKind::Until: {
      const auto& until = entry.handle.promise().until;
      return until && until();
    }
    // The child's entry lies behind its parent's, so a child that ends during a ResumeWaiting pass
    // lets the parent go on in the next pass, not the same one.
    case WaitKind::Child: return !IsRunning(entry.child);
  }
  return false;
}

void RoutineScheduler::ResumeWaiting() {
  resuming_ = true;
  // Routines added during the pass have already run to their first wait, so the count taken here
  // leaves them for the next pass.
  size_t count = entries_.size();
  for (size_t i = 0; i < count && i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!e.handle || e.stopped) continue;
    if (e.ownerSeen != GameObject::structureEditCount()) {
      Component* owner = e.owner.Get();
      if (owner == nullptr || !owner->gameObject()->activeInHierarchy()) {
        e.handle.destroy();
        e.handle = nullptr;
        needsSweep_ = true;
        continue;
      }
      e.ownerSeen = GameObject::structureEditCount();
    }
    if (Ready(e, false)) Step(i);
  }
  resuming_ = false;
  Sweep();
}

void RoutineScheduler::ResumeEndOfFrame() {
  resuming_ = true;
  size_t count = entries_.size();
  for (size_t i = 0; i < count && i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!e.handle || e.stopped || !Ready(e, true)) continue;
    if (!e.owner) {
      e.handle.destroy();
      e.handle = nullptr;
      needsSweep_ = true;
      continue;
    }
    Step(i);
  }
  resuming_ = false;
  Sweep();
}

void RoutineScheduler::Stop(RoutineId id) {
  for (Entry& e : entries_) {
    if (e.id == id) Drop(e);
  }
  if (!resuming_ && stack_.empty()) Sweep();
}

// Skips the walk when the owner's counter is zero and no ownerless entry can exist. A walk drops
// the ownerless entries whichever owner was named.
void RoutineScheduler::StopOwnedBy(const Component* owner) {
  // Owners are stopped before they are destroyed, so the entries of a gone owner are
  // those added without one.
  if (owner == nullptr || owner->routineEntries_ > 0 || mayHoldOrphans_) {
    for (Entry& e : entries_) {
      Component* o = e.owner.Get();
      if (o == owner || o == nullptr) Drop(e);
    }
    if (stack_.empty()) mayHoldOrphans_ = false;
  }
  if (!resuming_ && stack_.empty()) Sweep();
}

void RoutineScheduler::StopAll() {
  for (Entry& e : entries_) Drop(e);
  if (!resuming_ && stack_.empty()) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  for (const Entry& e : entries_) {
    if (e.id == id) return e.handle && !e.stopped;
  }
  return false;
}

// Each erased entry gives back the count AddEntry took on its owner. Stop, StopOwnedBy and StopAll
// hold this off while a pass or Step runs, as erasing shifts the indices those use.
void RoutineScheduler::Sweep() {
  if (!needsSweep_) return;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const Entry& e) {
                                  if (e.handle) return false;
                                  if (Component* owner = e.owner.Get()) --owner->routineEntries_;
                                  return true;
                                }),
                 entries_.end());
  needsSweep_ = false;
}

}  // namespace engine
