/*
 * Searches for a winning script by playing large sets of candidate shots or throws, one shot
 * deeper each turn. Solve enters the level and starts with an empty prefix; each Round tries
 * candidates after the prefixes in the beam and refines around those that got further. Winning
 * tries must win a full replay before one is reported; otherwise NextBeam turns the best tries
 * into the next prefixes. Tries refer to their prefix by its index in the beam they were played
 * from, so that beam has to stay unchanged until their scripts have been built.
 */
#include "game/level_solver.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "engine/core/log.h"
#include "game/level_restart.h"
#include "game/play_run.h"
#include "game/try_workers.h"

namespace ricochet {
namespace {

// The most candidates in one batch; those of a batch share one prefix and one moment. 1440
// headings make 36 batches.
constexpr size_t kBatchSize = 40;
// After a mission moves on, the next level is given this long to appear before the next shot.
constexpr float kSecondsAfterLevelChange = 1.0f;
// Later moments for the first shot of a level whose props move by themselves.
constexpr float kFirstShotDelays[] = {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f};
// The floor window of throws, from the thrower.
constexpr float kThrowLeft = -8.0f, kThrowRight = 8.0f, kThrowBack = -3.0f, kThrowFront = 16.0f;

// A prefix of shots and what it has done.
struct Node {
  std::string script;
  float at = 0.0f;  // when the next action is due
  int shots = 0;
  // This and the counts below are totals since the script began, not what the last shot added, so
  // a child takes them over from its result without adding the parent's.
  int levelsPassed = 0;
  int kills = 0;
  int changes = 0;
  int bulletsLeft = 0;
  GAME_TYPE type = GAME_TYPE::CLASSIC;

  // One passed level outweighs nine kills, and one kill nine props: 1 level, 2 kills and 3 changes
  // score 1230. ScoreOf must keep the same weights, because DidSomething compares the two.
  int Score() const { return levelsPassed * 1000 + kills * 100 + changes * 10; }
};

// One candidate played after the prefix at index `node`, at moment `at`. It is queued with an
// empty result, which Play fills in; `coarse` marks the evenly spread first pass.
struct Tried {
  size_t node = 0;
  float at = 0.0f;
  SolverCandidate candidate;
  bool coarse = false;
  TryResult result;
};

// The moment as the script writes it, read back as the script reader reads it.
float ScriptSeconds(float seconds) { return std::stof(fmt::format("{:.1f}", seconds)); }

// Rounds up to a tenth, the script's precision, so the action never lands before the moment asked
// for: 2.31 gives 2.4. The small subtraction keeps 2.3 from becoming 2.4 through float error.
float NextMoment(float seconds) { return ScriptSeconds(std::ceil(seconds * 10.0f - 1e-3f) / 10.0f); }

// An opening action at time zero stands alone, without "at". Otherwise the parts are joined by ";
// ", so "A" extended by B at 2.4 becomes "A; at 2.4 B".
std::string Extend(const std::string& script, float at, const std::string& action) {
  if (script.empty() && at <= 0.0f) return action;
  return fmt::format("{}{}at {:.1f} {}", script, script.empty() ? "" : "; ", at, action);
}

int ScoreOf(const TryResult& result) { return result.levelsPassed * 1000 + result.kills * 100 + result.changes * 10; }

bool IsThrowLevel(GAME_TYPE type) { return type == GAME_TYPE::BOOM; }

// Depends on the type of the level the prefix has reached, which may differ between nodes. The
// default throw step gives 41 columns by 48 rows, and the 1e-4 in the loops keeps the far edge
// despite the summed float error. The default aim step gives 1440 headings, 0 to 359.75; 360 is
// left out because it equals 0.
std::vector<SolverCandidate> CoarseCandidates(GAME_TYPE type, const SolverOptions& options) {
  std::vector<SolverCandidate> candidates;
  if (IsThrowLevel(type)) {
    const float step = std::max(options.throwStep, 0.05f);
    for (float dz = kThrowBack; dz <= kThrowFront + 1e-4f; dz += step) {
      for (float dx = kThrowLeft; dx <= kThrowRight + 1e-4f; dx += step) {
        candidates.push_back({SolverCandidate::Kind::Throw, 0.0f, dx, dz});
      }
    }
  } else {
    const float step = std::clamp(options.aimStep, 0.01f, 90.0f);
    const int count = static_cast<int>(std::floor(360.0f / step + 1e-4f));
    for (int i = 0; i < count; ++i) candidates.push_back({SolverCandidate::Kind::Shot, static_cast<float>(i) * step, 0, 0});
  }
  return candidates;
}

// Finer candidates around one that did something.
void AddNeighbours(const SolverCandidate& around, const SolverOptions& options, std::vector<SolverCandidate>& out) {
  // The eight points half a step away, corners included.
  if (around.kind == SolverCandidate::Kind::Throw) {
    const float h = options.throwStep / 2.0f;
    for (int i = -1; i <= 1; ++i) {
      for (int j = -1; j <= 1; ++j) {
        if (i != 0 || j != 0) out.push_back({around.kind, 0.0f, around.dx + i * h, around.dz + j * h});
      }
    }
  } else {
    // Two headings on each side, at one and two thirds of a step. Neighbouring coarse headings
    // share them: with a step of 0.25, both 10.0 and 10.25 yield about 10.167, which is why Round
    // filters duplicates. Adding 360 before fmod keeps headings below zero in range.
    const float third = options.aimStep / 3.0f;
    for (float offset : {-2.0f * third, -third, third, 2.0f * third}) {
      out.push_back({around.kind, std::fmod(around.angle + offset + 360.0f, 360.0f), 0.0f, 0.0f});
    }
  }
}

// Rounded to thousandths, so that a candidate reached from two sides with slightly different
// floats counts as the same one.
std::tuple<int, int, int> KeyOf(const SolverCandidate& c) {
  return {static_cast<int>(c.kind), static_cast<int>(std::lround((c.kind == SolverCandidate::Kind::Shot ? c.angle : c.dx) * 1000.0f)),
          static_cast<int>(std::lround(c.dz * 1000.0f))};
}

// Keeps references to the workers and the options, so both must outlive it.
class Search {
 public:
  Search(TryWorkers& workers, const SolverOptions& options) : workers_(workers), options_(options) {}

