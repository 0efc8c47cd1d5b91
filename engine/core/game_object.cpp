/*
 * Applies edits to a GameObject's layer, active flag and components, and hands creation, name
 * lookup and the follow-up to a change to the current World. Layer and component edits also move
 * counters shared by every object. Components made by type or by registered name both enter
 * through Attach.
 */
#include "engine/core/game_object.h"

#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) { return World::Current().CreateObject(name, parent); }

GameObject* GameObject::Find(std::string_view name) { return World::Current().FindByName(name); }

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("Layer {} of \"{}\" is outside 0..31", layer, name_);
    return;
  }
  layer_ = layer;
  // Moves even when the layer is set to its present value; a rejected layer leaves it alone.
  ++layerEditCount_;
}

void GameObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (Transform* child : transform_->children()) child->gameObject()->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  World::Current().OnActiveChanged(this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Both back pointers are set before the World is told, so the component can already reach its
  // object and transform.
  raw->gameObject_ = this;
  raw->transform_ = transform_;
  components_.push_back(std::move(component));
  NoteStructureEdit();
  World::Current().OnComponentAttached(raw);
}

Component* GameObject::AddComponentByName(std::string_view typeName) {
  std::unique_ptr<Component> component = ComponentRegistry::Create(typeName);
  if (!component) {
    Log::Error("Unknown component type \"{}\" on \"{}\"", typeName, name_);
    return nullptr;
  }
  Component* raw = component.get();
  Attach(std::move(component));
  return raw;
}

}  // namespace engine
