// The data folder as the game starts on it: one game at a time, and the start-up lines that
// must reach the log file kept in it.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "host/core/Log.h"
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

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class DataFolder : public ::testing::Test {
 protected:
  DataFolder() { Log::SetConsoleEnabled(false); }
  qvtest::TempDir dir;
  Log::Capture log;
};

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
