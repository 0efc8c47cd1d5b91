#pragma once
// A component that plays one clip at a time on a channel of the audio module. Every
// setting a prefab gives it is kept: volume, loop and pitch are heard; spatial blend,
// minimum distance and spread are stored for positional output.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/delayed_calls.h"

namespace engine {

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A new clip stops the old one.
  void SetClip(std::shared_ptr<AudioClip> clip);
  float volume() const { return volume_; }
  void SetVolume(float volume);  // [0, 1], applies to a playing sound at once
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float pitch() const { return pitch_; }
  void SetPitch(float pitch) { pitch_ = pitch; }
  // 0 is the most important, 256 the least; the least important is cut off first when
  // every output channel is busy.
  int priority() const { return priority_; }
  void SetPriority(int priority);
  float spatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float blend);
  float minDistance() const { return minDistance_; }
  void SetMinDistance(float distance) { minDistance_ = distance; }
  float spread() const { return spread_; }
  void SetSpread(float degrees) { spread_ = degrees; }

  // Starts the clip from its beginning (a playing sound restarts).
  void Play();
  // Starts after `seconds` of real time; Play or Stop before then cancel the wait.
  void PlayDelayed(float seconds);
  void Stop();
  // True from the start until the clip ends (never for a loop) or it is stopped or cut off.
  bool isPlaying() const;
  bool isWaitingToPlay() const { return delayedPlay_.IsPending(); }

  void Fields(FieldVisitor& visitor) override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioModule;
  void StartNow();
  float OutputVolume() const;

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  float pitch_ = 1.0f;
  int priority_ = 128;
  float spatialBlend_ = 0.0f;
  float minDistance_ = 1.0f;
  float spread_ = 0.0f;
  int channel_ = -1;  // output channel while it may be playing
  CallHandle delayedPlay_;
};

}  // namespace engine
