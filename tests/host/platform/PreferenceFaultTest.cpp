// The preference store under faults from outside: a read error while it opens, its file or
// folder taken away while the game runs, a second writer, no write permission, a full disk.
// Each case checks what the player would lose: nothing that a true Save() reported, and
// nothing still pending when a Save() reported failure.
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "host/core/Log.h"
#include "host/platform/InstanceLock.h"
#include "host/platform/SqlitePreferenceStore.h"
#include "tests/host/platform/IntegrityCheck.h"
#include "tests/host/platform/TempDir.h"

namespace {

namespace fs = std::filesystem;
using host::Log;
using host::SqlitePreferenceStore;

std::string Value(int i, int round) { return "value " + std::to_string(i) + " of round " + std::to_string(round); }

// The lines of `log` that contain `part`.
int LinesWith(const Log::Capture& log, const std::string& part) {
  int n = 0;
  for (const Log::Entry& e : log.Entries()) n += e.text.find(part) != std::string::npos ? 1 : 0;
  return n;
}

void Checkpoint(const fs::path& file) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

bool RunningAsRoot() { return ::geteuid() == 0; }
#define SKIP_AS_ROOT() \
  if (RunningAsRoot()) GTEST_SKIP() << "running as root: permission bits do not stop root from writing"

class PreferenceFaults : public ::testing::Test {
 protected:
  PreferenceFaults() { Log::SetConsoleEnabled(false); }
  fs::path file() const { return dir / "prefs.sqlite"; }
  qvtest::TempDir dir;
  Log::Capture log;
};

// A second reader while the running store's -wal is gone reads short. That is a read error,
// not damage: the healthy file stays where it is, the reader opens it read-only and says so
// once, and the running store's progress all reaches the file.
TEST_F(PreferenceFaults, ReadErrorAtOpenMovesNothingAndOpensReadOnly) {
  struct Case {
    const char* name;
    bool checkpointFirst;  // the schema is in the main file, only table pages in the lost log
  };
  const Case cases[] = {{"every page in the lost log", false}, {"table pages in the lost log", true}};
  constexpr int KEYS = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvtest::TempDir caseDir;
    const fs::path f = caseDir / "prefs.sqlite";
    log.Clear();
    auto running = std::make_unique<SqlitePreferenceStore>(f);
    for (int i = 0; i < KEYS; ++i) running->SetString("k" + std::to_string(i), Value(i, 1));
    ASSERT_TRUE(running->Save());
    if (c.checkpointFirst) {
      Checkpoint(f);
      // Values of the same length rewrite the table's pages and leave the first page alone.
      for (int i = 0; i < KEYS; ++i) running->SetString("k" + std::to_string(i), Value(i, 2));
      ASSERT_TRUE(running->Save());
    }
    ASSERT_TRUE(fs::remove(f.string() + "-wal"));

    {
      SqlitePreferenceStore reader(f);
      EXPECT_TRUE(reader.movedAsidePath().empty());
      EXPECT_TRUE(reader.IsReadOnly());
      EXPECT_FALSE(reader.IsPersistent());
      ASSERT_EQ(log.Entries().size(), 1u);
      EXPECT_EQ(log.Entries()[0].level, Log::Level::Error);
      EXPECT_NE(log.Entries()[0].text.find("opened it read-only, so changes will not be kept"), std::string::npos)
          << log.Entries()[0].text;
      EXPECT_EQ(LinesWith(log, "corrupt"), 0);
      reader.SetInt("from the reader", 1);
      EXPECT_FALSE(reader.Save());
      EXPECT_EQ(log.Entries().size(), 1u) << "the open said it once; Save() keeps quiet";
    }
    for (const auto& entry : fs::directory_iterator(caseDir.path())) {
      EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
    }

    // The running store's next commit goes to the lost log: it notices, keeps its changes and
    // writes everything to the path at the save after.
    running->SetInt("after", 3);
    EXPECT_FALSE(running->Save());
    EXPECT_EQ(LinesWith(log, "-wal"), 1);
    EXPECT_GT(running->PendingCount(), 0u);
    EXPECT_TRUE(running->Save());
    running.reset();

    ASSERT_EQ(qvtest::IntegrityCheck(f, SQLITE_OPEN_READONLY), "ok");
    SqlitePreferenceStore again(f);
    EXPECT_FALSE(again.IsReadOnly());
    EXPECT_EQ(again.GetInt("after"), 3);
    EXPECT_FALSE(again.HasKey("from the reader"));
    for (int i = 0; i < KEYS; ++i) {
      ASSERT_EQ(again.GetString("k" + std::to_string(i)), Value(i, c.checkpointFirst ? 2 : 1)) << i;
    }
  }
}

