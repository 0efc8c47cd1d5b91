/*
 * Plays effects on a fixed set of channels and one music track with fades, through audio sources
 * it adds to its own game object. A request goes to the clip pool, which calls back into
 * PlayEffectClip or OnMusicClip. An effect picks a channel and starts there; music goes straight
 * onto its channel or waits in m_NextSoundClip while UpdateFade lowers the old track. The music
 * and effects switches can be set without an instance, and requests check them.
 */
#include "audio/sound_manager.h"

#include <limits>

#include "config/data_manager.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "progress/player_data.h"

namespace ricochet {

REGISTER_COMPONENT(SoundManager);

namespace {
// Fades shorter than this finish at once.
constexpr float kShortestFade = 0.001f;
}  // namespace

// Both callbacks capture this, so the manager must stay at one address while they are in use.
SoundManager::SoundManager() : m_SoundClipPools(m_SFXChannelsCount) {
  // Bound once, so a request allocates nothing.
  effectCallback_ = [this](SoundClip* clip, const SoundClipPools::SoundClipParam& param) { PlayEffectClip(clip, param); };
  musicCallback_ = [this](SoundClip* clip, const SoundClipPools::SoundClipParam& param) { OnMusicClip(clip, param); };
}

void SoundManager::Awake() {
  SingletonAwake();
  // An object that is not the singleton instance stops here and adds no audio sources.
  if (Instance() != this) return;
  engine::GameObject* object = gameObject();
  for (MyAudioSource& channel : m_SFXChannel) {
    // The pool ignores negative ids, so -1 marks a channel that has not held a sound yet.
    channel.m_audioID = -1;
    channel.m_AudioSource = object->AddComponent<engine::AudioSource>();
  }
  m_BGAudioSource.m_audioID = -1;
  m_BGAudioSource.m_AudioSource = object->AddComponent<engine::AudioSource>();
}

void SoundManager::Start() {
  if (playerData != nullptr && !playerData->isSoundEnable) {
    playerData->SetSound(false);
    EnableBGM(false);  // also when nothing follows the switch yet
    EnableSFX(false);
  }
  bgmVolume(1.0f);
  sfxVolume(1.0f);
}

void SoundManager::OnDestroy() {
  SingletonDestroy();
  m_SoundClipPools.Clear();
}

void SoundManager::ResetSettings() {
  m_EnableBGM = true;
  m_EnableSFX = true;
  m_sfxVolume = 1.0f;
  m_bgmVolume = 1.0f;
}

void SoundManager::FollowSoundSwitch(PlayerData& data) {
  // The handler captures no manager, so the player data can keep it after this object is gone.
  data.onSoundSwitch = [](bool enable) {
    EnableBGM(enable);
    EnableSFX(enable);
  };
}

// Counts for effects started from now on; one already playing keeps the volume it was given.
void SoundManager::sfxVolume(float value) { m_sfxVolume = value; }

void SoundManager::bgmVolume(float value) {
  m_bgmVolume = value;
  SoundManager* self = Instance();
  if (self != nullptr && self->m_BGAudioSource.m_AudioSource) {
    // Unlike effects, the current track changes at once. A track volume of 0.8 and a music volume
    // of 0.5 give 0.4; during a fade the next UpdateFade sets the level again.
    self->m_BGAudioSource.m_AudioSource->SetVolume(self->m_CurBGVolume * m_bgmVolume);
  }
}

void SoundManager::EnableBGM(bool value) {
  SoundManager* self = Instance();
  // The old state is kept so that only a real change acts: switching music on twice does not
  // request the track again.
  bool was = m_EnableBGM;
  m_EnableBGM = value;
  if (self == nullptr || !self->m_BGAudioSource.m_AudioSource) return;
  engine::AudioSource* music = self->m_BGAudioSource.m_AudioSource.Get();
  if (was && !value) {
    if (music->isPlaying()) music->Stop();
    // A track waiting for its turn must not start while music is off.
    self->m_NextSoundClip.reset();
    self->m_fadeMode = FadeMode::None;
  } else if (!was && value && self->m_lastMusicID >= 0) {
    // Resumes with one-second fades instead of the fade times in the track's row.
    const SoundData* row = DataManager::GetSoundDataById(self->m_lastMusicID);
    if (row != nullptr) self->PlayBGMusic(self->m_lastMusicID, 1.0f, 1.0f, row->Volume);
  }
}

// ---- effects ----

void SoundManager::PlaySoundEffect(int nSoundID, float volumeFactor,
                                   std::function<void(engine::AudioSource*)> onPlaySound) {
  // Returns before the pool is asked, so a muted effect loads nothing.
  if (engine::AudioListener::volume() == 0.0f || !m_EnableSFX) return;
  SoundClipPools::SoundClipParam param;
  param.m_Volume = volumeFactor;
  param.m_clip_id = nSoundID;
  param.onPlaySound = std::move(onPlaySound);
  m_SoundClipPools.GetSoundClip(nSoundID, effectCallback_, param);
}

// One pass over the channels counts how many already play this sound and notes the candidates for
// it. With m_curMaxPlayingCount at 2 and two channels playing the sound, the request is dropped.
void SoundManager::PlayEffectClip(SoundClip* clip, const SoundClipPools::SoundClipParam& param) {
  if (clip == nullptr || !m_EnableSFX || clip->m_path.empty() || !clip->AudioClip) return;

  int freeChannel = -1;
  int sameSoundFree = -1;
  int samePlaying = 0;
  int loudest = 0;  // channel whose sound is least important (largest priority number)
  int loudestPriority = std::numeric_limits<int>::min();
  for (int i = 0; i < m_SFXChannelsCount; ++i) {
    engine::AudioSource* source = m_SFXChannel[i].m_AudioSource.Get();
    if (source == nullptr) continue;
    bool playing = source->isPlaying();
    // Noted before the clip test below, because a channel that was never used has no clip and yet
    // is free.
    if (!playing && freeChannel < 0) freeChannel = i;
    if (!source->clip()) continue;
    if (m_SFXChannel[i].m_audioID == clip->m_audio_id) {
      if (!playing) {
        if (sameSoundFree < 0) sameSoundFree = i;
      } else if (++samePlaying >= clip->m_curMaxPlayingCount) {
        break;
      }
    }
    // The strict comparison keeps the first of equals: priorities 128, 200, 200 on channels 0 to 2
    // select channel 1.
    if (source->priority() > loudestPriority) {
      loudestPriority = source->priority();
      loudest = i;
    }
  }
  if (samePlaying >= clip->m_curMaxPlayingCount) return;

  // An idle channel that last held this sound comes first, then the first idle one. Only when all
  // are busy is the least important sound cut off.
  int chosen = sameSoundFree >= 0 ? sameSoundFree : freeChannel >= 0 ? freeChannel : loudest;
  MyAudioSource& channel = m_SFXChannel[chosen];
  if (!channel.m_AudioSource) return;
  SetUpChannel(channel, *clip, clip->m_volume * param.m_Volume * m_sfxVolume);
  engine::AudioSource* source = channel.m_AudioSource.Get();
  if (clip->m_delay > std::numeric_limits<float>::denorm_min()) {
    source->PlayDelayed(clip->m_delay);
  } else {
    source->Play();
  }
  // Called after the set-up and start, so what the callback changes on the source is not
  // overwritten here.
  if (param.onPlaySound) param.onPlaySound(source);
}

// Shared by effects and music. A source keeps the settings of its previous sound, so each one is
// written again, including loop and pitch.
void SoundManager::SetUpChannel(MyAudioSource& channel, const SoundClip& clip, float volume) {
  engine::AudioSource* source = channel.m_AudioSource.Get();
  source->Stop();
  source->SetClip(clip.AudioClip);
  source->SetVolume(volume);
  source->SetSpread(clip.m_spread);
  source->SetPriority(clip.m_priority);
  source->SetSpatialBlend(clip.m_panLevel);
  source->SetMinDistance(clip.m_minDistance);
  source->SetLoop(clip.m_isLoop);
  channel.m_audioID = clip.m_audio_id;
  source->SetPitch(1.0f);
}

// ---- music ----

void SoundManager::PlayBGMusic(int clipId) {
  const SoundData* row = DataManager::GetSoundDataById(clipId);
  if (row == nullptr) return;
  // The table's columns are named from the new track's point of view: FadeInTime is how
  // long the old track takes to fade out, FadeOutTime how long this one fades in.
  PlayBGMusic(clipId, row->FadeInTime, row->FadeOutTime, row->Volume);
}

void SoundManager::PlayBGMusic(int clipId, float fadeOutTime, float fadeInTime, float volume) {
  if (clipId < 0 || engine::AudioListener::volume() == 0.0f) return;
  // Stored before the switch is tested, so EnableBGM(true) can start a track that was asked for
  // while music was off.
  m_lastMusicID = clipId;
  if (!m_EnableBGM) return;  // starts when music is switched on
  SoundClipPools::SoundClipParam param;
  param.m_Volume = volume;
  param.m_FadeOutTime = fadeOutTime;
  param.m_FadeInTime = fadeInTime;
  param.m_clip_id = clipId;
  param.m_streamed = true;
  m_SoundClipPools.GetSoundClip(clipId, musicCallback_, param);
}

void SoundManager::OnMusicClip(SoundClip* clip, const SoundClipPools::SoundClipParam& param) {
  if (clip == nullptr || !clip->AudioClip || !m_BGAudioSource.m_AudioSource) return;
  m_lastMusicID = param.m_clip_id;
  engine::AudioSource* music = m_BGAudioSource.m_AudioSource.Get();
  if (music->isPlaying()) {
    // Asking again for the track on the channel, or for the one already waiting, leaves playback
    // and any running fade alone.
    if (m_BGAudioSource.m_audioID == clip->m_audio_id ||
        (m_NextSoundClip && m_NextSoundClip->m_audio_id == clip->m_audio_id)) {
      return;
    }
    m_fadeOutTime = param.m_FadeOutTime;
    m_fadeInTime = param.m_FadeInTime;
    m_fadeOutTimer = 0.0f;
    m_fadeInTimer = 0.0f;
    if (m_fadeOutTime > 0.0f) {
      // A copy, not the pointer: the pool may evict the entry during the fade, and the copy's
      // shared pointer keeps the audio alive.
      m_NextSoundClip = *clip;
      m_fadeMode = FadeMode::FadeOut;
      return;
    }
  } else {
    // Nothing is playing, so there is nothing to fade out and only the fade-in matters.
    m_fadeInTime = param.m_FadeInTime;
    m_fadeInTimer = 0.0f;
  }
  m_NextSoundClip.reset();
  PutTrackOnChannel(*clip, clip->m_volume * param.m_Volume * m_bgmVolume);
}

// Replaces the track on the music channel and starts it, fading in when asked to.
void SoundManager::PutTrackOnChannel(const SoundClip& clip, float volume) {
  // Read before SetUpChannel overwrites it with the new id. The old track then leaves the pool,
  // unless the same track is being started again.
  int previous = m_BGAudioSource.m_audioID;
  SoundClip track = clip;  // the cache entry may go below
  SetUpChannel(m_BGAudioSource, track, volume);
  if (previous >= 0 && previous != track.m_audio_id) m_SoundClipPools.RemoveSoundClip(previous);
  // The track's own volume, without the music volume, is the base for later fades and volume
  // changes.
  m_CurBGVolume = track.m_volume;
  engine::AudioSource* music = m_BGAudioSource.m_AudioSource.Get();
  if (m_fadeInTime > 0.0f) {
    // Silenced before Play, or the track would sound at full volume until the first fade step.
    music->SetVolume(0.0f);
    m_fadeMode = FadeMode::FadeIn;
  } else {
    m_fadeMode = FadeMode::None;
  }
  music->Play();
}

void SoundManager::FixedUpdate() { UpdateFade(engine::Time::deltaTime()); }

void SoundManager::UpdateFade(float step) {
  engine::AudioSource* music = m_BGAudioSource.m_AudioSource.Get();
  if (music == nullptr) return;
  if (m_fadeMode == FadeMode::FadeIn) {
    m_fadeInTimer += step;
    // A very short fade ends here too, which keeps the division below away from zero.
    if (m_fadeInTime < kShortestFade || m_fadeInTimer >= m_fadeInTime) {
      m_fadeMode = FadeMode::None;
      m_fadeInTimer = 0.0f;
      music->SetVolume(m_CurBGVolume * m_bgmVolume);
    } else {
      // Half a second into a two-second fade-in, the track is at a quarter of its full volume.
      music->SetVolume(m_fadeInTimer / m_fadeInTime * m_CurBGVolume * m_bgmVolume);
    }
  } else if (m_fadeMode == FadeMode::FadeOut) {
    m_fadeOutTimer += step;
    if (m_fadeOutTime >= kShortestFade && m_fadeOutTimer < m_fadeOutTime) {
      // The mirror of the fade-in: half a second into two seconds leaves three quarters of the
      // volume.
      music->SetVolume(m_CurBGVolume * (1.0f - m_fadeOutTimer / m_fadeOutTime) * m_bgmVolume);
      return;
    }
    if (!m_NextSoundClip) {
      m_fadeMode = FadeMode::None;
      return;
    }
    // Moved out so that the waiting slot is empty before the track starts.
    SoundClip next = std::move(*m_NextSoundClip);
    m_NextSoundClip.reset();
    m_fadeOutTimer = 0.0f;
    // m_fadeInTime still holds the value OnMusicClip stored with the request, so this call also
    // begins the fade-in if one was asked for.
    PutTrackOnChannel(next, next.m_volume * m_bgmVolume);
  }
}

}  // namespace ricochet
