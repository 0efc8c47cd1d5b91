#include "engine/prefs/preference_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value) WITHOUT ROWID";

// WAL with NORMAL sync: a committed write is in the log before the call returns, so
// the process may die right after it; only a power cut can lose the last writes.
constexpr const char* kPragmas = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;";

std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames the damaged file (and its log files) to a free "<name>.damaged-<time>[-n]".
bool MoveAside(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::path target;
  for (int attempt = 0; attempt < 100; ++attempt) {
    target = file;
    target += ".damaged-" + TimeStamp() + (attempt == 0 ? "" : "-" + std::to_string(attempt));
    if (!std::filesystem::exists(target, ec)) break;
  }
  std::filesystem::rename(file, target, ec);
  if (ec) {
    Log::Error("Preference store {}: cannot move the damaged file aside: {}", file.string(), ec.message());
    return false;
  }
  for (const char* companion : {"-wal", "-shm"}) {
    std::filesystem::path from = file;
    from += companion;
    std::filesystem::path to = target;
    to += companion;
    std::error_code ignored;
    if (std::filesystem::exists(from, ignored)) std::filesystem::rename(from, to, ignored);
  }
  Log::Error("Preference store {} is damaged or unreadable; moved it to {} and started a fresh store", file.string(), target.string());
  return true;
}

// What a failed open means for the file: damaged (moved aside), not ours to write
// (left where it is, its values played from memory), or busy for the moment (locked
// by another process, disk full, out of memory: left alone).
enum class Failure { Damage, CannotWrite, Busy };

Failure Classify(int code, int systemErrno) {
  switch (code & 0xff) {
    case SQLITE_READONLY:
      return Failure::CannotWrite;
    case SQLITE_CANTOPEN:
      // The file's owner or mode keeps us out: the player's setting, not damage.
      if (systemErrno == EACCES || systemErrno == EPERM || systemErrno == EROFS) return Failure::CannotWrite;
      return Failure::Damage;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:  // not our table: another program's database
      return Failure::Damage;
    default:
      return Failure::Busy;
  }
}

