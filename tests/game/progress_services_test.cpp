/*
 * Starts the progress services twice on one temporary folder: first with a host that logs its
 * calls to a file, then with default options. The log shows which host methods were called and in
 * what order, and the second start shows what the first one left in the store. A separate test
 * covers the choice of data folder.
 */
#include "progress/progress_services.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "config/data_manager.h"
#include "config/data_reader.h"
#include "device/device_info.h"
#include "engine/prefs/preference_store.h"
#include "engine/temp_dir.h"
#include "shipped_data_fixture.h"
#include "engine/resources/resources.h"
#include "platform/platform.h"

namespace {

using ricochet::ProgressServices;

class ProgressServicesTest : public testing_support::ShippedDataTest {
 protected:
  // Each line of the log is one JSON object, and the names keep the order of the calls. A missing
  // log gives an empty list.
  std::vector<std::string> HostMethods() const {
    std::vector<std::string> methods;
    std::ifstream in(dir.Path() / "host.jsonl");
    for (std::string line; std::getline(in, line);) methods.push_back(nlohmann::json::parse(line)["method"]);
    return methods;
  }
  testing_support::TempDir dir;
};

TEST_F(ProgressServicesTest, StartsInTheGamesOrderAndAQuitEndsTheNewPlayer) {
  {
    // The inner scope destroys the first services before the log is read and the second start
    // opens the same folder.
    ProgressServices services;
    services.Start(dir.Path() / "save", {ricochet::HostKind::Log, dir.Path() / "host.jsonl", false});
    ASSERT_NE(services.playerData(), nullptr);
    EXPECT_EQ(services.playerData()->usedGunSkin, ricochet::DataManager::gunDataList.at(0).id);
    EXPECT_TRUE(services.playerData()->isNewPlayer);
    EXPECT_EQ(ricochet::DeviceInfo::performance, ricochet::DeviceInfo::Performance::High) << "the log host reports a new API level";
    services.playerData()->SetGold(40);
    services.Quit();
  }
  EXPECT_EQ(HostMethods(), (std::vector<std::string>{"IsVexalAndroidConnectSuccess", "clearNotification", "internalGetABTestType", "getAPILevel",
                                                     "setNotificationAlarm"}));

  // Platform and DeviceInfo hold static state that outlives the services, so it is reset to make
  // the second start resemble a new process.
  ricochet::Platform::ResetForTests();
  ricochet::DeviceInfo::ResetForTests();
  ProgressServices again;
  again.Start(dir.Path() / "save", {});
  EXPECT_FALSE(again.playerData()->isNewPlayer);
  EXPECT_EQ(again.playerData()->gold(), 40);
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "save" / engine::PreferenceStore::kFileName));
}

TEST(ProgressServicesDataDir, OptionWinsOverTheUsersDataFolder) {
  EXPECT_EQ(ProgressServices::DataDir("/tmp/elsewhere"), std::filesystem::path("/tmp/elsewhere"));
  // An empty option counts as not given.
  EXPECT_EQ(ProgressServices::DataDir(""), engine::PreferenceStore::DefaultDataDir());
}

}  // namespace
