#include "engine/prefs/preference_store.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs_child_process.h"
#include "engine/temp_dir.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;
using testing_support::TempDir;

constexpr const char* kChildDirVariable = "RICOCHET_PREFS_CHILD_DIR";
constexpr uid_t kNobody = 65534;

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The files in `dir` whose name starts with the store's file name and marks it damaged.
std::vector<std::filesystem::path> DamagedFiles(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with(std::string(PreferenceStore::kFileName) + ".damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
      found.push_back(entry.path());
  }
  return found;
}

TEST(PreferenceStore, AbsentKeysGiveTheCallersDefault) {
  PreferenceStore store;
  EXPECT_FALSE(store.HasKey("Gold"));
  EXPECT_EQ(store.GetInt("Gold", 7), 7);
  EXPECT_FLOAT_EQ(store.GetFloat("Gold", 1.5f), 1.5f);
  EXPECT_EQ(store.GetString("Gold", "1_1_1_1_1"), "1_1_1_1_1");
}

TEST(PreferenceStore, ValuesAreReadOnlyAsTheTypeTheyWereWritten) {
  struct Case {
    const char* name;
    void (*write)(PreferenceStore&);
    int asInt;
    float asFloat;
    std::string asString;
  };
  const Case cases[] = {
      {"int", [](PreferenceStore& s) { s.SetInt("k", 42); }, 42, -1.0f, "none"},
      {"float", [](PreferenceStore& s) { s.SetFloat("k", 0.25f); }, -1, 0.25f, "none"},
      {"string", [](PreferenceStore& s) { s.SetString("k", "42"); }, -1, -1.0f, "42"},
      {"empty string", [](PreferenceStore& s) { s.SetString("k", ""); }, -1, -1.0f, ""},
      {"int replaced by string", [](PreferenceStore& s) { s.SetInt("k", 5); s.SetString("k", "x"); }, -1, -1.0f, "x"},
      {"string replaced by int", [](PreferenceStore& s) { s.SetString("k", "x"); s.SetInt("k", 5); }, 5, -1.0f, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PreferenceStore store;
    c.write(store);
    EXPECT_TRUE(store.HasKey("k"));
    EXPECT_EQ(store.GetInt("k", -1), c.asInt);
    EXPECT_FLOAT_EQ(store.GetFloat("k", -1.0f), c.asFloat);
    EXPECT_EQ(store.GetString("k", "none"), c.asString);
  }
}

// A key asked for before and after a write gets the answer the table gives now, in
// every kind of store (memory stores keep their answers between writes).
TEST(PreferenceStore, HasKeyAnswersFollowEveryWrite) {
  TempDir dir;
  {
    auto file = PreferenceStore::Open(dir.Path());
    file->SetInt("Saved", 1);
    file->Save();
  }
  const std::string image = ReadAll(dir.Path() / PreferenceStore::kFileName);
  struct Case {
    const char* name;
    std::unique_ptr<PreferenceStore> (*make)(const TempDir&, const std::string&);
    bool saved;  // holds the key "Saved" from the start
  };
  const Case cases[] = {
      {"memory", [](const TempDir&, const std::string&) { return std::make_unique<PreferenceStore>(); }, false},
      {"image in memory",
       [](const TempDir&, const std::string& bytes) {
         std::string why;
         return PreferenceStore::FromImage({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, why);
       },
       true},
      {"file", [](const TempDir& d, const std::string&) { return PreferenceStore::Open(d.Path()); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<PreferenceStore> store = c.make(dir, image);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->HasKey("Saved"), c.saved);
    EXPECT_FALSE(store->HasKey("T3"));
    EXPECT_FALSE(store->HasKey("T4"));
    store->SetInt("T3", 1);
    EXPECT_TRUE(store->HasKey("T3")) << "a key found missing is found once written";
    EXPECT_FALSE(store->HasKey("T4"));
    store->SetString("T4", "");
    EXPECT_TRUE(store->HasKey("T4"));
    EXPECT_TRUE(store->HasKey("T3"));
    EXPECT_EQ(store->HasKey("Saved"), c.saved);
  }
}

TEST(PreferenceStore, KeysAndValuesAreStoredAsGivenEvenWithSqlText) {
  TempDir dir;
  const std::string nasty = "x'); DROP TABLE preferences; --";
  {
    auto store = PreferenceStore::Open(dir.Path());
    store->SetString(nasty, nasty);
    store->SetInt("", 3);
    store->SetString("Classic - level - 1", "a\"b'c\\d");
  }
  auto store = PreferenceStore::Open(dir.Path());
  EXPECT_EQ(store->GetString(nasty), nasty);
  EXPECT_EQ(store->GetInt(""), 3);
  EXPECT_EQ(store->GetString("Classic - level - 1"), "a\"b'c\\d");
  EXPECT_FALSE(store->HasKey("x"));
}

// Runs only inside the child started by the restart test: writes and then ends the
// process at once, without closing or saving the store.
TEST(PreferenceStoreChild, WritesAndDiesWithoutClosing) {
  const char* dir = std::getenv(kChildDirVariable);
  if (dir == nullptr) GTEST_SKIP() << "runs only as the child of the restart test";
  auto store = PreferenceStore::Open(dir).release();
  store->SetInt("Gold", 150);
  store->SetFloat("Volume", 0.75f);
  store->SetString("Level", "3_1_1_1_1");
  store->SetInt("Gold", 175);
  ::_exit(store->InMemory() ? 2 : 0);
}

TEST(PreferenceStore, WritesSurviveTheWritingProcessEndingAbruptly) {
  TempDir dir;
  ASSERT_EQ(testing_support::RunTestInChild("PreferenceStoreChild.WritesAndDiesWithoutClosing", kChildDirVariable, dir.Path().string()), 0);
  auto store = PreferenceStore::Open(dir.Path());
  ASSERT_FALSE(store->InMemory());
  EXPECT_EQ(store->GetInt("Gold"), 175);
  EXPECT_FLOAT_EQ(store->GetFloat("Volume"), 0.75f);
  EXPECT_EQ(store->GetString("Level"), "3_1_1_1_1");
}

TEST(PreferenceStore, CorruptFileIsMovedAsideAndAFreshStoreStarts) {
  TempDir dir;
  const std::filesystem::path file = dir.Path() / PreferenceStore::kFileName;
  const std::string garbage(4096, '\x5a');
  {
    std::ofstream out(file, std::ios::binary);
    out << garbage;
  }
  LogCapture log;
  auto store = PreferenceStore::Open(dir.Path());
  ASSERT_FALSE(store->InMemory());
  EXPECT_GE(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(file.string()));
  EXPECT_TRUE(log.Contains("moved it to"));

  auto damaged = DamagedFiles(dir.Path());
  ASSERT_EQ(damaged.size(), 1u);
  EXPECT_EQ(ReadAll(damaged[0]), garbage) << "the damaged file is kept as it was";

  EXPECT_FALSE(store->HasKey("Gold"));
  store->SetInt("Gold", 9);
  store.reset();
  EXPECT_EQ(PreferenceStore::Open(dir.Path())->GetInt("Gold"), 9);
}

TEST(PreferenceStore, DamagedDatabaseWithValidHeaderIsMovedAside) {
  TempDir dir;
  const std::filesystem::path file = dir.Path() / PreferenceStore::kFileName;
  {
    auto store = PreferenceStore::Open(dir.Path());
    for (int i = 0; i < 500; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
    store->Save();
  }
  // Overwrite the middle of the file, keeping the header intact.
  std::string bytes = ReadAll(file);
  ASSERT_GT(bytes.size(), 8192u);
  for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

  LogCapture log;
  auto store = PreferenceStore::Open(dir.Path());
  EXPECT_FALSE(store->InMemory());
  EXPECT_TRUE(log.Contains(file.string()));
  EXPECT_EQ(DamagedFiles(dir.Path()).size(), 1u);
  store->SetInt("Gold", 1);
  EXPECT_EQ(store->GetInt("Gold"), 1);
}

TEST(PreferenceStore, UnreadableStoreInPlaceOfTheFileIsMovedAside) {
  TempDir dir;
  // A folder where the file should be cannot be opened by anyone, root included.
  std::filesystem::create_directories(dir.Path() / PreferenceStore::kFileName / "inside");
  LogCapture log;
  auto store = PreferenceStore::Open(dir.Path());
  EXPECT_FALSE(store->InMemory());
  EXPECT_EQ(DamagedFiles(dir.Path()).size(), 1u);
  store->SetInt("Key", 2);
  EXPECT_EQ(store->GetInt("Key"), 2);
}

TEST(PreferenceStore, AnotherProgramsDatabaseIsMovedAside) {
  TempDir dir;
  const std::filesystem::path file = dir.Path() / PreferenceStore::kFileName;
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE preferences (name TEXT); INSERT INTO preferences VALUES ('x');", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  LogCapture log;
  auto store = PreferenceStore::Open(dir.Path());
  EXPECT_FALSE(store->InMemory());
  EXPECT_EQ(DamagedFiles(dir.Path()).size(), 1u);
  store->SetInt("Gold", 3);
  EXPECT_EQ(store->GetInt("Gold"), 3);
}

// A key stored as bytes where the table keeps text passes SQLite's page checks, and then
// a value written to the store cannot be found again (the fuzzer's file, one of its keys
// turned to bytes).
TEST(PreferenceStore, KeyStoredAsBytesIsDamage) {
  const std::string bytes = ReadAll(std::filesystem::path(RICOCHET_SOURCE_DIR) / "tests/data/prefs_blob_key.sqlite");
  ASSERT_FALSE(bytes.empty());
  std::string why;
  EXPECT_EQ(PreferenceStore::FromImage(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), why), nullptr);
  EXPECT_NE(why.find("not text"), std::string::npos) << why;

  TempDir dir;
  std::ofstream(dir.Path() / PreferenceStore::kFileName, std::ios::binary) << bytes;
  LogCapture log;
  auto store = PreferenceStore::Open(dir.Path());
  EXPECT_TRUE(log.Contains("not text"));
  EXPECT_EQ(DamagedFiles(dir.Path()).size(), 1u);
  store->SetInt("Gold", 7);
  EXPECT_EQ(store->GetInt("Gold"), 7);
}

// A table changed in the file keeps its pages and keys sound while it refuses or undoes
// every write; it is damage, found at open, as the fuzzer found with one changed byte
// of the table's declaration.
TEST(PreferenceStore, TableThatDoesNotKeepTheGamesValuesIsDamage) {
  struct Case {
    const char* name;
    const char* sql;
  };
  const Case cases[] = {
      {"a column more that must be filled",
       "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, R NOT NULL, value) WITHOUT ROWID;"
       "INSERT INTO preferences VALUES ('Gold', 0, 1, 5);"},
      {"a trigger that undoes writes",
       "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
       "INSERT INTO preferences VALUES ('Gold', 0, 5);"
       "CREATE TRIGGER undo AFTER UPDATE ON preferences BEGIN UPDATE preferences SET value = 5 WHERE key = new.key; END;"
       "CREATE TRIGGER undo_new AFTER INSERT ON preferences BEGIN DELETE FROM preferences WHERE key = new.key; END;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::filesystem::path file = dir.Path() / PreferenceStore::kFileName;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // Kept with a write-ahead log, as the game keeps its store, so opening it changes nothing.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
    sqlite3_close(other);
    const std::string bytes = ReadAll(file);
    ASSERT_FALSE(bytes.empty());

    std::string why;
    EXPECT_EQ(PreferenceStore::FromImage(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), why), nullptr);
    EXPECT_NE(why.find("the table"), std::string::npos) << why;

    LogCapture log;
    auto store = PreferenceStore::Open(dir.Path());
    EXPECT_FALSE(store->InMemory());
    EXPECT_TRUE(log.Contains("the table")) << "the damage is named";
    ASSERT_EQ(DamagedFiles(dir.Path()).size(), 1u);
    // The header's write taken at open may have touched its change counter; the table is as it was.
    const std::string declaration = std::string(c.sql).substr(0, std::string(c.sql).find(';'));
    EXPECT_NE(ReadAll(DamagedFiles(dir.Path())[0]).find(declaration.substr(std::string("CREATE ").size())), std::string::npos)
        << "the player's file is what was moved aside";
    store->SetInt("Gold", 7);
    EXPECT_EQ(store->GetInt("Gold"), 7);
  }
}

TEST(PreferenceStore, KeyWithAChangedByteIsFoundDamagedAtOpen) {
  TempDir dir;
  const std::filesystem::path file = dir.Path() / PreferenceStore::kFileName;
  {
    auto store = PreferenceStore::Open(dir.Path());
    store->SetInt("Ammo", 3);
    store->SetInt("Gold", 7);
    store->SetInt("Key", 2);
    store->SetString("Level", "4_1_1_1_1");
    store->Save();
  }
  // One byte of one key, in the page where it is stored: "Gold" becomes "Zold", which
  // now sorts after "Key" while sitting before it.
  std::string bytes = ReadAll(file);
  const size_t at = bytes.find("Gold");
  ASSERT_NE(at, std::string::npos);
  bytes[at] = 'Z';
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

  LogCapture log;
  auto store = PreferenceStore::Open(dir.Path());
  EXPECT_FALSE(store->InMemory());
  EXPECT_TRUE(log.Contains("out of order")) << "the damage is named";
  ASSERT_EQ(DamagedFiles(dir.Path()).size(), 1u);
  EXPECT_EQ(ReadAll(DamagedFiles(dir.Path())[0]), bytes) << "the damaged file is kept as it was";
  store->SetInt("Gold", 7);
  EXPECT_EQ(store->GetInt("Gold"), 7);
}

// A store that cannot take a write is found at start: the session plays from memory with
// what the file holds, the player is told why, and the file is left exactly as it was.
TEST(PreferenceStore, StoreThatCannotBeWrittenIsFoundAtStartAndLeftAsItIs) {
  TempDir dir;
  const std::filesystem::path file = dir.Path() / PreferenceStore::kFileName;
  {
    auto store = PreferenceStore::Open(dir.Path());
    store->SetInt("Gold", 5);
    store->Save();
  }
  // The header's write version above 2: readers may read, writers must not write.
  std::string bytes = ReadAll(file);
  bytes[18] = 3;
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

  LogCapture log;
  auto store = PreferenceStore::Open(dir.Path());
  EXPECT_TRUE(store->InMemory());
  EXPECT_NE(store->NotKeptReason().find(file.string()), std::string::npos) << store->NotKeptReason();
  EXPECT_NE(store->NotKeptReason().find("cannot be written"), std::string::npos) << store->NotKeptReason();
  EXPECT_TRUE(log.Contains("will not be kept"));
  EXPECT_EQ(store->GetInt("Gold"), 5) << "the progress so far still shows";
  store->SetInt("Gold", 6);
  EXPECT_EQ(store->GetInt("Gold"), 6) << "and the session plays on in memory";
  store.reset();
  EXPECT_EQ(ReadAll(file), bytes);
  EXPECT_TRUE(DamagedFiles(dir.Path()).empty());
}

// The cases of a save that the player's own account may not write, each in a folder of
// its own that the player owns; the file's owner and mode are set by the parent.
struct PermissionCase {
  const char* folder;
  bool fileOwnedByPlayer;
  mode_t mode;
  int goldSeen;  // what the session starts with: the file's value when it can be read
};
constexpr PermissionCase kPermissionCases[] = {
    {"read-only", true, 0444, 5},
    {"another-owner", false, 0600, 0},
    {"no-access", true, 0000, 0},
};

// Runs only inside the child of the permission test, as an ordinary user (root reads
// and writes everything).
TEST(PreferenceStoreChild, OpensSavesItMayNotWrite) {
  const char* dir = std::getenv(kChildDirVariable);
  if (dir == nullptr) GTEST_SKIP() << "runs only as the child of the permission test";
  if (::geteuid() == 0) {
    ASSERT_EQ(::setgid(kNobody) | ::setuid(kNobody), 0);
  }
  for (const PermissionCase& c : kPermissionCases) {
    SCOPED_TRACE(c.folder);
    const std::filesystem::path folder = std::filesystem::path(dir) / c.folder;
    auto store = PreferenceStore::Open(folder);
    EXPECT_TRUE(store->InMemory());
    EXPECT_NE(store->NotKeptReason().find("left where it is"), std::string::npos) << store->NotKeptReason();
    EXPECT_EQ(store->GetInt("Gold"), c.goldSeen);
    store->SetInt("Gold", 9);
    EXPECT_EQ(store->GetInt("Gold"), 9);
  }
}

TEST(PreferenceStore, SaveThePlayerMayNotWriteIsLeftInPlaceNotMovedAside) {
  // Setting up a file of another owner, and an ordinary account to open it, needs root.
  if (::geteuid() != 0 || ::getpwuid(kNobody) == nullptr) GTEST_SKIP() << "needs root and an unprivileged account";
  TempDir dir;
  ::chmod(dir.Path().c_str(), 0755);
  for (const PermissionCase& c : kPermissionCases) {
    const std::filesystem::path folder = dir.Path() / c.folder;
    const std::filesystem::path file = folder / PreferenceStore::kFileName;
    {
      auto store = PreferenceStore::Open(folder);
      store->SetInt("Gold", 5);
      store->Save();
    }
    ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
    const uid_t owner = c.fileOwnedByPlayer ? kNobody : 0;
    ASSERT_EQ(::chown(file.c_str(), owner, owner), 0);
    ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
  }
  EXPECT_EQ(testing_support::RunTestInChild("PreferenceStoreChild.OpensSavesItMayNotWrite", kChildDirVariable, dir.Path().string()), 0);
  for (const PermissionCase& c : kPermissionCases) {
    SCOPED_TRACE(c.folder);
    const std::filesystem::path folder = dir.Path() / c.folder;
    EXPECT_TRUE(DamagedFiles(folder).empty());
    EXPECT_EQ(PreferenceStore::Open(folder)->GetInt("Gold"), 5) << "the file is where it was, as it was";
  }
}

// Runs only inside the child of the kill test: writes progress without end, telling the
// parent through the report pipe after each write returns, until it is killed.
TEST(PreferenceStoreChild, WritesProgressUntilKilled) {
  const char* dir = std::getenv(kChildDirVariable);
  if (dir == nullptr) GTEST_SKIP() << "runs only as the child of the kill test";
  auto store = PreferenceStore::Open(dir);
  if (store->InMemory()) ::_exit(2);
  for (int n = 1;; ++n) {
    switch (n % 3) {
      case 0: store->SetInt("Gold", n); break;
      case 1: store->SetString("0", std::to_string(n) + "_3_2"); break;  // stars of the classic levels
      case 2: store->SetInt("GunSkinData::gun" + std::to_string(n), 1); break;  // a bought skin
    }
    if (n % 100 == 0) store->Save();
    if (::write(testing_support::kChildReportFd, &n, sizeof n) != sizeof n) ::_exit(3);
  }
}

TEST(PreferenceStore, EveryWriteThatReturnedSurvivesAKillAtARandomMoment) {
  TempDir dir;
  std::mt19937 random(20261223);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    int report = -1;
    const pid_t child =
        testing_support::StartTestInChild("PreferenceStoreChild.WritesProgressUntilKilled", kChildDirVariable, dir.Path().string(), &report);
    ASSERT_GT(child, 0);
    // Let it write a while, then kill it in the middle of whatever it does.
    const int writesBeforeKill = std::uniform_int_distribution<int>(1, 250)(random);
    int last = 0;
    for (int n = 0; last < writesBeforeKill && ::read(report, &n, sizeof n) == sizeof n;) last = n;
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
    ::kill(child, SIGKILL);
    for (int n = 0; ::read(report, &n, sizeof n) == sizeof n;) last = n;
    ::close(report);
    testing_support::WaitForChild(child);
    ASSERT_GT(last, 0) << "the child wrote nothing";

    auto store = PreferenceStore::Open(dir.Path());
    ASSERT_FALSE(store->InMemory()) << store->NotKeptReason();
    // The newest returned write of each key is there (or the one after it, which may
    // have reached the file before the kill), and every bought skin up to it.
    auto newest = [last](int key) { return last - ((last - key) % 3 + 3) % 3; };
    auto kept = [last, &newest](int key, int value) { return value == newest(key) || (value == last + 1 && (last + 1) % 3 == key); };
    const int gold = store->GetInt("Gold");
    if (newest(0) > 0) {
      EXPECT_TRUE(kept(0, gold)) << gold << " after " << last;
    }
    const std::string stars = store->GetString("0");
    if (newest(1) > 0) {
      EXPECT_TRUE(kept(1, std::atoi(stars.c_str())) && stars.ends_with("_3_2")) << stars << " after " << last;
    }
    for (int n = 2; n <= last; n += 3) ASSERT_EQ(store->GetInt("GunSkinData::gun" + std::to_string(n)), 1) << n << " of " << last;
    EXPECT_TRUE(DamagedFiles(dir.Path()).empty());
  }
}

TEST(PreferenceStore, FileLockedByAnotherProgramIsLeftAlone) {
  TempDir dir;
  const std::filesystem::path file = dir.Path() / PreferenceStore::kFileName;
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // An old-style journal and a write in progress: switching the file to WAL must wait.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=DELETE; CREATE TABLE t (v); BEGIN EXCLUSIVE; INSERT INTO t VALUES (1);", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  LogCapture log;
  auto store = PreferenceStore::Open(dir.Path());
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_TRUE(store->InMemory()) << "this session runs without the file";
  EXPECT_TRUE(DamagedFiles(dir.Path()).empty()) << "a busy file is not damaged";
  EXPECT_TRUE(log.Contains("left as it is"));
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST(PreferenceStore, FolderThatCannotBeMadeFallsBackToMemory) {
  TempDir dir;
  std::ofstream(dir.Path() / "plain-file") << "x";
  LogCapture log;
  auto store = PreferenceStore::Open(dir.Path() / "plain-file" / "ricochet");
  EXPECT_TRUE(store->InMemory());
  EXPECT_TRUE(log.Contains("will not be kept"));
  store->SetInt("Gold", 4);
  EXPECT_EQ(store->GetInt("Gold"), 4);
}

// A save file's bytes read in memory pass the same checks as the file at Open: a sound
// store plays, damage of each kind is refused with its reason, and nothing is written.
TEST(PreferenceStore, SaveFileBytesInMemoryAreCheckedAsTheFileIs) {
  TempDir dir;
  {
    auto store = PreferenceStore::Open(dir.Path());
    store->SetInt("Ammo", 3);
    store->SetInt("Gold", 7);
    store->SetString("Level", "4_1_1_1_1");
    store->Save();
  }
  const std::string sound = ReadAll(dir.Path() / PreferenceStore::kFileName);
  ASSERT_EQ(sound[18], 2) << "the file is kept with a write-ahead log";
  std::string keyOutOfOrder = sound;
  keyOutOfOrder[keyOutOfOrder.find("Gold")] = 'Z';
  std::string writeForbidden = sound;
  writeForbidden[18] = 3;
  std::string pagesDamaged = sound;
  for (size_t i = 100; i < pagesDamaged.size(); ++i) pagesDamaged[i] = static_cast<char>(i * 31);

  struct Case {
    const char* name;
    std::string bytes;
    int gold;               // what the store holds; -1: refused
    const char* whyPart;    // part of the reason when refused
  };
  const Case cases[] = {
      {"sound", sound, 7, ""},
      {"empty", "", 0, ""},
      {"not a database", std::string(600, 'x'), -1, "not a database"},
      {"key out of order", keyOutOfOrder, -1, "out of order"},
      {"write forbidden", writeForbidden, -1, "readonly"},
      {"pages damaged", pagesDamaged, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    const auto* data = reinterpret_cast<const uint8_t*>(c.bytes.data());
    auto store = PreferenceStore::FromImage(std::span(data, c.bytes.size()), why);
    if (c.gold < 0) {
      EXPECT_EQ(store, nullptr);
      EXPECT_FALSE(why.empty());
      EXPECT_NE(why.find(c.whyPart), std::string::npos) << why;
      continue;
    }
    ASSERT_NE(store, nullptr) << why;
    EXPECT_TRUE(store->InMemory());
    EXPECT_EQ(store->GetInt("Gold"), c.gold);
    store->SetInt("Gold", 9);
    EXPECT_EQ(store->GetInt("Gold"), 9);
  }
}

TEST(PreferenceStore, DefaultDataDirFollowsXdgDataHome) {
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  const char* savedHome = std::getenv("HOME");
  std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";

  ::setenv("HOME", "/home/player", 1);
  ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(PreferenceStore::DefaultDataDir(), std::filesystem::path("/data/xdg/ricochet"));
  ::setenv("XDG_DATA_HOME", "relative/path", 1);
  EXPECT_EQ(PreferenceStore::DefaultDataDir(), std::filesystem::path("/home/player/.local/share/ricochet"));
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(PreferenceStore::DefaultDataDir(), std::filesystem::path("/home/player/.local/share/ricochet"));

  savedXdg ? ::setenv("XDG_DATA_HOME", xdg.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
  savedHome ? ::setenv("HOME", home.c_str(), 1) : ::unsetenv("HOME");
}

TEST(PlayerPrefs, FacadeWritesToTheOpenStoreAndForgetsAfterClose) {
  TempDir dir;
  engine::PlayerPrefs::Open(dir.Path());
  engine::PlayerPrefs::SetInt("Gold", 12);
  engine::PlayerPrefs::SetString("Level", "2_1_1_1_1");
  engine::PlayerPrefs::Close();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Gold")) << "after Close an empty memory store stands in";

  engine::PlayerPrefs::Open(dir.Path());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Gold"), 12);
  EXPECT_EQ(engine::PlayerPrefs::GetString("Level"), "2_1_1_1_1");
  engine::PlayerPrefs::Close();
}

}  // namespace
