/*
 * Keeps one shared list of enabled lights: OnEnable appends, OnDisable removes, and allLights
 * hands out the list itself, so it changes as lights come and go.
 */
#include "engine/render/light.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"

namespace engine {
namespace {
std::vector<Light*>& Enabled() {
  static std::vector<Light*> lights;
  return lights;
}
}  // namespace

REGISTER_COMPONENT(Light);

const std::vector<Light*>& Light::allLights() { return Enabled(); }

void Light::OnEnable() { Enabled().push_back(this); }

void Light::OnDisable() {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Light::Fields(FieldVisitor& v) {
  v.Enum("type", type);
  v.Field("color", color);
  v.Field("intensity", intensity);
  v.Field("range", range);
  v.Enum("shadows", shadows);
  v.Field("shadowStrength", shadowStrength);
  v.Field("shadowBias", shadowBias);
  // Visited as an int and copied back in case the visitor wrote it; 0xFFFFFFFF goes out as -1 and
  // returns unchanged.
  int mask = static_cast<int>(cullingMask);
  v.Field("cullingMask", mask);
  cullingMask = static_cast<uint32_t>(mask);
}

}  // namespace engine
