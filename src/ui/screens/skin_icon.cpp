/*
 * Builds the texture path of a skin's icon; the range check comes before the cast because a
 * negative id would otherwise turn into a huge index.
 */
#include "ui/screens/skin_icon.h"

#include "config/config_item.h"
#include "engine/core/log.h"

namespace ricochet {

std::string SkinIconTexture(int skinId) {
  const ConfigItem* config = ConfigItem::Instance();
  if (config == nullptr) return "";
  const auto& icons = config->skinButtonConfig.skinIcons;
  if (skinId < 0 || skinId >= static_cast<int>(icons.size())) {
    engine::Log::Error("No Data :: skinIcons :: {}", skinId);
    return "";
  }
  return "UI/SkinIcons/" + icons[static_cast<size_t>(skinId)];
}

}  // namespace ricochet
