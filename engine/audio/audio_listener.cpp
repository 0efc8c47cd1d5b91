/*
 * Clamps the global volume, then has a running module, if there is one, reapply every owner's
 * volume.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>

#include "engine/audio/audio_module.h"

namespace engine {

void AudioListener::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (AudioModule* module = AudioModule::Get()) module->ApplyVolumes();
}

}  // namespace engine
