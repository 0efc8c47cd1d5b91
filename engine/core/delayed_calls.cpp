/*
 * Holds pending calls in a queue ordered by due time, with a second map from id to queue key so
 * that one can be cancelled without a search. Every removal goes through Forget, which keeps both
 * maps, the cosmetic count and the bound handle in step.
 */
#include "engine/core/delayed_calls.h"

namespace engine {

void CallHandle::Cancel() {
  if (owner_ != nullptr) owner_->Cancel(id_);
}

DelayedCalls::~DelayedCalls() { CancelAll(); }

uint64_t DelayedCalls::Schedule(float delaySeconds, std::function<void()> callback, CallHandle* handle, CallKind kind) {
  if (handle != nullptr) handle->Cancel();
  uint64_t id = nextId_++;
  // A negative delay counts as zero, and the rising id puts calls with equal due times in
  // scheduling order.
  Key key{now_ + static_cast<double>(delaySeconds < 0.0f ? 0.0f : delaySeconds), id};
  queue_.emplace(key, Entry{std::move(callback), handle, kind});
  if (kind == CallKind::Cosmetic) ++cosmeticPending_;
  byId_.emplace(id, key);
  if (handle != nullptr) {
    handle->owner_ = this;
    handle->id_ = id;
  }
  return id;
}

void DelayedCalls::Forget(std::map<Key, Entry>::iterator it) {
  if (it->second.handle != nullptr) {
    // A handle left bound would cancel through a stale owner when it is destroyed.
    it->second.handle->owner_ = nullptr;
    it->second.handle->id_ = 0;
  }
  if (it->second.kind == CallKind::Cosmetic) --cosmeticPending_;
  byId_.erase(it->first.second);
  queue_.erase(it);
}

void DelayedCalls::Cancel(uint64_t id) {
  auto found = byId_.find(id);
  if (found == byId_.end()) return;
  Forget(queue_.find(found->second));
}

void DelayedCalls::CancelAll() {
  while (!queue_.empty()) Forget(queue_.begin());
}

void DelayedCalls::Run(double realTime) {
  now_ = realTime;
  // Calls scheduled while this pass runs wait for the next frame.
  uint64_t lastBefore = nextId_;
  while (!queue_.empty()) {
    // Starts from the front each time, since the last callback may have changed the queue.
    auto it = queue_.begin();
    while (it != queue_.end() && it->first.second >= lastBefore) ++it;
    if (it == queue_.end() || it->first.first > realTime + 1e-6) break;  // float frame times
    // Taken out and forgotten before it runs, so the callback can reschedule on its own handle or
    // cancel everything without destroying itself.
    std::function<void()> callback = std::move(it->second.callback);
    Forget(it);
    callback();  // may schedule, cancel or cancel everything
  }
}

}  // namespace engine