  // Plays every candidate of `nodes` at the given moments, then the finer ones around
  // those that did something; the tries of this round.
  std::vector<Tried> Round(const std::vector<Node>& nodes, const std::vector<std::vector<float>>& moments) {
    std::vector<Tried> tried;
    std::vector<TryBatch> batches;
    // `moments` needs an entry for each node, since it is read by the node's index.
    for (size_t n = 0; n < nodes.size(); ++n) {
      const std::vector<SolverCandidate> coarse = CoarseCandidates(nodes[n].type, options_);
      for (float at : moments[n]) Queue(nodes[n], n, at, coarse, true, batches, tried);
    }
    Play(batches, tried, 0);
    // Finer around the tries that won or did more than their prefix.
    std::map<std::pair<size_t, float>, std::vector<SolverCandidate>> finer;
    // Starts with the whole first pass, so no finer candidate repeats a try already played from
    // the same prefix at the same moment.
    std::set<std::tuple<size_t, float, std::tuple<int, int, int>>> seen;
    for (const Tried& t : tried) seen.insert({t.node, t.at, KeyOf(t.candidate)});
    for (const Tried& t : tried) {
      if (!DidSomething(t, nodes[t.node])) continue;
      std::vector<SolverCandidate> around;
      AddNeighbours(t.candidate, options_, around);
      for (const SolverCandidate& c : around) {
        if (seen.insert({t.node, t.at, KeyOf(c)}).second) finer[{t.node, t.at}].push_back(c);
      }
    }
    batches.clear();
    // Taken before the finer tries are queued: their results go in from here on, and the batches
    // were cleared so that the first pass is not played again.
    const size_t firstFiner = tried.size();
    for (auto& [where, candidates] : finer) Queue(nodes[where.first], where.first, where.second, candidates, false, batches, tried);
    Play(batches, tried, firstFiner);
    return tried;
  }

