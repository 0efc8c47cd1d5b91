// Feeds arbitrary bytes to the UI package reader and builds every component it holds:
// a damaged package must never crash the game, loop or grow without end.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui_package.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsoleLevel(static_cast<engine::LogLevel>(3));
  new engine::Engine();  // the world components are built in, for the whole run
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto package = engine::UiPackage::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "UI/Fuzz");
  if (package == nullptr) return 0;
  for (const std::string& name : package->ComponentNames()) {
    if (engine::GameObject* built = package->Create(name)) engine::World::Current().DestroyImmediate(built);
  }
  // What the next frame would do: drop the destroyed components from the list waiting
  // for their Start, which no frame here empties and every destruction searches.
  engine::World::Current().RunPendingStarts();
  return 0;
}
