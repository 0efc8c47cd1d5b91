// Feeds arbitrary text to the OBJ mesh reader: a damaged model file must give an error,
// never a crash, and a mesh it accepts must index only its own vertices.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/render/obj_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto mesh = engine::ParseObj(text, "Mesh/Fuzz.obj", &error);
  if (mesh) {
    for (uint32_t index : mesh->indices)
      if (index >= mesh->vertices.size()) std::abort();
    if (mesh->indices.size() % 3 != 0) std::abort();
  } else if (error.empty()) {
    std::abort();  // a refusal always says why
  }
  return 0;
}
