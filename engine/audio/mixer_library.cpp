/*
 * Opens SDL2_mixer at run time and fills a table of its functions, so a missing library becomes an
 * error text the caller can handle. Preload starts the work on another thread; Load waits for it,
 * or does it itself if nothing was started. The outcome, good or bad, is kept in one shared
 * future, so a failure is not retried.
 */
#include "engine/audio/mixer_library.h"

#include <dlfcn.h>

#include <future>
#include <mutex>
#include <type_traits>

namespace engine {
namespace {

// The library's run-time name (its soname), as the package installs it.
constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";

struct Opened {
  MixerLibrary library;
  std::string error;  // empty when it opened
};

Opened Open() {
  Opened opened;
  void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    // An empty error means success, so some text is needed even when dlerror gives none.
    opened.error = why != nullptr ? why : kSoname;
    return opened;
  }
  bool complete = true;
  auto bind = [&](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
    // Binding goes on after a miss, but the error keeps the first missing name.
    if (function == nullptr && complete) {
      opened.error = std::string(kSoname) + " has no " + name;
      complete = false;
    }
  };
  MixerLibrary& m = opened.library;
  bind(m.OpenAudio, "Mix_OpenAudio");
  bind(m.CloseAudio, "Mix_CloseAudio");
  bind(m.QuerySpec, "Mix_QuerySpec");
  bind(m.AllocateChannels, "Mix_AllocateChannels");
  bind(m.ReserveChannels, "Mix_ReserveChannels");
  bind(m.HaltMusic, "Mix_HaltMusic");
  bind(m.HaltChannel, "Mix_HaltChannel");
  bind(m.LoadMUS_RW, "Mix_LoadMUS_RW");
  bind(m.FreeMusic, "Mix_FreeMusic");
  bind(m.VolumeMusic, "Mix_VolumeMusic");
  bind(m.PlayMusic, "Mix_PlayMusic");
  bind(m.Volume, "Mix_Volume");
  bind(m.PlayChannelTimed, "Mix_PlayChannelTimed");
  bind(m.PlayingMusic, "Mix_PlayingMusic");
  bind(m.Playing, "Mix_Playing");
  // The handle stays open for the run: the mixer's threads and callbacks live in it.
  return opened;
}

std::mutex openMutex;
std::shared_future<Opened>& Pending() {
  static std::shared_future<Opened> pending;
  return pending;
}

}  // namespace

void MixerLibrary::Preload() {
  std::lock_guard lock(openMutex);
  if (!Pending().valid()) Pending() = std::async(std::launch::async, Open).share();
}

const MixerLibrary* MixerLibrary::Load(std::string* error) {
  std::shared_future<Opened> pending;
  {
    std::lock_guard lock(openMutex);
    // Deferred work runs inside the first get() below, on that caller's thread.
    if (!Pending().valid()) Pending() = std::async(std::launch::deferred, Open).share();
    // Copied so that the wait in get() happens without holding the lock.
    pending = Pending();
  }
  const Opened& opened = pending.get();
  if (!opened.error.empty()) {
    if (error) *error = opened.error;
    return nullptr;
  }
  // Points into the future's shared state, which Pending keeps alive until the program ends.
  return &opened.library;
}

}  // namespace engine
