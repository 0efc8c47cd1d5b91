// A session recorded from touches fed as the window feeds them (SDL finger events through
// the window's event mapper into the input module) replays headless to the same end, and
// on the way to it does the same things in the same frames (the two event traces match).
#include <gtest/gtest.h>

#include <SDL2/SDL_events.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "app/event_trace.h"
#include "app/session_recorder.h"
#include "engine/render/window_events.h"
#include "game/game_flow_fixture.h"
#include "game/headless_play.h"
#include "shooting/player_boom_ctl.h"

namespace {

using ricochet::GAME_TYPE;
using ricochet::HeadlessPlay;
using ricochet::LevelOutcome;
using ricochet::PlayResult;
using ricochet::PlayScript;

// One finger event, fed before frame `frame` of the level (1 is its first frame).
struct Touch {
  int frame;
  Uint32 type;  // SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP
  engine::Vector2 screen;
};

class SessionRecorderTest : public testing_support::GameFlowTest {
 protected:
  std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Plays `level` with the finger events the `touches` maker returns (it runs once the
  // level is built, so it can aim at its objects), recording them; returns the result as
  // the game handed it over, and in `trace` what happened.
  template <typename MakeTouches>
  std::optional<LevelOutcome> PlayAndRecord(GAME_TYPE mode, int level, const std::filesystem::path& file,
                                            MakeTouches makeTouches, int& kills, std::string& trace) {
    StartGame();
    EXPECT_TRUE(game->EnterLevel(mode, level));
    ricochet::GameManager* manager = game->gameManager();
    std::optional<LevelOutcome> outcome;
    manager->onLevelFinished = [&outcome](const LevelOutcome& finished) { outcome = finished; };
    ricochet::SessionRecorder recorder;
    std::string error;
    EXPECT_TRUE(recorder.Open(file, "test session", error)) << error;
    recorder.Attach(*engine::Input::Get());
    engine::WindowEventMapper mapper;
    mapper.SetSizes(720, 1280, 720, 1280);
    std::ostringstream traceText;
    ricochet::EventTrace events(traceText);
    ricochet::ScopedEventWatcher watching(&events);

    std::vector<Touch> touches;
    size_t next = 0;
    for (int frame = 1; frame < 60 * 20 && !outcome; ++frame) {
      if (frame == 2) touches = makeTouches();
      while (next < touches.size() && touches[next].frame == frame) {
        SDL_Event event{};
        event.type = touches[next].type;
        event.tfinger.fingerId = 1;
        event.tfinger.x = touches[next].screen.x / 720.0f;
        event.tfinger.y = touches[next].screen.y / 1280.0f;
        mapper.Apply(event, *engine::Input::Get());
        ++next;
      }
      game->Frame();
      recorder.AfterFrame();
      if (frame == 1) events.StartClock();
    }
    if (outcome) recorder.Finish(*outcome);
    kills = manager->activeEnemyNum();
    trace = traceText.str();
    return outcome;
  }

  PlayResult Replay(GAME_TYPE mode, int level, const std::filesystem::path& file, std::string& trace) {
    StartGame();
    std::ostringstream traceText;
    ricochet::EventTrace events(traceText);
    std::string error;
    std::optional<PlayScript> script = PlayScript::Parse(ReadFile(file), file.string(), error);
    EXPECT_TRUE(script) << error;
    std::optional<PlayResult> result =
        HeadlessPlay::Run(*game, mode, level, script ? *script : PlayScript{}, error, 0, &events);
    EXPECT_TRUE(result) << error;
    trace = traceText.str();
    return result.value_or(PlayResult{});
  }

  static engine::Vector2 Aim(float x, float z) {
    std::optional<engine::Vector2> stage = HeadlessPlay::AimStagePoint(x, z);
    EXPECT_TRUE(stage);
    return engine::Screen::StageToScreen(stage.value_or(engine::Vector2{0.0f}));
  }
};

TEST_F(SessionRecorderTest, ADragTimedToAMovingShieldReplaysToTheSameWin) {
  // Classic 14: the finger goes down off the mark, drags onto the enemy and lets go while
  // the sliding shield is aside; a frame's difference in time would meet the shield.
  const std::filesystem::path file = dir.Path() / "classic14.txt";
  int kills = 0;
  std::string playedTrace, replayedTrace;
  std::optional<LevelOutcome> played = PlayAndRecord(GAME_TYPE::CLASSIC, 14, file, [] {
    std::vector<Touch> touches{{60, SDL_FINGERDOWN, Aim(-1.5f, 7.0f)}};
    for (int i = 1; i <= 30; ++i) touches.push_back({60 + i, SDL_FINGERMOTION, Aim(-1.5f + 0.05f * i, 7.0f)});
    touches.push_back({96, SDL_FINGERUP, Aim(0.0f, 7.0f)});
    return touches;
  }, kills, playedTrace);
  ASSERT_TRUE(played);
  ASSERT_TRUE(played->win) << "the session itself must win, or it proves nothing";

  const std::string recording = ReadFile(file);
  EXPECT_NE(recording.find(" down "), std::string::npos) << recording;
  EXPECT_NE(recording.find(" move "), std::string::npos) << recording;
  EXPECT_NE(recording.find(" up "), std::string::npos) << recording;
  const PlayResult replayed = Replay(GAME_TYPE::CLASSIC, 14, file, replayedTrace);
  EXPECT_EQ(replayed.outcome, "win") << recording;
  EXPECT_EQ(replayed.stars, played->starsOrFailType);
  EXPECT_EQ(replayed.kills, kills);
  EXPECT_FALSE(playedTrace.empty());
  EXPECT_EQ(replayedTrace, playedTrace);
}

TEST_F(SessionRecorderTest, AThrowersPullReplaysToTheSameEnd) {
  // Boom 2: two pulls a few seconds apart, each a press, a drag and a release.
  const std::filesystem::path file = dir.Path() / "boom2.txt";
  int kills = 0;
  std::string playedTrace, replayedTrace;
  std::optional<LevelOutcome> played = PlayAndRecord(GAME_TYPE::BOOM, 2, file, [this] {
    std::vector<Touch> touches;
    int frame = 10;
    for (engine::Vector2 target : {engine::Vector2{-2.5f, 6.0f}, engine::Vector2{2.5f, 7.0f}}) {
      engine::Vector3 begin, end;
      EXPECT_TRUE(game->gameManager()->playerBoom()->PlanThrow(target.x, target.y, begin, end));
      const engine::Vector2 from = engine::Screen::StageToScreen(*HeadlessPlay::FloorStagePoint(begin));
      const engine::Vector2 to = engine::Screen::StageToScreen(*HeadlessPlay::FloorStagePoint(end));
      touches.push_back({frame, SDL_FINGERDOWN, from});
      for (int i = 1; i <= 8; ++i) touches.push_back({frame + i, SDL_FINGERMOTION, from + (to - from) * (i / 8.0f)});
      touches.push_back({frame + 16, SDL_FINGERUP, to});
      frame += 150;
    }
    return touches;
  }, kills, playedTrace);
  ASSERT_TRUE(played);
  const PlayResult replayed = Replay(GAME_TYPE::BOOM, 2, file, replayedTrace);
  EXPECT_EQ(replayed.outcome, played->win ? "win" : "fail") << ReadFile(file);
  if (played->win) {
    EXPECT_EQ(replayed.stars, played->starsOrFailType);
  } else {
    EXPECT_EQ(replayed.failType, played->starsOrFailType);
  }
  EXPECT_EQ(replayed.kills, kills);
  EXPECT_GE(kills, 1);
  EXPECT_FALSE(playedTrace.empty());
  EXPECT_EQ(replayedTrace, playedTrace);
}

}  // namespace
