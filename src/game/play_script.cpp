/*
 * Reads script text into a list of actions in a single pass. The text is cut into pieces at ';'
 * and line ends, each piece loses its '#' comment and is split into words, and these are read as
 * an optional "at" time, a verb and its arguments. The first bad piece ends the parse with a
 * message and no script. Times are checked against the limit but not resolved: PlayRun::Append
 * later lays the actions out on its clock.
 */
#include "game/play_script.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace ricochet {
namespace {

// Counting '\r' as blank keeps it off the last word of a line that ends in "\r\n".
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The words are views into `text` and last only as long as it does, which is why Parse copies a
// target into a string.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !IsSpace(text[i])) ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// The whole word must be one finite number: "1.5s", "+2", "inf" and "nan" are all refused, "-3" is
// taken.
std::optional<float> Number(std::string_view word) {
  float value = 0.0f;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<PlayScript> PlayScript::Parse(std::string_view text, std::string_view source, std::string& error) {
  PlayScript script;
  float scriptTime = 0.0f;  // when the action read last is due
  int line = 1;
  size_t pos = 0;
  // A piece may start right at the end of the text, after a closing ';' for example; it is empty
  // and is skipped, and `pos` then passes the end.
  while (pos <= text.size()) {
    size_t end = text.find_first_of(";\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view piece = text.substr(pos, end - pos);
    // Taken before the line count moves on, so a piece is reported on the line it stands on, not
    // the one after its line end.
    const int pieceLine = line;
    if (end < text.size() && text[end] == '\n') ++line;
    pos = end + 1;
    // The cut at ';' came first, so a '#' hides only the rest of its own piece: in "# later; up 1
    // 2" the up is still read.
    if (const size_t hash = piece.find('#'); hash != std::string_view::npos) piece = piece.substr(0, hash);
    std::vector<std::string_view> words = Words(piece);
    if (words.empty()) continue;

    auto fail = [&](const std::string& what) {
      error = fmt::format("{}:{}: {}", source, pieceLine, what);
      return std::nullopt;
    };
    PlayAction action;
    action.line = pieceLine;
    size_t w = 0;
    if (words[0] == "at") {
      if (words.size() < 2) return fail("\"at\" needs a time in seconds");
      std::optional<float> at = Number(words[1]);
      if (!at || *at < 0.0f) return fail(fmt::format("\"{}\" is not a time in seconds", words[1]));
      action.at = *at;
      w = 2;
      // Without this check the verb below would be read past the last word.
      if (words.size() == 2) return fail("\"at\" needs an action after the time");
    }
    const std::string_view verb = words[w];
    // In "at 2 aim 1 5" the verb is word 2 of 5, which leaves 2 arguments.
    const size_t argCount = words.size() - w - 1;
    auto number = [&](size_t i) { return Number(words[w + 1 + i]); };
    if (verb == "wait") {
      if (argCount != 1) return fail("\"wait\" takes one number of seconds");
      std::optional<float> seconds = number(0);
      if (!seconds || *seconds < 0.0f) return fail(fmt::format("\"{}\" is not a time in seconds", words[w + 1]));
      action.kind = PlayAction::Kind::Wait;
      action.a = *seconds;
    } else if (verb == "tap") {
      if (argCount != 1) return fail("\"tap\" takes one target (Screen.field or Screen/Child)");
      action.kind = PlayAction::Kind::Tap;
      action.target = std::string(words[w + 1]);
    } else if (verb == "key") {
      if (argCount != 1 || (words[w + 1] != "escape" && words[w + 1] != "r"))
        return fail("\"key\" takes the key \"escape\" (back) or \"r\" (retry)");
      action.kind = PlayAction::Kind::Key;
      action.target = std::string(words[w + 1]);
    } else {
      if (verb == "down") {
        action.kind = PlayAction::Kind::Down;
      } else if (verb == "move") {
        action.kind = PlayAction::Kind::Move;
      } else if (verb == "up") {
        action.kind = PlayAction::Kind::Up;
      } else if (verb == "aim") {
        action.kind = PlayAction::Kind::Aim;
      } else if (verb == "shoot") {
        action.kind = PlayAction::Kind::Shoot;
      } else if (verb == "throw") {
        action.kind = PlayAction::Kind::Throw;
      } else {
        return fail(fmt::format("unknown action \"{}\" (down, move, up, aim, shoot, throw, tap, key, wait)", verb));
      }
      if (argCount != 2) return fail(fmt::format("\"{}\" takes two numbers", verb));
      std::optional<float> a = number(0);
      std::optional<float> b = number(1);
      if (!a) return fail(fmt::format("\"{}\" is not a number", words[w + 1]));
      if (!b) return fail(fmt::format("\"{}\" is not a number", words[w + 2]));
      action.a = *a;
      action.b = *b;
    }
    // Every time is bounded, so a script always ends.
    if (action.at) scriptTime = *action.at;
    // Follows the same rule as Append's cursor, "at" first and then the wait, so "at 3590 wait 10"
    // just fits at 3600 and "wait 11" is refused.
    if (action.kind == PlayAction::Kind::Wait) scriptTime += action.a;
    if (scriptTime > kMaxSeconds) return fail(fmt::format("the script runs past {} seconds, the longest a script may play", kMaxSeconds));
    script.actions.push_back(action);
    if (end >= text.size()) break;
  }
  return script;
}

}  // namespace ricochet
