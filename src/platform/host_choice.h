#pragma once
// Which host the game talks to: none (every call skipped), the log host (answers like a
// phone with no adverts and writes every call to a file) or the desktop host (adverts as
// cards of our own, so every reward can be reached). A log file given with the desktop
// host records its calls as well, analytics included.
#include <filesystem>
#include <memory>

#include "platform/host_activity.h"

namespace ricochet {

enum class HostKind { None, Log, Desktop };

struct HostOptions {
  HostKind kind = HostKind::None;
  std::filesystem::path logFile;  // the log host's file; with the desktop host, optional
  bool controllers = false;       // the desktop host shakes a game controller (window runs)
};

// The host for these options; none for HostKind::None.
std::unique_ptr<HostActivity> MakeHost(const HostOptions& options);

}  // namespace ricochet
