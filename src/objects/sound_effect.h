#pragma once
// Plays a sound effect by id when the sound manager exists; silent otherwise.
#include "audio/sound_manager.h"

namespace ricochet {

inline void PlayEffect(int soundId) {
  if (soundId > 0 && SoundManager::Exists() && SoundManager::Instance() != nullptr) {
    SoundManager::Instance()->PlaySoundEffect(soundId, 1.0f);
  }
}

}  // namespace ricochet
