/*
 * Collects raw events in queue_ and applies them in order when a frame starts. OnFrameStart clears
 * the one-frame flags, then updates the polled state event by event. Keys and touches go to the
 * router first and reach the listeners only if it did not take them, while touch observers hear a
 * touch before both. Scrolls go to the router alone, focus changes to the focus listeners alone.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace engine {

Input* Input::Get() { return Engine::HasCurrent() ? Engine::Current().GetModule<Input>() : nullptr; }

void Input::QueuePointer(TouchPhase phase, const Vector2& screenPosition) {
  // Three false flags mark a pointer event; the key, `down` and scroll values are fillers that
  // OnFrameStart does not read for it.
  queue_.push_back({false, false, false, phase, screenPosition, KeyCode::Escape, false, 0.0f});
}

void Input::QueueScroll(const Vector2& screenPosition, float delta) {
  queue_.push_back({false, false, true, TouchPhase::Began, screenPosition, KeyCode::Escape, false, delta});
}

void Input::QueueKey(KeyCode key, bool down) { queue_.push_back({true, false, false, TouchPhase::Began, {}, key, down, 0.0f}); }

void Input::QueueFocus(bool hasFocus) {
  // `down` carries the focus state here.
  queue_.push_back({false, true, false, TouchPhase::Began, {}, KeyCode::Escape, hasFocus, 0.0f});
}

int Input::AddFocusListener(std::function<void(bool)> onFocus) {
  int id = nextListener_++;
  focusListeners_.emplace(id, std::move(onFocus));
  return id;
}
void Input::RemoveFocusListener(int id) { focusListeners_.erase(id); }

// Flips y: in a window 720 pixels high, 100 from the top becomes 620 from the bottom.
Vector2 Input::mousePosition() const { return {pointer_.x, static_cast<float>(Screen::height()) - pointer_.y}; }

int Input::AddTouchListener(std::function<void(const TouchEvent&)> listener) {
  int id = nextListener_++;
  touchListeners_.emplace(id, std::move(listener));
  return id;
}
void Input::RemoveTouchListener(int id) { touchListeners_.erase(id); }

int Input::AddTouchObserver(std::function<void(const TouchEvent&)> observer) {
  const int id = nextListener_++;
  touchObservers_.emplace(id, std::move(observer));
  return id;
}

void Input::RemoveTouchObserver(int id) { touchObservers_.erase(id); }
int Input::AddKeyListener(std::function<void(KeyCode)> onKeyDown) {
  int id = nextListener_++;
  keyListeners_.emplace(id, std::move(onKeyDown));
  return id;
}
void Input::RemoveKeyListener(int id) { keyListeners_.erase(id); }

// Tells every listener, by a snapshot of their ids: a listener may add or remove
// listeners while being told, and the snapshot's storage is reused, so a touch
// allocates nothing.
template <typename Listeners, typename Arg>
void Input::Notify(Listeners& listeners, const Arg& arg) {
  std::vector<int> deeper;  // only if listeners nest deeper than the kept snapshots
  std::vector<int>& ids = notifyDepth_ < notifyIds_.size() ? notifyIds_[notifyDepth_] : deeper;
  ids.clear();
  for (const auto& entry : listeners) ids.push_back(entry.first);
  ++notifyDepth_;
  for (int id : ids) {
    auto it = listeners.find(id);
    // Looked up again by id, so a listener removed by an earlier one is not called; one added
    // meanwhile waits for the next event.
    if (it != listeners.end()) it->second(arg);
  }
  --notifyDepth_;
}

void Input::OnFrameStart() {
  downThisFrame_ = upThisFrame_ = false;
  keysDown_.fill(false);
  keysUp_.fill(false);
  keysTaken_.fill(false);
  // Events that listeners queue land in queue_ and wait a frame, so applying_ does not change
  // under the loop. Both vectors keep their storage.
  applying_.swap(queue_);
  queue_.clear();
  for (const Queued& e : applying_) {
    if (e.isFocus) {
      Notify(focusListeners_, e.down);
      continue;
    }
    if (e.isScroll) {
      if (router_ != nullptr) router_->RouteScroll(e.position, e.scroll);
      continue;
    }
    if (e.isKey) {
      size_t i = Index(e.key);
      // Only a change from up to down counts, so repeated presses of a held key tell nobody.
      if (e.down && !keys_[i]) {
        keysDown_[i] = true;
        keysTaken_[i] = router_ != nullptr && router_->RouteKey(e.key);
        if (!keysTaken_[i]) Notify(keyListeners_, e.key);
      }
      // A press and release in one frame set both one-frame flags, though GetKey then reads false.
      if (!e.down && keys_[i]) keysUp_[i] = true;
      keys_[i] = e.down;
      continue;
    }
    // One touch at a time: a second press while held, or a move or release without a
    // press, is dropped.
    if (e.phase == TouchPhase::Began && held_) continue;
    if (e.phase != TouchPhase::Began && !held_) continue;
    pointer_ = e.position;
    if (e.phase == TouchPhase::Began) {
      held_ = true;
      downThisFrame_ = true;
    } else if (e.phase == TouchPhase::Ended) {
      held_ = false;
      upThisFrame_ = true;
    }
    TouchEvent event{e.phase, Screen::ScreenToStage(e.position), e.position};
    Notify(touchObservers_, event);
    // The router decides at the touch's start; its moves and end follow that choice.
    if (e.phase == TouchPhase::Began) routerOwnsTouch_ = router_ != nullptr && router_->RouteTouch(event);
    else if (routerOwnsTouch_ && router_ != nullptr) router_->RouteTouch(event);
    // Copied before a release clears it, so the end of a touch the router owns is still kept from
    // the listeners.
    const bool taken = routerOwnsTouch_;
    if (e.phase == TouchPhase::Ended) routerOwnsTouch_ = false;
    if (!taken) Notify(touchListeners_, event);
  }
  applying_.clear();
}

}  // namespace engine
