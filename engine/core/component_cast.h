#pragma once
// dynamic_cast for components, answered from a small cache. A dynamic_cast walks the
// class hierarchy comparing type names, and the game asks the same few questions
// ("is this component an Image?") of the same few classes thousands of times a frame.
// For one complete class the answer, and where the asked-for base lies in the object,
// never change, so each is kept per class: a cache hit costs a table look-up. A miss
// (a class not seen yet, or two classes sharing a slot) asks dynamic_cast itself.
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

template <typename T, typename From>
T* ComponentCast(From* object) {
  if (object == nullptr) return nullptr;
  struct Entry {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;  // from `object` to its T, when it is one
    bool is = false;
  };
  // Per thread, so that threads with engines of their own never share it.
  thread_local std::array<Entry, 64> cache{};
  const std::type_info* type = &typeid(*object);
  const auto key = reinterpret_cast<std::uintptr_t>(type);
  Entry& entry = cache[((key >> 4) ^ (key >> 10)) & (cache.size() - 1)];
  auto* bytes = reinterpret_cast<char*>(const_cast<std::remove_const_t<From>*>(object));
  if (entry.type == type) return entry.is ? reinterpret_cast<T*>(bytes + entry.offset) : nullptr;
  T* cast = dynamic_cast<T*>(object);
  entry.type = type;
  entry.is = cast != nullptr;
  entry.offset = cast != nullptr ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(bytes) : 0;
  return cast;
}

}  // namespace engine
