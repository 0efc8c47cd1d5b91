/*
 * Plays clips through SDL2_mixer along two paths. A decoded clip is converted to the device format
 * and played as a chunk on its own mixer channel. A streamed one goes to the single music stream,
 * and musicChannel_ remembers which output channel stands for it, so that Stop, SetVolume and
 * IsPlaying address the right one. Both paths keep their prepared data in the clip for the next
 * start.
 */
#include "engine/audio/mixer_audio_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/audio/mixer_library.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// The opened library; a backend exists only once it opened.
const MixerLibrary& Mix() {
  static const MixerLibrary* library = MixerLibrary::Load(nullptr);
  return *library;
}


// A clip converted to the device format, wrapped as a chunk the mixer plays without
// owning it.
struct DeviceCopy {
  int frequency = 0;
  uint16_t format = 0;
  int channels = 0;
  // The chunk points into this buffer, so its size must not change once the chunk is filled.
  std::vector<uint8_t> bytes;
  Mix_Chunk chunk{};
};

// A streamed clip opened by the mixer, reading the clip's bytes in place.
struct MusicStream {
  Mix_Music* music = nullptr;
  ~MusicStream() {
    if (music != nullptr) Mix().FreeMusic(music);
  }
};

// Rounds to the mixer's scale of 0 to 128: 0.7 gives 89.6, plus 0.5 is 90.1, so 90.
int MixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(int channels, std::string* error) {
  if (MixerLibrary::Load(error) == nullptr) return nullptr;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  if (Mix().OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    if (error) *error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0, deviceChannels = 0;
  Uint16 format = 0;
  // The device may have opened with another format than the one asked for; clips are converted to
  // what it reports here.
  Mix().QuerySpec(&frequency, &format, &deviceChannels);
  Mix().AllocateChannels(channels);
  Mix().ReserveChannels(channels);  // channels are handed out by the audio module, never by the mixer
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(channels, frequency, format, deviceChannels));
}

MixerAudioBackend::~MixerAudioBackend() {
  Mix().HaltMusic();
  Mix().HaltChannel(-1);
  Mix().CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::Start(int channel, const AudioClip& clip, float volume, bool loop, float pitch, double now) {
  // Also clears musicChannel_ if the music was on this channel; otherwise a decoded clip started
  // here would be taken for the music.
  Stop(channel);
  if (!clip.isReady()) return false;
  if (clip.isStreamed()) {
    // The stored pointer is untyped: isStreamed() alone tells a MusicStream from a DeviceCopy, so
    // each branch must store only its own type.
    auto stream = std::static_pointer_cast<MusicStream>(clip.backendData());
    if (!stream) {
      stream = std::make_shared<MusicStream>();
      SDL_RWops* rw = SDL_RWFromConstMem(clip.encoded().data(), static_cast<int>(clip.encoded().size()));
      stream->music = Mix().LoadMUS_RW(rw, 1);
      if (stream->music == nullptr) {
        Log::Error("Audio clip {}: the mixer cannot stream it: {}", clip.name(), SDL_GetError());
        return false;
      }
      // Stored only after a successful load, so a failed one is tried again at the next start.
      clip.SetBackendData(stream);
    }
    if (musicChannel_ >= 0) Stop(musicChannel_);
    Mix().VolumeMusic(MixerVolume(volume));
    // Music counts plays, so 1 is once; the chunk call below counts repeats, so 0 is once. In
    // both, -1 loops forever.
    if (Mix().PlayMusic(stream->music, loop ? -1 : 1) != 0) return false;
    musicChannel_ = channel;
    return true;
  }
  auto copy = std::static_pointer_cast<DeviceCopy>(clip.backendData());
  if (!copy || copy->frequency != frequency_ || copy->format != format_ || copy->channels != deviceChannels_) {
    SDL_AudioCVT cvt;
    int built = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), clip.frequency(), format_,
                                  static_cast<Uint8>(deviceChannels_), frequency_);
    if (built < 0) {
      Log::Error("Audio clip {}: cannot convert for the audio device: {}", clip.name(), SDL_GetError());
      return false;
    }
    auto fresh = std::make_shared<DeviceCopy>();
    fresh->frequency = frequency_;
    fresh->format = format_;
    fresh->channels = deviceChannels_;
    size_t length = clip.data().size() * sizeof(int16_t);
    // SDL converts in place, so the buffer needs room for the growth: 1000 bytes of 16-bit mono at
    // 22050 Hz become about 4000 as 16-bit stereo at 44100 Hz.
    fresh->bytes.resize(length * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(fresh->bytes.data(), clip.data().data(), length);
    if (built > 0) {
      cvt.buf = fresh->bytes.data();
      cvt.len = static_cast<int>(length);
      if (SDL_ConvertAudio(&cvt) < 0) {
        Log::Error("Audio clip {}: cannot convert for the audio device: {}", clip.name(), SDL_GetError());
        return false;
      }
      fresh->bytes.resize(static_cast<size_t>(cvt.len_cvt));
    }
    fresh->chunk.allocated = 0;
    fresh->chunk.abuf = fresh->bytes.data();
    fresh->chunk.alen = static_cast<Uint32>(fresh->bytes.size());
    // Left at full because the chunk is shared by every channel playing this clip; the channel's
    // volume sets the loudness.
    fresh->chunk.volume = MIX_MAX_VOLUME;
    clip.SetBackendData(fresh);
    copy = fresh;
  }
  Mix().Volume(channel, MixerVolume(volume));
  return Mix().PlayChannelTimed(channel, &copy->chunk, loop ? -1 : 0, -1) == channel;
}

void MixerAudioBackend::Stop(int channel) {
  if (channel == musicChannel_) {
    Mix().HaltMusic();
    musicChannel_ = -1;
  }
  Mix().HaltChannel(channel);
}

void MixerAudioBackend::SetVolume(int channel, float volume) {
  if (channel == musicChannel_) Mix().VolumeMusic(MixerVolume(volume));
  Mix().Volume(channel, MixerVolume(volume));
}

bool MixerAudioBackend::IsPlaying(int channel, double now) const {
  // The music plays on no mixer channel, so asking about the channel itself would report silence.
  if (channel == musicChannel_) return Mix().PlayingMusic() != 0;
  return Mix().Playing(channel) != 0;
}

}  // namespace engine
