#pragma once
// A fresh run for progress tests: the preference store in a temporary folder, a
// recording host connected to the bridge, an analytics table whose rows name their own
// id, and a wall clock the test moves.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "config/flurry_data.h"
#include "device/device_info.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs_temp_dir.h"
#include "platform/platform.h"
#include "platform/recording_host.h"
#include "progress/time_tools.h"

namespace testing_support {

// An analytics row for every id: event "<id>", parameter "value", value "{0}".
class AnalyticsTable {
 public:
  const ricochet::FlurryData* Find(int id) {
    auto [row, added] = rows_.try_emplace(id);
    if (added) row->second = {id, std::to_string(id), "value", "{0}"};
    return &row->second;
  }
  void Set(ricochet::FlurryData row) { rows_[row.ID] = std::move(row); }

 private:
  std::map<int, ricochet::FlurryData> rows_;
};

class ProgressTest : public ::testing::Test {
 protected:
  // 2026-03-10 12:00 local time, in seconds since 0001-01-01.
  static constexpr int64_t kNoon = 739684LL * ricochet::TimeTools::DAY + 12 * ricochet::TimeTools::HOUR;

  void SetUp() override {
    engine::PlayerPrefs::Open(dir.Path());
    ricochet::Platform::ResetForTests();
    ricochet::DeviceInfo::ResetForTests();
    ricochet::DeviceInfo::SetSpecs({});
    ricochet::Platform::SetFlurryLookup([this](int id) { return analytics.Find(id); });
    auto recording = std::make_unique<ricochet::RecordingHost>();
    host = recording.get();
    ricochet::Platform::InstallHost(std::move(recording));
    ricochet::TimeTools::SetWallClock([this] { return now; });
  }
  void TearDown() override {
    ricochet::Platform::ResetForTests();
    ricochet::DeviceInfo::ResetForTests();
    ricochet::TimeTools::ResetSources();
    engine::PlayerPrefs::Close();
  }

  // Runs the bridge's init with the recording host connected.
  void ConnectHost() { ricochet::Platform::init(); }
  int Today() const { return static_cast<int>(now / ricochet::TimeTools::DAY); }
  void NextDay(int days = 1) { now += days * ricochet::TimeTools::DAY; }

  // Analytics events the host received, as (id, value).
  std::vector<std::pair<int, std::string>> SentEvents() const {
    std::vector<std::pair<int, std::string>> events;
    for (const auto& call : host->CallsOf("flurryLogEventMap"))
      events.emplace_back(std::stoi(std::get<std::string>(call.args.at(0))), std::get<std::string>(call.args.at(2)));
    return events;
  }
  void ClearEvents() { host->ClearCalls(); }

  TempDir dir;
  AnalyticsTable analytics;
  ricochet::RecordingHost* host = nullptr;
  int64_t now = kNoon;
};

}  // namespace testing_support
