// The case checker over a folder's intermissions: one small valid intermission with one
// author's mistake at a time, each reported with its file and the line of the value it is
// about; the whole checker reports them too; and the lines found for JSON pointers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/tools/casecheck/ContentCopy.h"
#include "tools/casecheck/CaseCheck.h"
#include "tools/casecheck/IntermissionCheck.h"

namespace {

using casecheck_test::ContentCopy;
using tools::IntermissionCheck;

// This path stands unchanged at the start of the expected findings, so it is written relative to
// the content folder, as the checker names files.
const std::string FILE_NAME = "intermissions/harbour_intro.json";

// Line 2: music, line 5: the first frame's picture, line 7: its bubble's textKey, line 11: the
// second frame's picture, line 13: its bubble's textKey.
const std::string VALID =
    "{\n"
    "  \"music\": \"audio/harbour.ogg\",\n"
    "  \"frames\": [\n"
    "    {\n"
    "      \"picture\": \"art/intermissions/quay.svg\",\n"
    "      \"bubbles\": [\n"
    "        { \"textKey\": \"HARBOUR_ONE\", \"tail\": \"left\" }\n"
    "      ]\n"
    "    },\n"
    "    {\n"
    "      \"picture\": \"art/intermissions/boat.svg\",\n"
    "      \"bubbles\": [\n"
    "        { \"textKey\": \"HARBOUR_TWO\" }\n"
    "      ]\n"
    "    }\n"
    "  ]\n"
    "}\n";

// Both frames get this same picture. It has to be a well-formed SVG, because the whole checker
// also reads each .svg in the folder and would add its own error for a broken one.
const std::string PICTURE =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"80\" height=\"60\" viewBox=\"0 0 80 60\">"
    "<rect x=\"0\" y=\"0\" width=\"80\" height=\"60\" fill=\"#2f4a5e\"/></svg>\n";

// Lays down the state in which the intermission has no finding: two pictures, the music and a
// table with both keys in both languages. A test calls this first and then spoils one thing, so
// what is reported comes from that one edit.
void WriteValid(ContentCopy& copy) {
  copy.Write(FILE_NAME, VALID);
  copy.Write("art/intermissions/quay.svg", PICTURE);
  copy.Write("art/intermissions/boat.svg", PICTURE);
  // Four bytes are enough here, as the valid row expects no finding about the content of the
  // sound.
  copy.Write("audio/harbour.ogg", "OggS");
  // The German text is the last cell of its row, so replacing ",Ein Boot." by "," leaves the cell
  // empty and the row complete. That is how the missing German text is made.
  copy.Write(IntermissionCheck::TABLE_FILE,
             "key,en,de\nHARBOUR_ONE,The quay at dawn.,Der Kai im Morgengrauen.\nHARBOUR_TWO,A boat.,Ein Boot.\n");
}

// Turns findings into text in the order they were returned. Comparing the whole list then checks
// file, line, severity, wording and order at once, and a failure prints readable lines.
std::vector<std::string> Formatted(const std::vector<IntermissionCheck::Finding>& findings) {
  std::vector<std::string> out;
  for (const auto& f : findings) out.push_back(f.Format());
  return out;
}

// One row of the test: the edit that spoils the valid folder and what must be reported for it.
struct Mistake {
  const char* name;
  std::function<void(ContentCopy&)> edit;
  // The complete list in order, so an empty one means that nothing at all may be reported.
  std::vector<std::string> findings;
  bool startsOnly = false;  // the reason is the loader's own: only the place and its start are checked
};

TEST(IntermissionCheck, EachMistakeIsReportedAtItsLine) {
  // Rows add the line number to this, so "11: error: ..." becomes the full start of a finding
  // about the second frame's picture.
  const std::string at = FILE_NAME + ":";
  const std::vector<Mistake> mistakes = {
      {"the valid intermission", [](ContentCopy&) {}, {}},
      {"a missing picture",
       [](ContentCopy& c) { c.Remove("art/intermissions/boat.svg"); },
       {at + "11: error: the picture art/intermissions/boat.svg does not exist"}},
      {"a picture of a kind the game does not draw",
       [](ContentCopy& c) { c.Replace(FILE_NAME, "quay.svg", "quay.gif"); },
       {at + "5: error: the picture art/intermissions/quay.gif must end in .svg, .png, in lower case"}},
      {"a picture outside the content folder",
       [](ContentCopy& c) { c.Replace(FILE_NAME, "art/intermissions/quay.svg", "../quay.svg"); },
       {at + "5: error: the picture ../quay.svg is a path the game refuses"}},
      {"missing music",
       [](ContentCopy& c) { c.Remove("audio/harbour.ogg"); },
       {at + "2: error: the music audio/harbour.ogg does not exist"}},
      {"no music at all is fine",
       [](ContentCopy& c) { c.Replace(FILE_NAME, "  \"music\": \"audio/harbour.ogg\",\n", ""); },
       {}},
      {"a text key the table does not hold",
       [](ContentCopy& c) { c.Replace(FILE_NAME, "HARBOUR_TWO", "HARBOUR_THREE"); },
       {at + "13: error: the text HARBOUR_THREE is not in strings/Intermissions.csv"}},
      {"a text key without its German text",
       [](ContentCopy& c) { c.Replace(IntermissionCheck::TABLE_FILE, ",Ein Boot.", ","); },
       {at + "13: warning: the text HARBOUR_TWO has no de text in strings/Intermissions.csv"}},
      {"no table of texts",
       [](ContentCopy& c) { c.Remove(IntermissionCheck::TABLE_FILE); },
       {at + "7: error: the text HARBOUR_ONE cannot be found: there is no strings/Intermissions.csv",
        at + "13: error: the text HARBOUR_TWO cannot be found: there is no strings/Intermissions.csv"}},
      {"a field the game does not know",
       [](ContentCopy& c) { c.Replace(FILE_NAME, "\"tail\": \"left\"", "\"tial\": \"left\""); },
       {at + "7: error: "}, true},
      {"not JSON",
       [](ContentCopy& c) { c.Replace(FILE_NAME, "{ \"textKey\": \"HARBOUR_TWO\" }", "{ \"textKey\" \"HARBOUR_TWO\" }"); },
       {at + "13: error: not valid JSON"}, true},
      {"a file name the game cannot load",
       [](ContentCopy& c) { c.Write("intermissions/Harbour-Outro.json", VALID); },
       {"intermissions/Harbour-Outro.json:1: error: the game loads an intermission only by a name of lower-case "
        "letters, digits and underscores"}},
  };
  // A fresh copy per row keeps one row's edit from reaching the next.
  for (const Mistake& m : mistakes) {
    SCOPED_TRACE(m.name);
    ContentCopy copy;
    WriteValid(copy);
    // The edit comes after WriteValid because the rows remove and replace things in the files it
    // has just written.
    m.edit(copy);
    int filesRead = 0;
    const std::vector<std::string> found = Formatted(IntermissionCheck::Run(copy.root(), &filesRead));
    if (m.startsOnly) {
      // The assertion leaves the test when the count is wrong, since the next line reads the first
      // finding.
      ASSERT_EQ(found.size(), 1u);
      // rfind with position 0 can match only at the very start, so this is a test for a prefix.
      EXPECT_EQ(found[0].rfind(m.findings[0], 0), 0u) << found[0];
    } else {
      EXPECT_EQ(found, m.findings);
    }
    // A file that is not valid JSON still counts as read.
    EXPECT_GE(filesRead, 1);
  }
}

// No intermission is written here. Having none is allowed, so neither a finding nor a read file
// may be counted.
TEST(IntermissionCheck, AFolderWithoutIntermissionsHasNothingToReport) {
  ContentCopy copy;
  int filesRead = 0;
  EXPECT_TRUE(IntermissionCheck::Run(copy.root(), &filesRead).empty());
  EXPECT_EQ(filesRead, 0);
}

TEST(IntermissionCheck, TheCaseCheckerReportsTheFindingsWithTheirLines) {
  // The whole checker wants chapters, scenarios and string tables too, so the intermission is
  // added to the fixture folder. With a bare folder its errors would mix with the two expected
  // ones.
  ContentCopy copy(std::string(QV_FIXTURES_DIR) + "/content/casecheck");
  WriteValid(copy);
  copy.Remove("audio/harbour.ogg");
  copy.Replace(FILE_NAME, "HARBOUR_TWO", "HARBOUR_THREE");
  const tools::CaseCheckReport report = tools::CheckContent(copy.root());
  std::vector<std::string> errors;
  // Warnings are left out. The severity is a field of its own in this report, so the expected
  // texts go from the line number straight to the message, without the word "error".
  for (const tools::Finding& f : report.findings) {
    if (f.severity == tools::Finding::Severity::Error) errors.push_back(f.text);
  }
  EXPECT_EQ(errors, (std::vector<std::string>{FILE_NAME + ":2: the music audio/harbour.ogg does not exist",
                                              FILE_NAME + ":13: the text HARBOUR_THREE is not in strings/Intermissions.csv"}));
}

TEST(IntermissionCheck, LineOfAPointer) {
  const std::string text = "{\n  \"a/b\": [1,\n    {\"c\": \"x\\\"y\"}, \"d\"],\n  \"e\":\n    true\n}";
  const std::vector<std::pair<std::string, int>> cases = {
      {"", 1}, {"/a~1b", 2}, {"/a~1b/0", 2}, {"/a~1b/1", 3}, {"/a~1b/1/c", 3}, {"/a~1b/2", 3}, {"/e", 5}, {"/zzz", 1},
  };
  for (const auto& [pointer, line] : cases) {
    EXPECT_EQ(IntermissionCheck::LineOf(text, pointer), line) << pointer;
  }
  EXPECT_EQ(IntermissionCheck::LineOf(VALID, "/frames/1/bubbles/0/textKey"), 13);
}

}  // namespace
