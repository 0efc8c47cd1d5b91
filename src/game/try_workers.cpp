#include "game/try_workers.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <limits>

#include "config/data_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "game/untouched_course.h"

namespace ricochet {
namespace {

constexpr uint32_t kBatchDone = std::numeric_limits<uint32_t>::max();
// Sent before a batch after a prefix ends: how its tries went back to the prefix.
constexpr uint32_t kPrefixForked = kBatchDone - 1;
constexpr uint32_t kPrefixReplayed = kBatchDone - 2;
// The fork's cost is measured on this many frames of play, the best of a few rounds.
constexpr int kCostFrames = 20;
constexpr int kCostRounds = 3;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }
static_assert(sizeof(TryResult) <= PIPE_BUF, "a result must go through a pipe in one atomic write");

// What a replay's process sends back.
struct ReplayAnswer {
  char outcome = 'n';  // win, fail, none
  int8_t stars = -1;
  int16_t kills = 0;
};

struct BatchHeader {
  uint32_t prefixSize = 0;
  float at = 0.0f;
  uint32_t count = 0;
  uint32_t firstId = 0;
  TryWorkers::Costs costs;
};

bool WriteAll(int fd, const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

bool ReadAll(int fd, void* data, size_t size) {
  char* bytes = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t got = ::read(fd, bytes, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

bool SendBatch(int fd, const TryBatch& batch, uint32_t firstId, const TryWorkers::Costs& costs) {
  BatchHeader header{static_cast<uint32_t>(batch.prefix.size()), batch.at, static_cast<uint32_t>(batch.candidates.size()),
                     firstId, costs};
  return WriteAll(fd, &header, sizeof header) && WriteAll(fd, batch.prefix.data(), batch.prefix.size()) &&
         WriteAll(fd, batch.candidates.data(), batch.candidates.size() * sizeof(SolverCandidate));
}

bool ReceiveBatch(int fd, TryBatch& batch, TryWorkers::Costs& costs) {
  BatchHeader header;
  if (!ReadAll(fd, &header, sizeof header)) return false;
  costs = header.costs;
  batch.prefix.assign(header.prefixSize, '\0');
  batch.candidates.assign(header.count, SolverCandidate{});
  batch.at = header.at;
  batch.firstId = header.firstId;
  return ReadAll(fd, batch.prefix.data(), header.prefixSize) &&
         ReadAll(fd, batch.candidates.data(), header.count * sizeof(SolverCandidate));
}

void Report(int fd, uint32_t id, TryOutcome outcome) {
  TryResult result;
  result.id = id;
  result.outcome = outcome;
  WriteAll(fd, &result, sizeof result);
}

bool ExitedCleanly(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Everything a child writes into `fd` until it closes it.
std::vector<char> ReadToEnd(int fd) {
  std::vector<char> bytes;
  char buffer[4096];
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
    if (got < 0) {
      if (errno == EINTR) continue;
      break;
    }
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  return bytes;
}

// In a process standing where the batch's candidates are due: one child per try. Each
// child learns the course of untouching shots as a try in place would, and hands it
// back, so that the tries end as they do when played in place one after another.
void RunCandidates(PlayRun& run, const GameManager& game, const TryBatch& batch, int results) {
  UntouchedCourse course;
  for (size_t i = 0; i < batch.candidates.size(); ++i) {
    const uint32_t id = batch.firstId + static_cast<uint32_t>(i);
    if (CandidateAction(game, batch.candidates[i]).empty()) {
      Report(results, id, TryOutcome::Skipped);
      continue;
    }
    int learnt[2] = {-1, -1};
    const bool learning = !course.known() && ::pipe(learnt) == 0;
    const pid_t child = ::fork();
    if (child == 0) {
      if (learning) ::close(learnt[0]);
      TryResult result = RunTry(run, game, batch.candidates[i], batch.at, TryEnd::WhenUndecidable, &course);
      result.id = id;
      WriteAll(results, &result, sizeof result);
      if (learning) {
        const std::vector<char> packed = course.Packed();
        if (!packed.empty()) WriteAll(learnt[1], packed.data(), packed.size());
        ::close(learnt[1]);
      }
      ::_exit(0);
    }
    std::vector<char> packed;
    if (learning) {
      ::close(learnt[1]);
      if (child > 0) packed = ReadToEnd(learnt[0]);
      ::close(learnt[0]);
    }
    if (child < 0 || !ExitedCleanly(child)) {
      Report(results, id, TryOutcome::Crashed);
    } else if (!packed.empty()) {
      course.Adopt(packed);
    }
  }
}

// Reports every candidate of `batch` from index `from` on as ending with `outcome`.
void ReportRest(int results, const TryBatch& batch, size_t from, TryOutcome outcome) {
  for (size_t j = from; j < batch.candidates.size(); ++j) Report(results, batch.firstId + static_cast<uint32_t>(j), outcome);
}

// In a process standing where the batch's candidates are due — at the level's start, or
// after playing `prefix` (when given) from it: each candidate in turn, the level begun
// again, and the prefix played again, before each try but the first.
void RunInPlace(LevelRestart& start, const TryBatch& batch, const PlayScript* prefix, int results) {
  bool untouched = true;  // the run stands where the batch begins, nothing tried since
  UntouchedCourse course;  // how the level goes on after a shot that acts on nothing
  for (size_t i = 0; i < batch.candidates.size(); ++i) {
    const uint32_t id = batch.firstId + static_cast<uint32_t>(i);
    if (!untouched) {
      std::string error;
      if (!start.Restart(error)) {
        engine::Log::Error("solver: the level could not be begun again: {}", error);
        ReportRest(results, batch, i, TryOutcome::Crashed);
        return;
      }
      if (prefix != nullptr) {
        start.run().Append(*prefix);
        if (!start.run().StepUntil(batch.at)) {
          // The prefix played to the same end before: this cannot happen to a level begun
          // again exactly, so the tries left are not trusted.
          engine::Log::Error("solver: the prefix \"{}\" ended early when played again", batch.prefix);
          ReportRest(results, batch, i, TryOutcome::Crashed);
          return;
        }
      }
      untouched = true;
    }
    if (CandidateAction(start.manager(), batch.candidates[i]).empty()) {
      Report(results, id, TryOutcome::Skipped);
      continue;
    }
    TryResult result = RunTry(start.run(), start.manager(), batch.candidates[i], batch.at, TryEnd::WhenUndecidable, &course);
    untouched = false;
    result.id = id;
    WriteAll(results, &result, sizeof result);
  }
}

void RunBatch(LevelRestart& start, const TryBatch& batch, int results, const TryWorkers::Costs& costs) {
  // The batch plays in a child, so that this worker stays at the level's start.
  const pid_t child = ::fork();
  if (child == 0) {
    if (batch.prefix.empty()) {
      RunInPlace(start, batch, nullptr, results);
      ::_exit(0);
    }
    PlayRun& run = start.run();
    std::string error;
    std::optional<PlayScript> prefix = PlayScript::Parse(batch.prefix, "solver prefix", error);
    const Clock::time_point prefixStart = Clock::now();
    if (prefix) run.Append(*prefix);
    if (!prefix || !run.StepUntil(batch.at)) {
      ReportRest(results, batch, 0, TryOutcome::PrefixEnded);
    } else if (SecondsSince(prefixStart) + costs.restart < costs.fork) {
      Report(results, kPrefixReplayed, TryOutcome::Undecided);
      RunInPlace(start, batch, &*prefix, results);
    } else {
      Report(results, kPrefixForked, TryOutcome::Undecided);
      RunCandidates(run, start.manager(), batch, results);
    }
    ::_exit(0);
  }
  if (child > 0) ExitedCleanly(child);
}

// Measured in a child, so that this process stays at the level's start: a fork whose
// child plays kCostFrames frames, less playing them in place; then beginning the level
// again. The best of a few rounds, as the machine may be busy.
TryWorkers::Costs MeasureCosts(LevelRestart& start) {
  TryWorkers::Costs costs;
  int ends[2];
  if (::pipe(ends) != 0) return costs;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ends[0]);
    double forked = 1e9, inPlace = 1e9, restart = 1e9;
    for (int round = 0; round < kCostRounds; ++round) {
      Clock::time_point begin = Clock::now();
      const pid_t player = ::fork();
      if (player == 0) {
        for (int f = 0; f < kCostFrames; ++f) start.game().Frame();
        ::_exit(0);
      }
      if (player < 0 || !ExitedCleanly(player)) ::_exit(1);
      forked = std::min(forked, SecondsSince(begin));
      begin = Clock::now();
      for (int f = 0; f < kCostFrames; ++f) start.game().Frame();
      inPlace = std::min(inPlace, SecondsSince(begin));
      begin = Clock::now();
      std::string error;
      if (!start.Restart(error)) ::_exit(1);
      restart = std::min(restart, SecondsSince(begin));
    }
    costs.fork = std::max(0.0, forked - inPlace);
    costs.restart = restart;
    WriteAll(ends[1], &costs, sizeof costs);
    ::_exit(0);
  }
  ::close(ends[1]);
  TryWorkers::Costs measured;
  const bool got = child > 0 && ReadAll(ends[0], &measured, sizeof measured);
  ::close(ends[0]);
  // Without a measure, every batch forks as it always did.
  if (child > 0 && ExitedCleanly(child) && got) costs = measured;
  return costs;
}

}  // namespace

TryWorkers::TryWorkers(LevelRestart& start, int jobs) : start_(start) {
  // Every sound is decoded once here, before the fork: a try decoding the sounds it
  // plays again would spend more time on them than on its play.
  engine::AudioClip::KeepDecoded(true);
  // Music (the looping rows) is opened as a stream, as the game opens it.
  for (const auto& [id, row] : DataManager::mSoundDataDic) {
    const std::string resource = row.FullPathName + "/" + row.Name;
    if (row.IsLoop == 1) {
      engine::AudioClip::LoadStreamed(resource);
    } else {
      engine::AudioClip::Load(resource);
    }
  }
  // A worker that died must not take the solver with it when the next batch is sent.
  std::signal(SIGPIPE, SIG_IGN);
  std::fflush(nullptr);
  for (int i = 0; i < std::max(jobs, 1); ++i) {
    Worker worker = Fork(workers_);
    if (worker.pid < 0) break;
    workers_.push_back(worker);
  }
}

TryWorkers::Worker TryWorkers::Fork(const std::vector<Worker>& earlier) {
  int requests[2];
  int results[2];
  if (::pipe(requests) != 0) return {};
  if (::pipe(results) != 0) {
    ::close(requests[0]);
    ::close(requests[1]);
    return {};
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(requests[1]);
    ::close(results[0]);
    for (const Worker& other : earlier) {
      ::close(other.requests);
      ::close(other.results);
    }
    TryBatch batch;
    Costs costs;
    while (ReceiveBatch(requests[0], batch, costs)) {
      RunBatch(start_, batch, results[1], costs);
      Report(results[1], kBatchDone, TryOutcome::Undecided);
    }
    ::_exit(0);
  }
  ::close(requests[0]);
  ::close(results[1]);
  if (pid < 0) {
    engine::Log::Error("solver: cannot start a worker process: {}", std::strerror(errno));
    ::close(requests[1]);
    ::close(results[0]);
    return {};
  }
  return {pid, requests[1], results[0]};
}

TryWorkers::~TryWorkers() {
  for (Worker& worker : workers_) {
    ::close(worker.requests);
    ::close(worker.results);
  }
  for (Worker& worker : workers_) ExitedCleanly(worker.pid);
  engine::AudioClip::KeepDecoded(false);
}

std::optional<PlayResult> TryWorkers::Replay(const std::string& script) {
  std::string error;
  std::optional<PlayScript> parsed = PlayScript::Parse(script, "solver replay", error);
  if (!parsed) return std::nullopt;
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return std::nullopt;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    PlayRun& run = start_.run();
    run.Append(*parsed);
    while (run.Step()) {
    }
    const PlayResult played = run.Result();
    ReplayAnswer answer;
    answer.outcome = played.outcome == "win" ? 'w' : played.outcome == "fail" ? 'f' : 'n';
    answer.stars = played.stars ? static_cast<int8_t>(*played.stars) : -1;
    answer.kills = static_cast<int16_t>(played.kills);
    WriteAll(pipeEnds[1], &answer, sizeof answer);
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  if (child < 0) {
    ::close(pipeEnds[0]);
    return std::nullopt;
  }
  ReplayAnswer answer;
  const bool got = ReadAll(pipeEnds[0], &answer, sizeof answer);
  ::close(pipeEnds[0]);
  if (!ExitedCleanly(child) || !got) return std::nullopt;
  PlayResult result;
  result.mode = start_.mode();
  result.level = start_.level();
  result.outcome = answer.outcome == 'w' ? "win" : answer.outcome == 'f' ? "fail" : "none";
  if (answer.stars >= 0) result.stars = answer.stars;
  result.kills = answer.kills;
  return result;
}

std::vector<TryResult> TryWorkers::Run(const std::vector<TryBatch>& batches) {
  // What going back to a prefix costs, measured when the first batch after one comes.
  if (prefixReturn_ == PrefixReturn::Cheaper && !costsMeasured_ &&
      std::any_of(batches.begin(), batches.end(), [](const TryBatch& b) { return !b.prefix.empty(); })) {
    costs_ = MeasureCosts(start_);
    costsMeasured_ = true;
    engine::Log::Info("solver: a fork costs {:.0f} us beyond playing in place, a restart {:.0f} us", costs_.fork * 1e6,
                      costs_.restart * 1e6);
  }
  // The way forced: replaying always looks cheaper, or never.
  Costs sent = costs_;
  if (prefixReturn_ != PrefixReturn::Cheaper) {
    sent.restart = 0.0;
    sent.fork = prefixReturn_ == PrefixReturn::Replay ? std::numeric_limits<double>::infinity() : 0.0;
  }
  std::vector<uint32_t> firstIds;
  uint32_t total = 0;
  for (const TryBatch& batch : batches) {
    firstIds.push_back(total);
    total += static_cast<uint32_t>(batch.candidates.size());
  }
  std::vector<TryResult> results(total);
  std::vector<bool> arrived(total, false);
  std::vector<int> busy(workers_.size(), -1);  // the batch each worker plays, or -1
  std::vector<bool> alive(workers_.size(), true);
  size_t nextBatch = 0;
  size_t batchesDone = 0;
  auto assign = [&](size_t w) {
    while (nextBatch < batches.size() && batches[nextBatch].candidates.empty()) {
      ++nextBatch;
      ++batchesDone;
    }
    if (nextBatch >= batches.size()) return;
    if (!SendBatch(workers_[w].requests, batches[nextBatch], firstIds[nextBatch], sent)) {
      alive[w] = false;
      return;
    }
    busy[w] = static_cast<int>(nextBatch++);
  };
  for (size_t w = 0; w < workers_.size(); ++w) assign(w);

  std::vector<pollfd> polls;
  while (batchesDone < batches.size()) {
    polls.clear();
    std::vector<size_t> polled;
    for (size_t w = 0; w < workers_.size(); ++w) {
      if (alive[w] && busy[w] >= 0) {
        polls.push_back({workers_[w].results, POLLIN, 0});
        polled.push_back(w);
      }
    }
    if (polls.empty()) break;  // every worker is gone: the rest stays Crashed
    if (::poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (size_t p = 0; p < polls.size(); ++p) {
      if (polls[p].revents == 0) continue;
      const size_t w = polled[p];
      TryResult result;
      if (!ReadAll(workers_[w].results, &result, sizeof result)) {
        alive[w] = false;
        ++batchesDone;  // its batch is lost: those tries stay Crashed
        continue;
      }
      if (result.id == kPrefixForked || result.id == kPrefixReplayed) {
        ++(result.id == kPrefixForked ? prefixBatchesForked_ : prefixBatchesReplayed_);
        continue;
      }
      if (result.id == kBatchDone) {
        busy[w] = -1;
        ++batchesDone;
        assign(w);
        continue;
      }
      if (result.id < total) {
        results[result.id] = result;
        arrived[result.id] = true;
        if (result.outcome != TryOutcome::Skipped && result.outcome != TryOutcome::PrefixEnded) ++triesPlayed_;
      }
    }
  }
  for (uint32_t id = 0; id < total; ++id) {
    if (!arrived[id]) {
      results[id].id = id;
      results[id].outcome = TryOutcome::Crashed;
    }
  }
  return results;
}

}  // namespace ricochet
