#pragma once
// Component types by name, so prefab files can name them. Each type registers once:
//   REGISTER_COMPONENT(EnemyCtl);   // in its .cpp, at namespace scope
// The libraries are linked whole, so these registrations are never dropped.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Component;

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  static bool Register(std::string name, std::type_index type, Factory factory);
  static std::unique_ptr<Component> Create(std::string_view name);
  static std::string_view NameOf(const Component& component);
  static bool IsRegistered(std::string_view name);
  static std::vector<std::string> Names();
};

}  // namespace engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
#define REGISTER_COMPONENT_AS(Type, Name)                                                        \
  [[maybe_unused]] static const bool ENGINE_CONCAT(kRegistered_, __LINE__) =                    \
      ::engine::ComponentRegistry::Register(Name, std::type_index(typeid(Type)),                \
                                            [] { return std::unique_ptr<::engine::Component>(new Type()); })
#define REGISTER_COMPONENT(Type) REGISTER_COMPONENT_AS(Type, #Type)
