#pragma once
// The settings object placed in the game scene: tuning values, level-select rows, unlock
// rules, prices, daily rewards, missions, colours and themes. Its members are configured
// in the scene file (assets/Scenes/Game.json, the object "ConfigItem").
#include <optional>
#include <string_view>

#include "config/config_item_data.h"
#include "util/scene_singleton.h"

namespace ricochet {

class ConfigItem : public SceneSingleton<ConfigItem>, public ConfigItemData {
 public:
  void Fields(engine::FieldVisitor& v) override;

  // The settings as a scene file configures them, read without building the scene
  // (tools, tests, and start-up before the scene object exists). Nothing, with an
  // error naming the file, when the file or its ConfigItem component is missing or
  // damaged.
  static std::optional<ConfigItemData> ReadFromScene(std::string_view scenePath = "Scenes/Game");
};

}  // namespace ricochet
