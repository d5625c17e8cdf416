// The default data folder: players' saves and preferences are found where earlier builds put
// them, so the folder must not move.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "host/backends/DataFolder.h"
#include "tests/host/platform/TempDir.h"

namespace {

// Sets an environment variable for one scope and puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataFolder, IsTheGamesFolderUnderXdgDataHomeAndExists) {
  qvtest::TempDir home;
  ScopedEnv xdg("XDG_DATA_HOME", home.path().string());
  const std::string dir = host::DefaultDataDir();
  EXPECT_EQ(std::filesystem::path(dir), home.path() / "QuillVerdict" / "QuillVerdict" / "");
  EXPECT_TRUE(std::filesystem::is_directory(dir));
}

}  // namespace
