#pragma once
// SDL2_mixer, opened (dlopen) when sound is first wanted rather than linked to the program.
// The mixer brings eighteen shared libraries of its own (decoders of every music format it
// knows, sound servers' clients, glib) that the loader would otherwise map and link at every
// start: about 13 ms of each, and all of it wasted by headless runs, which never play. The
// window starts opening it on a worker (Preload) once its own graphics driver has loaded,
// so the two do not queue for the loader.
#include <SDL_mixer.h>

#include <string>

namespace engine {

struct MixerLibrary {
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_ReserveChannels) ReserveChannels = nullptr;
  decltype(&Mix_HaltMusic) HaltMusic = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_LoadMUS_RW) LoadMUS_RW = nullptr;
  decltype(&Mix_FreeMusic) FreeMusic = nullptr;
  decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
  decltype(&Mix_PlayMusic) PlayMusic = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;

  // The library, opened once and kept for the run (waiting for a preload under way);
  // nullptr, with the reason, when it is not installed or lacks a function.
  static const MixerLibrary* Load(std::string* error);
  // Begins opening it on a worker thread; Load picks the result up.
  static void Preload();
};

}  // namespace engine
