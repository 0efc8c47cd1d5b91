// Feeds arbitrary messages from the host activity to a running game, as the host would
// send them (one "method argument" a line), then plays a few frames: whatever the host
// says, in whatever order, the game must never crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "game/game_bootstrap.h"
#include "platform/platform.h"
#include "ui/ui_component.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ricochet::GameBootstrap* game = [] {
    engine::Log::SetConsoleLevel(static_cast<engine::LogLevel>(3));
    engine::Resources::SetAssetRoot(RICOCHET_SOURCE_DIR "/assets");
    ricochet::GameBootstrap::Options options;  // no data folder: progress stays in memory
    auto* started = new ricochet::GameBootstrap(options);
    if (!started->Start() || ricochet::UIComponent::Install(*started->gameManager()) == nullptr) std::abort();
    started->RunFrames(5);
    return started;
  }();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    const size_t space = line.find(' ');
    ricochet::Platform::PostHostMessage(std::string(line.substr(0, space)),
                                        space == std::string_view::npos ? std::string() : std::string(line.substr(space + 1)));
    start = end + 1;
  }
  game->RunFrames(2);
  return 0;
}
