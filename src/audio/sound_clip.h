#pragma once
// One cached sound: its decoded clip and the playback settings of its table row.
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace ricochet {

struct SoundClip {
  std::shared_ptr<engine::AudioClip> AudioClip;
  int m_priority = 128;
  std::string m_name;
  std::string m_path;  // folder and name joined without a separator; empty never plays
  float m_minDistance = 10.0f;
  float m_volume = 1.0f;
  float m_delay = 0.0f;
  float m_panLevel = 0.0f;
  float m_spread = 0.0f;
  bool m_isLoop = false;
  int m_curMaxPlayingCount = 1;
  int m_audio_id = -1;
  float m_LastActiveTime = 0.0f;  // real seconds since start-up of the last request
};

}  // namespace ricochet
