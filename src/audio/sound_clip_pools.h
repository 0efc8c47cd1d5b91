#pragma once
// The cache of loaded sounds, keyed by sound id. A request for an id not yet held loads
// its clip from the sound table's row; when the cache holds more than the number of
// effect channels, the clip asked for least recently is dropped first.
#include <functional>
#include <map>
#include <set>
#include <string>

#include "audio/sound_clip.h"

namespace engine {
class AudioSource;
}

namespace ricochet {

class SoundClipPools {
 public:
  // What a request asks for; handed back unchanged with the clip.
  struct SoundClipParam {
    float m_Volume = 1.0f;
    float m_FadeOutTime = 0.0f;
    float m_FadeInTime = 0.0f;
    int m_clip_id = -1;
    bool m_streamed = false;  // music: opened as a stream, decoded only while it plays
    std::function<void(engine::AudioSource*)> onPlaySound;  // told the source that plays an effect
  };
  // Receives the clip (null when the row or its file gives none) and the request.
  using ClipCallback = std::function<void(SoundClip*, const SoundClipParam&)>;

  explicit SoundClipPools(size_t capacity) : capacity_(capacity) {}

  // Delivers the clip of `nSoundId` to `callback`: nothing happens for a negative id
  // or a file that holds no sound.
  void GetSoundClip(int nSoundId, const ClipCallback& callback, const SoundClipParam& param);
  // Drops a clip from the cache (a source that still plays it keeps it alive).
  void RemoveSoundClip(int nSoundId);
  bool Contains(int nSoundId) const { return mAudioClipMap.contains(nSoundId); }
  size_t Count() const { return mAudioClipMap.size(); }
  void Clear() { mAudioClipMap.clear(); }

  std::map<int, SoundClip> mAudioClipMap;

 private:
  void EvictLeastRecentlyUsed();

  size_t capacity_;
  std::set<std::string> reportedMissing_;  // clip files already logged as missing
};

}  // namespace ricochet
