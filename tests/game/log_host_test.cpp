/*
 * Checks a host that answers named calls with fixed values and writes them as JSON lines to a
 * file. Two tests call the host directly. The one between them installs it under the platform
 * layer, calls that layer's functions and compares the file line by line, so the order of its
 * calls decides which index holds which line.
 */
#include "platform/log_host.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/temp_dir.h"
#include "platform/platform.h"

namespace {

using ricochet::LogHost;

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(LogHost, AnswersLikeAConnectedHostWithNoAdvertsReady) {
  testing_support::TempDir dir;
  LogHost host(dir.Path() / "host.jsonl");
  EXPECT_TRUE(host.CallBool("IsVexalAndroidConnectSuccess"));
  EXPECT_FALSE(host.CallBool("internalIsVideoAdsReady"));
  EXPECT_FALSE(host.CallBool("hasInterstitialAdsReady"));
  EXPECT_EQ(host.CallInt("getAPILevel"), LogHost::kApiLevel);
  EXPECT_EQ(host.CallInt("internalGetABTestType"), 2);
  EXPECT_GT(host.CallLong("getServerTimeLong"), 1700000000000LL);
}

TEST(LogHost, AppendsEveryCallAsOneJsonLine) {
  testing_support::TempDir dir;
  const auto file = dir.Path() / "host.jsonl";
  std::ofstream(file) << R"({"method":"earlier","args":[]})" << '\n';
  ricochet::Platform::ResetForTests();
  ricochet::Platform::InstallHost(std::make_unique<LogHost>(file));
  ricochet::Platform::init();
  ricochet::Platform::vibrate(true);
  ricochet::FlurryData row{601, "Video \"Ads\"", "type", "{0}"};
  ricochet::Platform::SetFlurryLookup([&](int) { return &row; });
  ricochet::Platform::flurryLogEventMap(601, "rewarded");
  ricochet::Platform::internalSetNotification(2, 86400000LL, "Title", "Body");
  ricochet::Platform::ResetForTests();

  auto lines = ReadLines(file);
  // One line written beforehand plus five calls: init makes two of them, the connection check and
  // clearNotification, then come vibrate, the event and the notification.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0]["method"], "earlier") << "appended, not overwritten";
  EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"method":"IsVexalAndroidConnectSuccess","args":[]})"));
  EXPECT_EQ(lines[2]["method"], "clearNotification");
  EXPECT_EQ(lines[3], nlohmann::json::parse(R"({"method":"vibrate","args":[true]})"));
  // The id 601 is not written. The row's first two strings go out as they are, and "{0}" in the
  // third is replaced by "rewarded".
  EXPECT_EQ(lines[4], nlohmann::json::parse(R"({"method":"flurryLogEventMap","args":["Video \"Ads\"","type","rewarded"]})"));
  EXPECT_EQ(lines[5]["args"], nlohmann::json::parse(R"([2, 86400000, "Title", "Body"])"));

  std::ifstream raw(file);
  std::string line;
  std::getline(raw, line);
  // The second read steps past the earlier line. Raw text is needed because parsed objects compare
  // equal whatever the order of their keys.
  std::getline(raw, line);
  EXPECT_EQ(line, R"({"method":"IsVexalAndroidConnectSuccess","args":[]})") << "method first, for people reading the file";
}

TEST(LogHost, UnwritableFileIsReportedAndCallsStillAnswer) {
  testing_support::TempDir dir;
  engine::LogCapture log;
  // The capture above must exist before this constructor runs, since the failed opening is logged
  // there.
  LogHost host(dir.Path() / "missing-folder" / "host.jsonl");
  EXPECT_FALSE(host.IsOpen());
  EXPECT_TRUE(log.Contains("missing-folder"));
  host.Call("vibrate", {true});
  EXPECT_TRUE(host.CallBool("IsVexalAndroidConnectSuccess"));
}

}  // namespace
