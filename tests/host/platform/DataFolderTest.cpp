// The data folder as the game starts on it.
#include <unistd.h>

#include <filesystem>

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

}  // namespace
