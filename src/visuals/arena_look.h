#pragma once
// The look of one arena theme, on the root of its scenery prefab ("Environment/Arena…"):
// the light of its levels (sun and sky) and the name its dressed prefabs carry.
// A level keeps its geometry: a wall, floor or character record is drawn from the dressed
// copy of its prefab ("WallA" → "WallA_Docks") when the arena has one, which differs from
// the plain prefab in looks only. The scenery under the root has no colliders.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Camera;
class Light;
}  // namespace engine

namespace ricochet {

// The light of a level: the sun's colour, strength, direction and shadow, and the sky.
struct ArenaLight {
  engine::Color sunColor{1.0f, 0.96f, 0.9f, 1.0f};
  float sunIntensity = 1.0f;
  engine::Vector3 sunAngles{50.0f, -30.0f, 0.0f};  // Euler degrees of the sun's rotation
  float shadowStrength = 0.55f;
  engine::Color skyColor{0.55f, 0.72f, 0.86f, 1.0f};  // what the camera clears to

  // Puts this light on the scene's sun and behind the camera (either may be absent).
  void Apply(engine::Light* sun, engine::Camera* camera) const;
  // The light the sun and camera have now.
  static ArenaLight Of(const engine::Light* sun, const engine::Camera* camera);
};

class ArenaLook : public engine::Component {
 public:
  std::string dress;  // suffix of the dressed prefabs; empty: records keep their own
  ArenaLight light;

  // The prefab name a record's object is drawn from in this arena: name + "_" + dress
  // when `folder` ("Person/", "Item/", "Environment/") holds it, else the record's own.
  // Looked up once per name; the answer stays valid as long as the arena lives.
  const std::string& DressedName(std::string_view folder, const std::string& name) const;

  void Fields(engine::FieldVisitor& v) override;

 private:
  mutable std::map<std::string, std::string, std::less<>> dressed_;  // folder + name → prefab name
};

}  // namespace ricochet
