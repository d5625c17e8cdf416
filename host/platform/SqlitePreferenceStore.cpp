#include "host/platform/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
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

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
  bool otherFailure = false;
  std::optional<std::string> corrupt = OpenAndLoad(&otherFailure);
  if (corrupt) {
    Close();
    values_.clear();
    MoveAside(*corrupt);
    otherFailure = false;
    corrupt = OpenAndLoad(&otherFailure);
    if (corrupt) {
      // A fresh file that is corrupt at once: nothing more to keep; run in memory.
      Log::Error(fmt::format("PreferenceStore: {0} cannot be created ({1}); preferences will not be kept",
                             file_.string(), *corrupt));
      Close();
      values_.clear();
    }
  }
  if (otherFailure) {
    Close();
    values_.clear();
  }
}

SqlitePreferenceStore::~SqlitePreferenceStore() { Close(); }

void SqlitePreferenceStore::Close() {
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
}

std::optional<std::string> SqlitePreferenceStore::OpenAndLoad(bool* otherFailure) {
  int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    Log::Error(fmt::format("PreferenceStore: cannot open {0}: {1}; preferences will not be kept", file_.string(),
                           db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)));
    *otherFailure = true;
    return std::nullopt;
  }
  sqlite3_busy_timeout(db_, 2000);
  std::string error;
  auto fail = [&](int code, const std::string& what) -> std::optional<std::string> {
    if (IsCorruption(code)) return what + ": " + error;
    Log::Error(fmt::format("PreferenceStore: cannot open {0}: {1}: {2}; preferences will not be kept",
                           file_.string(), what, error));
    *otherFailure = true;
    return std::nullopt;
  };

  if ((rc = Exec(db_, "PRAGMA journal_mode=WAL", &error)) != SQLITE_OK) return fail(rc, "journal mode");
  if ((rc = Exec(db_, "PRAGMA synchronous=FULL", &error)) != SQLITE_OK) return fail(rc, "synchronous");

  // quick_check reads every page once: a few hundred microseconds for this store's size,
  // and it finds damage that a plain read of the table could pass over.
  {
    Statement check;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check.stmt, nullptr);
    if (rc != SQLITE_OK) {
      error = sqlite3_errmsg(db_);
      return fail(rc, "check");
    }
    rc = sqlite3_step(check.stmt);
    if (rc == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(check.stmt, 0);
      std::string verdict = text != nullptr ? reinterpret_cast<const char*>(text) : "";
      if (verdict != "ok") return "integrity check: " + verdict;
    } else if (rc != SQLITE_DONE) {
      error = sqlite3_errmsg(db_);
      return fail(rc, "check");
    }
  }

  rc = Exec(db_,
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
            "WITHOUT ROWID",
            &error);
  if (rc != SQLITE_OK) return fail(rc, "create table");

  Statement load;
  rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &load.stmt, nullptr);
  if (rc != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return fail(rc, "load");
  }
  while ((rc = sqlite3_step(load.stmt)) == SQLITE_ROW) {
    const unsigned char* keyText = sqlite3_column_text(load.stmt, 0);
    std::string key(reinterpret_cast<const char*>(keyText), static_cast<std::size_t>(sqlite3_column_bytes(load.stmt, 0)));
    switch (sqlite3_column_int(load.stmt, 1)) {
      case KIND_STRING: {
        const unsigned char* v = sqlite3_column_text(load.stmt, 2);
        int n = sqlite3_column_bytes(load.stmt, 2);
        values_[key] = std::string(v != nullptr ? reinterpret_cast<const char*>(v) : "", static_cast<std::size_t>(n));
        break;
      }
      case KIND_INT: values_[key] = static_cast<std::int32_t>(sqlite3_column_int64(load.stmt, 2)); break;
      case KIND_FLOAT:
        // SQLite keeps a NaN as NULL.
        values_[key] = sqlite3_column_type(load.stmt, 2) == SQLITE_NULL
                           ? std::numeric_limits<float>::quiet_NaN()
                           : static_cast<float>(sqlite3_column_double(load.stmt, 2));
        break;
      default:
        Log::Warning(fmt::format("PreferenceStore: {0}: key \"{1}\" has an unknown kind; skipped", file_.string(), key));
        break;
    }
  }
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(db_);
    return fail(rc, "load");
  }
  return std::nullopt;
}

void SqlitePreferenceStore::MoveAside(const std::string& reason) {
  std::filesystem::path aside = file_;
  aside += ".corrupt-" + UtcStamp();
  std::error_code ec;
  for (int n = 1; std::filesystem::exists(aside, ec) && n < 1000; ++n) {
    aside = file_;
    aside += ".corrupt-" + UtcStamp() + "-" + std::to_string(n);
  }
  std::filesystem::rename(file_, aside, ec);
  if (ec) {
    Log::Error(fmt::format("PreferenceStore: {0} is corrupt ({1}) and could not be moved to {2}: {3}",
                           file_.string(), reason, aside.string(), ec.message()));
    return;
  }
  // The log belongs to the damaged file; keep it next to it. The shared-memory index is
  // rebuilt from the log, so it is simply dropped.
  std::filesystem::path wal = file_.string() + "-wal";
  if (std::filesystem::exists(wal, ec)) std::filesystem::rename(wal, aside.string() + "-wal", ec);
  std::filesystem::remove(file_.string() + "-shm", ec);
  movedAside_ = aside;
  Log::Error(fmt::format("PreferenceStore: {0} is corrupt ({1}); moved it to {2} and started with empty preferences",
                         file_.string(), reason, aside.string()));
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
  if (db_ == nullptr) return false;  // memory only; the open already logged why

  std::string error;
  int rc = Exec(db_, "BEGIN IMMEDIATE", &error);
  auto abort = [&](const char* what) {
    if (error.empty()) error = sqlite3_errmsg(db_);
    Exec(db_, "ROLLBACK", nullptr);
    // Pending changes stay pending: the next Save() tries again.
    Log::Error(fmt::format("PreferenceStore: saving {0} failed ({1}: {2}); the changes are kept for the next save",
                           file_.string(), what, error));
    return false;
  };
  if (rc != SQLITE_OK) {
    Log::Error(fmt::format("PreferenceStore: saving {0} failed (begin: {1})", file_.string(), error));
    return false;
  }
  if (clearAll_ && Exec(db_, "DELETE FROM prefs", &error) != SQLITE_OK) return abort("delete all");

  Statement upsert, remove;
  if (sqlite3_prepare_v2(db_,
                         "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                         -1, &upsert.stmt, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove.stmt, nullptr) != SQLITE_OK) {
    return abort("prepare");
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
    if (sqlite3_step(stmt) != SQLITE_DONE) return abort(change ? "write" : "delete");
  }
  if (Exec(db_, "COMMIT", &error) != SQLITE_OK) return abort("commit");
  pending_.clear();
  clearAll_ = false;
  return true;
}

}  // namespace host
