// The data folder as the game starts on it: where it is, one game at a time, what an earlier
// build left one level deeper, a folder the player may not write, and the start-up lines that
// must reach the log file kept in it.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <gtest/gtest.h>

#include "host/core/Log.h"
#include "host/platform/DataFolder.h"
#include "host/platform/Device.h"
#include "host/platform/InstanceLock.h"
#include "host/platform/PlatformOptions.h"
#include "host/platform/SqlitePreferenceStore.h"
#include "tests/host/platform/TempDir.h"

namespace {

namespace fs = std::filesystem;
using host::Log;

host::PlatformOptions Options(const fs::path& dataDir) {
  host::PlatformOptions options;
  options.dataDir = dataDir.string();
  options.contentDir = QV_FIXTURES_DIR "/platform/content";
  options.locale = "en";
  return options;
}

void SaveInt(const fs::path& file, const std::string& key, int value) {
  fs::create_directories(file.parent_path());
  host::SqlitePreferenceStore store(file);
  store.SetInt(key, value);
  ASSERT_TRUE(store.Save());
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int LinesWith(const Log::Capture& log, const std::string& part) {
  int n = 0;
  for (const Log::Entry& e : log.Entries()) n += e.text.find(part) != std::string::npos ? 1 : 0;
  return n;
}

class DataFolder : public ::testing::Test {
 protected:
  DataFolder() { Log::SetConsoleEnabled(false); }
  qvtest::TempDir dir;
  Log::Capture log;
};

// Earlier builds kept the data in <per-user data>/QuillVerdict/QuillVerdict/. The folder is
// one level deep now, and the progress kept one level deeper is found there.
TEST_F(DataFolder, DefaultFolderIsOneLevelBelowThePerUserDataAndKeepsAnEarlierBuildsProgress) {
  const fs::path expected = dir / "QuillVerdict";  // what the backends give as the default

  SaveInt(expected / "QuillVerdict" / "preferences.sqlite", "progress", 5);
  std::ofstream(expected / "QuillVerdict" / "device_id") << "0123456789abcdef0123456789abcdef\n";
  host::PlatformOptions options = Options(expected);
  options.dataDirIsDefault = true;
  {
    host::Platform platform(options);
    EXPECT_EQ(fs::path(platform.dataDir()), expected);
    EXPECT_EQ(platform.preferences().file(), expected / "preferences.sqlite");
    EXPECT_EQ(platform.preferences().GetInt("progress"), 5);
    EXPECT_EQ(platform.device().uniqueIdentifier(), "0123456789abcdef0123456789abcdef");
  }
  EXPECT_FALSE(fs::exists(expected / "QuillVerdict"));
}

// What moves up, and what is never replaced.
TEST_F(DataFolder, NestedFolderMovesUpOnlyWhereNothingIsReplaced) {
  struct Case {
    const char* name;
    bool topHasPreferences;
    bool topHasDeviceId;
    bool moves;
    bool nestedRemains;
  };
  const Case cases[] = {
      {"nothing above", false, false, true, false},
      {"preferences above", true, false, false, true},
      {"another device id above", false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvtest::TempDir caseDir;
    const fs::path top = caseDir.path(), nested = top / "QuillVerdict";
    SaveInt(nested / "preferences.sqlite", "where", 2);
    std::ofstream(nested / "device_id") << "nested";
    if (c.topHasPreferences) SaveInt(top / "preferences.sqlite", "where", 1);
    if (c.topHasDeviceId) std::ofstream(top / "device_id") << "top";

    EXPECT_EQ(host::MoveNestedDataFolderUp(top), c.moves);
    EXPECT_EQ(fs::exists(nested), c.nestedRemains);
    host::SqlitePreferenceStore store(top / "preferences.sqlite");
    EXPECT_EQ(store.GetInt("where"), c.moves ? 2 : 1);
    EXPECT_EQ(ReadText(top / "device_id"), c.topHasDeviceId ? "top" : c.moves ? "nested" : "");
    EXPECT_FALSE(host::MoveNestedDataFolderUp(top)) << "a second start moves nothing";
  }
}

// Two games on one folder would each write their own stale values over the other's.
TEST_F(DataFolder, SecondPlatformOnOneFolderIsRefusedNamingTheHolder) {
  const fs::path data = dir / "data";
  const host::PlatformOptions options = Options(data);
  {
    host::Platform first(options);
    first.preferences().SetInt("count", 1);
    try {
      host::Platform second(options);
      ADD_FAILURE() << "a second platform opened a folder in use";
    } catch (const host::DataFolderInUse& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(data.string()), std::string::npos) << message;
      EXPECT_NE(message.find("process " + std::to_string(::getpid())), std::string::npos) << message;
      EXPECT_NE(message.find("--data-dir"), std::string::npos) << message;
    }
    EXPECT_EQ(&host::PreferenceStore::Current(), &first.preferences()) << "the refused one installed nothing";
  }
  host::Platform after(options);
  EXPECT_EQ(after.preferences().GetInt("count"), 1);
}

// A read-only data folder still holds the player's progress: it is shown, and one line says
// that changes will not be kept.
TEST_F(DataFolder, ReadOnlyFolderShowsTheProgressAndSaysOnceThatChangesAreNotKept) {
  if (::geteuid() == 0) GTEST_SKIP() << "running as root: permission bits do not stop root from writing";
  const fs::path data = dir / "data";
  const host::PlatformOptions options = Options(data);
  {
    host::Platform platform(options);
    platform.preferences().SetInt("progress", 9);
  }
  fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
  log.Clear();
  {
    host::Platform platform(options);
    EXPECT_TRUE(platform.preferences().IsReadOnly());
    EXPECT_EQ(host::PreferenceStore::Current().GetInt("progress"), 9);
    host::PreferenceStore::Current().SetInt("progress", 10);
  }
  fs::permissions(data, fs::perms::owner_all);
  EXPECT_EQ(LinesWith(log, "will not be kept"), 1);
  host::SqlitePreferenceStore store(data / "preferences.sqlite");
  EXPECT_EQ(store.GetInt("progress"), 9);
}

// The services start before the log file can open in the data folder; what they said on the
// console reaches the file too. Run in a child process: the log's file is process-wide.
TEST_F(DataFolder, StartUpLinesReachTheLogFileOpenedAfterThem) {
  const fs::path data = dir / "data";
  fs::create_directories(data);
  std::ofstream(data / "preferences.sqlite") << "not a database";
  std::ofstream(data / "device_id") << "not an id";
  const fs::path logFile = data / "quill-verdict.log";

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet < 0 || ::dup2(quiet, STDERR_FILENO) < 0) _exit(2);
    Log::SetConsoleEnabled(true);
    {
      host::Platform platform(Options(data));
      if (!Log::OpenFile(logFile.string())) _exit(3);
      Log::Warning("after the file opened");
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  const std::string text = ReadText(logFile);
  const std::size_t corrupt = text.find("preferences.sqlite is corrupt");
  const std::size_t device = text.find("does not hold a device identifier");
  const std::size_t after = text.find("after the file opened");
  ASSERT_NE(corrupt, std::string::npos) << text;
  ASSERT_NE(device, std::string::npos) << text;
  ASSERT_NE(after, std::string::npos) << text;
  EXPECT_LT(corrupt, after);
  EXPECT_LT(device, after);
}

}  // namespace
