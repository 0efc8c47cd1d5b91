#pragma once
// Sound through SDL2_mixer: one mixer channel per output channel, stereo output. Each
// clip is converted once to the device format and the copy is kept with the clip.
// Pitch and the 3D settings are not applied (every sound plays flat at pitch 1). A
// streamed clip (music) plays through the mixer's one music stream, decoded as it
// plays, on whichever channel it was started; starting another streamed clip ends it.
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace engine {

class MixerAudioBackend final : public AudioBackend {
 public:
  // Opens the audio device (SDL_AUDIODRIVER chooses the driver). Nothing, with the
  // reason in `error`, when it cannot be opened.
  static std::unique_ptr<MixerAudioBackend> Open(int channels, std::string* error);
  ~MixerAudioBackend() override;

  std::string_view name() const override { return "SDL2_mixer"; }
  int channelCount() const override { return channels_; }
  bool Start(int channel, const AudioClip& clip, float volume, bool loop, float pitch, double now) override;
  void Stop(int channel) override;
  void SetVolume(int channel, float volume) override;
  bool IsPlaying(int channel, double now) const override;

 private:
  MixerAudioBackend(int channels, int frequency, uint16_t format, int deviceChannels)
      : channels_(channels), frequency_(frequency), format_(format), deviceChannels_(deviceChannels) {}

  int channels_;
  int frequency_;
  uint16_t format_;
  int deviceChannels_;
  int musicChannel_ = -1;  // the channel the music stream plays on, or -1
};

}  // namespace engine
