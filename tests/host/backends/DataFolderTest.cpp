// The default data folder is one level below the per-user data folder (earlier builds made it
// two, QuillVerdict/QuillVerdict/; the Platform moves such a folder up, see tests/host/platform).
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
  EXPECT_EQ(std::filesystem::path(dir), home.path() / "QuillVerdict" / "");
  EXPECT_TRUE(std::filesystem::is_directory(dir));
}

}  // namespace