// SQLite's page checks: SQLITE_OK when they pass, else the failing code (the verdict in
// `why` when the check itself ran).
int PageCheck(sqlite3* db, std::string& why) {
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(check);
  if (rc == SQLITE_ROW) {
    const unsigned char* verdict = sqlite3_column_text(check, 0);
    if (verdict == nullptr || std::string_view(reinterpret_cast<const char*>(verdict)) != "ok") {
      why = "integrity check failed: " + std::string(verdict ? reinterpret_cast<const char*>(verdict) : "?");
      rc = SQLITE_CORRUPT;
    } else {
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(check);
  return rc;
}

// Whether the table's keys are text in strictly rising byte order, as its b-tree keeps them.
// A changed byte in a key leaves every page well formed, so the page checks pass, while
// lookups then land on the wrong record or miss a stored one.
int KeyOrderCheck(sqlite3* db, std::string& why) {
  sqlite3_stmt* keys = nullptr;
  // A new file has no table yet; Prepare makes it.
  if (sqlite3_prepare_v2(db, "SELECT key FROM preferences", -1, &keys, nullptr) != SQLITE_OK) return SQLITE_OK;
  std::string previous;
  int rc = SQLITE_OK;
  for (bool first = true; (rc = sqlite3_step(keys)) == SQLITE_ROW; first = false) {
    // Every key the game writes is text. A key stored as another type sorts apart from
    // the text ones wherever it sits, so lookups past it miss.
    if (sqlite3_column_type(keys, 0) != SQLITE_TEXT) {
      why = fmt::format("integrity check failed: a key is stored as {}, not text", sqlite3_column_type(keys, 0) == SQLITE_BLOB ? "bytes" : "a number");
      rc = SQLITE_CORRUPT;
      break;
    }
    const char* bytes = static_cast<const char*>(sqlite3_column_blob(keys, 0));
    std::string key(bytes != nullptr ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(keys, 0)));
    if (!first && key <= previous) {
      why = fmt::format("integrity check failed: key \"{}\" is out of order", key.substr(0, 40));
      rc = SQLITE_CORRUPT;
      break;
    }
    previous = std::move(key);
  }
  sqlite3_finalize(keys);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int IntegrityCheck(sqlite3* db, std::string& why) {
  int rc = PageCheck(db, why);
  return rc == SQLITE_OK ? KeyOrderCheck(db, why) : rc;
}

// Writes the file's header once (its user version, as it stands), so a file that takes
// no write is found at start rather than at the player's first progress.
int ProbeWrite(sqlite3* db) {
  if (sqlite3_db_readonly(db, "main") == 1) return SQLITE_READONLY;
  sqlite3_stmt* read = nullptr;
  int version = 0;
  if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK && sqlite3_step(read) == SQLITE_ROW)
    version = sqlite3_column_int(read, 0);
  sqlite3_finalize(read);
  return sqlite3_exec(db, fmt::format("PRAGMA user_version = {}", version).c_str(), nullptr, nullptr, nullptr);
}

// The checks a store's content passes before it is played: sound pages and keys, and a
// first write taken.
int CheckContent(sqlite3* db, std::string& why) {
  int rc = IntegrityCheck(db, why);
  return rc == SQLITE_OK ? ProbeWrite(db) : rc;
}

// Opens the file and checks it is a sound store we can write; null (and the reason in
// `why`, the result code in `code`, the system's error number in `systemErrno`)
// otherwise.
sqlite3* OpenChecked(const std::filesystem::path& file, std::string& why, int& code, int& systemErrno) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, 1000);
    sqlite3_extended_result_codes(db, 1);
    char* error = nullptr;
    rc = sqlite3_exec(db, kPragmas, nullptr, nullptr, &error);
    if (error != nullptr) {
      why = error;
      sqlite3_free(error);
    }
    if (rc == SQLITE_OK) rc = CheckContent(db, why);
  }
  code = rc;
  systemErrno = db != nullptr ? sqlite3_system_errno(db) : 0;
  if (rc != SQLITE_OK) {
    if (why.empty()) why = db != nullptr && (rc & 0xff) != SQLITE_READONLY ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if ((rc & 0xff) == SQLITE_CANTOPEN && systemErrno != 0) why += fmt::format(" ({})", std::strerror(systemErrno));
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

// An empty view may carry no pointer, which SQLite would store as NULL.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

PreferenceStore::PreferenceStore() {
  sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  Prepare();
}

PreferenceStore::PreferenceStore(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}

PreferenceStore::~PreferenceStore() {
  sqlite3_finalize(hasKey_);
  sqlite3_finalize(read_);
  sqlite3_finalize(write_);
  sqlite3_close(db_);
}

bool PreferenceStore::PrepareReads() {
  if (db_ == nullptr) return false;
  return sqlite3_prepare_v3(db_, "SELECT 1 FROM preferences WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &hasKey_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v3(db_, "SELECT value FROM preferences WHERE key = ?1 AND kind = ?2", -1, SQLITE_PREPARE_PERSISTENT, &read_, nullptr) ==
             SQLITE_OK;
}

bool PreferenceStore::Prepare() {
  if (db_ == nullptr) return false;
  if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  return PrepareReads() &&
         sqlite3_prepare_v3(db_,
                            "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)"
                            " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &write_, nullptr) == SQLITE_OK;
}

std::filesystem::path PreferenceStore::DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && *xdg != '\0' && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "ricochet";
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return std::filesystem::path(home) / ".local" / "share" / "ricochet";
  return {};
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    return InMemoryBecause(fmt::format("the save folder {} cannot be made: {}", dir.string(), ec.message()));
  }
  const std::filesystem::path file = dir / kFileName;
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::string why;
    int code = SQLITE_OK;
    int systemErrno = 0;
    sqlite3* db = OpenChecked(file, why, code, systemErrno);
    if (db != nullptr) {
      std::unique_ptr<PreferenceStore> store(new PreferenceStore(db, file));
      if (store->Prepare()) {
        code = store->ProbeTable(why);
        if (code == SQLITE_OK) return store;
      } else {
        why = sqlite3_errmsg(db);
        code = sqlite3_extended_errcode(db);
      }
      systemErrno = sqlite3_system_errno(db);
    }
    switch (Classify(code, systemErrno)) {
      case Failure::Damage:
        Log::Error("Preference store {} cannot be read: {}", file.string(), why);
        if (attempt == 0 && MoveAside(file)) continue;
        return InMemoryBecause(fmt::format("the save file {} is damaged and cannot be replaced", file.string()));
      case Failure::CannotWrite:
        // The player's file stays where it is, untouched; what it holds is played from a
        // copy in memory, so the progress so far still shows.
        return CopyInMemory(file, fmt::format("the save file {} cannot be written: {}; it is left where it is", file.string(), why));
      case Failure::Busy:
        return InMemoryBecause(
            fmt::format("the save file {} cannot be used now: {}; it is left as it is, try again once nothing else uses it", file.string(), why));
    }
  }
  return InMemoryBecause(fmt::format("the save file {} cannot be used", file.string()));
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemoryBecause(std::string reason) {
  Log::Error("Preference store: {}; progress of this session will not be kept", reason);
  std::unique_ptr<PreferenceStore> store(new PreferenceStore());
  store->notKept_ = std::move(reason);
  return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::CopyInMemory(const std::filesystem::path& file, std::string reason) {
  std::unique_ptr<PreferenceStore> memory = InMemoryBecause(std::move(reason));
  std::string why;
  std::unique_ptr<PreferenceStore> source = OpenReadOnly(file, why);
  if (source == nullptr) {
    Log::Error("Preference store {}: its values cannot be read either ({}); this session starts from nothing", file.string(), why);
    return memory;
  }
  // Row by row: a copy of the file's pages would copy its header's refusal to be written.
  sqlite3_stmt* rows = nullptr;
  int rc = sqlite3_prepare_v2(source->db_, "SELECT key, kind, value FROM preferences", -1, &rows, nullptr);
  int copied = 0;
  while (rc == SQLITE_OK && sqlite3_step(rows) == SQLITE_ROW) {
    sqlite3_bind_value(memory->write_, 1, sqlite3_column_value(rows, 0));
    sqlite3_bind_value(memory->write_, 2, sqlite3_column_value(rows, 1));
    sqlite3_bind_value(memory->write_, 3, sqlite3_column_value(rows, 2));
    if (sqlite3_step(memory->write_) == SQLITE_DONE) ++copied;
    sqlite3_reset(memory->write_);
  }
  sqlite3_clear_bindings(memory->write_);
  sqlite3_finalize(rows);
  memory->ForgetKeyAnswers();
  Log::Info("Preference store {}: {} values read into memory", file.string(), copied);
  return memory;
}

std::unique_ptr<PreferenceStore> PreferenceStore::FromImage(std::span<const uint8_t> bytes, std::string& why) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(db, 1);
    // SQLite owns (and frees) the copy; one byte at least, as an empty file is an empty store.
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size() + 1));
    if (copy == nullptr) {
      rc = SQLITE_NOMEM;
    } else {
      std::copy(bytes.begin(), bytes.end(), copy);
      // A file kept with a write-ahead log says so in its header (bytes 18 and 19); the
      // copy has no log beside it, so it is read as a file without one.
      for (size_t at : {size_t{18}, size_t{19}})
        if (bytes.size() > at && copy[at] == 2) copy[at] = 1;
      rc = sqlite3_deserialize(db, "main", copy, static_cast<sqlite3_int64>(bytes.size()), static_cast<sqlite3_int64>(bytes.size() + 1),
                               SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
    }
  }
  if (rc == SQLITE_OK) rc = CheckContent(db, why);
  if (rc == SQLITE_OK) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(db, {}));
    if (!store->Prepare()) {
      why = std::string("not a save store: ") + sqlite3_errmsg(db);
      return nullptr;
    }
    if (store->ProbeTable(why) == SQLITE_OK) return store;
    return nullptr;
  }
  if (why.empty()) why = db != nullptr && (rc & 0xff) != SQLITE_READONLY ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  sqlite3_close(db);
  return nullptr;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenReadOnly(const std::filesystem::path& file, std::string& why) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    why = "no such file";
    return nullptr;
  }
  // A read-only connection to a store in WAL mode would leave fresh -wal and -shm files
  // behind. Without a log file nothing is pending, so the main file is read as it stands
  // (immutable: no lock, no companion files); with one, a running game owns the log and
  // we read through it.
  std::filesystem::path log = file;
  log += "-wal";
  const bool logPresent = std::filesystem::exists(log, ec);
  std::string uri = "file:";
  for (char c : std::filesystem::absolute(file, ec).string()) {
    // Percent-encode what would end or split the path part of the URI.
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
      uri += kHex[static_cast<unsigned char>(c) & 0xf];
    } else {
      uri += c;
    }
  }
  uri += logPresent ? "?mode=ro" : "?mode=ro&immutable=1";
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, 1000);
    rc = IntegrityCheck(db, why);
  }
  if (rc == SQLITE_OK) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(db, file));
    store->readOnly_ = true;
    if (store->PrepareReads()) return store;
    why = std::string("not a save store: ") + sqlite3_errmsg(db);
    return nullptr;
  }
  if (why.empty()) why = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  sqlite3_close(db);
  return nullptr;
}

