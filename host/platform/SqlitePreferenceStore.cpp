#include "host/platform/SqlitePreferenceStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>

#include <fmt/format.h>

#include "host/core/Log.h"

namespace host {
namespace {

// Stored kinds; the numbers are part of the file format.
constexpr int KIND_STRING = 1;
constexpr int KIND_INT = 2;
constexpr int KIND_FLOAT = 3;

bool IsCorruption(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Runs statements without results; returns the SQLite code and fills `error`.
int Exec(sqlite3* db, const char* sql, std::string* error) {
  char* message = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK && error != nullptr) *error = message != nullptr ? message : sqlite3_errstr(rc);
  sqlite3_free(message);
  return rc;
}

std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &tm);
  return buffer;
}

// A "file:" URI for `path` with every byte outside the unreserved set percent-encoded, so a
// '?', '#' or '%' in a folder name cannot be read as part of the query.
std::string FileUri(const std::filesystem::path& path, const char* query) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  const std::string text = (ec ? path : absolute).string();
  std::string uri = "file:";
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '.' || c == '-' || c == '_' || c == '~';
    uri += plain ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
  }
  return uri + "?" + query;
}

// The integrity check reports pages it could not read ("unable to get the page. error
// code=522") as findings, next to the pages that then look unused. Such a verdict tells of a
// read error, not of damage: the code of the first unreadable page, or 0 when every finding is
// about the file's content.
int ReadErrorInVerdict(const std::string& verdict) {
  static constexpr std::string_view MARK = "error code=";
  for (std::size_t at = verdict.find(MARK); at != std::string::npos; at = verdict.find(MARK, at + 1)) {
    const int code = std::atoi(verdict.c_str() + at + MARK.size());
    if (code != SQLITE_OK && !IsCorruption(code)) return code;
  }
  return 0;
}

std::string FirstLineWith(const std::string& text, std::string_view part) {
  std::size_t at = text.find(part);
  if (at == std::string::npos) return text;
  std::size_t begin = text.rfind('\n', at);
  begin = begin == std::string::npos ? 0 : begin + 1;
  return text.substr(begin, text.find('\n', at) - begin);
}

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file, std::chrono::milliseconds busyTimeout)
    : file_(std::move(file)), busyTimeout_(busyTimeout) {
  PreferenceValues::Map loaded;
  Opening opening = OpenAndLoad(Access::ReadWrite, &loaded);
  if (opening.result == Opening::Result::Corrupt) {
    Close();
    if (!MoveAside(opening.reason, "started with empty preferences")) return;
    opening = OpenAndLoad(Access::ReadWrite, &loaded);
    if (opening.result == Opening::Result::Corrupt) {
      // A fresh file that is corrupt at once: nothing more to keep; run in memory.
      Log::Error(fmt::format("PreferenceStore: {0} cannot be created ({1}); preferences will not be kept",
                             file_.string(), opening.reason));
      Close();
      return;
    }
  }
  if (opening.result == Opening::Result::Opened) {
    values_ = std::move(loaded);
    if (sqlite3_db_readonly(db_, "main") == 1) {
      // SQLite opens a file it may not write for reading, without a word; every Save() would fail.
      readOnly_ = true;
      Log::Warning(fmt::format(
          "PreferenceStore: {0} is read-only; the saved preferences are read from it, but changes will not be kept",
          file_.string()));
    } else {
      RememberWal();
    }
    return;
  }

  // Not writable, or not readable as it should be: read what can be read and touch nothing.
  Close();
  std::error_code ec;
  if (std::filesystem::is_regular_file(file_, ec)) {
    for (Access access : {Access::ReadOnly, Access::Immutable}) {
      if (OpenAndLoad(access, &loaded).result == Opening::Result::Opened) {
        values_ = std::move(loaded);
        readOnly_ = true;
        const bool readError = (opening.code & 0xff) == SQLITE_IOERR;
        Log::Write(readError ? Log::Level::Error : Log::Level::Warning,
                   fmt::format("PreferenceStore: {0} {1} ({2}); opened it read-only, so changes will not be kept",
                               file_.string(), readError ? "could not be read" : "cannot be written", opening.reason));
        return;
      }
      Close();
    }
  }
  Log::Error(fmt::format("PreferenceStore: cannot open {0}: {1}; preferences will not be kept", file_.string(),
                         opening.reason));
}

