/*
 * Turns touch events into timed script lines against a clock that AfterFrame moves forward. While
 * attached, an input observer passes touches to Record, which stamps them with the end of the
 * previous frame, so AfterFrame has to run after each frame. Open comes before Attach, since
 * touches that arrive with no open file are dropped. Finish detaches first and then appends the
 * outcome.
 */
#include "app/session_recorder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "game/game_manager.h"

namespace ricochet {
namespace {

std::string_view Verb(engine::TouchPhase phase) {
  switch (phase) {
    case engine::TouchPhase::Began: return "down";
    case engine::TouchPhase::Moved: return "move";
    case engine::TouchPhase::Ended: return "up";
  }
  return "move";
}

}  // namespace

SessionRecorder::~SessionRecorder() { Detach(); }

bool SessionRecorder::Open(const std::filesystem::path& file, const std::string& header, std::string& error) {
  out_.open(file, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = fmt::format("{}: cannot write the recording", file.string());
    return false;
  }
  out_ << "# " << header << '\n';
  out_.flush();
  return true;
}

void SessionRecorder::Attach(engine::Input& input) {
  Detach();
  input_ = &input;
  listener_ = input.AddTouchObserver([this](const engine::TouchEvent& touch) { Record(touch); });
}

// The observer holds a pointer to this recorder, so it has to go before the recorder does, and the
// input must still exist at that moment. A repeated call does nothing.
void SessionRecorder::Detach() {
  if (input_ != nullptr) input_->RemoveTouchObserver(listener_);
  input_ = nullptr;
}

void SessionRecorder::AfterFrame() {
  const double now = engine::Time::time();
  if (!clockStarted_) {
    clockStarted_ = true;
    start_ = now;
  }
  lastFrameEnd_ = now - start_;
}

// With lastFrameEnd_ at 0.05 the touch is written at 0.049 (49.5 ms floored to 49). At 0 the sum
// gives -0.001, which is raised to 0.
void SessionRecorder::Record(const engine::TouchEvent& touch) {
  if (!out_.is_open()) return;
  // Half a millisecond to one and a half before the end of the frame before: due at once
  // there, never a frame earlier (a frame lasts 10 ms of game time even in slow motion).
  const double at = std::max(0.0, std::floor((lastFrameEnd_ - 0.0005) * 1000.0) / 1000.0);
  out_ << fmt::format("at {:.3f} {} {} {}\n", at, Verb(touch.phase), touch.stagePosition.x, touch.stagePosition.y);
  out_.flush();
}

void SessionRecorder::Finish(const LevelOutcome& outcome) {
  if (!recording()) return;
  Detach();
  if (outcome.win) {
    out_ << fmt::format("# won, {} stars\n", outcome.starsOrFailType);
  } else {
    out_ << fmt::format("# lost (fail type {})\n", outcome.starsOrFailType);
  }
  out_.flush();
}

}  // namespace ricochet