bool PreferenceStore::HasKey(std::string_view key) {
  if (hasKey_ == nullptr) return false;
  const bool remember = InMemory();
  if (remember) {
    if (auto known = keyAnswers_.find(key); known != keyAnswers_.end()) return known->second;
  }
  BindText(hasKey_, 1, key);
  int rc = sqlite3_step(hasKey_);
  sqlite3_reset(hasKey_);
  sqlite3_clear_bindings(hasKey_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    ReportFailure("read", key);
    return false;
  }
  if (remember) keyAnswers_.emplace(key, rc == SQLITE_ROW);
  return rc == SQLITE_ROW;
}

void PreferenceStore::ForgetMissingKeys() {
  std::erase_if(keyAnswers_, [](const auto& answer) { return !answer.second; });
}

bool PreferenceStore::Find(std::string_view key, Kind kind) {
  if (read_ == nullptr) return false;
  sqlite3_reset(read_);
  BindText(read_, 1, key);
  sqlite3_bind_int(read_, 2, static_cast<int>(kind));
  int rc = sqlite3_step(read_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReportFailure("read", key);
  return rc == SQLITE_ROW;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) {
  int value = Find(key, Kind::Int) ? sqlite3_column_int(read_, 0) : defaultValue;
  if (read_ != nullptr) sqlite3_reset(read_);
  return value;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
  float value = Find(key, Kind::Float) ? static_cast<float>(sqlite3_column_double(read_, 0)) : defaultValue;
  if (read_ != nullptr) sqlite3_reset(read_);
  return value;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
  std::string value(defaultValue);
  if (Find(key, Kind::String)) {
    const unsigned char* text = sqlite3_column_text(read_, 0);
    value.assign(text != nullptr ? reinterpret_cast<const char*>(text) : "", static_cast<size_t>(sqlite3_column_bytes(read_, 0)));
  }
  if (read_ != nullptr) sqlite3_reset(read_);
  return value;
}

int PreferenceStore::ProbeTable(std::string& why) {
  // Inside a savepoint that is rolled back: the file keeps what it held.
  int rc = sqlite3_exec(db_, "SAVEPOINT probe", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return rc;
  constexpr std::string_view kKey = "preference-store-probe";
  constexpr int kValue = 0x5a17;
  BeginWrite(kKey, Kind::Int);
  sqlite3_bind_int(write_, 3, kValue);
  rc = sqlite3_step(write_);
  sqlite3_reset(write_);
  sqlite3_clear_bindings(write_);
  if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
    sqlite3_reset(read_);
    BindText(read_, 1, kKey);
    sqlite3_bind_int(read_, 2, static_cast<int>(Kind::Int));
    const int step = sqlite3_step(read_);
    const bool kept = step == SQLITE_ROW && sqlite3_column_int(read_, 0) == kValue;
    sqlite3_reset(read_);
    if (!kept) {
      rc = step == SQLITE_ROW || step == SQLITE_DONE ? SQLITE_CORRUPT : step;
      if (rc == SQLITE_CORRUPT) why = "the table does not give back what is written to it";
    }
  } else if ((rc & 0xff) == SQLITE_CONSTRAINT) {
    why = std::string("the table refuses the game's values: ") + sqlite3_errmsg(db_);
    rc = SQLITE_CORRUPT;
  }
  if (why.empty() && rc != SQLITE_OK) why = sqlite3_errmsg(db_);
  sqlite3_exec(db_, "ROLLBACK TO probe; RELEASE probe", nullptr, nullptr, nullptr);
  ForgetKeyAnswers();
  return rc;
}

sqlite3_stmt* PreferenceStore::BeginWrite(std::string_view key, Kind kind) {
  if (write_ == nullptr) return nullptr;
  BindText(write_, 1, key);
  sqlite3_bind_int(write_, 2, static_cast<int>(kind));
  return write_;
}

void PreferenceStore::FinishWrite(std::string_view key) {
  int rc = sqlite3_step(write_);
  sqlite3_reset(write_);
  sqlite3_clear_bindings(write_);
  if (rc != SQLITE_DONE) ReportFailure("write", key);
  // Even a refused write may have reached the table in part; and a key equal to another
  // under the table's collation answers for both.
  ForgetMissingKeys();
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  if (sqlite3_stmt* statement = BeginWrite(key, Kind::Int)) {
    sqlite3_bind_int(statement, 3, value);
    FinishWrite(key);
  }
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  if (sqlite3_stmt* statement = BeginWrite(key, Kind::Float)) {
    sqlite3_bind_double(statement, 3, value);
    FinishWrite(key);
  }
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  if (sqlite3_stmt* statement = BeginWrite(key, Kind::String)) {
    BindText(statement, 3, value);
    FinishWrite(key);
  }
}

void PreferenceStore::Save() {
  if (db_ == nullptr || InMemory() || readOnly_) return;
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK) ReportFailure("save", "");
}

void PreferenceStore::ReportFailure(std::string_view what, std::string_view key) {
  Log::Error("Preference store {}: cannot {} key \"{}\": {}", InMemory() ? std::string("(memory)") : file_.string(), what, key,
             sqlite3_errmsg(db_));
}

}  // namespace engine
