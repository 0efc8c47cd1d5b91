#pragma once
// Listeners told of an event in the order they were added. Adding returns an id for
// removal; a listener removed while the list is being told is skipped, one added then
// is first told next time.
#include <functional>
#include <utility>
#include <vector>

namespace ricochet {

template <typename... Args>
class ListenerList {
 public:
  using Listener = std::function<void(Args...)>;

  int Add(Listener listener) {
    int id = nextId_++;
    entries_.push_back({id, std::move(listener)});
    return id;
  }
  void Remove(int id) {
    for (Entry& entry : entries_) {
      if (entry.id == id) entry.listener = nullptr;
    }
    if (depth_ == 0) Compact();
  }
  void Invoke(Args... args) {
    ++depth_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
      // Copied: a listener may remove itself while it runs.
      if (entries_[i].listener) {
        Listener listener = entries_[i].listener;
        listener(args...);
      }
    }
    if (--depth_ == 0) Compact();
  }
  size_t Count() const {
    size_t n = 0;
    for (const Entry& entry : entries_) n += entry.listener ? 1 : 0;
    return n;
  }
  void Clear() {
    for (Entry& entry : entries_) entry.listener = nullptr;
    if (depth_ == 0) Compact();
  }

 private:
  struct Entry {
    int id;
    Listener listener;
  };
  void Compact() {
    std::erase_if(entries_, [](const Entry& entry) { return !entry.listener; });
  }

  std::vector<Entry> entries_;
  int nextId_ = 1;
  int depth_ = 0;
};

}  // namespace ricochet
