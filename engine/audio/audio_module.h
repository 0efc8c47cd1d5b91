#pragma once
// The engine's audio: owns the backend and hands its channels to the sources that
// play. A source keeps its channel until it ends, stops or is cut off by a more
// important one; each frame the module lets go of channels whose sound has ended.
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"

namespace engine {

class AudioSource;

enum class AudioOutput {
  Null,   // silent, same timing (headless runs and tests)
  Mixer,  // SDL2_mixer; falls back to Null with a log line when no device opens
};

class AudioModule final : public EngineModule {
 public:
  explicit AudioModule(std::unique_ptr<AudioBackend> backend);
  ~AudioModule() override;

  static std::unique_ptr<AudioModule> Create(AudioOutput output, int channels = AudioBackend::kDefaultChannels);
  // The module of the running engine, or null.
  static AudioModule* Get();

  AudioBackend& backend() { return *backend_; }
  int playingCount() const;

  void OnUpdate() override;

 private:
  friend class AudioSource;
  friend class AudioListener;
  double Now() const;
  // A channel for `source`, which is about to start; -1 when every channel plays
  // something at least as important.
  int Acquire(AudioSource* source);
  void Release(AudioSource* source);
  bool IsPlaying(const AudioSource* source) const;
  void ApplyVolumes();

  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> owners_;
};

}  // namespace engine
