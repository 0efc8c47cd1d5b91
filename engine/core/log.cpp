/*
 * Sends each line to the console through spdlog and then to the registered listeners. Loggers,
 * listeners and the console level share one static state, built on first use. The level filters
 * the console only, so a LogCapture, which is itself a listener, still collects lines that the
 * console skips.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace engine {
namespace {

struct LogState {
  std::shared_ptr<spdlog::logger> console;
  // Errors always go to stderr, whatever stdout carries.
  std::shared_ptr<spdlog::logger> errors;
  std::map<int, Log::Listener> listeners;
  // Ids only count up, so an old id can't remove a later listener.
  int nextId = 1;
  LogLevel consoleLevel = LogLevel::Info;
};

LogState& State() {
  static LogState state;
  if (!state.console) {
    state.console = spdlog::stdout_color_mt("ricochet");
    state.console->set_pattern("[%l] %v");
    state.errors = spdlog::stderr_color_mt("ricochet-errors");
    state.errors->set_pattern("[%l] %v");
  }
  return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& state = State();
  // Relies on the enum running from Info up to Error: with a minimum of Warning, info lines are
  // skipped, and errors pass at any minimum.
  if (level >= state.consoleLevel) {
    switch (level) {
      case LogLevel::Info: state.console->info("{}", message); break;
      case LogLevel::Warning: state.console->warn("{}", message); break;
      case LogLevel::Error:
        // Whatever went to stdout before it is out first, so lines keep their order on a terminal.
        state.console->flush();
        state.errors->error("{}", message);
        break;
    }
  }
  // Copy: a listener may remove itself while being told.
  auto listeners = state.listeners;
  // Listeners are called in the order they were added, as the map is sorted by id. One added
  // during this loop first hears the next line.
  for (auto& [id, listener] : listeners) listener(level, message);
}

int Log::AddListener(Listener listener) {
  LogState& state = State();
  int id = state.nextId++;
  state.listeners.emplace(id, std::move(listener));
  return id;
}

void Log::RemoveListener(int id) { State().listeners.erase(id); }

void Log::SetConsoleLevel(LogLevel minimum) { State().consoleLevel = minimum; }

void Log::UseStderr() {
  LogState& state = State();
  // spdlog refuses a second logger of the same name, so the old one leaves its registry before the
  // new one is made.
  spdlog::drop("ricochet");
  state.console = spdlog::stderr_color_mt("ricochet");
  state.console->set_pattern("[%l] %v");
}

LogCapture::LogCapture() {
  // The callback holds `this`, so the destructor has to remove it. The text is copied because the
  // view need not outlive the call.
  id_ = Log::AddListener([this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture() { Log::RemoveListener(id_); }

int LogCapture::Count(LogLevel level) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.level == level; }));
}

bool LogCapture::Contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

}  // namespace engine