  // A win counts in any case; failed, skipped and crashed tries do not. The others must beat their
  // prefix's own score: after a prefix with one kill (100), a try that ends with that kill and one
  // broken glass (110) did something, one that still stands at 100 did not.
  static bool DidSomething(const Tried& t, const Node& node) {
    if (t.result.outcome == TryOutcome::Win) return true;
    if (t.result.outcome != TryOutcome::Undecided && t.result.outcome != TryOutcome::LevelPassed) return false;
    return ScoreOf(t.result) > node.Score();
  }

 private:
  // Appends to `batches` and `tried` in the same order, which is what lets Play match results by
  // position. 100 candidates become batches of 40, 40 and 20.
  void Queue(const Node& node, size_t index, float at, const std::vector<SolverCandidate>& candidates, bool coarse,
             std::vector<TryBatch>& batches, std::vector<Tried>& tried) {
    for (size_t first = 0; first < candidates.size(); first += kBatchSize) {
      TryBatch batch;
      batch.prefix = node.script;
      batch.at = at;
      const size_t last = std::min(candidates.size(), first + kBatchSize);
      batch.candidates.assign(candidates.begin() + static_cast<std::ptrdiff_t>(first),
                              candidates.begin() + static_cast<std::ptrdiff_t>(last));
      for (const SolverCandidate& c : batch.candidates) tried.push_back({index, at, c, coarse, {}});
      batches.push_back(std::move(batch));
    }
  }

  // Result i belongs to entry `first + i`, so `batches` must hold exactly the tries queued from
  // `first` on, in that order.
  void Play(const std::vector<TryBatch>& batches, std::vector<Tried>& tried, size_t first) {
    const std::vector<TryResult> results = workers_.Run(batches);
    for (size_t i = 0; i < results.size(); ++i) tried[first + i].result = results[i];
  }

