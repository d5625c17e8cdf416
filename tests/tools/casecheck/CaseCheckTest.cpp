// The case checker over the shipped content and over a copy of it with an author's mistakes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "tools/casecheck/CaseCheck.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Texts(const tools::CaseCheckReport& report, tools::Finding::Severity severity) {
  std::vector<std::string> out;
  for (const auto& f : report.findings) {
    if (f.severity == severity) out.push_back(f.text);
  }
  return out;
}

TEST(CaseCheck, TheShippedContentHasNoErrors) {
  const tools::CaseCheckReport report = tools::CheckContent(QV_CONTENT_DIR);
  EXPECT_EQ(Texts(report, tools::Finding::Severity::Error), std::vector<std::string>{});
  EXPECT_GT(report.filesRead, 5);
}

class BrokenCase : public ::testing::Test {
 protected:
  BrokenCase() : root(fs::temp_directory_path() / ("qv-casecheck-" + std::to_string(::getpid()))) {
    fs::remove_all(root);
    fs::copy(QV_CONTENT_DIR, root, fs::copy_options::recursive);
  }
  ~BrokenCase() override { fs::remove_all(root); }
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
  fs::remove(root / "art/chapter_01_scenario_01/logbook.svg");
  const tools::CaseCheckReport report = tools::CheckContent(root);
  const std::string loc = "strings/LocTable_chapter_01_scenario_01.csv";
  EXPECT_EQ(Texts(report, tools::Finding::Severity::Error),
            (std::vector<std::string>{
                loc + " line 3: SCENARIO_INTRO (en): Incorrect tag count. startchars: 1 endchars: 0 valuechars 1",
                loc + " line 5: LOGBOOK_ENTRY (en): hint word HINT_GHOST is not in strings/Hints.csv",
                loc + " line 5: LOGBOOK_ENTRY (en): dt tag label is not supported",
                loc + " line 6: POSTCARD_STORY (en): blank pid_nobody has no puzzle in the solution of chapter_01_scenario_01",
                "scenarios/chapter_01_scenario_01.json: /explorationElements/1/backgroundParameters/backgroundAsset: "
                "art/chapter_01_scenario_01/logbook.svg does not exist",
            }));
  EXPECT_EQ(Texts(report, tools::Finding::Severity::Warning),
            (std::vector<std::string>{
                loc + " line 5: LOGBOOK_ENTRY (en): hint word HINT_GHOST has no kind in tables/hinttype_lookup.csv",
                "scenarios/chapter_01_scenario_01.json: /scenarioCompleted: " + loc +
                    " SCENARIO_COMPLETED has no de text (English is shown)",
            }));
}

TEST_F(BrokenCase, AMalformedStringTableAndAMissingEntry) {
  Write("strings/General.csv", "key,en\nA,\"open quote\n");
  fs::remove(root / "strings/Hints.csv");
  const tools::CaseCheckReport report = tools::CheckContent(root);
  const auto errors = Texts(report, tools::Finding::Severity::Error);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.front().rfind("strings/General.csv line 2: ", 0), 0u) << errors.front();
  EXPECT_NE(std::find(errors.begin(), errors.end(),
                      "scenarios/chapter_01_scenario_01.json: /automaticallyAddedHints/0: string table Hints does not "
                      "exist (strings/Hints.csv)"),
            errors.end());
}

}  // namespace
