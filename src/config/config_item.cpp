#include "config/config_item.h"

#include <nlohmann/json.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/log.h"
#include "engine/resources/prefab.h"

namespace ricochet {

REGISTER_COMPONENT(ConfigItem);

void ConfigItem::Fields(engine::FieldVisitor& v) {
  nlohmann::json members;
  ConfigItemData& data = *this;
  if (!v.IsReading()) to_json(members, data);
  v.Members(members);
  if (!v.IsReading()) return;
  try {
    from_json(members, data);
  } catch (const nlohmann::json::exception& error) {
    engine::Log::Error("ConfigItem on \"{}\": {}; the settings keep their defaults", gameObject() ? gameObject()->name() : "", error.what());
    data = ConfigItemData();
  }
}

std::optional<ConfigItemData> ConfigItem::ReadFromScene(std::string_view scenePath) {
  const engine::Prefab* scene = engine::Prefab::Load(scenePath);
  if (scene == nullptr) return std::nullopt;
  // Depth first through the scene's objects for the ConfigItem component.
  std::vector<const nlohmann::json*> stack;
  if (auto it = scene->root().find("objects"); it != scene->root().end() && it->is_array()) {
    for (const auto& node : *it) stack.push_back(&node);
  }
  while (!stack.empty()) {
    const nlohmann::json& node = *stack.back();
    stack.pop_back();
    if (!node.is_object()) continue;
    if (auto c = node.find("components"); c != node.end() && c->is_array()) {
      for (const auto& component : *c) {
        if (!component.is_object() || component.value("type", "") != "ConfigItem") continue;
        ConfigItemData data;
        try {
          from_json(component, data);
        } catch (const nlohmann::json::exception& error) {
          engine::Log::Error("{}: ConfigItem: {}", scenePath, error.what());
          return std::nullopt;
        }
        return data;
      }
    }
    if (auto ch = node.find("children"); ch != node.end() && ch->is_array()) {
      for (const auto& child : *ch) stack.push_back(&child);
    }
  }
  engine::Log::Error("{}: no ConfigItem settings object", scenePath);
  return std::nullopt;
}

}  // namespace ricochet
