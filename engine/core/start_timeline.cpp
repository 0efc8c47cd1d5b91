/*
 * Records named start-up steps with their times in one process-wide state. A static initialiser
 * adds the first mark, Mark appends the others in call order, and the first FramePresented adds
 * its own mark with the frame and library counts. That call also prints the report if SetReport
 * turned it on beforehand.
 */
#include "engine/core/start_timeline.h"

#include <link.h>
#include <time.h>

#include <cstdio>
#include <fmt/format.h>

namespace engine {
namespace {

struct TimelineState {
  std::vector<StartMark> marks;
  int presented = 0;
  int drawnBeforeFirst = 0;
  int librariesAtFirstCode = 0;
  int librariesAtFirstPresent = 0;
  bool report = false;
};

// The state is built on first use, because firstCode calls Mark before the program's ordinary
// statics are initialised.
TimelineState& State() {
  static TimelineState state;
  return state;
}

// Runs before every other static initialiser of the program (priority 101 is the first a
// program may use), so its time is the end of the dynamic loader's work.
int LoadedObjects() {
  int count = 0;
  // The callback returns 0 to go on to the next loaded object; any other value would end the walk
  // after one.
  dl_iterate_phdr([](dl_phdr_info*, size_t, void* data) { return ++*static_cast<int*>(data), 0; }, &count);
  return count;
}

struct FirstCode {
  FirstCode() {
    StartTimeline::Mark(StartTimeline::kFirstCode);
    State().librariesAtFirstCode = LoadedObjects();
  }
};
__attribute__((init_priority(101))) FirstCode firstCode;

}  // namespace

int64_t StartTimeline::NowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void StartTimeline::Mark(std::string_view step) {
  std::vector<StartMark>& marks = State().marks;
  for (const StartMark& mark : marks)
    if (mark.step == step) return;
  marks.push_back({std::string(step), NowNs()});
}

const std::vector<StartMark>& StartTimeline::Marks() { return State().marks; }

void StartTimeline::FramePresented(int framesDrawn) {
  TimelineState& state = State();
  // Later calls only raise the presented count, so the mark, the counts and the report come from
  // one frame until Restart sets the count back to zero.
  if (++state.presented != 1) return;
  Mark(kFirstPresent);
  state.drawnBeforeFirst = framesDrawn;
  state.librariesAtFirstPresent = LoadedObjects();
  if (state.report) {
    std::fprintf(stderr, "start-report %s\n", ReportJson().c_str());
    std::fflush(stderr);
  }
}

void StartTimeline::SetReport(bool on) { State().report = on; }

// Keeps the two marks that are not repeated within a process, along with librariesAtFirstCode and
// the report flag. The next FramePresented then counts as the first again and prints again if a
// report is on.
void StartTimeline::Restart() {
  TimelineState& state = State();
  std::erase_if(state.marks, [](const StartMark& mark) { return mark.step != kFirstCode && mark.step != "main"; });
  state.presented = 0;
  state.drawnBeforeFirst = 0;
  state.librariesAtFirstPresent = 0;
}
int StartTimeline::presentedFrames() { return State().presented; }
int StartTimeline::framesDrawnBeforeFirstPresent() { return State().drawnBeforeFirst; }

std::string StartTimeline::ReportJson() {
  const TimelineState& state = State();
  std::string out = "{\"marks\": [";
  for (size_t i = 0; i < state.marks.size(); ++i) {
    // Step names are our own words; nothing in them needs escaping.
    out += fmt::format("{}{{\"step\": \"{}\", \"ns\": {}}}", i == 0 ? "" : ", ", state.marks[i].step, state.marks[i].monotonicNs);
  }
  out += fmt::format("], \"framesDrawnBeforeFirstPresent\": {}, \"objectsAtFirstCode\": {}, \"objectsAtFirstPresent\": {}}}",
                     state.drawnBeforeFirst, state.librariesAtFirstCode, state.librariesAtFirstPresent);
  return out;
}

}  // namespace engine
