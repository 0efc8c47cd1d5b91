/*
 * Checks the parser that turns script text into a list of actions, or into an error naming the
 * source and line. Semicolons and line ends separate actions, and blank pieces and comments yield
 * none. An action carries its kind, its numbers or target, an optional start time and the line it
 * came from.
 */
#include "game/play_script.h"

#include <gtest/gtest.h>

namespace {

using ricochet::PlayAction;
using ricochet::PlayScript;

// The text mixes both separators, a Windows line end, a blank line and a comment line.
TEST(PlayScript, ReadsEveryActionWithTimesAndLines) {
  std::string error;
  auto script = PlayScript::Parse("down 360 900; move 380 880\nup 380 880\r\n\n# a comment\nat 1.5 aim -2 4.25\nwait 2;shoot 0 7",
                                  "test", error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->actions.size(), 6u);
  const PlayAction& down = script->actions[0];
  EXPECT_EQ(down.kind, PlayAction::Kind::Down);
  EXPECT_FLOAT_EQ(down.a, 360.0f);
  EXPECT_FLOAT_EQ(down.b, 900.0f);
  // Without an "at" prefix the time stays empty, which differs from a time of zero.
  EXPECT_FALSE(down.at);
  EXPECT_EQ(script->actions[1].kind, PlayAction::Kind::Move);
  EXPECT_EQ(script->actions[1].line, 1);
  EXPECT_EQ(script->actions[2].kind, PlayAction::Kind::Up);
  EXPECT_EQ(script->actions[2].line, 2);
  const PlayAction& aim = script->actions[3];
  EXPECT_EQ(aim.kind, PlayAction::Kind::Aim);
  ASSERT_TRUE(aim.at);
  EXPECT_FLOAT_EQ(*aim.at, 1.5f);
  EXPECT_FLOAT_EQ(aim.a, -2.0f);
  EXPECT_FLOAT_EQ(aim.b, 4.25f);
  EXPECT_EQ(aim.line, 5);
  EXPECT_EQ(script->actions[4].kind, PlayAction::Kind::Wait);
  EXPECT_FLOAT_EQ(script->actions[4].a, 2.0f);
  EXPECT_EQ(script->actions[5].kind, PlayAction::Kind::Shoot);
  EXPECT_EQ(script->actions[5].line, 6);
}

TEST(PlayScript, ReadsTapsAndTheBackKey) {
  std::string error;
  auto script = PlayScript::Parse("tap GameView.skipBtn\nat 3 tap FinishView/NextBtn; key escape", "test", error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->actions.size(), 3u);
  EXPECT_EQ(script->actions[0].kind, PlayAction::Kind::Tap);
  // The target text is kept as written, with either a dot or a slash inside.
  EXPECT_EQ(script->actions[0].target, "GameView.skipBtn");
  EXPECT_EQ(script->actions[1].target, "FinishView/NextBtn");
  ASSERT_TRUE(script->actions[1].at);
  EXPECT_FLOAT_EQ(*script->actions[1].at, 3.0f);
  EXPECT_EQ(script->actions[2].kind, PlayAction::Kind::Key);
}

TEST(PlayScript, AnEmptyScriptHasNoActions) {
  std::string error;
  auto script = PlayScript::Parse(" ; \n;", "test", error);
  // A script made of separators alone is valid, unlike one with a bad action, which gives no
  // script at all.
  ASSERT_TRUE(script);
  EXPECT_TRUE(script->actions.empty());
}

TEST(PlayScript, BadActionsNameTheSourceAndLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"jump 1 2", "s.txt:1: unknown action \"jump\""},
      {"shoot 1", "s.txt:1: \"shoot\" takes two numbers"},
      {"down 1 2 3", "s.txt:1: \"down\" takes two numbers"},
      {"wait 1\naim x 2", "s.txt:2: \"x\" is not a number"},
      {"\n\nwait -1", "s.txt:3: \"-1\" is not a time in seconds"},
      {"at 2", "s.txt:1: \"at\" needs an action after the time"},
      {"at soon shoot 1 2", "s.txt:1: \"soon\" is not a time in seconds"},
      {"up 1 inf", "s.txt:1: \"inf\" is not a number"},
      {"tap", "s.txt:1: \"tap\" takes one target"},
      {"tap GameView.skipBtn now", "s.txt:1: \"tap\" takes one target"},
      {"key enter", "s.txt:1: \"key\" takes the key \"escape\""},
      {"wait 1e30", "s.txt:1: the script runs past 3600 seconds"},
      {"shoot 1 2\nat 1e30 shoot 1 2", "s.txt:2: the script runs past 3600 seconds"},
      {"wait 2000; wait 1000\nwait 601", "s.txt:2: the script runs past 3600 seconds"},
      {"at 3599 wait 2", "s.txt:1: the script runs past 3600 seconds"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(PlayScript::Parse(c.text, "s.txt", error)) << c.text;
    // Searching backwards from position 0 can match only at the start, so a message may go on
    // after the expected text.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
  }
}

}  // namespace
