#pragma once
// Configured fields of a component, declared once and used both ways: read from a
// prefab or scene file, and written out when a live object is copied.
//
//   void Fields(FieldVisitor& v) override {
//     v.Field("crashSpeed", crashSpeed);     // numbers, bools, strings, vectors
//     v.Enum("matType", matType);            // enumerations as numbers
//     v.Field("body", body);                 // GameObject, Transform or a component: pointer or Ref
//     v.Field("parts", parts);               // std::vector of any of these
//     v.Record("info", info);                // a struct with its own Fields(FieldVisitor&)
//   }
// A field missing from the file keeps the value the constructor gave it.
#include <nlohmann/json_fwd.hpp>

#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class FieldVisitor;

template <typename R>
concept FieldRecord = requires(R r, FieldVisitor& v) { r.Fields(v); };

// What a reference field can reach: reading hands over a GameObject, writing asks for one.
struct RefAccess {
  std::function<GameObject*()> get;
  std::function<void(GameObject*)> set;
};

template <typename T>
T* RefTargetOn(GameObject* object) {
  if (object == nullptr) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>) {
    return object;
  } else if constexpr (std::is_same_v<T, Transform>) {
    return object->transform();
  } else {
    return object->GetComponent<T>();
  }
}

template <typename T>
GameObject* RefObjectOf(T* target) {
  if (target == nullptr) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>) {
    return target;
  } else {
    return target->gameObject();
  }
}

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual bool IsReading() const = 0;

  virtual void Field(std::string_view name, bool& value) = 0;
  virtual void Field(std::string_view name, int& value) = 0;
  virtual void Field(std::string_view name, int64_t& value) = 0;
  virtual void Field(std::string_view name, float& value) = 0;
  virtual void Field(std::string_view name, std::string& value) = 0;
  virtual void Field(std::string_view name, Vector2& value) = 0;
  virtual void Field(std::string_view name, Vector3& value) = 0;
  virtual void Field(std::string_view name, Vector4& value) = 0;  // colours too
  virtual void Field(std::string_view name, std::vector<int>& value) = 0;
  virtual void Field(std::string_view name, std::vector<float>& value) = 0;
  virtual void Field(std::string_view name, std::vector<std::string>& value) = 0;
  virtual void Field(std::string_view name, std::vector<Vector3>& value) = 0;
  virtual void Field(std::string_view name, std::vector<Vector4>& value) = 0;

  // Every member at once, as the component's own JSON object (its "type" and "enabled"
  // keys left out): for a settings component whose members already read JSON.
  virtual void Members(nlohmann::json& members) = 0;

  template <typename E>
    requires std::is_enum_v<E>
  void Enum(std::string_view name, E& value) {
    int raw = static_cast<int>(value);
    Field(name, raw);
    value = static_cast<E>(raw);
  }

  template <typename T>
    requires std::is_base_of_v<Object, T>
  void Field(std::string_view name, T*& target) {
    RefField(name, RefAccess{[&target] { return RefObjectOf<T>(target); },
                             [&target](GameObject* o) { target = RefTargetOn<T>(o); }});
  }
  template <typename T>
  void Field(std::string_view name, Ref<T>& target) {
    RefField(name, RefAccess{[&target] { return RefObjectOf<T>(target.Get()); },
                             [&target](GameObject* o) { target = Ref<T>(RefTargetOn<T>(o)); }});
  }
  template <typename T>
    requires std::is_base_of_v<Object, T>
  void Field(std::string_view name, std::vector<T*>& targets) {
    size_t count = targets.size();
    BeginList(name, count);
    if (IsReading()) targets.assign(count, nullptr);
    for (size_t i = 0; i < count; ++i) {
      T** slot = &targets[i];
      ListRef(i, RefAccess{[slot] { return RefObjectOf<T>(*slot); }, [slot](GameObject* o) { *slot = RefTargetOn<T>(o); }});
    }
    EndList();
  }
  template <typename T>
  void Field(std::string_view name, std::vector<Ref<T>>& targets) {
    size_t count = targets.size();
    BeginList(name, count);
    if (IsReading()) targets.assign(count, Ref<T>());
    for (size_t i = 0; i < count; ++i) {
      Ref<T>* slot = &targets[i];
      ListRef(i, RefAccess{[slot] { return RefObjectOf<T>(slot->Get()); },
                           [slot](GameObject* o) { *slot = Ref<T>(RefTargetOn<T>(o)); }});
    }
    EndList();
  }

  template <FieldRecord R>
  void Record(std::string_view name, R& record) {
    if (BeginRecord(name)) {
      record.Fields(*this);
      EndRecord();
    }
  }
  template <FieldRecord R>
  void Record(std::string_view name, std::vector<R>& records) {
    size_t count = records.size();
    BeginList(name, count);
    if (IsReading()) records.assign(count, R{});
    for (size_t i = 0; i < count; ++i) {
      if (BeginListRecord(i)) {
        records[i].Fields(*this);
        EndRecord();
      }
    }
    EndList();
  }

 protected:
  virtual void RefField(std::string_view name, RefAccess access) = 0;
  // Lists of references and records: reading sets `count` from the file (0 if absent).
  virtual void BeginList(std::string_view name, size_t& count) = 0;
  virtual void ListRef(size_t index, RefAccess access) = 0;
  virtual bool BeginListRecord(size_t index) = 0;
  virtual void EndList() = 0;
  virtual bool BeginRecord(std::string_view name) = 0;
  virtual void EndRecord() = 0;
};

}  // namespace engine
