#pragma once
// A fresh run for progress tests: an engine whose wall clock the test moves (at UTC),
// the preference store in a temporary folder, a recording host connected to the
// bridge, and an analytics table whose rows name their own id.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "config/flurry_data.h"
#include "engine/core/engine.h"
#include "engine/core/wall_clock.h"
#include "device/device_info.h"
#include "engine/prefs/player_prefs.h"
#include "engine/temp_dir.h"
#include "platform/platform.h"
#include "platform/recording_host.h"
#include "util/time_tools.h"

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
  // 2026-03-10 12:00 UTC.
  static constexpr int64_t kNoonUnix = 1773144000;

  void SetUp() override {
    auto manual = std::make_unique<engine::ManualWallClock>(kNoonUnix, 0);
    clock = manual.get();
    gameEngine.SetWallClock(std::move(manual));
    ricochet::TimeTools::ResetCache();
    engine::PlayerPrefs::Open(dir.Path());
    ricochet::Platform::ResetForTests();
    ricochet::DeviceInfo::ResetForTests();
    ricochet::DeviceInfo::SetReport({});
    ricochet::Platform::SetFlurryLookup([this](int id) { return analytics.Find(id); });
    auto recording = std::make_unique<ricochet::RecordingHost>();
    host = recording.get();
    ricochet::Platform::InstallHost(std::move(recording));
  }
  void TearDown() override {
    ricochet::Platform::ResetForTests();
    ricochet::DeviceInfo::ResetForTests();
    ricochet::TimeTools::ResetCache();
    engine::PlayerPrefs::Close();
  }

  // Runs the bridge's init with the recording host connected.
  void ConnectHost() { ricochet::Platform::init(); }
  int Today() const { return static_cast<int>(clock->DayNumber()); }
  // Moves the clock and runs a frame, so the game reads the clock again.
  void Advance(int64_t seconds) {
    clock->Advance(seconds);
    gameEngine.Frame(1.0f / 60.0f);
  }
  void NextDay(int days = 1) { Advance(days * ricochet::TimeTools::DAY); }

  // Analytics events the host received, as (id, value).
  std::vector<std::pair<int, std::string>> SentEvents() const {
    std::vector<std::pair<int, std::string>> events;
    for (const auto& call : host->CallsOf("flurryLogEventMap"))
      events.emplace_back(std::stoi(std::get<std::string>(call.args.at(0))), std::get<std::string>(call.args.at(2)));
    return events;
  }
  void ClearEvents() { host->ClearCalls(); }

  engine::Engine gameEngine;
  engine::ManualWallClock* clock = nullptr;
  TempDir dir;
  AnalyticsTable analytics;
  ricochet::RecordingHost* host = nullptr;
};

}  // namespace testing_support
