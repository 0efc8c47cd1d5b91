/*
 * Settles the run's host in two steps that lie apart in time. ChooseHost works from the options
 * alone, before a game exists, and reports a bad choice through `error`. RegisterHostScreens reads
 * the current host and screen registry, so it belongs after the game has started.
 */
#include "app/host_option.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/screen_targets.h"
#include "platform/desktop_host.h"
#include "platform/desktop_host_view.h"

namespace ricochet {

std::optional<HostOptions> ChooseHost(std::string_view host, const std::string& hostLog, bool windowed, std::string& error) {
  HostOptions options;
  options.logFile = hostLog;
  options.controllers = windowed;
  if (host.empty()) {
    // A log file alone picks the log host only when headless; in a window the desktop host stays
    // and keeps the file in logFile.
    options.kind = windowed ? HostKind::Desktop : (hostLog.empty() ? HostKind::None : HostKind::Log);
  } else if (host == "desktop") {
    options.kind = HostKind::Desktop;
  } else if (host == "log") {
    if (hostLog.empty()) {
      error = "--host log: give the file to write to with --host-log FILE";
      return std::nullopt;
    }
    options.kind = HostKind::Log;
  } else if (host == "none") {
    if (!hostLog.empty()) {
      error = "--host none: there is no host to log; drop --host-log or choose --host desktop or log";
      return std::nullopt;
    }
    options.kind = HostKind::None;
  } else {
    error = fmt::format("--host {}: not one of desktop, none, log", host);
    return std::nullopt;
  }
  return options;
}

void RegisterHostScreens() {
  DesktopHost* host = DesktopHost::Current();
  DesktopHostView* view = host != nullptr ? host->view() : nullptr;
  ScreenTargets* targets = ScreenTargets::Current();
  // With no view or registry yet, nothing is registered or remembered, so a call made too early
  // has to be made again.
  if (view == nullptr || targets == nullptr) return;
  targets->Register("SponsorCard", view->cardRoot());
  targets->RegisterField("SponsorCard", "closeBtn", view->closeButton()->gameObject());
}

}  // namespace ricochet
