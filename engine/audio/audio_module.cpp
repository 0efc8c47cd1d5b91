/*
 * Hands a fixed set of backend channels to sources and takes them back. The link is kept twice, as
 * owners_[i] here and as channel_ in the source, so code that changes one has to change the other.
 * A source calls Acquire before it starts the backend; OnUpdate later drops owners whose sound has
 * ended.
 */
#include "engine/audio/audio_module.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/mixer_audio_backend.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"

namespace engine {

// The size comes from backend_ because the parameter has already been moved from; backend_ must
// stay declared before owners_.
AudioModule::AudioModule(std::unique_ptr<AudioBackend> backend)
    : backend_(std::move(backend)), owners_(static_cast<size_t>(backend_->channelCount()), nullptr) {}

AudioModule::~AudioModule() {
  for (size_t i = 0; i < owners_.size(); ++i) {
    // A source that outlives the module must not keep a channel number.
    if (owners_[i] != nullptr) owners_[i]->channel_ = -1;
    backend_->Stop(static_cast<int>(i));
  }
}

std::unique_ptr<AudioModule> AudioModule::Create(AudioOutput output, int channels) {
  if (output == AudioOutput::Mixer) {
    std::string error;
    if (auto mixer = MixerAudioBackend::Open(channels, &error)) {
      Log::Info("Audio: SDL2_mixer with {} channels", channels);
      return std::make_unique<AudioModule>(std::move(mixer));
    }
    Log::Warning("Audio: the sound device cannot be opened ({}); playing silently", error);
  }
  return std::make_unique<AudioModule>(std::make_unique<NullAudioBackend>(channels));
}

AudioModule* AudioModule::Get() { return Engine::HasCurrent() ? Engine::Current().GetModule<AudioModule>() : nullptr; }

double AudioModule::Now() const { return Engine::HasCurrent() ? Engine::Current().time().realtimeSinceStartup : 0.0; }

int AudioModule::playingCount() const {
  int count = 0;
  double now = Now();
  for (size_t i = 0; i < owners_.size(); ++i) {
    // An ended sound keeps its owner until OnUpdate, so having an owner is not enough to count.
    if (owners_[i] != nullptr && backend_->IsPlaying(static_cast<int>(i), now)) ++count;
  }
  return count;
}

int AudioModule::Acquire(AudioSource* source) {
  double now = Now();
  int steal = -1;
  for (size_t i = 0; i < owners_.size(); ++i) {
    AudioSource* owner = owners_[i];
    if (owner == source) return static_cast<int>(i);
    if (owner == nullptr || !backend_->IsPlaying(static_cast<int>(i), now)) {
      if (owner != nullptr) owner->channel_ = -1;
      owners_[i] = source;
      return static_cast<int>(i);
    }
    // Only an owner of equal or lesser importance may be cut off, and the largest number goes
    // first: for a source at 128 facing owners at 100, 128 and 200, the one at 200 loses its
    // channel. Among equals the lowest index is picked.
    if (owner->priority() >= source->priority() && (steal < 0 || owner->priority() > owners_[steal]->priority())) {
      steal = static_cast<int>(i);
    }
  }
  if (steal >= 0) {
    backend_->Stop(steal);
    owners_[steal]->channel_ = -1;
    owners_[steal] = source;
  }
  return steal;
}

void AudioModule::Release(AudioSource* source) {
  int channel = source->channel_;
  // Both sides of the link must agree, so a source whose channel went to another cannot stop that
  // one's sound.
  if (channel < 0 || channel >= static_cast<int>(owners_.size()) || owners_[channel] != source) return;
  backend_->Stop(channel);
  owners_[channel] = nullptr;
  source->channel_ = -1;
}

bool AudioModule::IsPlaying(const AudioSource* source) const {
  int channel = source->channel_;
  return channel >= 0 && channel < static_cast<int>(owners_.size()) && owners_[channel] == source &&
         backend_->IsPlaying(channel, Now());
}

void AudioModule::ApplyVolumes() {
  for (size_t i = 0; i < owners_.size(); ++i) {
    if (owners_[i] != nullptr) backend_->SetVolume(static_cast<int>(i), owners_[i]->OutputVolume());
  }
}

void AudioModule::OnUpdate() {
  double now = Now();
  for (size_t i = 0; i < owners_.size(); ++i) {
    if (owners_[i] != nullptr && !backend_->IsPlaying(static_cast<int>(i), now)) {
      owners_[i]->channel_ = -1;
      owners_[i] = nullptr;
    }
  }
}

}  // namespace engine
