// Commands that cannot do what was asked fail: a non-zero exit, and one clear line on
// stderr, never on stdout.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/commands.h"
#include "engine/temp_dir.h"

namespace {

// Runs one command line inside the test process and returns its exit code. CLI11 reports bad
// arguments by throwing from parse, so the cases must be well formed and fail only when the
// command runs.
int RunCommand(std::vector<std::string> args) {
  CLI::App app{"ricochet"};
  app.require_subcommand(0, 1);
  ricochet::CommandLine commands(app, "");
  args.insert(args.begin(), "ricochet");
  std::vector<const char*> argv;
  // The pointers refer to the strings in args, so the program name has to be inserted before this
  // loop; changing args later would leave them dangling.
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  app.parse(static_cast<int>(argv.size()), argv.data());
  return commands.Run();
}

// Counts overlapping matches too, since the search moves on by one character: "aa" is found twice
// in "aaa".
size_t CountOf(const std::string& text, const std::string& fragment) {
  size_t count = 0;
  for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++count;
  return count;
}

TEST(CommandErrors, WhatCannotBeDoneFailsWithOneLineOnStderr) {
  testing_support::TempDir temp;
  const std::string folder = temp.Path().string();
  const std::string assets = RICOCHET_SOURCE_DIR "/assets";
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  const Case cases[] = {
      {{"levels", folder}, folder + ": a folder, not a level file"},
      {{"--assets", assets, "play", "--headless", "--script", folder}, folder + ": a folder, not a script"},
      {{"--assets", "/missing", "sounds"}, "--assets /missing: no such folder"},
      {{"--assets", folder, "play", "--headless"}, "--assets " + folder + ": not an asset folder"},
      {{"--assets", assets, "play", "--mode", "nope"}, "--mode nope: not one of"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = RunCommand(c.args);
    // Pushes buffered output into the capture before it is read.
    std::fflush(stdout);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(code, 0);
    EXPECT_EQ(CountOf(err, c.line), 1u) << err;
    // Exactly one error line may appear, so a second message about the same failure also fails the
    // case.
    EXPECT_EQ(CountOf(err, "[error]"), 1u) << err;
    EXPECT_EQ(CountOf(out, "[error]"), 0u) << out;
  }
}

}  // namespace
