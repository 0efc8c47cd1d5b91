// Feeds arbitrary bytes to the headless play's script reader: a designer's script file
// must give an action list or an error line, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/play_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto script = ricochet::PlayScript::Parse(text, "fuzz", error);
  if (script) {
    for (const ricochet::PlayAction& action : script->actions) {
      if (action.line < 1) __builtin_trap();
      if (action.at && *action.at < 0.0f) __builtin_trap();
    }
  } else if (error.empty()) {
    __builtin_trap();  // a refusal always says why
  }
  return 0;
}
