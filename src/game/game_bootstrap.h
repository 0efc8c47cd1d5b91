#pragma once
// Starts a run of the game: the engine with its modules, the start-up options of the game
// flow, and the game scene, then drives frames. The play command, the tests and the
// benchmarks all start the game this way; headless, every frame is exactly 1/60 s.
#include <cstdint>
#include <memory>

#include "engine/audio/audio_module.h"
#include "engine/core/engine.h"
#include "game/game_manager.h"

namespace ricochet {

class GameBootstrap {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;
  static constexpr int kStageWidth = 720;
  static constexpr int kStageHeight = 1280;

  struct Options {
    GameManager::StartupOptions startup;
    int screenWidth = kStageWidth;
    int screenHeight = kStageHeight;
    // Headless runs keep the audio timing without a device; the window plays sound.
    engine::AudioOutput audio = engine::AudioOutput::Null;
  };

  explicit GameBootstrap(Options options);
  ~GameBootstrap();
  GameBootstrap(const GameBootstrap&) = delete;
  GameBootstrap& operator=(const GameBootstrap&) = delete;

  // Loads the game scene and runs its first frame (the game's start). False, with an
  // error logged, when the scene or its GameManager is missing.
  bool Start();

  engine::Engine& engine() { return *engine_; }
  GameManager* gameManager() const;

  void Frame();
  void RunFrames(int count);
  // Frames until `done` holds or `maxFrames` ran; true when `done` held.
  template <typename Pred>
  bool RunUntil(Pred done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  int64_t frames() const { return frames_; }

  // Asks for level `level` of `mode` (a mission number for MISSION) and runs frames until
  // it is built. False when the change did not complete.
  bool EnterLevel(GAME_TYPE mode, int level);
  // Runs frames until the state change under way has completed (the transition cover has
  // closed in and the new state is built). False when it did not within `maxFrames`.
  bool FinishStateChange(int maxFrames = kStateChangeFrames);
  // Frames a state change may take: the cover's transition with room to spare.
  static constexpr int kStateChangeFrames = 120;

 private:
  Options options_;
  std::unique_ptr<engine::Engine> engine_;
  int64_t frames_ = 0;
};

}  // namespace ricochet
