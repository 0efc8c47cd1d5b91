#pragma once
// A scene object: a name, an active flag, a layer (0-31), a tag, a Transform and
// components. Objects are owned by the World; create them with GameObject::Create
// and remove them with Destroy (deferred to the end of the frame).
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/object.h"

namespace engine {

class Transform;

class GameObject final : public Object {
 public:
  // A new active object at the world origin, under `parent` when given.
  static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
  // The first active object with this name, anywhere in the scene ("a/b" paths too).
  static GameObject* Find(std::string_view name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);
  void SetLayerRecursively(int layer);
  // Counts the layer changes of every object (the physics module re-files bodies and
  // colliders whose layer changed, and looks only when this count moved).
  static uint64_t layerEditCount() { return layerEditCount_; }
  // Counts the changes of every tree: an object made, destroyed, moved to another parent
  // or among its siblings, switched on or off in the hierarchy; a component added,
  // destroyed, gone live or switched off. While it stays the same every tree, its
  // components and what is active are as they were (the UI keeps what it found in its
  // trees until it moves).
  static uint64_t structureEditCount() { return structureEditCount_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform* transform() const { return transform_; }

  // Survives LoadScene; only root objects can.
  void DontDestroyOnLoad() { surviveLoad_ = true; }
  bool SurvivesLoad() const { return surviveLoad_; }

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  // By registered type name; null (and an error logged) for an unknown name.
  Component* AddComponentByName(std::string_view typeName);

  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed_) return t;
    }
    return nullptr;
  }
  template <typename T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed_) out.push_back(t);
    }
  }
  // Depth first, this object included; inactive objects only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  // This object, then its parents.
  template <typename T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> component);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  static inline uint64_t layerEditCount_ = 0;
  static inline uint64_t structureEditCount_ = 1;
  static void NoteStructureEdit() { ++structureEditCount_; }
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool surviveLoad_ = false;
  bool lifecycleSuspended_ = false;  // set while a prefab is being built
  Transform* transform_ = nullptr;
  size_t worldIndex_ = 0;  // slot in the world's list of objects
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/core/transform.h"

namespace engine {

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (Transform* child : transform_->children()) {
    if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  GetComponents<T>(out);
  for (Transform* child : transform_->children()) child->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
}

template <typename T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
    if (T* found = t->gameObject()->GetComponent<T>()) return found;
  }
  return nullptr;
}

}  // namespace engine