// The file goes away under a running store. The commit succeeds into a file nobody will read
// again; the store must report it, keep the changes, and give the path every value at the
// next Save() it can, including values saved only into the lost file.
TEST_F(PreferenceFaults, FileTakenAwayWhileRunningIsReportedAndWrittenAfresh) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& folder, const fs::path& file)> takeAway;
    // Undoes what stops a new file (nothing when the next save can make one at once).
    std::function<void(const fs::path& folder, const fs::path& file)> makeRoom;
  };
  const Case cases[] = {
      {"data folder deleted", [](const fs::path& folder, const fs::path&) { fs::remove_all(folder); }, nullptr},
      {"file replaced by a folder",
       [](const fs::path&, const fs::path& file) {
         fs::rename(file, file.string() + ".old");
         fs::create_directory(file);
       },
       [](const fs::path&, const fs::path& file) { fs::remove(file); }},
      {"-wal removed", [](const fs::path&, const fs::path& file) { fs::remove(file.string() + "-wal"); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = dir / "data";
    const fs::path f = folder / "prefs.sqlite";
    fs::remove_all(folder);
    fs::create_directories(folder);
    log.Clear();
    {
      SqlitePreferenceStore store(f);
      store.SetInt("before", 1);
      store.SetString("changed", "old");
      ASSERT_TRUE(store.Save());
      c.takeAway(folder, f);

      store.SetInt("during", 2);
      store.SetString("changed", "new");
      store.DeleteKey("before");
      store.SetInt("before", 11);
      EXPECT_FALSE(store.Save());
      ASSERT_EQ(log.Count(Log::Level::Error), 1);
      EXPECT_NE(log.Entries().back().text.find("the changes are kept for the next save"), std::string::npos)
          << log.Entries().back().text;
      EXPECT_EQ(store.PendingCount(), 3u);
      EXPECT_TRUE(store.IsPersistent());
      if (c.makeRoom) {
        EXPECT_FALSE(store.Save()) << "nowhere to write yet";
        EXPECT_EQ(log.Count(Log::Level::Error), 2);
        c.makeRoom(folder, f);
      }
      store.SetInt("later", 4);
      EXPECT_TRUE(store.Save());
      EXPECT_EQ(store.PendingCount(), 0u);
      EXPECT_TRUE(store.Save());
    }
    ASSERT_EQ(qvtest::IntegrityCheck(f, SQLITE_OPEN_READONLY), "ok");
    SqlitePreferenceStore again(f);
    EXPECT_EQ(again.GetInt("before"), 11);
    EXPECT_EQ(again.GetString("changed"), "new");
    EXPECT_EQ(again.GetInt("during"), 2);
    EXPECT_EQ(again.GetInt("later"), 4);
  }
}

// Another connection holds the write lock past the store's patience: the save gives up, says
// the changes are kept, and the next save after the lock is free writes them.
TEST_F(PreferenceFaults, WriteLockHeldElsewhereKeepsTheChangesForTheNextSave) {
  SqlitePreferenceStore store(file(), std::chrono::milliseconds(20));
  store.SetInt("a", 1);
  ASSERT_TRUE(store.Save());

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store.SetInt("b", 2);
  EXPECT_FALSE(store.Save());
  ASSERT_EQ(log.Count(Log::Level::Error), 1);
  EXPECT_NE(log.Entries().back().text.find("the changes are kept for the next save"), std::string::npos)
      << log.Entries().back().text;
  EXPECT_EQ(store.PendingCount(), 1u);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_TRUE(store.Save());
  SqlitePreferenceStore again(file());
  EXPECT_EQ(again.GetInt("b"), 2);
}

// Every connection opened while it lives may grow its file to a few pages only: a disk that
// is full for the store, without needing one.
class SmallDisk {
 public:
  SmallDisk() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Limit)); }
  ~SmallDisk() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Limit)); }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

 private:
  static int Limit(sqlite3* db, char**, const sqlite3_api_routines*) {
    return sqlite3_exec(db, "PRAGMA max_page_count = 8", nullptr, nullptr, nullptr);
  }
};

TEST_F(PreferenceFaults, FullDiskFailsTheSaveKeepsEarlierSavesAndThePendingChanges) {
  {
    SmallDisk disk;
    SqlitePreferenceStore store(file());
    store.SetString("small", "kept");
    ASSERT_TRUE(store.Save());
    for (int i = 0; i < 200; ++i) store.SetString("big" + std::to_string(i), std::string(1000, 'x'));
    EXPECT_FALSE(store.Save());
    ASSERT_EQ(log.Count(Log::Level::Error), 1);
    EXPECT_NE(log.Entries().back().text.find("full"), std::string::npos) << log.Entries().back().text;
    EXPECT_NE(log.Entries().back().text.find("the changes are kept for the next save"), std::string::npos);
    EXPECT_EQ(store.PendingCount(), 200u);
    // Room for what is left once most of it is dropped: the save goes through.
    for (int i = 2; i < 200; ++i) store.DeleteKey("big" + std::to_string(i));
    EXPECT_TRUE(store.Save());
  }
  ASSERT_EQ(qvtest::IntegrityCheck(file(), SQLITE_OPEN_READONLY), "ok");
  SqlitePreferenceStore again(file());
  EXPECT_EQ(again.GetString("small"), "kept");
  EXPECT_EQ(again.GetString("big1"), std::string(1000, 'x'));
  EXPECT_FALSE(again.HasKey("big2"));
}

