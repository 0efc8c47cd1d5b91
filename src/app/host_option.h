#pragma once
// `--host desktop|none|log` and `--host-log FILE` of the play command, turned into the
// host of the run. Without --host the window plays with the desktop host and a headless
// run without one (with the log host when --host-log is given, as before --host existed).
// --host-log adds a record of every call to the desktop host, and is the log host's file.
#include <optional>
#include <string>
#include <string_view>

#include "platform/host_choice.h"

namespace ricochet {

// The host for these options; none, with a one-line `error`, for a choice that cannot be
// played.
std::optional<HostOptions> ChooseHost(std::string_view host, const std::string& hostLog, bool windowed, std::string& error);

// Makes the desktop host's card a screen that scripts and tests can press, "SponsorCard"
// with the field "closeBtn", once the host has put its view up (after the game's first
// frame). Nothing without the desktop host.
void RegisterHostScreens();

}  // namespace ricochet
