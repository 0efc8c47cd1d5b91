#pragma once
// Tests that start the game's services on the shipped tables: the packaged assets, fresh
// tables, and a host bridge and device class as on a first run.
#include <gtest/gtest.h>

#include "config/data_manager.h"
#include "config/data_reader.h"
#include "device/device_info.h"
#include "engine/resources/resources.h"
#include "platform/platform.h"

namespace testing_support {

class ShippedDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetAssetRoot(RICOCHET_SOURCE_DIR "/assets");
    ricochet::DataReader::UseResourceTables();
    ricochet::DataManager::Clear();
    ricochet::Platform::ResetForTests();
    ricochet::DeviceInfo::ResetForTests();
    ricochet::DeviceInfo::SetReport({});
  }
  void TearDown() override {
    ricochet::DataManager::Clear();
    ricochet::Platform::ResetForTests();
    ricochet::DeviceInfo::ResetForTests();
  }
};

}  // namespace testing_support