  TryWorkers& workers_;
  const SolverOptions& options_;
};

// The most dependable of the winning tries: the most stars, then the middle of the widest
// spread of winning headings (or the throw point with the most winning neighbours).
const Tried* PickWinner(const std::vector<Tried>& tried, const SolverOptions& options) {
  // Grouped by prefix and moment, since only tries made from the same situation can be neighbours.
  std::map<std::pair<size_t, float>, std::vector<const Tried*>> groups;
  for (const Tried& t : tried) {
    if (t.result.outcome == TryOutcome::Win) groups[{t.node, t.at}].push_back(&t);
  }
  const Tried* best = nullptr;
  // Below -1, so even a win carrying -1 stars is taken over none.
  int bestStars = -2;
  int bestWidth = -1;
  for (auto& [where, wins] : groups) {
    if (wins.front()->candidate.kind == SolverCandidate::Kind::Shot) {
      std::sort(wins.begin(), wins.end(), [](const Tried* a, const Tried* b) { return a->candidate.angle < b->candidate.angle; });
      size_t runStart = 0;
      // Runs one past the end so that the last run is closed too. A run ends at a gap wider than a
      // step or where the star count changes.
      for (size_t i = 1; i <= wins.size(); ++i) {
        const bool breaks = i == wins.size() ||
                            wins[i]->candidate.angle - wins[i - 1]->candidate.angle > options.aimStep * 1.01f ||
                            wins[i]->result.stars != wins[runStart]->result.stars;
        if (!breaks) continue;
        const int width = static_cast<int>(i - runStart);
        // For a run over indices 3 to 7, i is 8 and the middle is 5; a run of even length gives
        // the lower of its two middles.
        const Tried* middle = wins[runStart + (i - 1 - runStart) / 2];
        if (middle->result.stars > bestStars || (middle->result.stars == bestStars && width > bestWidth)) {
          best = middle;
          bestStars = middle->result.stars;
          bestWidth = width;
        }
        runStart = i;
      }
    } else {
      // Far enough for the diagonal neighbour on the coarse grid: with a step of 0.4 the reach is
      // 0.6 and the diagonal about 0.57. Each point counts itself as well.
      const float reach = options.throwStep * 1.5f;
      for (const Tried* a : wins) {
        int width = 0;
        for (const Tried* b : wins) {
          if (std::hypot(a->candidate.dx - b->candidate.dx, a->candidate.dz - b->candidate.dz) <= reach &&
              b->result.stars == a->result.stars) {
            ++width;
          }
        }
        if (a->result.stars > bestStars || (a->result.stars == bestStars && width > bestWidth)) {
          best = a;
          bestStars = a->result.stars;
          bestWidth = width;
        }
      }
    }
  }
  // Points into `tried`, so it holds only until that vector grows; null when nothing won.
  return best;
}

// The children worth another shot: the prefixes that did the most, a few of each kind of
// outcome, spread over the headings that gave it.
std::vector<Node> NextBeam(const std::vector<Tried>& tried, const std::vector<Node>& nodes, int width) {
  // Sorted by descending score, so each pass below serves the best kinds first.
  std::map<std::tuple<int, int, int, int>, std::vector<const Tried*>, std::greater<>> kinds;
  for (const Tried& t : tried) {
    const Node& parent = nodes[t.node];
    if (!Search::DidSomething(t, parent) || t.result.outcome == TryOutcome::Win) continue;
    // Without bullets there is no next shot to try.
    if (t.result.bulletsLeft <= 0) continue;
    kinds[{ScoreOf(t.result), t.result.levelsPassed, t.result.kills, t.result.changes}].push_back(&t);
  }
  std::vector<Node> beam;
  // Round-robin over the kinds, best first: the middle one of each, then the quarters …
  for (int pass = 0; static_cast<int>(beam.size()) < width; ++pass) {
    bool any = false;
    for (auto& [kind, list] : kinds) {
      if (static_cast<int>(beam.size()) >= width) break;
      const size_t picks[] = {list.size() / 2, list.size() / 4, 3 * list.size() / 4, 0, list.size() - 1};
      // A list gives at most as many tries as it has, and never more than five. A list of three
      // gives indices 1, 0 and 2, so no try is picked twice.
      if (pass >= 5 || (pass > 0 && list.size() <= static_cast<size_t>(pass))) continue;
      const Tried* t = list[picks[pass]];
      any = true;
      const Node& parent = nodes[t->node];
      Node child;
      child.script = Extend(parent.script, t->at, t->result.action);
      child.shots = parent.shots + 1;
      child.levelsPassed = t->result.levelsPassed;
      child.kills = t->result.kills;
      child.changes = t->result.changes;
      child.bulletsLeft = t->result.bulletsLeft;
      child.type = static_cast<GAME_TYPE>(t->result.gameType);
      const bool moved = t->result.outcome == TryOutcome::LevelPassed;
      // A try that stopped at 3.42 is followed at 3.5, or at 4.5 when it passed a level.
      child.at = NextMoment(t->result.stoppedAt + (moved ? kSecondsAfterLevelChange : 0.05f));
      beam.push_back(std::move(child));
    }
    // Every list is used up, so the beam stays narrower than `width`.
    if (!any) break;
  }
  return beam;
}

// The best winning try whose script also wins when played to its end from the level's
// start in a process of its own (a try stops at the last kill and may have begun from a
// level begun again in its process). A try that does not is no longer counted a win.
const Tried* PickConfirmedWinner(std::vector<Tried>& tried, const std::vector<Node>& nodes, const SolverOptions& options,
                                 TryWorkers& workers, SolverReport& report) {
  // Each lost replay takes the win away from one try, so the loop ends at the latest when no wins
  // remain.
  while (const Tried* winner = PickWinner(tried, options)) {
    const std::string script = Extend(nodes[winner->node].script, winner->at, winner->result.action);
    std::optional<PlayResult> replayed = workers.Replay(script);
    ++report.replays;
    if (replayed && replayed->outcome == "win") {
      Tried& confirmed = tried[static_cast<size_t>(winner - tried.data())];
      // The full replay's star count replaces the one the try saw; the caller reads it through
      // `winner`, which points at this same entry.
      if (replayed->stars) confirmed.result.stars = static_cast<int8_t>(*replayed->stars);
      return winner;
    }
    ++report.replaysLost;
    engine::Log::Info("solver: \"{}\" won its try but not its replay ({})", script, replayed ? replayed->outcome : "no result");
    // As a fail the try is out of the next beam; as undecided it can still serve as a prefix if it
    // scored above its own.
    tried[static_cast<size_t>(winner - tried.data())].result.outcome =
        replayed && replayed->outcome == "fail" ? TryOutcome::Fail : TryOutcome::Undecided;
  }
  return nullptr;
}

bool PropsMoveByThemselves(const LevelData& level) { return !level.moveItemInfoList.empty() || !level.beltInfoList.empty(); }

}  // namespace

std::optional<SolverReport> LevelSolver::Solve(GameBootstrap& game, const SolverOptions& options, std::string& error) {
  const auto started = std::chrono::steady_clock::now();
  // Must be made before the level is entered, because it notes the clocks and the random source as
  // they stand then.
  LevelRestart start(game);
  if (!start.Begin(options.mode, options.level, error)) return std::nullopt;
  GameManager& manager = *game.gameManager();
  Node root;
  root.type = manager.curGameType();
  root.bulletsLeft = manager.curBulletNum();
  const bool moving = PropsMoveByThemselves(*manager.curLevelData());
  // Never more than the level's bullets: a limit of 5 with 3 bullets gives 3.
  const int maxShots = options.maxShots > 0 ? std::min(options.maxShots, root.bulletsLeft) : root.bulletsLeft;

  TryWorkers workers(start, options.jobs);
  Search search(workers, options);
  SolverReport report;
  Node best = root;
  std::vector<Node> beam{root};
  for (int shots = 1; shots <= maxShots && !beam.empty(); ++shots) {
    std::vector<std::vector<float>> moments;
    for (const Node& node : beam) moments.push_back({node.at});
    std::vector<Tried> tried = search.Round(beam, moments);
    if (shots == 1) {
      // Counted before the replays, which may turn wins into losses, and before the delayed shots
      // join `tried`. Only the evenly spread pass counts, so the shares reflect the whole range of
      // aims: 36 wins in 1440 tries give a difficulty of 0.025.
      for (const Tried& t : tried) {
        if (!t.coarse || t.result.outcome == TryOutcome::Skipped || t.result.outcome == TryOutcome::Crashed) continue;
        ++report.singleTries;
        if (t.result.outcome == TryOutcome::Win) ++report.singleWins;
        if (Search::DidSomething(t, root)) ++report.singleProgress;
      }
    }
    const Tried* winner = PickConfirmedWinner(tried, beam, options, workers, report);
    if (winner == nullptr && shots == 1 && moving) {
      // Props that move by themselves may open the way later: the first shot waits.
      std::vector<float> delays(std::begin(kFirstShotDelays), std::end(kFirstShotDelays));
      // On the first shot the beam holds just the root, so one list of moments is enough.
      std::vector<Tried> later = search.Round(beam, {delays});
      // May move the entries of `tried`, which is fine here because `winner` is null. Wins that
      // already lost their replay are no longer marked as wins and are not replayed again.
      tried.insert(tried.end(), later.begin(), later.end());
      winner = PickConfirmedWinner(tried, beam, options, workers, report);
    }
    if (winner != nullptr) {
      report.winnable = true;
      report.shots = shots;
      report.stars = winner->result.stars;
      report.kills = winner->result.kills;
      report.script = Extend(beam[winner->node].script, winner->at, winner->result.action);
      break;
    }
    beam = NextBeam(tried, beam, options.beamWidth);
    for (const Node& node : beam) {
      // Only a higher score replaces the best, so among equals the attempt with fewer shots stays.
      // If nothing ever made progress, the root remains: no shots and an empty script.
      if (node.Score() > best.Score()) best = node;
    }
  }
  if (!report.winnable) {
    report.shots = best.shots;
    report.script = best.script;
    report.kills = best.kills;
  }
  report.tries = workers.triesPlayed();
  report.prefixBatchesForked = workers.prefixBatchesForked();
  report.prefixBatchesReplayed = workers.prefixBatchesReplayed();
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return report;
}

}  // namespace ricochet
