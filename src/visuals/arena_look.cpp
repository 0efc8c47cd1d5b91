/*
 * Chooses which prefab name a record is drawn from in an arena and moves light settings between an
 * ArenaLight and the scene's sun and camera. DressedName stores its answer under folder plus name,
 * so a later change of the suffix does not reach names already looked up.
 */
#include "visuals/arena_look.h"

#include <array>

#include "engine/core/camera.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/transform.h"
#include "engine/render/light.h"
#include "engine/resources/resources.h"

namespace ricochet {

REGISTER_COMPONENT(ArenaLook);

const std::string& ArenaLook::DressedName(std::string_view folder, const std::string& name) const {
  std::string key = std::string(folder) + name;
  auto found = dressed_.find(key);
  if (found != dressed_.end()) return found->second;
  // With dress "Docks", "WallA" in "Environment/" is tested as "Environment/WallA_Docks", but the
  // answer is "WallA_Docks", without the folder. A miss stores the plain name, so it is not
  // searched for again.
  std::string chosen = name;
  if (!dress.empty()) {
    static constexpr std::array<std::string_view, 1> kPrefabFile{".json"};
    const std::string candidate = name + "_" + dress;
    if (engine::Resources::IsValidPath(key + "_" + dress) && engine::Resources::Locate(key + "_" + dress, kPrefabFile)) {
      chosen = candidate;
    }
  }
  // The returned reference survives later insertions because a std::map does not move its
  // elements.
  return dressed_.emplace(std::move(key), std::move(chosen)).first->second;
}

void ArenaLight::Apply(engine::Light* sun, engine::Camera* camera) const {
  if (sun != nullptr) {
    sun->color = sunColor;
    sun->intensity = sunIntensity;
    sun->shadowStrength = shadowStrength;
    sun->transform()->SetEulerAngles(sunAngles);
  }
  if (camera != nullptr) camera->backgroundColor = skyColor;
}

// Values of an absent sun or camera stay at the struct's defaults.
ArenaLight ArenaLight::Of(const engine::Light* sun, const engine::Camera* camera) {
  ArenaLight light;
  if (sun != nullptr) {
    light.sunColor = sun->color;
    light.sunIntensity = sun->intensity;
    light.shadowStrength = sun->shadowStrength;
    light.sunAngles = sun->transform()->eulerAngles();
  }
  if (camera != nullptr) light.skyColor = camera->backgroundColor;
  return light;
}

void ArenaLook::Fields(engine::FieldVisitor& v) {
  v.Field("dress", dress);
  v.Field("sunColor", light.sunColor);
  v.Field("sunIntensity", light.sunIntensity);
  v.Field("sunAngles", light.sunAngles);
  v.Field("shadowStrength", light.shadowStrength);
  v.Field("skyColor", light.skyColor);
}

}  // namespace ricochet
