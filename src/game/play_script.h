#pragma once
// The scripted input of a headless play: actions separated by ';' or new lines, each
// optionally preceded by "at SECONDS" (game time since the level started; otherwise it
// follows the previous action at once):
//   down X Y | move X Y | up X Y   touch events at stage pixels (720 x 1280, y from the top)
//   aim X Z                        touch down and hold where the aim meets world X, Z
//   shoot X Z                      aim, then lift the finger one frame later
//   throw X Z                      BOOM: a pull whose release lobs the projectile to world X, Z
//                                  (the longest throw when that is out of reach)
//   tap TARGET                     press and release the centre of a screen's element:
//                                  "Screen.field" (GameView.skipBtn) or a path (GameView/RetryBtn)
//   key escape                     press the device's back key
//   key r                          press the keyboard's retry key
//   wait SECONDS
// No action may fall due later than kMaxSeconds.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ricochet {

struct PlayAction {
  enum class Kind { Down, Move, Up, Aim, Shoot, Wait, Throw, Tap, Key };
  Kind kind = Kind::Wait;
  float a = 0.0f;  // X (stage or world), or the seconds of a wait
  float b = 0.0f;  // Y (stage) or Z (world)
  std::string target;       // a tap's screen element, a key's name
  std::optional<float> at;  // game time the action waits for
  int line = 0;             // where it was written (1-based)
};

struct PlayScript {
  // The longest a script may play, in game seconds (an hour: far past any level).
  static constexpr int kMaxSeconds = 3600;

  std::vector<PlayAction> actions;

  // Parses a script; on a bad action, `error` names the source, the line and what is
  // wrong, and nothing is returned.
  static std::optional<PlayScript> Parse(std::string_view text, std::string_view source, std::string& error);
};

}  // namespace ricochet
