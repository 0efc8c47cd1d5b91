/*
 * Builds objects from prefabs found by path; a path that does not load gives null or false, and
 * nothing is instantiated.
 */
#include "ui/resources_manager.h"

#include "engine/resources/prefab.h"

namespace ricochet {

engine::GameObject* ResourcesManager::LoadAndInstantiate(std::string_view path, engine::GameObject* parent) {
  const engine::Prefab* prefab = engine::Prefab::Load(path);
  return prefab != nullptr ? prefab->Instantiate(parent) : nullptr;
}

bool ResourcesManager::Load(std::string_view path) { return engine::Prefab::Load(path) != nullptr; }

}  // namespace ricochet
