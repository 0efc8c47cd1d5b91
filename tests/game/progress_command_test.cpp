/*
 * Runs the progress command on a preference store in a temporary folder and compares its exit
 * code, its output and the files on disk. The first test fills the store through the game's own
 * classes, so the writing and the reading side have to agree on keys and format. The other two
 * cover a folder that does not exist and a file that is no store. Each test closes the fixture's
 * open store before it runs the command on the folder, and each checks that the command left the
 * disk as it was.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "app/progress_command.h"
#include "config/data_manager.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "progress/player_data.h"
#include "progress_fixture.h"
#include "progress/progress_services.h"

namespace ricochet {
namespace {

// Handed to RunProgress as its callback as well as called directly. RICOCHET_SOURCE_DIR has to be
// a string literal, because the suffix is joined to it at compile time.
void UseShippedAssets() { engine::Resources::SetAssetRoot(RICOCHET_SOURCE_DIR "/assets"); }

// Binary mode keeps line endings untranslated, so equal strings mean equal bytes. A file that
// cannot be opened reads as an empty string.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A set, because directory_iterator gives entries in no fixed order. It does not descend into
// subfolders, and it throws if the folder does not exist.
std::set<std::string> FilesIn(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

class ProgressCommandTest : public testing_support::ProgressTest {
 protected:
  // Runs the command on `dataDir`; the exit code, with stdout in `output`.
  int Run(const std::filesystem::path& dataDir, bool json, std::string& output) {
    CommonOptions common;
    common.dataDir = dataDir.string();
    // The capture must be ended by GetCapturedStdout before the next one starts, as gtest allows
    // only one per stream.
    testing::internal::CaptureStdout();
    const int code = RunProgress(ProgressOptions{json}, common, UseShippedAssets);
    output = testing::internal::GetCapturedStdout();
    return code;
  }
};

TEST_F(ProgressCommandTest, ReadsBackWhatTheGameStoredWithoutTouchingTheFile) {
  // The game's own code writes the store: stars, levels, gold, keys, skins, a gun, a bonus day.
  UseShippedAssets();
  // The gun tables must be loaded before the second gun is picked and before PlayerData is built
  // from them.
  DataManager::InitData();
  const ConfigItemData config = ProgressServices::LoadSettings();
  ASSERT_GE(DataManager::gunDataList.size(), 2u);
  const std::string secondGun = DataManager::gunDataList[1].id;
  {
    PlayerData data(config, DataManager::gunDataList, DataManager::gunUnlockDataList);
    data.Init();
    data.SetGold(1234);
    data.SetKey(2);
    data.playerScoresDic[GAME_TYPE::CLASSIC] = {3, 2, 1, 1};  // 7 stars: BOOM (6) opens, SURVIVAL (15) not
    data.playerLevel[static_cast<int>(GAME_TYPE::CLASSIC)] = 5;
    data.SaveLevelData(GAME_TYPE::CLASSIC);
    data.playerScoresDic[GAME_TYPE::BOOM] = {0, 3};
    data.playerLevel[static_cast<int>(GAME_TYPE::BOOM)] = 3;
    data.SaveLevelData(GAME_TYPE::BOOM);
    data.SetSkinData(3);
    data.SetUseSkin(3);
    data.SetGunSkinData(secondGun);
    data.SetUseGunSkin(secondGun);
    Platform::setBonusDay();
    Platform::setBonusDay();  // 2 days: RESCUE (2 days) opens, MISSION (7 days) not
    // The 5 in the key comes back as the entry of tutorialsSeen below.
    engine::PlayerPrefs::SetInt("T5", 1);
  }
  // PlayerData went out of scope with the block above, so nothing of it is left when the store
  // closes. The report then has to come from what is on disk.
  engine::PlayerPrefs::Close();
  Platform::ResetForTests();

  const std::filesystem::path file = dir.Path() / engine::PreferenceStore::kFileName;
  // The snapshot is taken after the close, so that writes made by closing the store are not blamed
  // on the command.
  const std::string bytesBefore = ReadBytes(file);
  const auto timeBefore = std::filesystem::last_write_time(file);
  const std::set<std::string> filesBefore = FilesIn(dir.Path());

  std::string output;
  ASSERT_EQ(Run(dir.Path(), true, output), 0);
  const nlohmann::json progress = nlohmann::json::parse(output);
  EXPECT_EQ(progress["gold"], 1234);
  EXPECT_EQ(progress["keys"], 2);
  // A braced list of pairs that each start with a string becomes a JSON object, while the plain
  // number list becomes an array.
  EXPECT_EQ(progress["modes"]["classic"], nlohmann::json({{"reached", 5}, {"stars", {3, 2, 1, 1}}}));
  EXPECT_EQ(progress["modes"]["boom"], nlohmann::json({{"reached", 3}, {"stars", {0, 3}}}));
  // Nothing was saved for this mode, so it reports level 1 and not 0.
  EXPECT_EQ(progress["modes"]["mission"]["reached"], 1);
  // Skin 0 was never set above: it is owned from the start, as is the first gun on the next line.
  EXPECT_EQ(progress["skins"], nlohmann::json({{"owned", {0, 3}}, {"inUse", 3}}));
  EXPECT_EQ(progress["guns"]["owned"], nlohmann::json({DataManager::gunDataList[0].id, secondGun}));
  EXPECT_EQ(progress["guns"]["inUse"], secondGun);
  EXPECT_EQ(progress["bonusDays"], 2);
  EXPECT_EQ(progress["unlockedModes"], nlohmann::json({"boom", "rescue"}));
  EXPECT_EQ(progress["tutorialsSeen"], nlohmann::json({5}));

  // The readable form tells the same story.
  ASSERT_EQ(Run(dir.Path(), false, output), 0);
  EXPECT_NE(output.find("Gold: 1234"), std::string::npos) << output;
  EXPECT_NE(output.find("classic   up to level 5"), std::string::npos) << output;

  // Three checks, because each sees something else: changed content, a rewrite with the same
  // content, and extra files beside the store.
  EXPECT_EQ(ReadBytes(file), bytesBefore);
  EXPECT_EQ(std::filesystem::last_write_time(file), timeBefore);
  EXPECT_EQ(FilesIn(dir.Path()), filesBefore) << "no log or lock files left behind";
}

TEST_F(ProgressCommandTest, AMissingStoreIsAFreshPlayerAndStaysMissing) {
  engine::PlayerPrefs::Close();
  // A path inside the temporary folder that nothing has created.
  const std::filesystem::path dataDir = dir.Path() / "never-played";
  std::string output;
  ASSERT_EQ(Run(dataDir, true, output), 0);
  const nlohmann::json progress = nlohmann::json::parse(output);
  EXPECT_EQ(progress["gold"], 0);
  EXPECT_EQ(progress["keys"], 0);
  for (const char* mode : {"classic", "boom", "rescue", "survival", "mission"}) EXPECT_EQ(progress["modes"][mode]["reached"], 1) << mode;
  EXPECT_EQ(progress["skins"], nlohmann::json({{"owned", {0}}, {"inUse", 0}}));
  // The test body does not load the gun table itself; at() throws if the table is empty.
  EXPECT_EQ(progress["guns"]["owned"], nlohmann::json({DataManager::gunDataList.at(0).id}));
  EXPECT_EQ(progress["bonusDays"], 0);
  EXPECT_EQ(progress["unlockedModes"], nlohmann::json::array());
  EXPECT_EQ(progress["tutorialsSeen"], nlohmann::json::array());
  EXPECT_FALSE(std::filesystem::exists(dataDir)) << "reading must not create the data folder";
}

TEST_F(ProgressCommandTest, ADamagedStoreIsAnErrorNamingTheFileAndIsLeftAlone) {
  engine::PlayerPrefs::Close();
  const std::filesystem::path file = dir.Path() / engine::PreferenceStore::kFileName;
  std::filesystem::remove(file);
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read back.
  std::ofstream(file, std::ios::binary) << "this is not a save store, just some text that is long enough";
  const std::string bytesBefore = ReadBytes(file);
  std::string output;
  // Run captures stdout on its own; stderr is a separate stream, so the two captures can overlap.
  testing::internal::CaptureStderr();
  const int code = Run(dir.Path(), true, output);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 1);
  // The failure goes to stderr only, so a caller that parses stdout never gets half a report.
  EXPECT_TRUE(output.empty()) << output;
  EXPECT_NE(errors.find(file.string()), std::string::npos) << errors;
  EXPECT_EQ(ReadBytes(file), bytesBefore);
  EXPECT_EQ(FilesIn(dir.Path()), std::set<std::string>{engine::PreferenceStore::kFileName}) << "nothing moved aside";
}

}  // namespace
}  // namespace ricochet
