#pragma once
// A test run may draw with OpenGL ES 3.0 instead of GL 3.3 core: the suite's render
// tests are registered a second time with RICOCHET_TEST_GL=es, so the phone's path is
// checked by the same tests. Included once per test program.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/render/gl_api.h"

namespace testing_support {

inline bool ChooseGlApiFromEnvironment() {
  const char* value = std::getenv("RICOCHET_TEST_GL");
  if (value == nullptr) return false;
  std::optional<engine::GlApi> api = engine::ParseGlApi(value);
  if (!api) {
    std::fprintf(stderr, "RICOCHET_TEST_GL=%s: expected core or es\n", value);
    std::exit(2);
  }
  engine::SetPreferredGlApi(*api);
  return true;
}

}  // namespace testing_support
