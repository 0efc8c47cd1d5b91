// Feeds arbitrary bytes to the clip decoder (WAV and Ogg Vorbis) and plays the result on
// the silent backend: a damaged sound file must never crash the game.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/audio/audio_clip.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Damaged input logs an error per file; keep the console quiet (a level above Error).
  static const bool quiet = (engine::Log::SetConsoleLevel(static_cast<engine::LogLevel>(3)), true);
  (void)quiet;
  auto clip = engine::AudioClip::Decode("fuzz", std::span(data, size));
  if (clip && clip->isReady()) {
    engine::NullAudioBackend backend(1);
    backend.Start(0, *clip, 1.0f, false, 1.0f, 0.0);
    int64_t sum = 0;
    for (int16_t s : clip->data()) sum += s;
    (void)sum;
  }
  return 0;
}
