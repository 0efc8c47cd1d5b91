#pragma once
// Writes the touches a player makes in the window as a play script, each at the game time
// it reached the game ("at 1.433 down 352.5 911"), so that `play --headless --script FILE`
// plays the session again and ends the same way: a bug report can carry its recording.
//
// Times count as the headless play counts them, from the end of the level's first frame,
// and each touch is written a little before the frame it reached the game in, so the replay
// hands it over in that same frame. The session replays exactly when every frame counted
// the same game time (the window records with frames of exactly 1/60 s).
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/input/input.h"

namespace ricochet {

struct LevelOutcome;

class SessionRecorder {
 public:
  SessionRecorder() = default;
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // Creates FILE (over an older one) and writes `header` as its first, comment line.
  bool Open(const std::filesystem::path& file, const std::string& header, std::string& error);
  // Listens to the touches `input` hands to the game.
  void Attach(engine::Input& input);
  // After every frame: the first one starts the clock, the others mark where the touches
  // of the next frame stand.
  void AfterFrame();
  // The level ended: its outcome goes into the file as a comment and recording stops.
  void Finish(const LevelOutcome& outcome);
  bool recording() const { return input_ != nullptr; }

 private:
  void Record(const engine::TouchEvent& touch);
  void Detach();

  std::ofstream out_;
  engine::Input* input_ = nullptr;
  int listener_ = 0;
  bool clockStarted_ = false;
  double start_ = 0.0;
  double lastFrameEnd_ = 0.0;
};

}  // namespace ricochet
