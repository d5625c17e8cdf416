// The case checker over the thinking elements of a scenario: the small valid case of
// tests/fixtures/content/casecheck with an identity postcard and a flexible panel added, then
// one author's mistake at a time, each an error naming its JSON pointer and nothing else.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/tools/casecheck/ContentCopy.h"
#include "tools/casecheck/CaseCheck.h"

namespace {

using casecheck_test::ContentCopy;
using Severity = tools::Finding::Severity;

// The folder each test copies before it edits anything, so the fixture itself stays as it is.
const std::string BASE = std::string(QV_FIXTURES_DIR) + "/content/casecheck";
const std::string SCENARIO = "scenarios/chapter_01_scenario_01.json";
const std::string LOC = "strings/LocTable_chapter_01_scenario_01.csv";

// Builds the start the checker gives to a scenario's findings: file, colon, JSON pointer, colon,
// message.
std::string At(const std::string& pointer, const std::string& what) { return SCENARIO + ": " + pointer + ": " + what; }

// The fixture's story postcard, plus an identity postcard for Anna (two loose name blanks with
// captions and a portrait) and a flexible panel of who and what was found in the cellar.
void AddPanels(ContentCopy& c) {
  // The three new puzzles go right behind pid_when, which makes pid_first number 4 and pid_found_1
  // number 5 in the solution. The expected pointers /solutions/puzzles/4 and /solutions/puzzles/5
  // depend on this order.
  c.Replace(SCENARIO, R"({ "pid": "pid_when", "groupid": "unique", "hintType": "Number", "possibleAnswers": ["HINT_NINE"] })",
            R"({ "pid": "pid_when", "groupid": "unique", "hintType": "Number", "possibleAnswers": ["HINT_NINE"] },
      { "pid": "pid_first", "groupid": "unique", "hintType": "Name", "possibleAnswers": ["HINT_ANNA"] },
      { "pid": "pid_found_1", "groupid": "found", "hintType": ["Name", "Noun"], "possibleAnswers": ["HINT_ANNA", "HINT_KNIFE"] },
      { "pid": "pid_found_2", "groupid": "found", "hintType": ["Name", "Noun"], "possibleAnswers": ["HINT_ANNA", "HINT_KNIFE"] })");
  // The panel is judged by the order of a text, so it needs an entry here. It becomes entry 1,
  // behind the story postcard's. The text searched for runs over a line break and must match the
  // fixture's indentation.
  c.Replace(SCENARIO, R"("LocalizationTextKey": "POSTCARD_STORY"
    })",
            R"("LocalizationTextKey": "POSTCARD_STORY"
    },
    { "thinkingElementName": "Panel_Found", "LocalizationTableName": "LocTable_chapter_01_scenario_01",
      "LocalizationTextKey": "FOUND_ORDER" })");
  // The postcard for Anna becomes thinking element 1 and the panel element 2, the numbers used in
  // the expected pointers. The panel's two loose blanks are the same two that FOUND_ORDER lists,
  // otherwise the valid row would already fail.
  c.Replace(SCENARIO, R"({ "thinkingElementName": "Postcard_Story", "thinkingElementType": "StoryPostcard" })",
            R"({ "thinkingElementName": "Postcard_Story", "thinkingElementType": "StoryPostcard" },
    { "thinkingElementName": "Postcard_Anna", "thinkingElementType": "IdentityPostcard", "isDiscovered": true,
      "title": { "table": "LocTable_chapter_01_scenario_01", "key": "WHO_TITLE" }, "picture": "art/knife.png",
      "dropInLabels": [ { "pid": "pid_first", "caption": { "table": "LocTable_chapter_01_scenario_01", "key": "FIRST" } } ] },
    { "thinkingElementName": "Panel_Found", "thinkingElementType": "LabelsWithFlexibleOrder",
      "dropInLabels": [ { "pid": "pid_found_1" }, { "pid": "pid_found_2" } ] })");
  // Each row has an English and a German cell, since a named text without a German one would bring
  // a warning, and the test allows none. FOUND_ORDER comes last and lists both blanks in both
  // languages.
  c.Append(LOC,
           "WHO_TITLE,Who wrote the diary?,Wer schrieb das Tagebuch?\n"
           "FIRST,First name,Vorname\n"
           "FOUND_ORDER,[labelid=pid_found_1] [labelid=pid_found_2],[labelid=pid_found_1] [labelid=pid_found_2]\n");
}

