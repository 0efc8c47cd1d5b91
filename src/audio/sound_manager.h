#pragma once
// Music and sound effects by sound id (rows of the sound table). Effects share 30
// channels with a per-sound limit of copies playing at once; when all are busy the
// least important sound is cut off. Music plays on its own channel and a new track
// fades the old one out and itself in. Created once per run and kept across scenes.
#include <array>
#include <functional>
#include <optional>

#include "audio/sound_clip_pools.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "util/persistent_singleton.h"

namespace ricochet {

class PlayerData;

class SoundManager : public PersistentSingleton<SoundManager> {
 public:
  enum class FadeMode { None = 0, FadeIn = 1, FadeOut = 2 };

  // One output channel and the sound last placed on it.
  struct MyAudioSource {
    int m_audioID = -1;
    engine::Ref<engine::AudioSource> m_AudioSource;
  };

  static constexpr int m_SFXChannelsCount = 30;  // also the size of the clip cache
  static inline bool m_EnableBGM = true;
  static inline bool m_EnableSFX = true;
  static inline float m_sfxVolume = 1.0f;
  static inline float m_bgmVolume = 1.0f;

  SoundManager();

  // Plays an effect once (every caller passes 1 and no callback).
  void PlaySoundEffect(int nSoundID, float volumeFactor = 1.0f,
                       std::function<void(engine::AudioSource*)> onPlaySound = nullptr);
  // Switches the music to the track of `clipId`, with the fades of its table row.
  void PlayBGMusic(int clipId);

  // Effects on or off; switching off lets the effects already playing finish.
  static bool EnableSFX() { return m_EnableSFX; }
  static void EnableSFX(bool value) { m_EnableSFX = value; }
  // Music on or off; switching on again restarts the last track asked for.
  static bool EnableBGM() { return m_EnableBGM; }
  static void EnableBGM(bool value);
  // Global volumes; the music channel follows at once.
  static void bgmVolume(float value);
  static void sfxVolume(float value);
  // Back to the settings of a fresh run (on, full volume).
  static void ResetSettings();
  // Makes the player's sound switch (PlayerData::SetSound) turn music and effects on and off.
  static void FollowSoundSwitch(PlayerData& data);

  // The player's data, given by the game flow when it adds the manager: on the first
  // frame a sound setting that is off is applied.
  PlayerData* playerData = nullptr;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // What the game and tests may look at.
  const std::array<MyAudioSource, m_SFXChannelsCount>& sfxChannels() const { return m_SFXChannel; }
  const MyAudioSource& bgChannel() const { return m_BGAudioSource; }
  const SoundClipPools& clipPools() const { return m_SoundClipPools; }
  FadeMode fadeMode() const { return m_fadeMode; }
  int lastMusicID() const { return m_lastMusicID; }

 private:
  void PlayEffectClip(SoundClip* clip, const SoundClipPools::SoundClipParam& param);
  void PlayBGMusic(int clipId, float fadeOutTime, float fadeInTime, float volume);
  void OnMusicClip(SoundClip* clip, const SoundClipPools::SoundClipParam& param);
  void SetUpChannel(MyAudioSource& channel, const SoundClip& clip, float volume);
  void PutTrackOnChannel(const SoundClip& clip, float volume);
  void UpdateFade(float step);

  SoundClipPools m_SoundClipPools;
  MyAudioSource m_BGAudioSource;
  float m_CurBGVolume = 1.0f;
  std::array<MyAudioSource, m_SFXChannelsCount> m_SFXChannel;
  std::optional<SoundClip> m_NextSoundClip;
  int m_lastMusicID = -1;
  FadeMode m_fadeMode = FadeMode::None;
  float m_fadeOutTime = 0.0f;
  float m_fadeOutTimer = 0.0f;
  float m_fadeInTime = 0.0f;
  float m_fadeInTimer = 0.0f;
  SoundClipPools::ClipCallback effectCallback_;
  SoundClipPools::ClipCallback musicCallback_;
};

}  // namespace ricochet
