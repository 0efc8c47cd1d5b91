#pragma once
// Touch events on any element: begin, move, end and click, each a replaceable list of
// listeners. A touch begins on the element under the finger and on each element with
// touch events above it; a listener may capture the touch for its element, which then
// hears every move of that touch wherever the finger goes. End reaches every element
// the touch began on; click those of them still under the finger at the release,
// unless the touch became a drag.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/ui_pointer.h"

namespace engine {

class UiInput;
class UiTouchEvents;

struct UiTouchEvent {
  Vector2 position{0.0f};  // screen pixels, y from the bottom
  UiTouchEvents* target = nullptr;
  UiInput* input = nullptr;
  // Moves of this touch come to the target from now on, wherever the finger goes.
  void CaptureTouch() const;
  // The ancestors of the target do not hear this event.
  void StopPropagation() const { stopped = true; }
  mutable bool stopped = false;
};

template <typename... Args>
class UiListeners {
 public:
  using Fn = std::function<void(Args...)>;
  int Add(Fn fn) {
    const int id = nextId_++;
    entries_.push_back({id, std::move(fn)});
    return id;
  }
  void Remove(int id) { std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }); }
  void Clear() { entries_.clear(); }
  // Replaces every listener with this one.
  int Set(Fn fn) {
    Clear();
    return Add(std::move(fn));
  }
  bool Empty() const { return entries_.empty(); }
  size_t Count() const { return entries_.size(); }
  // Runs each listener present when the call began; a listener may change the list.
  void Invoke(Args... args) {
    if (entries_.empty()) return;
    if (entries_.size() == 1) {  // the usual case runs without a copy
      Fn fn = entries_[0].fn;
      fn(args...);
      return;
    }
    std::vector<Entry> snapshot = entries_;
    for (Entry& e : snapshot) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Fn fn;
  };
  std::vector<Entry> entries_;
  int nextId_ = 1;
};

class UiTouchEvents final : public Component {
 public:
  UiListeners<const UiTouchEvent&> onTouchBegin, onTouchMove, onTouchEnd, onClick;
};

}  // namespace engine