// One row of the test: an edit to the folder after AddPanels, and the errors it must bring.
struct Mistake {
  const char* name;
  std::function<void(ContentCopy&)> edit;
  // The complete list in the order of the report. Warnings have no field because no row may cause
  // one.
  std::vector<std::string> errors;
};

TEST(CaseCheckThinkingElements, EachMistakeIsAnErrorNamingItsPlace) {
  // Some edits bring more than one error. Renaming the loose blank to pid_found_3 gives one for
  // the missing puzzle and one per language for the order text that no longer agrees. The puzzle
  // pid_found_2 is not reported then, because the order text still holds its blank. Renaming the
  // panel's label entry gives two: the panel lacks its entry, and the entry names no element.
  const std::vector<Mistake> mistakes = {
      {"the valid panels", [](ContentCopy&) {}, {}},
      {"a name used twice (refused by the game's loader)",
       [](ContentCopy& c) { c.Replace(SCENARIO, "\"Postcard_Anna\"", "\"Postcard_Story\""); },
       {At("/thinkingElements/1/thinkingElementName",
           "the name 'Postcard_Story' is already used by another thinking element")}},
      {"a loose blank whose puzzle id has no puzzle",
       [](ContentCopy& c) { c.Replace(SCENARIO, "{ \"pid\": \"pid_found_2\" }", "{ \"pid\": \"pid_found_3\" }"); },
       {At("/thinkingElements/2/dropInLabels/1/pid", "blank pid_found_3 has no puzzle in the solution of "
                                                     "chapter_01_scenario_01"),
        At("/thinkingElements/2/dropInLabels",
           "the text LocTable_chapter_01_scenario_01/FOUND_ORDER lists the blanks pid_found_1, pid_found_2 (en), but "
           "the loose blanks of Panel_Found are pid_found_1, pid_found_3"),
        At("/thinkingElements/2/dropInLabels",
           "the text LocTable_chapter_01_scenario_01/FOUND_ORDER lists the blanks pid_found_1, pid_found_2 (de), but "
           "the loose blanks of Panel_Found are pid_found_1, pid_found_3")}},
      {"a flexible panel whose order text lacks a blank in one language",
       [](ContentCopy& c) {
         // The leading comma and the closing line break make this match the German cell alone,
         // because the English one is followed by a comma. The puzzle pid_found_2 still has its
         // loose blank, so the order text is the one thing reported.
         c.Replace(LOC, ",[labelid=pid_found_1] [labelid=pid_found_2]\n", ",[labelid=pid_found_1]\n");
       },
       {At("/thinkingElements/2/dropInLabels",
           "the text LocTable_chapter_01_scenario_01/FOUND_ORDER lists the blanks pid_found_1 (de), but the loose "
           "blanks of Panel_Found are pid_found_1, pid_found_2")}},
      {"a loose blank's answer the case never gives",
       [](ContentCopy& c) {
         // The text searched for reaches into the next puzzle, so that it is the answer of
         // pid_first that changes and not another puzzle with the same answer.
         c.Replace(SCENARIO, R"("possibleAnswers": ["HINT_ANNA"] },
      { "pid": "pid_found_1")",
                   R"("possibleAnswers": ["HINT_TOM"] },
      { "pid": "pid_found_1")");
         // The new word needs its Hints entry, or the checker would report the missing entry and
         // leave out the error expected here. The German text is there to avoid a warning.
         c.Append("strings/Hints.csv", "HINT_TOM,Tom,Tom\n");
         // Without a kind that the blank takes, CheckPuzzles would add an error of its own.
         c.Append("tables/hinttype_lookup.csv", "HINT_TOM,Name,\n");
       },
       {At("/solutions/puzzles/4/possibleAnswers/0",
           "the answer HINT_TOM of the blank pid_first is never given to collect in the scenario (en, de), so the "
           "blank can never be right")}},
      {"a group none of whose answers is given",
       [](ContentCopy& c) {
         // A group blank is reported when none of its answers can be collected. Both former
         // answers therefore have to go: with HINT_KNIFE or HINT_ANNA left beside the rope, the
         // row would bring no error.
         c.Replace(SCENARIO, R"("pid": "pid_found_1", "groupid": "found", "hintType": ["Name", "Noun"], "possibleAnswers": ["HINT_ANNA", "HINT_KNIFE"])",
                   R"("pid": "pid_found_1", "groupid": "found", "hintType": ["Name", "Noun"], "possibleAnswers": ["HINT_ROPE"])");
         c.Append("strings/Hints.csv", "HINT_ROPE,rope,Seil\n");
         // Noun is one of the two kinds the blank takes, so the word passes the kind check and
         // just the lack of it in the scenario is left to report.
         c.Append("tables/hinttype_lookup.csv", "HINT_ROPE,Noun,\n");
       },
       {At("/solutions/puzzles/5/possibleAnswers",
           "none of the answers of the blank pid_found_1 is given to collect in the scenario (en, de), so the blank "
           "can never be right")}},
      {"an unknown title, caption and picture",
       [](ContentCopy& c) {
         // The errors come in the order in which the checker walks an element, title, picture,
         // then loose blanks, and not in the order of these edits.
         c.Replace(SCENARIO, "\"key\": \"WHO_TITLE\"", "\"key\": \"WHO\"");
         c.Replace(SCENARIO, "\"key\": \"FIRST\"", "\"key\": \"FIRST_NAME\"");
         // A picture that does not exist is not remembered for the later reading of pictures, so
         // it brings one error and not two.
         c.Replace(SCENARIO, "\"picture\": \"art/knife.png\"", "\"picture\": \"art/anna.png\"");
       },
       {At("/thinkingElements/1/title", LOC + " has no entry WHO"),
        At("/thinkingElements/1/picture", "art/anna.png does not exist"),
        At("/thinkingElements/1/dropInLabels/0/caption", LOC + " has no entry FIRST_NAME")}},
      {"a text-ordered element without its postcard label entry",
       [](ContentCopy& c) { c.Replace(SCENARIO, "{ \"thinkingElementName\": \"Panel_Found\", \"Localization",
                                      "{ \"thinkingElementName\": \"Panel_Lost\", \"Localization"); },
       {At("/thinkingElements/2/thinkingElementType",
           "the LabelsWithFlexibleOrder panel Panel_Found has no storyPostCardLabels entry, so its blanks are never "
           "judged"),
        At("/storyPostCardLabels/1/thinkingElementName", "no thinking element is named Panel_Lost")}},
  };
  // Each row starts from a new copy of the fixture. AddPanels runs before the edit, as the edits
  // change the text it inserts.
  for (const Mistake& m : mistakes) {
    SCOPED_TRACE(m.name);
    ContentCopy copy(BASE);
    AddPanels(copy);
    m.edit(copy);
    const tools::CaseCheckReport report = tools::CheckContent(copy.root());
    std::vector<std::string> errors, warnings;
    // The conditional picks the list itself and not a copy, so the text lands in one of the two
    // lists.
    for (const auto& f : report.findings) (f.severity == Severity::Error ? errors : warnings).push_back(f.text);
    EXPECT_EQ(errors, m.errors);
    // This holds for the spoiled rows as well: a mistake must not bring a warning along with its
    // error.
    EXPECT_EQ(warnings, std::vector<std::string>{});
  }
}

// The plain fixture without AddPanels has one thinking element; taking out the whole list leaves
// puzzles that nothing shows.
TEST(CaseCheckThinkingElements, PuzzlesWithoutAnyThinkingElement) {
  ContentCopy copy(BASE);
  // The line break before the list and the comma behind it go too, so the file stays valid JSON.
  copy.Replace(SCENARIO, R"(
  "thinkingElements": [
    { "thinkingElementName": "Postcard_Story", "thinkingElementType": "StoryPostcard" }
  ],)",
               "");
  const tools::CaseCheckReport report = tools::CheckContent(copy.root());
  // One error is enough even though the fixture's label entry now names an element that is gone:
  // the checker does not look up such names when a scenario has no thinking elements.
  ASSERT_EQ(report.errors(), 1);
  EXPECT_EQ(report.findings[0].text,
            At("/thinkingElements",
               "the scenario has puzzles but no thinking element shows them, so it can never be completed"));
}

}  // namespace
