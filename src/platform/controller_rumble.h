#pragma once
// Shakes a connected game controller when the game asks the phone to vibrate. It starts
// SDL's controller support on first use and opens the first controller it finds; with
// none connected (or a driver without rumble) a vibration does nothing.
struct _SDL_GameController;

namespace ricochet {

class ControllerRumble {
 public:
  // Strength (0 to 65535 for the low and high frequency motors) and length of a shake.
  struct Shake {
    int lowFrequency;
    int highFrequency;
    int milliseconds;
  };
  // Bombs and thrown projectiles shake hard; a death briefly.
  static constexpr Shake kBig{0xFFFF, 0xC000, 400};
  static constexpr Shake kSmall{0x5000, 0x3000, 150};

  ControllerRumble() = default;
  ~ControllerRumble();
  ControllerRumble(const ControllerRumble&) = delete;
  ControllerRumble& operator=(const ControllerRumble&) = delete;

  // True when a controller took the shake.
  bool Vibrate(bool isBig);

 private:
  bool Open();

  bool started_ = false;
  bool startFailed_ = false;
  _SDL_GameController* controller_ = nullptr;
};

}  // namespace ricochet