SqlitePreferenceStore::~SqlitePreferenceStore() { Close(); }

void SqlitePreferenceStore::Close() {
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
  walKnown_ = false;
}

SqlitePreferenceStore::Opening SqlitePreferenceStore::OpenAndLoad(Access access, PreferenceValues::Map* into) {
  Close();
  into->clear();
  int flags = SQLITE_OPEN_NOMUTEX;
  std::string name = file_.string();
  switch (access) {
    case Access::ReadWrite: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    case Access::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    case Access::Immutable:
      // Reads the main file alone, without the -wal and -shm it cannot open or create: the
      // state of the last checkpoint.
      flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
      name = FileUri(file_, "immutable=1");
      break;
  }
  int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    return {Opening::Result::Failed, rc, db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)};
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout_.count()));
  std::string error;
  auto fail = [&](int code, const std::string& what) -> Opening {
    if (error.empty()) error = sqlite3_errmsg(db_);
    return {IsCorruption(code) ? Opening::Result::Corrupt : Opening::Result::Failed, code, what + ": " + error};
  };

  const bool writable = access == Access::ReadWrite && sqlite3_db_readonly(db_, "main") == 0;
  if (writable) {
    if ((rc = Exec(db_, "PRAGMA journal_mode=WAL", &error)) != SQLITE_OK) return fail(rc, "journal mode");
    if ((rc = Exec(db_, "PRAGMA synchronous=FULL", &error)) != SQLITE_OK) return fail(rc, "synchronous");
  }

  // quick_check reads every page once: a few hundred microseconds for this store's size,
  // and it finds damage that a plain read of the table could pass over.
  {
    Statement check;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check.stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "check");
    std::string verdict;
    while ((rc = sqlite3_step(check.stmt)) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(check.stmt, 0);
      if (!verdict.empty()) verdict += '\n';
      verdict += text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }
    if (rc != SQLITE_DONE) return fail(rc, "check");
    if (verdict != "ok") {
      if (int readError = ReadErrorInVerdict(verdict); readError != 0) {
        error = FirstLineWith(verdict, "error code=");
        return fail(readError, "check");
      }
      return {Opening::Result::Corrupt, SQLITE_CORRUPT, "integrity check: " + verdict};
    }
  }

  if (writable) {
    rc = Exec(db_,
              "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
              "WITHOUT ROWID",
              &error);
    if (rc != SQLITE_OK) return fail(rc, "create table");
  } else {
    // A file that may not be written may also never have been given the table: it is empty.
    Statement exists;
    rc = sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", -1,
                            &exists.stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "load");
    rc = sqlite3_step(exists.stmt);
    if (rc == SQLITE_DONE) return {Opening::Result::Opened, SQLITE_OK, ""};
    if (rc != SQLITE_ROW) return fail(rc, "load");
  }

  Statement load;
  rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &load.stmt, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "load");
  PreferenceValues::Map& values = *into;
  while ((rc = sqlite3_step(load.stmt)) == SQLITE_ROW) {
    const unsigned char* keyText = sqlite3_column_text(load.stmt, 0);
    std::string key(reinterpret_cast<const char*>(keyText), static_cast<std::size_t>(sqlite3_column_bytes(load.stmt, 0)));
    switch (sqlite3_column_int(load.stmt, 1)) {
      case KIND_STRING: {
        const unsigned char* v = sqlite3_column_text(load.stmt, 2);
        int n = sqlite3_column_bytes(load.stmt, 2);
        values[key] = std::string(v != nullptr ? reinterpret_cast<const char*>(v) : "", static_cast<std::size_t>(n));
        break;
      }
      case KIND_INT: values[key] = static_cast<std::int32_t>(sqlite3_column_int64(load.stmt, 2)); break;
      case KIND_FLOAT:
        // SQLite keeps a NaN as NULL.
        values[key] = sqlite3_column_type(load.stmt, 2) == SQLITE_NULL
                          ? std::numeric_limits<float>::quiet_NaN()
                          : static_cast<float>(sqlite3_column_double(load.stmt, 2));
        break;
      default:
        Log::Warning(fmt::format("PreferenceStore: {0}: key \"{1}\" has an unknown kind; skipped", file_.string(), key));
        break;
    }
  }
  if (rc != SQLITE_DONE) return fail(rc, "load");
  return {Opening::Result::Opened, SQLITE_OK, ""};
}

