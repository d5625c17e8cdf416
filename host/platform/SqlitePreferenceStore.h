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
// A file that SQLite reports corrupt (or that is not a database at all) is never overwritten:
// it is renamed to "<file>.corrupt-<UTC yyyymmdd-hhmmss>" (its -wal too), an error naming both
// paths is logged and the store starts empty. A file that cannot be opened for another reason
// (permissions, a missing folder) leaves the store working in memory only, with an error.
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

  explicit SqlitePreferenceStore(std::filesystem::path file);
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
  // False when the file could not be opened: the store then lives in memory only.
  bool IsPersistent() const { return db_ != nullptr; }
  // Where a corrupt file was moved when this store opened; empty when nothing was moved.
  const std::filesystem::path& movedAsidePath() const { return movedAside_; }
  std::size_t PendingCount() const { return pending_.size() + (clearAll_ ? 1 : 0); }

 private:
  void Put(const std::string& key, Value value);
  // Opens the file and loads every value; on corruption returns the reason, else nullopt.
  std::optional<std::string> OpenAndLoad(bool* otherFailure);
  void Close();
  void MoveAside(const std::string& reason);

  std::filesystem::path file_;
  std::filesystem::path movedAside_;
  sqlite3* db_ = nullptr;
  PreferenceValues::Map values_;
  // Changes since the last successful Save(): a value to write, or nullopt to delete.
  std::map<std::string, std::optional<Value>> pending_;
  bool clearAll_ = false;  // DeleteAll() since the last Save(): empty the table first
};

}  // namespace host
