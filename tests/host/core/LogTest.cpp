// A line nobody would take is not formatted, yet a capture and an open log file get every
// line as before.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/core/Log.h"
#include "host/core/PrintableText.h"
#include "host/core/ProcessState.h"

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

// What a garbage table cell or file name would put on the terminal, and what the log writes.
TEST(Log, ControlBytesAndBrokenUtf8AreEscapedWhilePrintableTextIsKept) {
  struct Case {
    std::string raw, written;
  };
  const Case cases[] = {
      {"plain ASCII, punctuation ~!@#", "plain ASCII, punctuation ~!@#"},
      {"Bücher 日本語の手がかり €", "Bücher 日本語の手がかり €"},
      {"red \x1b[31mtext\x1b[0m", "red \\x1B[31mtext\\x1B[0m"},
      {"a\nforged [error] line", "a\\nforged [error] line"},
      {"hidden\rstart\tcell", "hidden\\rstart\\tcell"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"bell\x07 del\x7f", "bell\\x07 del\\x7F"},
      {"C1 CSI \xc2\x9b" "2J", "C1 CSI \\xC2\\x9B2J"},
      {"no-break\xc2\xa0space", "no-break\xc2\xa0space"},
      {"lone \xff and \x80 bytes", "lone \\xFF and \\x80 bytes"},
      {"overlong \xc0\xaf slash", "overlong \\xC0\\xAF slash"},
      {"surrogate \xed\xa0\x80!", "surrogate \\xED\\xA0\\x80!"},
      {"cut short \xe6\x97", "cut short \\xE6\\x97"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(host::PrintableText(c.raw), c.written);

  // The file gets one escaped line per entry, however many line feeds were quoted; a capture
  // keeps the text as the code wrote it.
  Log::SetConsoleEnabled(false);
  const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "qv-log-escape-test.log";
  std::filesystem::remove(file);
  ASSERT_TRUE(Log::OpenFile(file.string()));
  Log::Capture capture;
  for (const Case& c : cases) Log::Warning("quoted: " + c.raw);
  Log::Warning("end");  // flushes the file
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), std::size(cases) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string tail = "quoted: " + cases[i].written;
    EXPECT_TRUE(lines[i].ends_with(tail)) << lines[i];
    EXPECT_EQ(capture.Entries()[i].text, "quoted: " + cases[i].raw);
  }
}

// The game opens its log file once the data folder is known, and that first file gets the
// lines shown before it. A reset puts the process back to its start, so after one the next
// file opened is a first file again, whatever files were opened before the reset.
TEST(Log, AfterAResetTheNextFileOpenedGetsTheLinesShownBeforeIt) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "qv-log-early";
  std::filesystem::create_directories(dir);
  const std::filesystem::path before = dir / "before-reset.log", after = dir / "after-reset.log";
  std::filesystem::remove(before);
  std::filesystem::remove(after);
  ASSERT_TRUE(Log::OpenFile(before.string()));
  Log::CloseFile();

  host::ResetProcessState();  // the console is on again, as at the start
  // Early lines are those the console showed; it shows them to /dev/null here.
  std::fflush(stderr);
  const int savedStderr = ::dup(STDERR_FILENO);
  ASSERT_GE(savedStderr, 0);
  const int quiet = ::open("/dev/null", O_WRONLY);
  ASSERT_GE(quiet, 0);
  ::dup2(quiet, STDERR_FILENO);
  ::close(quiet);
  Log::Warning("said before the file opened");
  const bool opened = Log::OpenFile(after.string());
  Log::Warning("said after");
  std::fflush(stderr);
  ::dup2(savedStderr, STDERR_FILENO);
  ::close(savedStderr);
  Log::SetConsoleEnabled(false);
  ASSERT_TRUE(opened);

  std::ifstream in(after);
  std::stringstream text;
  text << in.rdbuf();
  const std::size_t early = text.str().find("said before the file opened");
  ASSERT_NE(early, std::string::npos) << text.str();
  EXPECT_LT(early, text.str().find("said after"));
}

}  // namespace
