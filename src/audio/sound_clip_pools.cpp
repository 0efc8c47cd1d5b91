/*
 * Answers sound requests from a map of loaded clips, filling it from the sound table on a miss.
 * The callback runs before GetSoundClip returns and receives a pointer into the map, which holds
 * until that entry is erased; adding other entries does not move it. A hit or a load stamps the
 * entry with the current time, and the oldest stamp decides what a later miss evicts.
 */
#include "audio/sound_clip_pools.h"

#include "config/data_manager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace ricochet {

void SoundClipPools::GetSoundClip(int nSoundId, const ClipCallback& callback, const SoundClipParam& param) {
  if (nSoundId < 0) return;
  float now = engine::Time::realtimeSinceStartup();
  if (auto it = mAudioClipMap.find(nSoundId); it != mAudioClipMap.end()) {
    it->second.m_LastActiveTime = now;
    callback(&it->second, param);
    return;
  }
  // Tested before the new clip goes in, so the map can settle at one above capacity: with a
  // capacity of 10, the eleventh clip is added freely and the twelfth first evicts one.
  if (mAudioClipMap.size() > capacity_) EvictLeastRecentlyUsed();

  const SoundData* row = DataManager::GetSoundDataById(nSoundId);  // logs a missing id
  if (row == nullptr || row->FullPathName.empty() || row->Name.empty()) {
    callback(nullptr, param);
    return;
  }
  std::string resource = row->FullPathName + "/" + row->Name;
  auto clip = param.m_streamed ? engine::AudioClip::LoadStreamed(resource) : engine::AudioClip::Load(resource);
  if (!clip) {
    // A row pointing at no sound file: say so once, then stay quiet like any skipped sound.
    if (reportedMissing_.insert(resource).second) {
      engine::Log::Warning("Sound {}: no sound file for \"{}\" (row of SoundData)", nSoundId, resource);
    }
    return;
  }
  // A clip that is not ready is not stored, so the next request loads it again.
  if (!clip->isReady()) {
    callback(nullptr, param);
    return;
  }
  SoundClip& sound = mAudioClipMap[row->ID];
  sound.AudioClip = std::move(clip);
  sound.m_LastActiveTime = now;
  sound.m_delay = row->Delay;
  sound.m_minDistance = row->MinDistance;
  sound.m_panLevel = row->PanLevel;
  sound.m_spread = row->Spread;
  sound.m_volume = row->Volume;
  sound.m_isLoop = row->IsLoop == 1;
  sound.m_priority = row->Priority;
  sound.m_path = row->FullPathName + row->Name;
  sound.m_name = row->Name;
  sound.m_audio_id = row->ID;
  sound.m_curMaxPlayingCount = row->CurMaxPlayingCount;
  callback(&sound, param);
}

void SoundClipPools::RemoveSoundClip(int nSoundId) { mAudioClipMap.erase(nSoundId); }

void SoundClipPools::EvictLeastRecentlyUsed() {
  auto oldest = mAudioClipMap.begin();
  for (auto it = mAudioClipMap.begin(); it != mAudioClipMap.end(); ++it) {
    // The strict comparison keeps the lowest id when times are equal.
    if (it->second.m_LastActiveTime < oldest->second.m_LastActiveTime) oldest = it;
  }
  if (oldest != mAudioClipMap.end()) mAudioClipMap.erase(oldest);
}

}  // namespace ricochet
