#pragma once
// Every scene object and component is an Object with a small id: a slot index and a
// generation. The slot table lets a Ref find out that its object is gone instead of
// following a dangling pointer.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct ObjectId {
  uint32_t index = 0;  // 0 is null
  uint32_t generation = 0;
  bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  ObjectId Id() const { return id_; }
  // True once Destroy was asked for; the object goes away at the end of the frame.
  bool IsDestroying() const { return destroying_; }

  // Looks an id up; null when that object is gone.
  static Object* Find(ObjectId id);
  static size_t LiveCount();

 protected:
  Object();

 private:
  friend class World;
  ObjectId id_;
  bool destroying_ = false;
};

// A reference that reads as empty once its object is destroyed.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : id_(object ? object->Id() : ObjectId{}) {}

  T* Get() const { return static_cast<T*>(Object::Find(id_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return id_ == other.id_; }
  bool operator==(const T* other) const { return Get() == other; }
  ObjectId Id() const { return id_; }
  void Reset() { id_ = {}; }

 private:
  ObjectId id_;
};

}  // namespace engine
