#pragma once
// The clocks of the running game, read the way game code expects (Time::deltaTime()).
// Inside FixedUpdate, deltaTime is the fixed step. The frame loop owns the values;
// the real time of each frame is given to it from outside (the window's clock, or a
// test's exact 1/60 s), so a run is repeatable.
#include <cstdint>

namespace engine {

struct TimeState {
  double time = 0.0;              // scaled game time since start
  double unscaledTime = 0.0;      // real time since start, as frames report it
  double fixedTime = 0.0;         // game time of the last fixed step
  double realtimeSinceStartup = 0.0;
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  float maximumDeltaTime = 1.0f / 3.0f;  // longest game-time step one frame may take
  int maxFixedStepsPerFrame = 8;
  int64_t frameCount = 0;
  bool inFixedStep = false;
  // The game stands still (Engine::SetGamePaused); frames and real time go on.
  bool gamePaused = false;
  double unpausedRealtime = 0.0;  // real time the game ran unpaused: the delayed calls' clock
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float timeScale();
  static void SetTimeScale(float scale);
  static float time();
  static float unscaledTime();
  static float fixedTime();
  static float realtimeSinceStartup();
  static double timeAsDouble();
  static double realtimeAsDouble();
  static int64_t frameCount();
};

}  // namespace engine