// Files and folders the player may not write: the saved values are shown, one line says that
// changes will not be kept, and the file is left exactly as it was.
TEST_F(PreferenceFaults, WithoutWritePermissionTheValuesAreReadAndOneLineSaysChangesAreNotKept) {
  SKIP_AS_ROOT();
  struct Case {
    const char* name;
    fs::perms filePerms;
    fs::perms folderPerms;
  };
  const fs::perms rw = fs::perms::owner_read | fs::perms::owner_write;
  const fs::perms folderRw = fs::perms::owner_all;
  const fs::perms folderRo = fs::perms::owner_read | fs::perms::owner_exec;
  const Case cases[] = {
      {"file read-only", fs::perms::owner_read, folderRw},
      {"folder read-only", rw, folderRo},
      {"both read-only", fs::perms::owner_read, folderRo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = dir / "data";
    const fs::path f = folder / "prefs.sqlite";
    fs::create_directories(folder);
    fs::permissions(folder, folderRw);
    fs::remove_all(folder);
    fs::create_directories(folder);
    {
      SqlitePreferenceStore store(f);
      store.SetInt("progress", 7);
      ASSERT_TRUE(store.Save());
    }
    ASSERT_FALSE(fs::exists(f.string() + "-wal"));
    const auto size = fs::file_size(f);
    const auto written = fs::last_write_time(f);
    fs::permissions(f, c.filePerms);
    fs::permissions(folder, c.folderPerms);
    log.Clear();
    {
      SqlitePreferenceStore store(f);
      EXPECT_TRUE(store.IsReadOnly());
      EXPECT_EQ(store.GetInt("progress"), 7);
      ASSERT_EQ(log.Entries().size(), 1u);
      EXPECT_EQ(log.Entries()[0].level, Log::Level::Warning);
      EXPECT_NE(log.Entries()[0].text.find("changes will not be kept"), std::string::npos) << log.Entries()[0].text;
      store.SetInt("progress", 8);
      EXPECT_FALSE(store.Save());
      EXPECT_EQ(log.Entries().size(), 1u);
    }
    fs::permissions(folder, folderRw);
    fs::permissions(f, rw);
    EXPECT_EQ(fs::file_size(f), size);
    EXPECT_EQ(fs::last_write_time(f), written);
    SqlitePreferenceStore again(f);
    EXPECT_EQ(again.GetInt("progress"), 7);
  }
}

// One folder, one writer: a second holder of the folder is refused and told who holds it,
// whether it is another process or another object in this one.
TEST_F(PreferenceFaults, SecondInstanceOnOneFolderIsRefusedAndToldWhoHoldsIt) {
  using host::InstanceLock;
  {
    InstanceLock first(dir.path());
    ASSERT_EQ(first.state(), InstanceLock::State::Held);
    InstanceLock second(dir.path());
    EXPECT_EQ(second.state(), InstanceLock::State::Busy);
    EXPECT_EQ(second.holder(), ::getpid());
  }
  // A child process holds the folder until the parent lets it go.
  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    close(release[1]);
    InstanceLock held(dir.path());
    const char state = held.state() == InstanceLock::State::Held ? 'H' : 'x';
    if (write(ready[1], &state, 1) != 1) _exit(2);
    char c;
    while (read(release[0], &c, 1) > 0) {
    }
    _exit(0);
  }
  close(ready[1]);
  close(release[0]);
  char state = 0;
  ASSERT_EQ(read(ready[0], &state, 1), 1);
  EXPECT_EQ(state, 'H');
  {
    InstanceLock refused(dir.path());
    EXPECT_EQ(refused.state(), InstanceLock::State::Busy);
    EXPECT_EQ(refused.holder(), child);
  }
  close(release[1]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  close(ready[0]);
  // The lock went with the process, though its id is still in the file.
  InstanceLock after(dir.path());
  EXPECT_EQ(after.state(), InstanceLock::State::Held);
  std::ifstream in(after.file());
  pid_t written = 0;
  in >> written;
  EXPECT_EQ(written, ::getpid());
}

}  // namespace