bool SqlitePreferenceStore::MoveAside(const std::string& reason, const char* then) {
  std::filesystem::path aside = file_;
  aside += ".corrupt-" + UtcStamp();
  std::error_code ec;
  for (int n = 1; std::filesystem::exists(aside, ec) && n < 1000; ++n) {
    aside = file_;
    aside += ".corrupt-" + UtcStamp() + "-" + std::to_string(n);
  }
  std::filesystem::rename(file_, aside, ec);
  if (ec) {
    Log::Error(fmt::format(
        "PreferenceStore: {0} is corrupt ({1}) and could not be moved to {2}: {3}; preferences will not be kept",
        file_.string(), reason, aside.string(), ec.message()));
    return false;
  }
  // The log belongs to the damaged file; keep it next to it. The shared-memory index is
  // rebuilt from the log, so it is simply dropped.
  std::filesystem::path wal = file_.string() + "-wal";
  if (std::filesystem::exists(wal, ec)) std::filesystem::rename(wal, aside.string() + "-wal", ec);
  std::filesystem::remove(file_.string() + "-shm", ec);
  movedAside_ = aside;
  Log::Error(fmt::format("PreferenceStore: {0} is corrupt ({1}); moved it to {2} and {3}", file_.string(), reason,
                         aside.string(), then));
  return true;
}

void SqlitePreferenceStore::RememberWal() {
  struct stat info {};
  walKnown_ = ::stat((file_.string() + "-wal").c_str(), &info) == 0;
  walDevice_ = info.st_dev;
  walInode_ = info.st_ino;
}

std::optional<std::string> SqlitePreferenceStore::FileMoved() {
  int moved = 0;
  if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0) {
    return "the file was deleted or replaced";
  }
  // SQLite keeps no identity for its log, so it cannot say whether that went; compare it here.
  // The log exists from the first read until the connection closes.
  struct stat info {};
  if (::stat((file_.string() + "-wal").c_str(), &info) != 0) {
    if (walKnown_) return "its -wal file was removed";
    return std::nullopt;
  }
  if (!walKnown_) {
    walKnown_ = true;
    walDevice_ = info.st_dev;
    walInode_ = info.st_ino;
    return std::nullopt;
  }
  if (info.st_dev != walDevice_ || info.st_ino != walInode_) return "its -wal file was removed";
  return std::nullopt;
}

bool SqlitePreferenceStore::Reopen() {
  // The data folder may have gone with the file; what memory holds is the player's progress.
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  PreferenceValues::Map unused;  // memory is newer than whatever the path holds now
  Opening opening = OpenAndLoad(Access::ReadWrite, &unused);
  if (opening.result == Opening::Result::Corrupt) {
    Close();
    if (MoveAside(opening.reason, "will write the preferences held in memory to a new file")) {
      opening = OpenAndLoad(Access::ReadWrite, &unused);
    }
  }
  if (opening.result != Opening::Result::Opened || sqlite3_db_readonly(db_, "main") != 0) {
    if (opening.result == Opening::Result::Opened) opening.reason = "it is read-only";
    Close();
    Log::Error(fmt::format("PreferenceStore: saving {0} failed (cannot open it again: {1}); the changes are kept "
                           "for the next save",
                           file_.string(), opening.reason));
    return false;
  }
  RememberWal();
  reopen_ = false;
  pending_.clear();
  for (const auto& [key, value] : values_) pending_[key] = value;
  clearAll_ = true;
  Log::Information(fmt::format("PreferenceStore: opened {0} again; writing every preference to it", file_.string()));
  return true;
}

