// Feeds arbitrary bytes to the physics settings reader: it must never crash, and a
// refused file always comes with an error line naming the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/physics/layer_collision_matrix.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto settings = engine::PhysicsSettings::Parse(text, "ProjectSettings/Physics", error);
  if (!settings && error.rfind("ProjectSettings/Physics: line ", 0) != 0) std::abort();
  if (settings) {
    for (int a = 0; a < engine::layers::kCount; ++a) {
      for (int b = 0; b < engine::layers::kCount; ++b) {
        if (settings->matrix.Collides(a, b) != settings->matrix.Collides(b, a)) std::abort();
      }
    }
  }
  return 0;
}
