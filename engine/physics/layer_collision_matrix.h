#pragma once
// Which pairs of the 32 layers collide. Every pair collides unless switched off.
// Read from the project settings file "ProjectSettings/Physics" (JSON):
//   { "gravity": [0, -9.81, 0],
//     "ignoreLayerCollisions": [[11, 11], [14, 0], ...],   // pairs that do not collide
//     "ignoreLayerAll": [14] }                             // layers that collide with nothing
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

namespace engine {

class LayerCollisionMatrix {
 public:
  LayerCollisionMatrix() { masks_.fill(layers::kAllLayers); }

  bool Collides(int layerA, int layerB) const;
  void SetCollides(int layerA, int layerB, bool collides);
  // Bit mask of the layers `layer` collides with.
  uint32_t MaskOf(int layer) const;

 private:
  std::array<uint32_t, layers::kCount> masks_{};
};

struct PhysicsSettings {
  Vector3 gravity{0.0f, -9.81f, 0.0f};
  LayerCollisionMatrix matrix;

  // Parses the settings text; on bad input returns nothing and sets `error` to a line
  // naming the file (`source`), the line and the record at fault.
  static std::optional<PhysicsSettings> Parse(std::string_view text, std::string_view source, std::string& error);
  // Loads a settings resource; a missing or damaged file logs an error and gives the
  // defaults (the world keeps working).
  static PhysicsSettings Load(std::string_view resourcePath = "ProjectSettings/Physics");
};

}  // namespace engine
