#pragma once
// Marks of the program's start on the monotonic clock: when our code first ran (the
// shared libraries loaded and linked before it), when main began, and each step of the
// start up to the first picture the player sees. A slow start can then be split into
// its steps from outside: `ricochet play --start-report` prints the marks when the first
// frame is shown, and bench/start_bench runs the game and subtracts its own launch time.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct StartMark {
  std::string step;
  int64_t monotonicNs = 0;  // CLOCK_MONOTONIC, the same clock in every process of the machine
};

class StartTimeline {
 public:
  // The names of the marks every run has.
  static constexpr std::string_view kFirstCode = "first code";        // our first static initialiser
  static constexpr std::string_view kFirstPresent = "first present";  // the first frame shown

  static int64_t NowNs();
  // Records a step once; a step marked again keeps its first time.
  static void Mark(std::string_view step);
  static const std::vector<StartMark>& Marks();
  // Called after every frame shown: the first marks kFirstPresent and, when a report
  // was asked for, prints it on stderr. `framesDrawn` is how many frames the renderer
  // had drawn by then, so a start that draws its first picture twice shows in the report.
  static void FramePresented(int framesDrawn);
  static void SetReport(bool on);
  // A new start in the same process (a test that opens the game's window again): every
  // mark after main and the frames shown are forgotten.
  static void Restart();
  static int presentedFrames();
  static int framesDrawnBeforeFirstPresent();
  // {"marks": [{"step": ..., "ns": ...}, ...], "framesDrawnBeforeFirstPresent": N,
  //  "objectsAtFirstCode": N, "objectsAtFirstPresent": N}: the objects are the program and
  //  the shared libraries loaded at that moment (the graphics driver comes in between).
  static std::string ReportJson();
};

}  // namespace engine
