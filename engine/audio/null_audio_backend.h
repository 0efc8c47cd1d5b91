#pragma once
// Silent output for headless runs and tests. A channel counts as playing for its clip's
// length (divided by the pitch) from the moment it starts, or until stopped when it
// loops, so everything built on top behaves as with real output.
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
 public:
  explicit NullAudioBackend(int channels = kDefaultChannels) : channels_(static_cast<size_t>(channels)) {}

  std::string_view name() const override { return "null"; }
  int channelCount() const override { return static_cast<int>(channels_.size()); }
  bool Start(int channel, const AudioClip& clip, float volume, bool loop, float pitch, double now) override;
  void Stop(int channel) override;
  void SetVolume(int channel, float volume) override;
  bool IsPlaying(int channel, double now) const override;

  float Volume(int channel) const { return channels_[static_cast<size_t>(channel)].volume; }

 private:
  struct Channel {
    bool active = false;
    bool loop = false;
    double endTime = 0.0;
    float volume = 0.0f;
  };
  std::vector<Channel> channels_;
};

}  // namespace engine
