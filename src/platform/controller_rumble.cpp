/*
 * Opens a controller lazily and sends it one of two fixed shakes. Each Vibrate goes through Open,
 * which also copes with controllers plugged in or pulled out between shakes.
 */
#include "platform/controller_rumble.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace ricochet {

ControllerRumble::~ControllerRumble() {
  if (controller_ != nullptr) SDL_GameControllerClose(controller_);
  // Runs after the controller is closed, and only if this object started the subsystem, so SDL's
  // start and quit counts stay matched.
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool ControllerRumble::Open() {
  if (!started_ && !startFailed_) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      engine::Log::Warning("Controllers: {}; vibration stays off", SDL_GetError());
      // Remembered so that a failed start is tried and logged once, not on each shake.
      startFailed_ = true;
      return false;
    }
    started_ = true;
  }
  if (!started_) return false;
  // A controller pulled out since the last shake is let go, and the next one taken.
  if (controller_ != nullptr && !SDL_GameControllerGetAttached(controller_)) {
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
  }
  if (controller_ == nullptr) {
    // Refreshes SDL's device state, so a controller plugged in since the last call can be found.
    SDL_GameControllerUpdate();
    for (int i = 0; i < SDL_NumJoysticks() && controller_ == nullptr; ++i) {
      if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
    }
  }
  return controller_ != nullptr;
}

bool ControllerRumble::Vibrate(bool isBig) {
  if (!Open()) return false;
  const Shake& shake = isBig ? kBig : kSmall;
  return SDL_GameControllerRumble(controller_, static_cast<Uint16>(shake.lowFrequency), static_cast<Uint16>(shake.highFrequency),
                                  static_cast<Uint32>(shake.milliseconds)) == 0;
}

}  // namespace ricochet
