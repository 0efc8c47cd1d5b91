// Feeds arbitrary bytes to the prefab and scene builder as a prefab node (or a scene's
// object list), with every component type of the game registered, and removes what was
// built: a damaged prefab, scene file or form template must never crash the game.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/resources/prefab.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Damaged input logs an error per field; keep the console quiet (a level above Error).
  engine::Log::SetConsoleLevel(static_cast<engine::LogLevel>(3));
  new engine::Engine();  // the world objects are built in, for the whole run
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const nlohmann::json node = nlohmann::json::parse(data, data + size, nullptr, false);
  if (node.is_discarded()) return 0;
  engine::World& world = engine::World::Current();
  // A scene file is a list of nodes under "objects"; anything else is one prefab node.
  if (auto objects = node.find("objects"); node.is_object() && objects != node.end() && objects->is_array()) {
    for (const nlohmann::json& object : *objects) {
      if (engine::GameObject* built = engine::BuildFromJson(object, "fuzz")) world.DestroyImmediate(built);
    }
  } else if (engine::GameObject* built = engine::BuildFromJson(node, "fuzz")) {
    world.DestroyImmediate(built);
  }
  // What the next frame would do: drop the destroyed components from the list waiting
  // for their Start, which no frame here empties and every destruction searches.
  engine::World::Current().RunPendingStarts();
  return 0;
}
