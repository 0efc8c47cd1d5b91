/*
 * Keeps only times, flags and volumes for each channel and produces no sound; playing is judged
 * against the time the caller passes in.
 */
#include "engine/audio/null_audio_backend.h"

#include <algorithm>

namespace engine {

bool NullAudioBackend::Start(int channel, const AudioClip& clip, float volume, bool loop, float pitch, double now) {
  Channel& c = channels_[static_cast<size_t>(channel)];
  // Cleared before the clip is checked, so a refused start still ends what the channel was
  // playing.
  c = {};
  if (!clip.isReady()) return false;
  // The floor keeps the division finite: a 2 s clip at pitch 0 lasts 200 s.
  float speed = std::max(pitch, 0.01f);
  c.active = true;
  c.loop = loop;
  c.endTime = now + clip.length() / speed;
  c.volume = volume;
  return true;
}

void NullAudioBackend::Stop(int channel) { channels_[static_cast<size_t>(channel)] = {}; }

void NullAudioBackend::SetVolume(int channel, float volume) { channels_[static_cast<size_t>(channel)].volume = volume; }

bool NullAudioBackend::IsPlaying(int channel, double now) const {
  const Channel& c = channels_[static_cast<size_t>(channel)];
  return c.active && (c.loop || now < c.endTime);
}

}  // namespace engine
