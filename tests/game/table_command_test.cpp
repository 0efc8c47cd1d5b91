/*
 * Runs the table-printing command in-process, captures what it writes to standard output and
 * checks the parsed JSON together with the exit code. One test uses the packaged tables; the
 * others point the command at a temporary folder holding altered or incomplete tables. Even when
 * the code is 1, the tables that could be read are still printed.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "app/tables_command.h"
#include "config/data_manager.h"
#include "engine/resources/resources.h"
#include "engine/temp_dir.h"

namespace ricochet {
namespace {

class TablesCommand : public ::testing::Test {
 protected:
  void SetUp() override { DataManager::Clear(); }
  void TearDown() override { DataManager::Clear(); }

  // The exit code comes back through code. All captured output must form one JSON document, since
  // parse throws on stray text and so fails the test.
  nlohmann::json Run(const TablesOptions& options, int& code) {
    testing::internal::CaptureStdout();
    code = RunTables(options, [] { engine::Resources::SetAssetRoot(RICOCHET_SOURCE_DIR "/assets"); });
    return nlohmann::json::parse(testing::internal::GetCapturedStdout());
  }
};

TEST_F(TablesCommand, PackagedTablesPrintSortedAndClean) {
  int code = -1;
  nlohmann::json tables = Run({"", true}, code);
  EXPECT_EQ(code, 0);
  for (const char* name : {"SoundData", "TipData", "FlurryData", "GunData", "SkinRewardData", "BaseRewardData", "GunUnlockData"}) {
    ASSERT_TRUE(tables.contains(name)) << name;
    EXPECT_FALSE(tables[name].empty()) << name;
  }
  EXPECT_EQ(tables["SoundData"][0]["ID"], 1);
  EXPECT_EQ(tables["BaseRewardData"][0]["group_type"], 0);
}

TEST_F(TablesCommand, FolderWithBrokenRulesFails) {
  testing_support::TempDir temp;
  const std::filesystem::path& dir = temp.Path();
  // Starts from a full copy of the packaged tables, so only the two files overwritten below can
  // cause the failure.
  for (const auto& entry : std::filesystem::directory_iterator(RICOCHET_SOURCE_DIR "/assets/Data")) {
    if (entry.path().extension() == ".csv") std::filesystem::copy_file(entry.path(), dir / entry.path().filename(),
                                                                        std::filesystem::copy_options::overwrite_existing);
  }
  // Rows are written out of order, gunB before gunA and steps 3, 1, 2, so the checks below show
  // that printing sorts them. Each temporary stream closes at the end of its statement, before the
  // command reads the file.
  std::ofstream(dir / "GunData.csv") << "*,id,icon_name,icon_bg_name\n*,gunB,b,bb\n*,gunA,a,aa\n";
  std::ofstream(dir / "GunUnlockData.csv") << "*,id,unlock_condition,gun_id\n*,3,30,-1\n*,1,0,gunA\n*,2,20,-1\n";
  int code = -1;
  nlohmann::json tables = Run({dir.string(), true}, code);
  EXPECT_EQ(code, 1);  // a step without cost
  EXPECT_EQ(tables["GunData"][0]["id"], "gunA");
  EXPECT_EQ(tables["GunUnlockData"][0]["id"], 1);
  EXPECT_EQ(tables["GunUnlockData"][2]["id"], 3);
}

TEST_F(TablesCommand, TextThatIsNotUtf8StillPrintsAsJson) {
  testing_support::TempDir temp;
  const std::filesystem::path& dir = temp.Path();
  // A lone 0x89 byte is not valid UTF-8, and JSON text must be; it is expected to come out as the
  // replacement character U+FFFD.
  std::ofstream(dir / "TipData.csv") << "*,ID,Title\n*,1,Bad\x89\n";
  int code = -1;
  nlohmann::json tables = Run({dir.string(), true}, code);
  EXPECT_EQ(code, 1);  // the other tables are missing
  EXPECT_EQ(tables["TipData"][0]["Title"], "Bad\uFFFD");
}

}  // namespace
}  // namespace ricochet