void SqlitePreferenceStore::Put(const std::string& key, Value value) {
  values_[key] = value;
  pending_[key] = std::move(value);
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
  values_.erase(key);
  if (clearAll_) {
    pending_.erase(key);  // the table is emptied anyway
  } else {
    pending_[key] = std::nullopt;
  }
}

void SqlitePreferenceStore::DeleteAll() {
  values_.clear();
  pending_.clear();
  clearAll_ = true;
}

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  return PreferenceValues::Read(values_, key, defaultValue);
}

std::int32_t SqlitePreferenceStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
  return PreferenceValues::Read(values_, key, defaultValue);
}

float SqlitePreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
  return PreferenceValues::Read(values_, key, defaultValue);
}

PreferenceStore::Kind SqlitePreferenceStore::KindOf(const std::string& key) const {
  return PreferenceValues::KindOf(values_, key);
}

bool SqlitePreferenceStore::Save() {
  if (pending_.empty() && !clearAll_) return true;
  if (readOnly_) return false;  // the open said that changes will not be kept
  if (reopen_ && !Reopen()) return false;
  if (db_ == nullptr) return false;  // memory only; the open already logged why

  std::string error;
  // Pending changes stay pending on every failure: the next Save() tries again.
  auto fail = [&](const char* what, bool rollback) {
    if (error.empty()) error = sqlite3_errmsg(db_);
    if (rollback) Exec(db_, "ROLLBACK", nullptr);
    Log::Error(fmt::format("PreferenceStore: saving {0} failed ({1}: {2}); the changes are kept for the next save",
                           file_.string(), what, error));
    return false;
  };
  // Waits up to the busy timeout for another connection's write lock.
  if (Exec(db_, "BEGIN IMMEDIATE", &error) != SQLITE_OK) return fail("begin", false);
  if (clearAll_ && Exec(db_, "DELETE FROM prefs", &error) != SQLITE_OK) return fail("delete all", true);

  Statement upsert, remove;
  if (sqlite3_prepare_v2(db_,
                         "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                         -1, &upsert.stmt, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove.stmt, nullptr) != SQLITE_OK) {
    return fail("prepare", true);
  }
  for (const auto& [key, change] : pending_) {
    sqlite3_stmt* stmt = change ? upsert.stmt : remove.stmt;
    sqlite3_reset(stmt);
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (change) {
      if (const auto* s = std::get_if<std::string>(&*change)) {
        sqlite3_bind_int(stmt, 2, KIND_STRING);
        sqlite3_bind_text(stmt, 3, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
      } else if (const auto* i = std::get_if<std::int32_t>(&*change)) {
        sqlite3_bind_int(stmt, 2, KIND_INT);
        sqlite3_bind_int(stmt, 3, *i);
      } else {
        sqlite3_bind_int(stmt, 2, KIND_FLOAT);
        sqlite3_bind_double(stmt, 3, static_cast<double>(std::get<float>(*change)));
      }
    }
    if (sqlite3_step(stmt) != SQLITE_DONE) return fail(change ? "write" : "delete", true);
  }
  if (Exec(db_, "COMMIT", &error) != SQLITE_OK) return fail("commit", true);

  // A commit to a file that left the path succeeds and is gone as soon as the store closes.
  if (std::optional<std::string> moved = FileMoved()) {
    Log::Error(fmt::format("PreferenceStore: saving {0} failed ({1} while the game was running); the "
                           "changes are kept for the next save, which writes every preference to {0} again",
                           file_.string(), *moved));
    Close();
    reopen_ = true;
    return false;
  }
  pending_.clear();
  clearAll_ = false;
  return true;
}

}  // namespace host
