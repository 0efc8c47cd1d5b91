/*
 * Turns a script's actions into a queue of timed touches and feeds them to the input module
 * between game frames. One of the Begin functions must come first: it hooks the level's outcome,
 * runs a frame and sets the clock's zero. Append then spreads actions along a running cursor, and
 * Step plays what is due before it runs one frame, until an end condition holds. Touches leave the
 * queue strictly in order, so one that must wait holds back those behind it. Result may be read at
 * any point.
 */
#include "game/play_run.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/screen_targets.h"
#include "objects/enemy_ctl.h"
#include "shooting/player_boom_ctl.h"

namespace ricochet {
namespace {

// Hostages sit in the same pool as the enemies, so the flag picks them out; null entries of the
// list are skipped.
int HostagesAlive(const GameManager& game) {
  int alive = 0;
  for (EnemyCtl* enemy : game.enemyPool().EnableList()) {
    if (enemy != nullptr && enemy->isHostage && !enemy->IsDie) ++alive;
  }
  return alive;
}

}  // namespace

// A limit of zero or less means none: the frame count is then compared with the largest 64-bit
// number.
PlayRun::PlayRun(GameBootstrap& game, int64_t maxFrames)
    : game_(game), manager_(game.gameManager()), frameLimit_(maxFrames > 0 ? maxFrames : INT64_MAX) {}

// The callback holds this object's address, so it has to come off before the object goes. A run
// that never installed one leaves the manager's as it is.
PlayRun::~PlayRun() {
  if (manager_ != nullptr && begun_) manager_->onLevelFinished = nullptr;
}

// Hooked up before a level is entered, so an outcome in the very first frame is caught too. A
// later outcome replaces an earlier one. Since begun_ is set here, a run whose level then fails to
// come still unhooks itself when destroyed.
bool PlayRun::ListenForTheOutcome(std::string& error) {
  if (manager_ == nullptr || engine::Input::Get() == nullptr) {
    error = "the game is not running";
    return false;
  }
  manager_->onLevelFinished = [this](const LevelOutcome& finished) { outcome_ = finished; };
  begun_ = true;
  return true;
}

bool PlayRun::Begin(GAME_TYPE mode, int level, std::string& error) {
  mode_ = mode;
  level_ = level;
  if (!ListenForTheOutcome(error)) return false;
  // A level that does not exist is refused before anything changes.
  if (!manager_->HasLevel(mode, level)) {
    error = mode == GAME_TYPE::MISSION ? fmt::format("there is no mission {}", level)
                                       : fmt::format("there is no {} level {}", HeadlessPlay::ModeName(mode), level);
    return false;
  }
  if (!game_.EnterLevel(mode, level)) {
    error = "the level could not be entered";
    return false;
  }
  if (manager_->curLevelData() == nullptr) {
    error = fmt::format("there is no {} level {}", HeadlessPlay::ModeName(mode), level);
    return false;
  }
  // One frame for the level's objects to start (and the shooter to listen for touches)
  // before the script's clock begins.
  StartClockAfterOneFrame();
  return true;
}

// Mode and level choose nothing here; they are only kept for Result. The level followed is the one
// the pending state change brings.
bool PlayRun::BeginEntering(GAME_TYPE mode, int level, std::string& error) {
  mode_ = mode;
  level_ = level;
  if (!ListenForTheOutcome(error)) return false;
  if (!game_.FinishStateChange() || manager_->curLevelData() == nullptr) {
    error = "the level could not be entered again";
    return false;
  }
  StartClockAfterOneFrame();
  return true;
}

bool PlayRun::BeginInMenu(std::string& error) {
  if (!ListenForTheOutcome(error)) return false;
  fromMenu_ = true;
  // One frame for the first form to open before the script's clock begins.
  StartClockAfterOneFrame();
  return true;
}

// The frame runs before the clock and the frame count are read, so it counts neither as elapsed
// time nor towards the frame limit. Taking the start frame as the last touch makes a first action
// that asks for a frame's gap wait one more frame.
void PlayRun::StartClockAfterOneFrame() {
  game_.Frame();
  start_ = engine::Time::time();
  startFrame_ = game_.frames();
  lastTouchFrame_ = startFrame_;
  levelOnScreen_ = manager_->curLevelData();
}

// The cursor outlives the call, so a later piece goes on where the last one stopped. An "at" sets
// it outright and a wait only moves it on, queueing nothing: "at 2 shoot 1 5; wait 0.5; shoot 3 5"
// puts the two aims at 2.0 and 2.5 seconds.
void PlayRun::Append(const PlayScript& script) {
  for (const PlayAction& action : script.actions) {
    if (action.at) cursor_ = *action.at;
    switch (action.kind) {
      case PlayAction::Kind::Wait:
        cursor_ += action.a;
        break;
      case PlayAction::Kind::Throw:
        // Down where the pull begins, out to its end, again once the thrower has
        // turned (its heading sets the throw), then let go. The press waits a frame so
        // that a thrower placed in this level has started up.
        touches_.push_back({cursor_, 1, PlayAction::Kind::Throw, action.a, action.b, false, action.line, 1, {}});
        // All four touches share one due time, so only the frame gaps space them: with the press
        // on frame 10, the moves come on 11 and 17 and the lift on 18.
        touches_.push_back({cursor_, 1, PlayAction::Kind::Throw, action.a, action.b, false, action.line, 2, {}});
        touches_.push_back({cursor_, 6, PlayAction::Kind::Throw, action.a, action.b, false, action.line, 2, {}});
        touches_.push_back({cursor_, 1, PlayAction::Kind::Throw, action.a, action.b, false, action.line, 3, {}});
        break;
      case PlayAction::Kind::Tap:
      case PlayAction::Kind::Key:
        // Pressed, then released a frame later, like a finger.
        touches_.push_back({cursor_, 0, action.kind, 0.0f, 0.0f, false, action.line, 1, action.target});
        touches_.push_back({cursor_, 1, action.kind, 0.0f, 0.0f, false, action.line, 3, action.target});
        break;
      case PlayAction::Kind::Shoot:
        touches_.push_back({cursor_, 0, PlayAction::Kind::Aim, action.a, action.b, false, action.line, 0, {}});
        // The lift has no point of its own; its flag makes Play reuse the spot the aim touched,
        // and the zeros are not read.
        touches_.push_back({cursor_, 1, PlayAction::Kind::Up, 0.0f, 0.0f, true, action.line, 0, {}});
        break;
      default:
        touches_.push_back({cursor_, 0, action.kind, action.a, action.b, false, action.line, 0, {}});
        break;
    }
  }
}

double PlayRun::elapsed() const { return engine::Time::time() - start_; }

bool PlayRun::PlayScreenAction(const TimedTouch& touch) {
  engine::Input* input = engine::Input::Get();
  const bool press = touch.throwStep == 1;
  if (touch.kind == PlayAction::Kind::Key) {
    // Any name but "r" presses escape; the parser lets only these two through.
    input->QueueKey(touch.target == "r" ? engine::KeyCode::R : engine::KeyCode::Escape, press);
    return true;
  }
  // The target is looked up for the press alone. The lift goes to the remembered point, so it does
  // not matter if the press has already changed the screen.
  if (press) {
    ScreenTargets* targets = ScreenTargets::Current();
    std::string why = "no screens";
    std::optional<engine::Vector2> centre = targets != nullptr ? targets->CentreOnScreen(touch.target, why) : std::nullopt;
    if (!centre) {
      error_ = fmt::format("script line {}: tap {}: {}", touch.line, touch.target, why);
      return false;
    }
    tappedScreen_ = *centre;
  }
  input->QueuePointer(press ? engine::TouchPhase::Began : engine::TouchPhase::Ended, tappedScreen_);
  return true;
}

// Step does not look at the result. A throw or aim with nowhere to go logs a warning and the run
// goes on, while a tap without its target sets error_, which ends it.
bool PlayRun::Play(const TimedTouch& touch, double elapsed) {
  engine::Input* input = engine::Input::Get();
  if (touch.kind == PlayAction::Kind::Tap || touch.kind == PlayAction::Kind::Key) {
    if (!PlayScreenAction(touch)) return false;
    lastTouchFrame_ = game_.frames();
    lastActionTime_ = elapsed;
    return true;
  }
  engine::Vector2 screen{0.0f};
  engine::TouchPhase phase = engine::TouchPhase::Began;
  if (touch.kind == PlayAction::Kind::Throw) {
    PlayerBoomCtl* thrower = manager_->playerBoom();
    engine::Vector3 pullBegin, pullEnd;
    std::optional<engine::Vector2> stage;
    if (thrower != nullptr && thrower->gameObject()->activeInHierarchy() &&
        thrower->PlanThrow(touch.a, touch.b, pullBegin, pullEnd)) {
      // The press fixes the pull. Later steps plan again only to see that a throw is still
      // possible, and use the stored end point, so the finger keeps to one pull while the thrower
      // turns.
      if (touch.throwStep == 1) throwPull_ = {pullBegin, pullEnd};
      stage = HeadlessPlay::FloorStagePoint(touch.throwStep == 1 ? throwPull_.first : throwPull_.second);
    }
    if (!stage) {
      engine::Log::Warning("script line {}: no thrower to throw at ({}, {})", touch.line, touch.a, touch.b);
      return false;
    }
    screen = engine::Screen::StageToScreen(*stage);
    phase = touch.throwStep == 1 ? engine::TouchPhase::Began
            : touch.throwStep == 2 ? engine::TouchPhase::Moved : engine::TouchPhase::Ended;
  } else {
    if (touch.kind == PlayAction::Kind::Aim) {
      std::optional<engine::Vector2> stage = HeadlessPlay::AimStagePoint(touch.a, touch.b);
      if (!stage) {
        engine::Log::Warning("script line {}: nothing to aim at under ({}, {})", touch.line, touch.a, touch.b);
        return false;
      }
      screen = engine::Screen::StageToScreen(*stage);
      aimedScreen_ = screen;
    } else if (touch.upWhereAimed) {
      screen = aimedScreen_;
    } else {
      screen = engine::Screen::StageToScreen({touch.a, touch.b});
    }
    // Down and Aim keep the Began set at the top.
    if (touch.kind == PlayAction::Kind::Move) phase = engine::TouchPhase::Moved;
    if (touch.kind == PlayAction::Kind::Up) phase = engine::TouchPhase::Ended;
  }
  input->QueuePointer(phase, screen);
  lastTouchFrame_ = game_.frames();
  lastActionTime_ = elapsed;
  return true;
}

bool PlayRun::Step() {
  // From the menus the script decides when it is done: a level's outcome does not end it.
  // A wait at the script's end still runs, so a tap through the finish screen can see the
  // next level come in.
  const bool playedThrough = outcome_ && !fromMenu_ && next_ >= touches_.size() && elapsed() + 1e-6 >= cursor_;
  if (ended_ || !begun_ || playedThrough || !error_.empty() || game_.frames() - startFrame_ >= frameLimit_) {
    ended_ = true;
    return false;
  }
  // Read once, so the touches played in this turn are all judged against the same moment.
  const double now = elapsed();
  while (next_ < touches_.size()) {
    const TimedTouch& touch = touches_[next_];
    // The small slack absorbs rounding between the float due times and the double clock. The gap
    // counts from the last touch queued, so a lift with a gap of 1 cannot share a frame with its
    // press.
    if (touch.due > now + 1e-6 || game_.frames() - lastTouchFrame_ < touch.framesAfterPrevious) break;
    Play(touch, now);
    ++next_;
    if (!error_.empty()) {
      ended_ = true;
      return false;
    }
  }
  // Counted from the later of the cursor and the last action, so a closing wait runs in full
  // first: a touch at 5 s followed by "wait 10" ends the run at 45 s, with 30 idle seconds.
  if (next_ >= touches_.size() && now >= std::max<double>(cursor_, lastActionTime_) + HeadlessPlay::kIdleSecondsAfterScript) {
    ended_ = true;
    return false;
  }
  game_.Frame();
  if (manager_->curLevelData() != levelOnScreen_) {
    levelOnScreen_ = manager_->curLevelData();
    if (fromMenu_) {
      // From the menus each level entered is the run's level; its kills count alone.
      if (levelOnScreen_ != nullptr) {
        // Only a new level overwrites these. Going back to a menu without level data leaves the
        // last level's number and outcome for Result.
        mode_ = manager_->gameType();
        level_ = manager_->curLevel();
        outcome_.reset();
      }
      killsInEarlierLevels_ = 0;
    } else {
      // killsSeen_ still holds the old level's count from the frame before, which is banked here:
      // 4 kills there and 3 in the next level add up to 7.
      killsInEarlierLevels_ += killsSeen_;
      ++levelsPassed_;
    }
  }
  // Must follow the check above, or the new level's count would be banked in place of the old
  // one's.
  killsSeen_ = manager_->activeEnemyNum();
  return true;
}

// Uses the same slack as Step, so an action due exactly at `seconds` is still unplayed on return
// and goes out with the next Step. If the time has already passed, no frame runs.
bool PlayRun::StepUntil(double seconds) {
  while (elapsed() + 1e-6 < seconds) {
    if (!Step()) return false;
  }
  return !ended_;
}

PlayResult PlayRun::Result() const {
  PlayResult result;
  result.mode = mode_;
  result.level = level_;
  if (outcome_) {
    result.outcome = outcome_->win ? "win" : "fail";
    // One field carries both meanings, stars after a win and the kind of failure otherwise, so
    // only the matching member is filled.
    if (outcome_->win) {
      result.stars = outcome_->starsOrFailType;
    } else {
      result.failType = outcome_->starsOrFailType;
    }
  }
  if (ScreenTargets* targets = ScreenTargets::Current()) {
    result.screen = targets->Top(manager_ != nullptr && manager_->curState() == GAME_STATE::GAME);
    result.shown = targets->Shown();
  }
  if (manager_ == nullptr) return result;
  result.bulletsLeft = manager_->curBulletNum();
  result.kills = killsInEarlierLevels_ + manager_->activeEnemyNum();
  result.hostages = HostagesAlive(*manager_);
  // Before a start the clock's zero is unset, and elapsed() would give the whole game time.
  result.time = begun_ ? elapsed() : 0.0;
  result.frames = game_.frames() - startFrame_;
  return result;
}

}  // namespace ricochet

