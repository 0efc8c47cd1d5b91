/*
 * Runs RunLevels against a level file and checks two results: the exit code and the JSON captured
 * from standard output. Two tests write a small file into a temporary folder, while the last reads
 * the packaged data through an asset root set in the callback. Capture has to start before
 * RunLevels and end before parsing, since the parser gets whatever was printed in between.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "app/levels_command.h"
#include "engine/resources/resources.h"
#include "engine/temp_dir.h"

namespace ricochet {
namespace {

// The stream is a temporary that closes at the end of its statement, so the text is on disk before
// the path is returned. Binary mode keeps line ends and non-text bytes unchanged.
std::filesystem::path WriteFile(const testing_support::TempDir& temp, const std::string& text) {
  std::filesystem::path file = temp.Path() / "LevelData.txt";
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

TEST(LevelsCommand, PrintsTheLevelsAsJsonAndFailsOnErrors) {
  testing_support::TempDir temp;
  std::filesystem::path file = WriteFile(temp,
                                         "1001_2@WallA;100_0_-250_0_9000_0@DRopeA;0_0_0_0_0_0_1_1_1#14;HDuckA;0_0_0_0_0_0\n"
                                         "1002_0@EnemyA;0_0_0\n");
  LevelsOptions options{file.string(), true};
  testing::internal::CaptureStdout();
  int code = RunLevels(options, [] { FAIL() << "a given file needs no asset folder"; });
  nlohmann::json levels = nlohmann::json::parse(testing::internal::GetCapturedStdout());
  // The exit code reports the errors, yet the JSON is still complete enough to parse and holds
  // both levels.
  EXPECT_EQ(code, 1);
  ASSERT_TRUE(levels.contains("1001"));
  const nlohmann::json& level = levels["1001"];
  EXPECT_EQ(level["extraBulletNum"], 2);
  EXPECT_TRUE(level["playerInfo"].is_null());
  EXPECT_TRUE(level["cameraInfo"].is_null());
  // File numbers are hundredths: 100_0_-250 becomes 1.0, 0.0, -2.5 and a turn of 9000 becomes 90
  // degrees.
  EXPECT_EQ(level["wallInfoList"][0]["pos"], nlohmann::json({1.0, 0.0, -2.5}));
  EXPECT_EQ(level["wallInfoList"][0]["angle"], nlohmann::json({0.0, 90.0, 0.0}));
  const nlohmann::json& rope = level["ropeInfoList"][0];
  EXPECT_EQ(rope["targetType2"], 14);
  EXPECT_TRUE(rope["targetInfo2"].is_null());
  EXPECT_TRUE(rope["targetInfo1"].is_null());
  // The enemy entry has three numbers where the wall has six; it is dropped, but its level stays
  // with an empty array.
  EXPECT_EQ(levels["1002"]["enemyInfoList"], nlohmann::json::array());
}

TEST(LevelsCommand, NamesThatAreNotUtf8StillPrintAsJson) {
  testing_support::TempDir temp;
  std::filesystem::path file = WriteFile(temp, "1_0@Wall\xC1\xFF;0_0_0_0_0_0\n");
  LevelsOptions options{file.string(), true};
  testing::internal::CaptureStdout();
  int code = RunLevels(options, [] {});
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  nlohmann::json levels = nlohmann::json::parse(out);
  // The bytes C1 and FF cannot occur in valid UTF-8, so each one turns into its own U+FFFD
  // replacement character.
  EXPECT_EQ(levels["1"]["wallInfoList"][0]["name"], "Wall\uFFFD\uFFFD");
}

TEST(LevelsCommand, PackagedFileIsClean) {
  LevelsOptions options{"", true};
  testing::internal::CaptureStdout();
  int code = RunLevels(options, [] { engine::Resources::SetAssetRoot(RICOCHET_SOURCE_DIR "/assets"); });
  nlohmann::json levels = nlohmann::json::parse(testing::internal::GetCapturedStdout());
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(levels.contains("1"));
  EXPECT_TRUE(levels["1"]["playerInfo"].is_object());
}

}  // namespace
}  // namespace ricochet
