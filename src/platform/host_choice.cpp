/*
 * Turns the chosen options into one owned host object, nesting the desktop host inside a log host
 * when a log file is also given.
 */
#include "platform/host_choice.h"

#include "platform/controller_rumble.h"
#include "platform/desktop_host.h"
#include "platform/log_host.h"

namespace ricochet {

std::unique_ptr<HostActivity> MakeHost(const HostOptions& options) {
  switch (options.kind) {
    case HostKind::None:
      return nullptr;
    case HostKind::Log:
      return std::make_unique<LogHost>(options.logFile);
    case HostKind::Desktop: {
      DesktopHost::Options desktop;
      if (options.controllers) {
        auto rumble = std::make_shared<ControllerRumble>();
        // The captured shared pointer keeps the rumble object alive after this block ends, for as
        // long as the callback exists.
        desktop.vibrate = [rumble](bool isBig) { rumble->Vibrate(isBig); };
      }
      auto host = std::make_unique<DesktopHost>(std::move(desktop));
      if (options.logFile.empty()) return host;
      return std::make_unique<LogHost>(options.logFile, std::move(host));
    }
  }
  return nullptr;
}

}  // namespace ricochet
