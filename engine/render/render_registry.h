#pragma once
// The live (active and enabled) components of one kind, for the renderer to walk each
// frame without searching the scene. Components add themselves in OnEnable and leave in
// OnDisable.
#include <algorithm>
#include <vector>

namespace engine {

template <typename T>
class RenderRegistry {
 public:
  static const std::vector<T*>& All() { return List(); }
  static void Add(T* item) { List().push_back(item); }
  static void Remove(T* item) {
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
  }

 private:
  static std::vector<T*>& List() {
    static std::vector<T*> list;
    return list;
  }
};

}  // namespace engine
