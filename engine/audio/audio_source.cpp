/*
 * Turns play requests into a channel from the module and a start on its backend. Play, and
 * PlayDelayed once its wait is over, both end in StartNow, which checks the clip and the
 * component's state at that moment. Stop undoes either stage: it cancels a pending wait and gives
 * the channel back.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_module.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"

namespace engine {

REGISTER_COMPONENT(AudioSource);

AudioSource::~AudioSource() {
  if (AudioModule* module = AudioModule::Get()) module->Release(this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  // The stop comes before the clip is replaced, since the backend may still be reading sample data
  // kept with the old clip.
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (channel_ >= 0) {
    if (AudioModule* module = AudioModule::Get()) module->backend().SetVolume(channel_, OutputVolume());
  }
}

void AudioSource::SetPriority(int priority) { priority_ = std::clamp(priority, 0, 256); }
void AudioSource::SetSpatialBlend(float blend) { spatialBlend_ = std::clamp(blend, 0.0f, 1.0f); }

// With the source at 0.5 and the listener at 0.8 the backend gets 0.4.
float AudioSource::OutputVolume() const { return volume_ * AudioListener::volume(); }

void AudioSource::Play() {
  delayedPlay_.Cancel();
  StartNow();
}

void AudioSource::PlayDelayed(float seconds) {
  if (seconds <= 0.0f) {
    Play();
    return;
  }
  Stop();
  // The callback holds a bare this, so the wait must not outlast the source; OnDisable and
  // OnDestroy cancel it through Stop.
  Engine::Current().delayedCalls().Schedule(seconds, [this] { StartNow(); }, &delayedPlay_, CallKind::Cosmetic);
}

void AudioSource::StartNow() {
  AudioModule* module = AudioModule::Get();
  if (module == nullptr || !clip_ || !clip_->isReady() || !isActiveAndEnabled()) {
    Stop();
    return;
  }
  int channel = module->Acquire(this);
  // Set before Start, because Release finds the channel through channel_ when the backend refuses
  // the clip.
  channel_ = channel;
  if (channel < 0) return;  // every channel holds something more important
  if (!module->backend().Start(channel, *clip_, OutputVolume(), loop_, pitch_, module->Now())) module->Release(this);
}

void AudioSource::Stop() {
  delayedPlay_.Cancel();
  if (AudioModule* module = AudioModule::Get()) module->Release(this);
  channel_ = -1;
}

bool AudioSource::isPlaying() const {
  AudioModule* module = AudioModule::Get();
  return module != nullptr && module->IsPlaying(this);
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Fields(FieldVisitor& v) {
  v.Field("volume", volume_);
  v.Field("loop", loop_);
  v.Field("pitch", pitch_);
  v.Field("priority", priority_);
  v.Field("spatialBlend", spatialBlend_);
  v.Field("minDistance", minDistance_);
  v.Field("spread", spread_);
}

}  // namespace engine
