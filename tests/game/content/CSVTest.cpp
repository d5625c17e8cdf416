// The table grammar, its odd corners and the writer's exact output.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/content/CSVError.h"
#include "game/content/CSVReader.h"
#include "game/content/CSVWriter.h"
#include "host/core/Log.h"

namespace game {
namespace {

using Row = std::map<std::string, std::string>;  // column -> text getter result ("<def>" = default)

// Turns a whole table into plain maps, so a case can compare all its rows at once. A field that is
// absent or empty comes back as "<def>", which sets it apart from text the table really holds. The
// columns are dereferenced only inside the loop, because a reader without a header has no columns
// value and its first NextLine is false.
std::vector<Row> ReadAll(const std::string& text) {
  CSVReader csv = CSVReader::LoadFromString(text);
  csv.ignoreMissingColumns = true;
  std::vector<Row> rows;
  while (csv.NextLine()) {
    Row row;
    for (const std::string& column : *csv.columns()) row[column] = csv.Get(column, "<def>");
    rows.push_back(row);
  }
  return rows;
}

// Each case pins one consequence of the grammar. In the two-short case, "4" after "1,2,3" reads as
// 4,2,3 because the fields it lacks keep their old values, while "5,6," has a third field that is
// empty and so gives the default.
TEST(CSVReader, GrammarConsequences) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<Row> rows;
  };
  const std::vector<Case> cases = {
      {"an empty line between rows is skipped", "id,name\n1,a\n\n2,b",
       {{{"id", "1"}, {"name", "a"}}, {{"id", "2"}, {"name", "b"}}}},
      {"CR LF reads like LF", "id,name\r\n1,a\r\n\r\n2,b\r\n",
       {{{"id", "1"}, {"name", "a"}}, {{"id", "2"}, {"name", "b"}}}},
      {"a row ending with a comma gets the empty last field", "a,b,c\n1,2,\n",
       {{{"a", "1"}, {"b", "2"}, {"c", "<def>"}}}},
      {"a single value on the first row leaves the rest absent", "a,b,c\n4\n",
       {{{"a", "4"}, {"b", "<def>"}, {"c", "<def>"}}}},
      {"a row two short keeps the previous row's values", "a,b,c\n1,2,3\n4\n5,6,\n",
       {{{"a", "1"}, {"b", "2"}, {"c", "3"}}, {{"a", "4"}, {"b", "2"}, {"c", "3"}},
        {{"a", "5"}, {"b", "6"}, {"c", "<def>"}}}},
      {"quoted comma, line break and doubled quote", "a,b\n\"x, \"\"y\"\"\nz\",2",
       {{{"a", "x, \"y\"\nz"}, {"b", "2"}}}},
      {"backslash-n becomes a line feed", "a\nline\\nbreak", {{{"a", "line\nbreak"}}}},
      {"backslash-quote inside quotes", "a,b\n\"say \\\"hi\\\"\",2", {{{"a", "say \"hi\""}, {"b", "2"}}}},
      {"a quote in an unquoted field opens quoting from there", "a,b\nab\"c,d\",e",
       {{{"a", "ab\"c,d\""}, {"b", "e"}}}},
      {"blanks are kept", "a,b\n x , y", {{{"a", " x "}, {"b", " y"}}}},
      {"one-column table", "a\nx\ny", {{{"a", "x"}}, {{"a", "y"}}}},
      {"header only", "a,b\n", {}},
      {"quoted empty field gives the default", "a,b\n\"\",1", {{{"a", "<def>"}, {"b", "1"}}}},
  };
  // The check is an EXPECT that prints the case name, so one failing case does not hide those
  // after it.
  for (const Case& c : cases) {
    EXPECT_EQ(ReadAll(c.text), c.rows) << c.name;
  }
}

TEST(CSVReader, RawFieldKeepsEscapesAndHeaderIsExact) {
  // The field is written "a""b" with its outer quotes. The raw form drops only those outer quotes
  // and keeps the doubled one inside, while the text getter turns the pair into a single quote.
  CSVReader csv = CSVReader::LoadFromString("Key,b\n\"a\"\"b\",2\n");
  ASSERT_TRUE(csv.NextLine());
  // RawField returns a pointer, so it has to be checked before the next line reads through it.
  ASSERT_NE(csv.RawField("Key"), nullptr);
  EXPECT_EQ(*csv.RawField("Key"), "a\"\"b");
  EXPECT_EQ(csv.Get("Key", ""), "a\"b");
  // Column names match by exact case, so "key" does not find "Key".
  EXPECT_TRUE(csv.ContainsColumn("Key"));
  EXPECT_FALSE(csv.ContainsColumn("key"));
  // The line feed that ends the last row does not open another, empty row.
  EXPECT_FALSE(csv.NextLine());
}

