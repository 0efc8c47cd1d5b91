#pragma once
// The live (active and enabled) components of one kind, for the renderer to walk each
// frame without searching the scene. Components add themselves in OnEnable and leave in
// OnDisable, in any order; the list keeps the order in which they came.
//
// A level switched off takes hundreds of components out at once, so leaving costs no
// search: each component knows its slot (`RenderListed`), leaving empties it, and the
// empty slots close, keeping the order, when the list is next read or once they are half
// of it.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

template <typename T>
class RenderRegistry;

// What a component listed in a RenderRegistry carries: its slot in the list. A copy is
// not listed.
class RenderListed {
 public:
  RenderListed() = default;
  RenderListed(const RenderListed&) {}
  RenderListed& operator=(const RenderListed&) { return *this; }

 private:
  template <typename T>
  friend class RenderRegistry;
  int32_t renderSlot_ = -1;
};

template <typename T>
class RenderRegistry {
 public:
  static const std::vector<T*>& All() {
    Lists& lists = State();
    CloseSlots(lists);
    return lists.items;
  }
  static void Add(T* item) {
    Lists& lists = State();
    RenderListed& listed = *item;
    if (listed.renderSlot_ >= 0) return;  // listed already
    if (lists.empty * 2 > lists.items.size()) CloseSlots(lists);
    listed.renderSlot_ = static_cast<int32_t>(lists.items.size());
    lists.items.push_back(item);
  }
  static void Remove(T* item) {
    Lists& lists = State();
    RenderListed& listed = *item;
    if (listed.renderSlot_ < 0) return;
    lists.items[static_cast<size_t>(listed.renderSlot_)] = nullptr;
    listed.renderSlot_ = -1;
    ++lists.empty;
  }

 private:
  struct Lists {
    std::vector<T*> items;  // nullptr in the slots of those that left
    size_t empty = 0;
  };
  static Lists& State() {
    static Lists lists;
    return lists;
  }
  static void CloseSlots(Lists& lists) {
    if (lists.empty == 0) return;
    size_t out = 0;
    for (T* item : lists.items) {
      if (item == nullptr) continue;
      static_cast<RenderListed&>(*item).renderSlot_ = static_cast<int32_t>(out);
      lists.items[out++] = item;
    }
    lists.items.resize(out);
    lists.empty = 0;
  }
};

}  // namespace engine
