#pragma once
// The player's key-value store: int, float and string values by key, kept in one
// SQLite file and written through on every set, so a value survives the process
// ending right after the call. A key holds one value of one type; reading it as
// another type gives the caller's default, as on the phone.
#include <filesystem>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferenceStore {
 public:
  static constexpr const char* kFileName = "preferences.sqlite";

  // An in-memory store: nothing reaches the disk. Used before a data folder is known.
  PreferenceStore();
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Opens (or creates) the store in `dir` and checks that it is sound and takes a write.
  // A damaged file is moved aside with an error in the log and a fresh store is started
  // in its place. A file that cannot be written (its header, owner or mode forbid it) is
  // left where it is and its values are played from a copy in memory; a busy file is
  // left alone and the session runs in memory. Never throws.
  static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& dir);
  // Opens an existing store file for reading only: nothing is created, moved or written,
  // and every set is ignored. Null (and the reason in `why`) when the file cannot be read
  // or is not a store.
  static std::unique_ptr<PreferenceStore> OpenReadOnly(const std::filesystem::path& file, std::string& why);
  // A store in memory holding a copy of a save file's bytes, checked as Open checks the
  // file: the pages, the keys' order, a first write, the table. Null (and the reason in
  // `why`) when the bytes are not a sound store. Nothing reaches the disk.
  static std::unique_ptr<PreferenceStore> FromImage(std::span<const uint8_t> bytes, std::string& why);

  // $XDG_DATA_HOME/ricochet, else ~/.local/share/ricochet (a relative XDG_DATA_HOME is
  // ignored, as the XDG rules say). Empty when neither variable is usable.
  static std::filesystem::path DefaultDataDir();

  bool HasKey(std::string_view key);
  int GetInt(std::string_view key, int defaultValue = 0);
  float GetFloat(std::string_view key, float defaultValue = 0.0f);
  std::string GetString(std::string_view key, std::string_view defaultValue = {});
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  // Writes are already durable; this folds the write-ahead log into the main file and
  // empties the log.
  void Save();

  // The file behind the store; empty for an in-memory store.
  const std::filesystem::path& File() const { return file_; }
  bool InMemory() const { return file_.empty(); }
  bool ReadOnly() const { return readOnly_; }
  // Why this session's progress will not be kept (the save file cannot be made, written
  // or used now); empty when every write reaches the file. For telling the player.
  const std::string& NotKeptReason() const { return notKept_; }

 private:
  enum class Kind { Int = 0, Float = 1, String = 2 };
  PreferenceStore(sqlite3* db, std::filesystem::path file);
  // A memory store that remembers why (logged once here).
  static std::unique_ptr<PreferenceStore> InMemoryBecause(std::string reason);
  // A memory store holding what `file` holds, or nothing when it cannot be read.
  static std::unique_ptr<PreferenceStore> CopyInMemory(const std::filesystem::path& file, std::string reason);
  // Creates the table and the statements; false when the file is not a usable store.
  bool Prepare();
  // The read statements alone, for a store opened read-only.
  bool PrepareReads();
  // Writes a value and reads it back, then undoes the write: SQLITE_OK when the table
  // keeps what is written to it. A table changed in the file (a column more that must be
  // filled, a check, a trigger) refuses or alters every write while the pages and keys
  // are sound; that is damage (SQLITE_CORRUPT, why in `why`). A store that is busy or
  // cannot be written gives SQLite's own code.
  int ProbeTable(std::string& why);
  // Leaves the read statement on the value of `key` when it holds one of `kind`.
  bool Find(std::string_view key, Kind kind);
  // Binds key and kind to the write statement; the caller binds the value (?3) and
  // calls FinishWrite.
  sqlite3_stmt* BeginWrite(std::string_view key, Kind kind);
  void FinishWrite(std::string_view key);
  void ReportFailure(std::string_view what, std::string_view key);
  // What changes the keys' answers: a write forgets the keys found missing, a write
  // undone or rows copied in forget every answer.
  void ForgetMissingKeys();
  void ForgetKeyAnswers() { keyAnswers_.clear(); }

  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  bool readOnly_ = false;
  std::string notKept_;
  sqlite3_stmt* hasKey_ = nullptr;
  sqlite3_stmt* read_ = nullptr;
  sqlite3_stmt* write_ = nullptr;
  // HasKey's answers in a store in memory, which no other connection can reach: a key
  // once found stays (no key is ever deleted), one found missing stays so until this
  // store takes a write. The game asks for markers several times at every level's start.
  std::map<std::string, bool, std::less<>> keyAnswers_;
};

}  // namespace engine
