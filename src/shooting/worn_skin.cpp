/*
 * Settles which skin can be worn: the wanted one if it is configured and its model file is found,
 * else skin 0 with the reason logged.
 */
#include "shooting/worn_skin.h"

#include <array>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace ricochet {

int WornSkinId(int useSkin, size_t skinCount) {
  // Skin 0 is the fallback, so it is not looked up.
  if (useSkin == 0) return 0;
  // With 5 configured skins, ids 1 to 4 pass.
  const bool configured = useSkin > 0 && static_cast<size_t>(useSkin) < skinCount;
  static constexpr std::array<std::string_view, 1> kPrefab = {".json"};
  if (configured && engine::Resources::Locate(fmt::format("Skin/{}", useSkin), kPrefab).has_value()) return useSkin;
  if (!configured) {
    engine::Log::Error("Skin {} is not one of the {} configured skins; wearing skin 0", useSkin, skinCount);
  } else {
    engine::Log::Error("Skin {} has no model \"Skin/{}\"; wearing skin 0", useSkin, useSkin);
  }
  return 0;
}

}  // namespace ricochet
