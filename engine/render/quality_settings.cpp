/*
 * Holds the one settings object of the run, removes shader keywords from it and maps shadow
 * resolutions to map sizes.
 */
#include "engine/render/quality_settings.h"

namespace engine {

QualitySettings& QualitySettings::Current() {
  static QualitySettings settings;
  return settings;
}

void QualitySettings::DisableKeyword(std::string_view keyword) {
  auto found = keywords_.find(keyword);
  if (found != keywords_.end()) keywords_.erase(found);
}

int QualitySettings::ShadowMapSize(ShadowResolution resolution) {
  switch (resolution) {
    case ShadowResolution::Low: return 512;
    case ShadowResolution::Medium: return 1024;
    case ShadowResolution::High: return 2048;
    case ShadowResolution::VeryHigh: return 4096;
  }
  // Reached for a value outside the enum, such as one cast from an integer.
  return 1024;
}

}  // namespace engine
