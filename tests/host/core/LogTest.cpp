// A line nobody would take is not formatted, yet a capture and an open log file get every
// line as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/core/Log.h"
#include "host/core/PrintableText.h"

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

}  // namespace
