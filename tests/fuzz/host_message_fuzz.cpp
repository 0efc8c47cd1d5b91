// Feeds arbitrary messages from the host activity to a running game, as the host would
// send them (one "method argument" a line), and lets the game play a frame where a line
// says "frame": whatever the host says, in whatever order and between whichever frames,
// the game must never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "game/game_bootstrap.h"
#include "platform/platform.h"
#include "ui/ui_component.h"

namespace {

ricochet::GameBootstrap* game = nullptr;

// A frame costs as much as hundreds of messages; a run plays at most this many, and a
// later "frame" line only delivers what came before it.
constexpr int kMaxFramesPerRun = 1;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsoleLevel(static_cast<engine::LogLevel>(3));
  engine::Resources::SetAssetRoot(RICOCHET_SOURCE_DIR "/assets");
  ricochet::GameBootstrap::Options options;  // no data folder: progress stays in memory
  game = new ricochet::GameBootstrap(options);
  if (!game->Start() || ricochet::UIComponent::Install(*game->gameManager()) == nullptr) std::abort();
  game->RunFrames(5);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  int frames = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (line == "frame") {
      // The frame delivers what came before it, as the game's own frame does.
      if (frames++ < kMaxFramesPerRun) {
        game->RunFrames(1);
      } else {
        ricochet::Platform::DeliverHostMessages();
      }
      continue;
    }
    const size_t space = line.find(' ');
    ricochet::Platform::PostHostMessage(std::string(line.substr(0, space)),
                                        space == std::string_view::npos ? std::string() : std::string(line.substr(space + 1)));
  }
  // Whatever came after the last frame is delivered before the next run's messages.
  ricochet::Platform::DeliverHostMessages();
  return 0;
}
