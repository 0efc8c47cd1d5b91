#pragma once
// dynamic_cast for components, answered from a small cache. A dynamic_cast walks the
// class hierarchy comparing type names, and the game asks the same few questions
// ("is this component an Image?") of the same few classes thousands of times a frame.
// For one complete class the answer, and where the asked-for base lies in the object,
// never change, so each is kept per class: a cache hit costs a table look-up or two. Each
// slot holds two classes, the one asked about last first, so two classes that share a
// slot (a walk up a UI tree meets a dozen kinds) do not keep pushing each other out. A
// miss (a class not seen yet, or a third class in a slot) asks dynamic_cast itself.
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace engine {

template <typename T, typename From>
T* ComponentCast(From* object) {
  if (object == nullptr) return nullptr;
  struct Entry {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;  // from `object` to its T, when it is one
    bool is = false;
  };
  struct Slot {
    Entry recent, older;
  };
  // Per thread, so that threads with engines of their own never share it.
  thread_local std::array<Slot, 64> cache{};
  const std::type_info* type = &typeid(*object);
  const auto key = reinterpret_cast<std::uintptr_t>(type);
  Slot& slot = cache[((key >> 4) ^ (key >> 10)) & (cache.size() - 1)];
  auto* bytes = reinterpret_cast<char*>(const_cast<std::remove_const_t<From>*>(object));
  auto answer = [bytes](const Entry& entry) { return entry.is ? reinterpret_cast<T*>(bytes + entry.offset) : nullptr; };
  if (slot.recent.type == type) return answer(slot.recent);
  if (slot.older.type == type) {
    std::swap(slot.recent, slot.older);
    return answer(slot.recent);
  }
  T* cast = dynamic_cast<T*>(object);
  slot.older = slot.recent;
  slot.recent.type = type;
  slot.recent.is = cast != nullptr;
  slot.recent.offset = cast != nullptr ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(bytes) : 0;
  return cast;
}

}  // namespace engine
