#pragma once
// SQLite's own verdict on a store file: "ok", the first problem it finds, or why the file
// cannot be opened. Read-write by default, so a left-over -wal is replayed before the check;
// SQLITE_OPEN_READONLY checks a file the test must not touch.
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace qvtest {

inline std::string IntegrityCheck(const std::filesystem::path& file, int openFlags = SQLITE_OPEN_READWRITE) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, openFlags, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    } else {
      verdict = sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return verdict;
}

}  // namespace qvtest
