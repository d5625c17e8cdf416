#pragma once
// The preference store kept in one SQLite file in the player's data folder.
//
// Every value lives in memory (loaded whole when the store opens); writes change memory at
// once and are remembered as pending. Save() writes every pending change in ONE transaction,
// so after a crash the file holds either all of a Save() or none of it, and a Save() that
// returned true survives a crash of the process and a power cut:
//   - journal_mode=WAL: a commit appends to the write-ahead log; readers of a half-written
//     log ignore the uncommitted tail, and the next open rolls it back.
//   - synchronous=FULL: the log is fsynced at every commit. NORMAL would only fsync at
//     checkpoints, which keeps the file consistent but may drop the last commits on a power
//     cut; Save() is called a handful of times per scenario, so one fsync each is cheap.
//
// Opening, by what SQLite reports:
//   - corrupt, or not a database at all (SQLITE_CORRUPT, SQLITE_NOTADB, or an integrity check
//     that names damage): the file is never overwritten. It is renamed to
//     "<file>.corrupt-<UTC yyyymmdd-hhmmss>" (its -wal too), an error naming both paths is
//     logged and the store starts empty. Nothing else moves a file aside: an I/O error says
//     nothing about the file's health.
//   - the file cannot be written (no write permission, a read-only folder) or cannot be read
//     (an I/O error): the store opens it for reading only if it can, so the saved values are
//     there, and says once that changes will not be kept. Save() then keeps nothing and
//     returns false without logging again.
//   - not even that (a missing folder, the path is a folder): the store works in memory only.
//
// After each commit the store asks whether its file is still the one at the path (it may have
// been deleted, or replaced, with its folder or alone, or its -wal removed while the game ran:
// the commit then went to a file nobody will read again). If not, Save() reports the failure
// and keeps every change pending; the next Save() opens the path afresh and writes every value
// held in memory to it.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "host/platform/PreferenceStore.h"

struct sqlite3;

namespace host {

class SqlitePreferenceStore : public PreferenceStore {
 public:
  using Value = PreferenceValues::Value;
  // How long Save() waits for another connection's write lock before it gives up.
  static constexpr std::chrono::milliseconds DEFAULT_BUSY_TIMEOUT{2000};

  explicit SqlitePreferenceStore(std::filesystem::path file,
                                 std::chrono::milliseconds busyTimeout = DEFAULT_BUSY_TIMEOUT);
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  void SetString(const std::string& key, const std::string& value) override { Put(key, value); }
  void SetInt(const std::string& key, std::int32_t value) override { Put(key, value); }
  void SetFloat(const std::string& key, float value) override { Put(key, value); }
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const override;
  float GetFloat(const std::string& key, float defaultValue = 0) const override;
  bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
  Kind KindOf(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  bool Save() override;

  const std::filesystem::path& file() const { return file_; }
  // False when changes cannot reach a file (it could not be opened, or only for reading):
  // the store then keeps them in memory only.
  bool IsPersistent() const { return (db_ != nullptr || reopen_) && !readOnly_; }
  // True when the file was opened for reading only: its values are there, Save() keeps nothing.
  bool IsReadOnly() const { return readOnly_; }
  // Where a corrupt file was moved when this store opened; empty when nothing was moved.
  const std::filesystem::path& movedAsidePath() const { return movedAside_; }
  std::size_t PendingCount() const { return pending_.size() + (clearAll_ ? 1 : 0); }

 private:
  enum class Access { ReadWrite, ReadOnly, Immutable };
  struct Opening {
    enum class Result { Opened, Corrupt, Failed };
    Result result;
    int code = 0;        // the SQLite (extended) result code behind a failure
    std::string reason;  // what failed, for the log
  };

  void Put(const std::string& key, Value value);
  // Opens the file with `access` and loads every value into `into`; the caller logs.
  Opening OpenAndLoad(Access access, PreferenceValues::Map* into);
  // Opens the path for writing after a Save() found the old file gone (logs a failure).
  bool Reopen();
  void Close();
  bool MoveAside(const std::string& reason, const char* then);
  // Remembers which file the -wal is, to tell later whether it was removed.
  void RememberWal();
  // Why the file written at the last commit is no longer the one at the path; nullopt if it is.
  std::optional<std::string> FileMoved();

  std::filesystem::path file_;
  std::filesystem::path movedAside_;
  std::chrono::milliseconds busyTimeout_;
  sqlite3* db_ = nullptr;
  PreferenceValues::Map values_;
  // Changes since the last successful Save(): a value to write, or nullopt to delete.
  std::map<std::string, std::optional<Value>> pending_;
  bool clearAll_ = false;  // DeleteAll() since the last Save(): empty the table first
  bool readOnly_ = false;  // opened for reading only; the open said changes will not be kept
  bool reopen_ = false;    // the file went away under the store: the next Save() opens the path again
  bool walKnown_ = false;
  dev_t walDevice_ = 0;
  ino_t walInode_ = 0;
};

}  // namespace host