TEST(CSVReader, EmptyAndMissingTexts) {
  // No text and an empty string both leave the columns without a value when they go through
  // LoadFromString. LoadFromText gives an empty text a column list that exists but holds nothing,
  // so callers must tell the two states apart.
  CSVReader none = CSVReader::LoadFromString(std::nullopt);
  EXPECT_FALSE(none.columns().has_value());
  EXPECT_FALSE(none.NextLine());
  CSVReader emptyString = CSVReader::LoadFromString(std::string());
  EXPECT_FALSE(emptyString.columns().has_value());
  CSVReader emptyText = CSVReader::LoadFromText(std::string());
  ASSERT_TRUE(emptyText.columns().has_value());
  EXPECT_TRUE(emptyText.columns()->empty());
  EXPECT_FALSE(emptyText.NextLine());
  host::Log::Capture log;
  // A file that is not there gives a reader without rows; an exception here would fail the test.
  CSVReader missing = CSVReader::LoadFromFile("/nonexistent/table_that_is_not_there");
  EXPECT_FALSE(missing.NextLine());
}

TEST(CSVReader, TypedGetters) {
  // One row holds a field for each conversion. The blanks around 7 and True are deliberate:
  // numbers and truth values are read despite them.
  CSVReader csv = CSVReader::LoadFromString(
      "abc,seven,f,x,empty,one,neg,t,T,zero,no,paren,group,trail,exp,yes\n"
      "abc, 7 ,2.25,x,,1,-3,true,TRUE,0,false,(1.5),\"1,000.5\",2.5-,1e3, True \n");
  ASSERT_TRUE(csv.NextLine());
  host::Log::Capture log;
  // The type of the default picks the getter: 5 reads a whole number, 1.5f a float and false a
  // truth value. Text that does not convert, like an empty field, returns that default.
  EXPECT_EQ(csv.Get("abc", 5), 5);
  EXPECT_EQ(csv.Get("seven", 5), 7);
  EXPECT_FLOAT_EQ(csv.Get("f", 1.5f), 2.25f);
  EXPECT_FLOAT_EQ(csv.Get("x", 1.5f), 1.5f);
  EXPECT_FLOAT_EQ(csv.Get("empty", 1.5f), 1.5f);
  // Parentheses and a trailing minus both negate, so (1.5) is -1.5 and 2.5- is -2.5. The comma in
  // 1,000.5 groups digits and is dropped; the field is quoted so that the comma does not split it.
  EXPECT_FLOAT_EQ(csv.Get("paren", 0.0f), -1.5f);
  EXPECT_FLOAT_EQ(csv.Get("group", 0.0f), 1000.5f);
  EXPECT_FLOAT_EQ(csv.Get("trail", 0.0f), -2.5f);
  EXPECT_FLOAT_EQ(csv.Get("exp", 0.0f), 1000.0f);
  // The default is the opposite of the expected answer in both loops, so a getter that merely fell
  // back to it would be caught. A non-zero number counts as true, -3 included.
  for (const char* column : {"one", "neg", "t", "T", "yes"}) EXPECT_TRUE(csv.Get(column, false)) << column;
  for (const char* column : {"zero", "no"}) EXPECT_FALSE(csv.Get(column, true)) << column;
  // This form reports whether the value was readable and still writes the result: the default 9 on
  // failure, the parsed 7 on success.
  int res = 0;
  EXPECT_FALSE(csv.Get("abc", res, 9));
  EXPECT_EQ(res, 9);
  EXPECT_TRUE(csv.Get("seven", res, 9));
  EXPECT_EQ(res, 7);
  // 2147483648 is one above the largest 32-bit int and is refused rather than wrapped, while the
  // lowest value still parses. The expected value is written as a subtraction because the literal
  // 2147483648 does not fit an int.
  EXPECT_EQ(CSVReader::ParseInt("2147483648"), std::nullopt);
  EXPECT_EQ(CSVReader::ParseInt("-2147483648"), -2147483647 - 1);
  EXPECT_EQ(CSVReader::ParseInt("1 2"), std::nullopt);
  EXPECT_EQ(CSVReader::ParseFloat(",5"), std::nullopt);
  EXPECT_EQ(CSVReader::ParseFloat("-(1)"), std::nullopt);
}

