#pragma once
// Where sound goes: a fixed set of output channels that each play one clip at a time.
// The audio module decides which source gets which channel; a backend only starts,
// stops and reports. `now` is the engine's real time in seconds.
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioBackend {
 public:
  // 30 effect channels and the music channel of the game.
  static constexpr int kDefaultChannels = 31;

  virtual ~AudioBackend() = default;
  virtual std::string_view name() const = 0;
  virtual int channelCount() const = 0;
  // Stops whatever the channel plays and starts `clip`. False when it cannot play.
  virtual bool Start(int channel, const AudioClip& clip, float volume, bool loop, float pitch, double now) = 0;
  virtual void Stop(int channel) = 0;
  virtual void SetVolume(int channel, float volume) = 0;
  virtual bool IsPlaying(int channel, double now) const = 0;
};

}  // namespace engine
