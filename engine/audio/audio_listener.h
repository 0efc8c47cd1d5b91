#pragma once
// The ear of the scene: one global volume over every source (0 silences the game).
namespace engine {

class AudioListener {
 public:
  static float volume() { return volume_; }
  // Clamped to [0, 1]; playing sources follow at once.
  static void SetVolume(float volume);

 private:
  static inline float volume_ = 1.0f;
};

}  // namespace engine