TEST(CSVReader, MissingColumnsAndUnreadableValuesAreLogged) {
  CSVReader csv = CSVReader::LoadFromString("a,n\nx,abc\n");
  ASSERT_TRUE(csv.NextLine());
  host::Log::Capture log;
  EXPECT_EQ(csv.Get("missing", "d"), "d");
  EXPECT_EQ(log.Count(host::Log::Level::Warning), 1);
  log.Clear();
  // The number getter asks for the text first, so one missing column costs two warnings here and
  // only one in the text form above.
  EXPECT_EQ(csv.Get("missing", 3), 3);  // once by the text lookup, once by the value form
  EXPECT_EQ(log.Count(host::Log::Level::Warning), 2);
  log.Clear();
  // The column exists this time and its value "abc" is the trouble, so a single entry names the
  // column.
  EXPECT_EQ(csv.Get("n", 3), 3);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].text, "CSVReader: invalid column: n");
  log.Clear();
  // The flag silences the missing-column warnings; the defaults come back as before.
  csv.ignoreMissingColumns = true;
  EXPECT_EQ(csv.Get("missing", 3), 3);
  EXPECT_FALSE(csv.Get("missing", false));
  EXPECT_TRUE(log.Entries().empty());
}

TEST(CSVReader, WholeTableFailuresNameTheTableAndLine) {
  struct Case {
    const char* name;
    std::string text;
    int line;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"duplicate header name", "a,b,a\n1,2,3\n", 1,
       "CSVReader: fixture: line 1: duplicate column name 'a' in the header"},
      {"duplicate header name next to each other", "a,a,b\n", 1,
       "CSVReader: fixture: line 1: duplicate column name 'b' in the header"},
      {"too many fields", "a,b\n1,2\n\n1,2,3\n", 4,
       "CSVReader: fixture: line 4: more fields than the 2 columns of the header"},
      {"lone quote at the very end", "a,b\n1,\"", 2,
       "CSVReader: fixture: line 2: a quoted field is cut off by the end of the table"},
  };
  for (const Case& c : cases) {
    host::Log::Capture log;
    try {
      CSVReader csv = CSVReader::LoadFromString(c.text, "fixture");
      // A bad header throws from the load and a bad row only when it is reached, so the table is
      // read to its end inside the same try.
      while (csv.NextLine()) {
      }
      ADD_FAILURE() << c.name << ": no error";
    } catch (const CSVError& e) {
      EXPECT_EQ(e.line(), c.line) << c.name;
      EXPECT_EQ(std::string(e.what()), c.message) << c.name;
    }
  }
  host::Log::Capture log;
  // A duplicate column is also logged as a warning before the exception leaves the load.
  EXPECT_THROW(CSVReader::LoadFromString("a,b,a\n"), CSVError);
  EXPECT_TRUE(log.Contains(host::Log::Level::Warning, "(CSVReader): Duplicate column: a"));
}

// Columns appear in the order of their first use, and a row leaves blank what it did not set. Row
// one sets a and b, giving "x",2 and an empty c; row two sets b and c, giving an empty a, 3, and 1
// for true. Text is quoted, numbers are not, and no line feed follows the last row.
TEST(CSVWriter, ExactOutput) {
  struct Case {
    const char* name;
    std::function<void(CSVWriter&)> build;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"rows with different columns",
       [](CSVWriter& w) {
         w.Set("a", "x");
         w.Set("b", 2);
         w.NewLine();
         w.Set("b", 3);
         w.Set("c", true);
       },
       "a,b,c\n\"x\",2,\n,3,1"},
      {"a column set twice keeps the last value; empty text is an empty field",
       [](CSVWriter& w) {
         // Setting a column again before NewLine replaces the value in the same row.
         w.Set("a", "first");
         w.Set("a", "second");
         w.Set("e", std::string());
         w.Set("f", 0.6f);
         w.Set("l", std::int64_t{-5000000000});
       },
       "a,e,f,l\n\"second\",,0.6,-5000000000"},
      {"no escaping inside quotes", [](CSVWriter& w) { w.Set("q", "say \"hi\"\n,\\"); }, "q\n\"say \"hi\"\n,\\\""},
      {"no rows", [](CSVWriter&) {}, ""},
  };
  for (const Case& c : cases) {
    CSVWriter writer;
    c.build(writer);
    EXPECT_EQ(writer.ToString(), c.text) << c.name;
  }
}

// The comma in the name survives the round trip because the writer quotes text. The ids were
// written as numbers and are compared as text, since ReadAll uses the text getter.
TEST(CSVWriter, WrittenTableReadsBack) {
  CSVWriter writer;
  writer.Set("id", 1);
  writer.Set("name", "Anna, the cook");
  writer.NewLine();
  writer.Set("id", 2);
  writer.Set("name", "Ben");
  const auto rows = ReadAll(writer.ToString());
  EXPECT_EQ(rows, (std::vector<Row>{{{"id", "1"}, {"name", "Anna, the cook"}}, {{"id", "2"}, {"name", "Ben"}}}));
}

}  // namespace
}  // namespace game
