#pragma once
// One scripted play of a level, a frame at a time: the level is entered through the real
// state change, the script's touches go through the input module at their game times,
// and the run ends once the outcome has been delivered and every action played (taps
// after the outcome press through the finish screen), 30 s of game time after the last
// action, at a script error or at a frame limit. HeadlessPlay::Run drives it to the end; the level solver
// stops it early, forks it, and appends actions to a run already under way (a run given
// its actions in pieces plays exactly as one given them all at the start, as long as each
// piece is appended before its first action is due).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/game_bootstrap.h"
#include "game/headless_play.h"
#include "game/play_script.h"

namespace ricochet {

class PlayRun {
 public:
  explicit PlayRun(GameBootstrap& game, int64_t maxFrames = 0);
  ~PlayRun();
  PlayRun(const PlayRun&) = delete;
  PlayRun& operator=(const PlayRun&) = delete;

  // Enters level `level` of `mode` (a mission number for MISSION) and runs the frame in
  // which its objects start. False, with `error` set, when the level cannot be entered.
  bool Begin(GAME_TYPE mode, int level, std::string& error);
  // Follows the level of `mode` that the game builds at the next frame
  // (GameManager::EnterLevelNextFrame) as Begin follows the one it enters, from the same
  // frame on. False, with `error` set, when no level came.
  bool BeginEntering(GAME_TYPE mode, int level, std::string& error);
  // Starts in the menus (their manager already installed): the script picks the level.
  bool BeginInMenu(std::string& error);
  // Adds actions after those already given; their "at" times count from the level's start.
  void Append(const PlayScript& script);
  // One turn of the loop: the touches now due, then one frame. False once the run has ended.
  bool Step();
  // Steps until game time `seconds` since the level started is reached (the next Step
  // would play an action due then), or the run ends. False when it ended.
  bool StepUntil(double seconds);

  bool ended() const { return ended_; }
  bool outcomeDelivered() const { return outcome_.has_value(); }
  // Game seconds since the level started.
  double elapsed() const;
  // Where the script's clock stands after its last action (its "at" and waits).
  float scriptEnd() const { return cursor_; }
  bool actionsLeft() const { return next_ < touches_.size(); }
  // Levels of a mission finished so far (the level on screen changed).
  int levelsPassed() const { return levelsPassed_; }
  // The result as it stands now (the final one once the run has ended).
  PlayResult Result() const;
  // A script error met while playing (a tap on a target that is missing or hidden);
  // the run ends at it.
  const std::string& error() const { return error_; }

 private:
  // Checks the game runs and records the level's outcome when it comes; false (and why).
  bool ListenForTheOutcome(std::string& error);
  // One touch event of the expanded script.
  struct TimedTouch {
    float due = 0.0f;  // game seconds since the level started
    int framesAfterPrevious = 0;
    PlayAction::Kind kind = PlayAction::Kind::Down;  // Down, Move, Up, Aim (down at a world point), Throw
    float a = 0.0f;
    float b = 0.0f;
    bool upWhereAimed = false;  // the lift of a shot: where its aim touched
    int line = 0;
    int throwStep = 0;  // a throw's pull: 1 the press, 2 a move, 3 the lift; a tap's or key's 1 press, 3 lift
    std::string target;  // a tap's screen element
  };
  // Plays one frame, then starts the script's clock and notes the level on screen.
  void StartClockAfterOneFrame();
  // Queues the touch `touch` on the input module; false when it had nowhere to go.
  bool Play(const TimedTouch& touch, double elapsed);
  // A tap's press or lift, or the back key's; false, with the run's error set, when the
  // tap's target is missing or hidden.
  bool PlayScreenAction(const TimedTouch& touch);

  GameBootstrap& game_;
  GameManager* manager_ = nullptr;
  GAME_TYPE mode_ = GAME_TYPE::CLASSIC;
  int level_ = 0;
  int64_t frameLimit_ = 0;
  std::optional<LevelOutcome> outcome_;
  bool begun_ = false;
  bool fromMenu_ = false;
  bool ended_ = false;

  std::vector<TimedTouch> touches_;
  float cursor_ = 0.0f;  // the script's clock while expanding
  size_t next_ = 0;
  double start_ = 0.0;
  int64_t startFrame_ = 0;
  int64_t lastTouchFrame_ = 0;
  double lastActionTime_ = 0.0;
  engine::Vector2 aimedScreen_{0.0f};
  engine::Vector2 tappedScreen_{0.0f};
  std::string error_;
  std::pair<engine::Vector3, engine::Vector3> throwPull_;  // the floor points of the throw under way

  // A mission builds level after level; kills count over all of them.
  const LevelData* levelOnScreen_ = nullptr;
  int killsInEarlierLevels_ = 0;
  int killsSeen_ = 0;
  int levelsPassed_ = 0;
};

}  // namespace ricochet
