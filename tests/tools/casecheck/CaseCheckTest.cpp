// The case checker over the shipped content and over a copy of it with an author's mistakes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "tools/casecheck/CaseCheck.h"

namespace {

namespace fs = std::filesystem;

// Runs the case checker over content folders and compares the text of its findings, split by
// severity through Texts, which keeps the order of the report. The shipped content is read in
// place and must give no error. The tests with mistakes work on a temporary copy that the
// BrokenCase fixture makes, spoil files in it and then call CheckContent, so the shipped files
// stay untouched. Edits have to come before that call, because the report describes the folder as
// it was read.
std::vector<std::string> Texts(const tools::CaseCheckReport& report, tools::Finding::Severity severity) {
  std::vector<std::string> out;
  for (const auto& f : report.findings) {
    if (f.severity == severity) out.push_back(f.text);
  }
  return out;
}

// Warnings are allowed here. Comparing the whole list with an empty one, rather than its size with
// zero, makes a failure print the texts of the errors.
TEST(CaseCheck, TheShippedContentHasNoErrors) {
  const tools::CaseCheckReport report = tools::CheckContent(QV_CONTENT_DIR);
  EXPECT_EQ(Texts(report, tools::Finding::Severity::Error), std::vector<std::string>{});
  // Guards against an empty pass: a wrong or empty folder could also give no errors, so the
  // checker must report that it read at least six files.
  EXPECT_GT(report.filesRead, 5);
}

// GoogleTest builds a new fixture object for each TEST_F, so each test starts from a complete copy
// and sees none of the edits of the test before. The folder name holds just the process id, so
// tests of one process use the same path one after another, while tests run in separate processes
// at the same time do not collide.
class BrokenCase : public ::testing::Test {
 protected:
  BrokenCase() : root(fs::temp_directory_path() / ("qv-casecheck-" + std::to_string(::getpid()))) {
    // A run that was killed may have left a folder under the same process id. Without this step
    // the recursive copy would throw on the first file that already exists, since no overwrite
    // option is given. Removing a path that does not exist is no error.
    fs::remove_all(root);
    fs::copy(QV_CONTENT_DIR, root, fs::copy_options::recursive);
  }
  ~BrokenCase() override { fs::remove_all(root); }
  // Replaces the whole file, as ofstream truncates on opening, so rows not written again are lost.
  // The stream makes no folders: the parent folder must already be part of the copy.
  void Write(const std::string& relative, const std::string& text) { std::ofstream(root / relative) << text; }
  fs::path root;
};

TEST_F(BrokenCase, EachMistakeIsNamedWithItsFileAndLine) {
  Write("strings/LocTable_chapter_01_scenario_01.csv",
        "key,en,de\n"
        "CHAPTER_INTRO,Chapter One,Erstes Kapitel\n"
        "SCENARIO_INTRO,\"Gone [hint=HINT_KEEPER\",Fort\n"
        "SCENARIO_COMPLETED,Done,\n"
        "LOGBOOK_ENTRY,[hint=HINT_GHOST] and [label=pid_culprit],x\n"
        "POSTCARD_STORY,\"[labelid=pid_nobody] [labelid=pid_culprit,textkey=HINT_MARTA]\",x\n");
  // The picture is named by the background of exploration element 1, so the error is expected at
  // that place in the scenario and not at the picture.
  fs::remove(root / "art/chapter_01_scenario_01/logbook.svg");
  const tools::CaseCheckReport report = tools::CheckContent(root);
  const std::string loc = "strings/LocTable_chapter_01_scenario_01.csv";
  const std::string scenario = "scenarios/chapter_01_scenario_01.json: ";
  EXPECT_EQ(Texts(report, tools::Finding::Severity::Error),
            (std::vector<std::string>{
                loc + " line 3: SCENARIO_INTRO (en): Incorrect tag count. startchars: 1 endchars: 0 valuechars 1",
                loc + " line 5: LOGBOOK_ENTRY (en): hint word HINT_GHOST is not in strings/Hints.csv",
                loc + " line 5: LOGBOOK_ENTRY (en): dt tag label is not supported",
                loc + " line 6: POSTCARD_STORY (en): blank pid_nobody has no puzzle in the solution of chapter_01_scenario_01",
                // The rewritten table also lost the rows the scenario names for its context
                // popups, its letter, its tips and its thinking elements, every blank but one,
                // and so the words it counts and the answers the player could collect.
                scenario + "/explorationElements/0/hotspots/1/hotspotActions/1/actionValue: " + loc +
                    " has no entry CONTEXT_LANTERN_WARM",
                scenario + "/explorationElements/1/backgroundParameters/backgroundAsset: "
                    "art/chapter_01_scenario_01/logbook.svg does not exist",
                scenario + "/explorationElements/1/hotspots/0/hotspotActions/0/actionValue: " + loc +
                    " has no entry CONTEXT_SIGNATURE",
                scenario + "/explorationElements/2/hotspots/0/hotspotActions/2/actionValue: " + loc + " has no entry CONTEXT_OAR",
                scenario + "/explorationElements/3/textKeys/0: " + loc + " has no entry LETTER_TEXT",
                scenario + "/storyPostCardLabels/1/LocalizationTextKey: " + loc + " has no entry PANEL_TRACES_ORDER",
                scenario + "/tips/tips/0/tipTitleTextKey: " + loc + " has no entry TIP_01_TITLE",
                scenario + "/tips/tips/0/tipMainTextKey: " + loc + " has no entry TIP_01_TEXT",
                scenario + "/tips/tips/1/tipTitleTextKey: " + loc + " has no entry TIP_02_TITLE",
                scenario + "/tips/tips/1/tipMainTextKey: " + loc + " has no entry TIP_02_TEXT",
                scenario + "/solutions/puzzles/0/pid: puzzle pid_culprit has no blank [labelid=pid_culprit] in the texts of "
                    "the scenario (de)",
                scenario + "/solutions/puzzles/1/pid: puzzle pid_weapon has no blank [labelid=pid_weapon] in the texts of the "
                    "scenario (en, de)",
                scenario + "/solutions/puzzles/2/pid: puzzle pid_deed has no blank [labelid=pid_deed] in the texts of the "
                    "scenario (en, de)",
                scenario + "/solutions/puzzles/3/pid: puzzle pid_time has no blank [labelid=pid_time] in the texts of the "
                    "scenario (en, de)",
                scenario + "/totalHints: 17, but the scenario gives 5 words to collect (en): HINT_GHOST, HINT_KEEPER, "
                    "HINT_LANTERN, HINT_LETTER, HINT_OAR",
                scenario + "/totalHints: 17, but the scenario gives 4 words to collect (de): HINT_KEEPER, HINT_LANTERN, "
                    "HINT_LETTER, HINT_OAR",
                scenario + "/solutions/puzzles/0/possibleAnswers: none of the answers of the blank pid_culprit is given to "
                    "collect in the scenario (en), so the blank can never be right",
                scenario + "/solutions/puzzles/0/possibleAnswers: none of the answers of the blank pid_culprit is given to "
                    "collect in the scenario (de), so the blank can never be right",
                scenario + "/solutions/puzzles/2/possibleAnswers/0: the answer HINT_ROWED of the blank pid_deed is never given "
                    "to collect in the scenario (en), so the blank can never be right",
                scenario + "/solutions/puzzles/2/possibleAnswers/0: the answer HINT_ROWED of the blank pid_deed is never given "
                    "to collect in the scenario (de), so the blank can never be right",
                scenario + "/solutions/puzzles/3/possibleAnswers/0: the answer HINT_MIDNIGHT of the blank pid_time is never "
                    "given to collect in the scenario (en), so the blank can never be right",
                scenario + "/solutions/puzzles/3/possibleAnswers/0: the answer HINT_MIDNIGHT of the blank pid_time is never "
                    "given to collect in the scenario (de), so the blank can never be right",
                scenario + "/solutions/puzzles/4/possibleAnswers/0: the answer HINT_MARTA of the blank pid_visitor_first is "
                    "never given to collect in the scenario (en), so the blank can never be right",
                scenario + "/solutions/puzzles/4/possibleAnswers/0: the answer HINT_MARTA of the blank pid_visitor_first is "
                    "never given to collect in the scenario (de), so the blank can never be right",
                scenario + "/solutions/puzzles/5/possibleAnswers/0: the answer HINT_HOLM of the blank pid_visitor_last is "
                    "never given to collect in the scenario (en), so the blank can never be right",
                scenario + "/solutions/puzzles/5/possibleAnswers/0: the answer HINT_HOLM of the blank pid_visitor_last is "
                    "never given to collect in the scenario (de), so the blank can never be right",
                scenario + "/thinkingElements/0/title: " + loc + " has no entry POSTCARD_STORY_TITLE",
                scenario + "/thinkingElements/0/address/0: " + loc + " has no entry POSTCARD_STORY_ADDRESS_1",
                scenario + "/thinkingElements/0/address/1: " + loc + " has no entry POSTCARD_STORY_ADDRESS_2",
                scenario + "/thinkingElements/0/address/2: " + loc + " has no entry POSTCARD_STORY_ADDRESS_3",
                scenario + "/thinkingElements/1/title: " + loc + " has no entry POSTCARD_VISITOR_TITLE",
                scenario + "/thinkingElements/1/dropInLabels/0/caption: " + loc + " has no entry CAPTION_FIRST_NAME",
                scenario + "/thinkingElements/1/dropInLabels/1/caption: " + loc + " has no entry CAPTION_FAMILY_NAME",
                scenario + "/thinkingElements/2/title: " + loc + " has no entry PANEL_TRACES_TITLE",
            }));
  // HINT_GHOST appears in both lists because two tables lack it: a word missing from Hints.csv is
  // an error, a word without a kind is a warning. An empty German cell counts as a warning in this
  // run, as English is shown instead.
  EXPECT_EQ(Texts(report, tools::Finding::Severity::Warning),
            (std::vector<std::string>{
                loc + " line 5: LOGBOOK_ENTRY (en): hint word HINT_GHOST has no kind in tables/hinttype_lookup.csv",
                "scenarios/chapter_01_scenario_01.json: /scenarioCompleted: " + loc +
                    " SCENARIO_COMPLETED has no de text (English is shown)",
            }));
}

TEST_F(BrokenCase, AMalformedStringTableAndAMissingEntry) {
  Write("strings/General.csv", "key,en\nA,\"open quote\n");
  // Removing a whole table is reported where the scenario refers to it, here at the first
  // automatically added hint.
  fs::remove(root / "strings/Hints.csv");
  const tools::CaseCheckReport report = tools::CheckContent(root);
  const auto errors = Texts(report, tools::Finding::Severity::Error);
  // Must stop the test when it fails, because front() on an empty vector is undefined.
  ASSERT_FALSE(errors.empty());
  // rfind with position 0 tests for a prefix, so the wording after the line number is left open.
  // The malformed table has to be the first error of the report.
  EXPECT_EQ(errors.front().rfind("strings/General.csv line 2: ", 0), 0u) << errors.front();
  // Looked up anywhere in the list, since a missing word table can cause further errors whose
  // number and order this test does not fix.
  EXPECT_NE(std::find(errors.begin(), errors.end(),
                      "scenarios/chapter_01_scenario_01.json: /automaticallyAddedHints/0: string table Hints does not "
                      "exist (strings/Hints.csv)"),
            errors.end());
}

}  // namespace
