/*
 * Maps names to factories and types back to names, both filled by Register, so a component can be
 * created from a name and later asked for it.
 */
#include "engine/core/component_registry.h"

#include <map>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace engine {
namespace {

struct Registry {
  // The transparent comparison lets a string_view be looked up without building a string.
  std::map<std::string, ComponentRegistry::Factory, std::less<>> byName;
  std::unordered_map<std::type_index, std::string> names;
};

Registry& Get() {
  // Built on first use, because registrations run during static initialisation, whose order across
  // source files is not fixed.
  static Registry registry;
  return registry;
}

}  // namespace

bool ComponentRegistry::Register(std::string name, std::type_index type, Factory factory) {
  Registry& r = Get();
  if (r.byName.count(name) != 0) {
    Log::Error("Component type \"{}\" registered twice", name);
    return false;
  }
  // Copies the name before the next line moves it. A type registered under two names can be
  // created by either, but NameOf reports the first.
  r.names.emplace(type, name);
  r.byName.emplace(std::move(name), std::move(factory));
  return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
  Registry& r = Get();
  auto it = r.byName.find(name);
  if (it == r.byName.end()) return nullptr;
  return it->second();
}

std::string_view ComponentRegistry::NameOf(const Component& component) {
  Registry& r = Get();
  auto it = r.names.find(std::type_index(typeid(component)));
  return it == r.names.end() ? std::string_view() : std::string_view(it->second);
}

bool ComponentRegistry::IsRegistered(std::string_view name) { return Get().byName.count(name) != 0; }

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  for (const auto& [name, factory] : Get().byName) out.push_back(name);
  return out;
}

}  // namespace engine
