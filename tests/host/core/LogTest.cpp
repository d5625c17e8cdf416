// A line nobody would take is not formatted, yet a capture and an open log file get every
// line as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/core/Log.h"

namespace {

using host::Log;

TEST(Log, LinesReachCapturesAndFilesAndAreSkippedOnlyWhenNothingTakesThem) {
  Log::SetConsoleEnabled(false);
  EXPECT_FALSE(Log::Enabled(Log::Level::Information));
  Log::Information("nobody hears this");
  {
    Log::Capture capture;
    EXPECT_TRUE(Log::Enabled(Log::Level::Information));
    Log::Information("captured");
    EXPECT_TRUE(capture.Contains(Log::Level::Information, "captured"));
  }
  EXPECT_FALSE(Log::Enabled(Log::Level::Error));

  const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "qv-log-test.log";
  std::filesystem::remove(file);
  ASSERT_TRUE(Log::OpenFile(file.string()));
  EXPECT_TRUE(Log::Enabled(Log::Level::Information));
  Log::Information("to the file");
  Log::Warning("and flushed");  // warnings flush the file
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("to the file"), std::string::npos);
  EXPECT_NE(text.str().find("and flushed"), std::string::npos);
  EXPECT_EQ(text.str().find("nobody hears this"), std::string::npos);
}

}  // namespace
