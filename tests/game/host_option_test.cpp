// --host and --host-log of the play command.
#include "app/host_option.h"

#include <gtest/gtest.h>

#include "app/play_command.h"
#include "engine/core/log.h"

namespace {

using ricochet::HostKind;

// An empty --host is resolved from the other two inputs: a window gives Desktop even when a log
// file is named; without a window the log file gives Log and its absence None. A named host
// overrides both, so "none" stays None in a window.
TEST(HostOption, ChoicesAndTheirDefaults) {
  struct Case {
    const char* host;
    const char* hostLog;
    bool windowed;
    HostKind expected;
  };
  const Case cases[] = {
      {"", "", true, HostKind::Desktop},    {"", "", false, HostKind::None},
      {"", "calls.jsonl", false, HostKind::Log},  // as before --host existed
      {"", "calls.jsonl", true, HostKind::Desktop}, {"desktop", "", false, HostKind::Desktop},
      {"desktop", "calls.jsonl", true, HostKind::Desktop}, {"log", "calls.jsonl", true, HostKind::Log},
      {"none", "", true, HostKind::None},
  };
  for (const Case& c : cases) {
    std::string error;
    std::optional<ricochet::HostOptions> host = ricochet::ChooseHost(c.host, c.hostLog, c.windowed, error);
    // The assertion ends the test before an empty optional could be dereferenced below.
    ASSERT_TRUE(host) << c.host << " " << c.hostLog << ": " << error;
    EXPECT_EQ(host->kind, c.expected) << c.host << " " << c.hostLog << " windowed " << c.windowed;
    EXPECT_EQ(host->logFile, c.hostLog);
    // Controllers follow the window alone, not the kind: "desktop" without a window has none,
    // "log" with one has them.
    EXPECT_EQ(host->controllers, c.windowed);
  }
}

TEST(HostOption, ChoicesThatCannotBePlayedAreRefusedInOneLine) {
  struct Case {
    const char* host;
    const char* hostLog;
    const char* message;
  };
  const Case cases[] = {
      {"phone", "", "--host phone: not one of desktop, none, log"},
      {"Desktop", "", "--host Desktop: not one of desktop, none, log"},
      {"log", "", "--host log: give the file to write to with --host-log FILE"},
      {"none", "calls.jsonl", "--host none: there is no host to log"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ricochet::ChooseHost(c.host, c.hostLog, true, error)) << c.host;
    // Only the start is compared, so more text may follow on the same line.
    EXPECT_TRUE(error.starts_with(c.message)) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }

  // The same refusal through the command itself: RunPlay logs the message and returns 2.
  ricochet::PlayOptions options;
  options.headless = true;
  options.host = "phone";
  ricochet::CommonOptions common;
  engine::LogCapture log;
  EXPECT_EQ(ricochet::RunPlay(options, common), 2);
  EXPECT_TRUE(log.Contains("--host phone: not one of desktop, none, log"));
}

}  // namespace
