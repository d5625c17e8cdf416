// Parsing the translators' CSV string tables.
#include <gtest/gtest.h>

#include "host/platform/StringTable.h"

namespace {

using host::StringTable;

// Feeds small CSV texts to StringTable::Parse and checks the result: either a table to look texts
// up in by key and locale, or an error message with a line number. Well-formed and malformed
// inputs sit in case tables, and SCOPED_TRACE adds the row's name to a failure. The text is handed
// over directly; the file name beside it turns up again in the error messages.
TEST(StringTableParse, WellFormedTables) {
  struct Case {
    const char* name;
    std::string text;
    std::string key;
    std::string locale;
    std::string expected;
  };
  const Case cases[] = {
      {"plain", "key,en,de\nA,Hello,Hallo\n", "A", "de", "Hallo"},
      {"comma in quotes", "key,en\nA,\"one, two\"\n", "A", "en", "one, two"},
      {"line break in quotes", "key,en\nA,\"line one\nline two\"\nB,b\n", "A", "en", "line one\nline two"},
      {"CRLF inside quotes becomes LF", "key,en\r\nA,\"x\r\ny\"\r\n", "A", "en", "x\ny"},
      {"doubled quotes", "key,en\nA,\"say \"\"hi\"\"\"\n", "A", "en", "say \"hi\""},
      {"only quotes", "key,en\nA,\"\"\"\"\n", "A", "en", "\""},
      {"BOM", "\xEF\xBB\xBFkey,en\nA,a\n", "A", "en", "a"},
      {"CRLF", "key,en,de\r\nA,a,b\r\nB,c,d\r\n", "B", "de", "d"},
      {"no final line break", "key,en\nA,last", "A", "en", "last"},
      {"blank lines skipped", "key,en\n\nA,a\n\r\n\nB,b\n", "B", "en", "b"},
      {"empty cell", "key,en,de\nA,a,\n", "A", "de", ""},
      {"quote inside unquoted field kept", "key,en\nA,5\" screen\n", "A", "en", "5\" screen"},
      {"UTF-8 text", "key,ja\nA,\"こんにちは、世界\"\n", "A", "ja", "こんにちは、世界"},
      {"markup", "key,en\nA,<b>{Name:Ann}</b> said \"\"\n", "A", "en", "<b>{Name:Ann}</b> said \"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto result = StringTable::Parse(c.text, "T.csv");
    // The table is read through the optional next, so a failed parse has to end the test here; the
    // rows after it then do not run.
    ASSERT_TRUE(result.table.has_value()) << result.error;
    // Get returns an optional, so the "empty cell" row needs an empty string that is present; a
    // missing entry would not compare equal to it.
    EXPECT_EQ(result.table->Get(c.key, c.locale), c.expected);
  }
}

TEST(StringTableParse, LocalesAndMissingColumns) {
  auto result = StringTable::Parse("key,en,zh-TW\nA,a,b\n", "T.csv");
  ASSERT_TRUE(result.table.has_value());
  EXPECT_EQ(result.table->locales(), (std::vector<std::string>{"en", "zh-TW"}));
  EXPECT_FALSE(result.table->Get("A", "de").has_value());  // the table has no "de" column
  EXPECT_FALSE(result.table->Get("B", "en").has_value());
  EXPECT_EQ(result.table->size(), 1u);
}

TEST(StringTableParse, MalformedFilesNameFileAndLineAndLoadNothing) {
  struct Case {
    const char* name;
    std::string text;
    int line;
    const char* what;
  };
  const Case cases[] = {
      {"empty file", "", 1, "no header"},
      {"header without key", "id,en\nA,a\n", 1, "expected \"key\""},
      {"no locale column", "key\nA\n", 1, "no locale column"},
      {"locale twice", "key,en,en\nA,a,b\n", 1, "appears twice"},
      {"too many fields", "key,en\nA,a\nB,b,extra\n", 3, "3 fields"},
      {"too few fields", "key,en,de\nA,a,b\nB,b\n", 3, "2 fields"},
      {"unclosed quote", "key,en\nA,a\nB,\"never\nclosed\n", 3, "not closed"},
      {"text after closing quote", "key,en\nA,\"a\"b\n", 2, "after the closing quote"},
      {"line numbers count breaks inside quotes", "key,en\nA,\"1\n2\n3\"\nB,x,y\n", 5, "3 fields"},
      {"CRLF line numbers", "key,en\r\nA,a\r\n\r\nB\r\n", 4, "1 fields"},
      {"empty key", "key,en\n,a\n", 2, "empty key"},
      {"repeated key", "key,en\nA,a\nB,b\nA,c\n", 4, "repeats line 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto result = StringTable::Parse(c.text, "strings/General.csv");
    EXPECT_FALSE(result.table.has_value());
    EXPECT_EQ(result.errorLine, c.line) << result.error;
    EXPECT_NE(result.error.find("strings/General.csv line " + std::to_string(c.line) + ":"), std::string::npos)
        << result.error;
    EXPECT_NE(result.error.find(c.what), std::string::npos) << result.error;
  }
}

}  // namespace
