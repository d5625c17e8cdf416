// The scenario database's lookups and the strict content loader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/ScenarioContentLoader.h"
#include "game/content/ScenarioDatabase.h"
#include "host/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using Level = host::Log::Level;
// QV_FIXTURES_DIR comes from the build, so the tests find their data whatever folder they are run
// from. Both test groups below use this root, and the malformed and missing cases add a subfolder
// to it.
const std::string kFixtures = std::string(QV_FIXTURES_DIR) + "/content";

// Reduces chapters to their number strings so that a whole group can be compared by value, in
// order. A null group gives an empty list, the same as a group without chapters, so a test that
// must tell the two apart has to compare the pointer itself.
std::vector<std::string> Numbers(const std::vector<ChapterSetupData*>* chapters) {
  std::vector<std::string> out;
  if (chapters == nullptr) return out;
  for (const ChapterSetupData* c : *chapters) out.push_back(c->chapterNumber);
  return out;
}

class ScenarioDatabaseTest : public qvtest::WorldTest {
 protected:
  // The name only matters to tests that look for it later, in a log message or through
  // GameObject::Find.
  ScenarioDatabase* MakeDatabase(const char* name = "ScenarioDatabase") {
    return host::GameObject::Create(name)->AddComponent<ScenarioDatabase>();
  }
  // Clears the log after loading, so the entry counts in a test cover its own lookups and nothing
  // from the load. EXPECT is used because an ASSERT macro cannot stand in a function that returns
  // a value.
  ScenarioDatabase* LoadFixtures() {
    ScenarioDatabase* db = MakeDatabase();
    EXPECT_EQ(db->LoadContent(kFixtures), 0);
    log.Clear();
    return db;
  }
};

TEST_F(ScenarioDatabaseTest, LookupsByNumbers) {
  // The returned pointer can be dropped here: the lookups are static and reach the database
  // through its instance.
  LoadFixtures();
  // The lookup takes plain integers while the data keeps zero-padded text, so 1 and 1 must find
  // the scenario stored as "01".
  ScenarioSetupData* first = ScenarioDatabase::GetScenarioDataForNumber(1, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->scenarioNumber, "01");
  EXPECT_EQ(first->identifier, "chapter_01_scenario_01");
  EXPECT_TRUE(log.Entries().empty());

  // Each of these three misses returns null and adds exactly one warning, whether the scenario,
  // the chapter's list or the chapter itself is absent. The count of 3 also covers the lookup for
  // chapter 9, whose text is not checked.
  EXPECT_EQ(ScenarioDatabase::GetScenarioDataForNumber(1, 4), nullptr);
  EXPECT_EQ(ScenarioDatabase::GetScenarioDataForNumber(3, 1), nullptr);  // a chapter without scenarios
  EXPECT_EQ(ScenarioDatabase::GetScenarioDataForNumber(9, 1), nullptr);  // no such chapter
  EXPECT_EQ(log.Entries().size(), 3u);
  EXPECT_TRUE(log.Contains(Level::Warning, "ScenarioDataBase: scenario data with chapter 1 and scenario 4 could not be found"));
  EXPECT_TRUE(log.Contains(Level::Warning, "ScenarioDataBase: scenario data with chapter 3 and scenario 1 could not be found"));

  ASSERT_NE(ScenarioDatabase::GetChapterDataByNumber(2), nullptr);
  EXPECT_EQ(ScenarioDatabase::GetChapterDataByNumber(2)->scenarioData.size(), 2u);

  // Drops the three warnings from above, because the text form is expected to stay silent even
  // when it finds nothing.
  log.Clear();
  // The text form needs no chapter: "05" alone leads to chapter 4, scenario 5. Two nulls would
  // also compare equal, but a miss by the integer form would log a warning, and the empty log
  // checked below rules that out.
  EXPECT_EQ(ScenarioDatabase::GetScenarioDataForNumber("05"), ScenarioDatabase::GetScenarioDataForNumber(4, 5));
  // The text is matched as written. "5" is not padded to "05", unlike the integer 5 in the
  // two-number form.
  EXPECT_EQ(ScenarioDatabase::GetScenarioDataForNumber("5"), nullptr);
  EXPECT_EQ(ScenarioDatabase::GetScenarioDataForNumber("99"), nullptr);
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(ScenarioDatabase::GetScenarioDictionary().size(), 5u);
}

TEST_F(ScenarioDatabaseTest, GroupingByPackageFollowsTheFirstScenario) {
  LoadFixtures();
  // Chapter 02 starts with a DLC1 scenario and goes on with a DLC2 one: it is a DLC1 chapter.
  EXPECT_EQ(Numbers(ScenarioDatabase::GetChapterForPackages(PackageName::MainGame)),
            (std::vector<std::string>{"01", "04"}));
  EXPECT_EQ(Numbers(ScenarioDatabase::GetChapterForPackages(PackageName::DLC1)), (std::vector<std::string>{"02"}));
  // Chapter 02 does hold a DLC2 scenario, but not as its first, so no chapter belongs to that
  // group. The result is null and not an empty list, which callers have to check before they loop.
  EXPECT_EQ(ScenarioDatabase::GetChapterForPackages(PackageName::DLC2), nullptr);
  EXPECT_EQ(ScenarioDatabase::GetChapterForPackages().size(), 2u);  // chapter 03 has no scenarios: left out
  // Built once and then the same map.
  EXPECT_EQ(&ScenarioDatabase::GetChapterForPackages(), &ScenarioDatabase::GetChapterForPackages());
}

// No database exists during the first half, so every lookup there must return null instead of
// failing on the absent instance.
TEST_F(ScenarioDatabaseTest, MissingInstanceOrDataIsLogged) {
  EXPECT_EQ(ScenarioDatabase::GetChapterDataByNumber(1), nullptr);
  EXPECT_TRUE(log.Contains(Level::Error, "ScenarioDataBase: Instance was null."));
  EXPECT_EQ(ScenarioDatabase::GetScenarioDataForNumber("01"), nullptr);
  EXPECT_EQ(ScenarioDatabase::GetChapterForPackages(PackageName::MainGame), nullptr);

  // Starts the count again, so the two entries expected below come from the single lookup on a
  // database without content.
  log.Clear();
  // The name differs from the default to show that the error names the game object that lacks its
  // data.
  MakeDatabase("Catalogue");
  EXPECT_EQ(ScenarioDatabase::GetScenarioDataForNumber(1, 1), nullptr);
  // One call gives two entries: an error because no chapters are set up, then the ordinary warning
  // that the scenario was not found.
  EXPECT_EQ(log.Entries().size(), 2u);
  EXPECT_TRUE(log.Contains(Level::Error, "ScenarioDataBase: no data for chapters are setup in Catalogue game object."));
  EXPECT_TRUE(log.Contains(Level::Warning, "ScenarioDataBase: scenario data with chapter 1 and scenario 1 could not be found"));
}

TEST_F(ScenarioDatabaseTest, ASecondDatabaseLeavesTheFirstInPlace) {
  ScenarioDatabase* first = LoadFixtures();
  MakeDatabase("Second");
  // Destruction is deferred, so the second object may still be findable until this flush. Without
  // it the Find check below could fail although the duplicate was already on its way out.
  world.FlushDestroyed();
  EXPECT_EQ(ScenarioDatabase::Instance(), first);
  EXPECT_EQ(host::GameObject::Find("Second"), nullptr);
  // The first database sits in the persistent scene, not in the scene that was current when it was
  // made.
  EXPECT_EQ(first->gameObject()->scene(), &world.scenes().PersistentScene());
}

// The loader works without a world or a database, so this group uses plain tests, each with its
// own log capture.
TEST(ScenarioContent, FieldsOfAFullScenarioFile) {
  host::Log::Capture log;
  ScenarioContentLoader loader(kFixtures);
  // The argument is the identifier, not a path; the loader finds the file under its root.
  auto s = loader.LoadScenario("chapter_01_scenario_01");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->packageName, PackageName::MainGame);
  EXPECT_EQ(s->completionPanelType, CompletionPanelType::Epilogue);
  EXPECT_EQ(s->scenarioIntro, (LocalizedString{"LocTable_chapter_01_scenario_01", "SCENARIO_INTRO"}));
  ASSERT_TRUE(s->introMovie.has_value());
  EXPECT_EQ(s->introMovie->movie, "Intermission_01_intro");
  EXPECT_FALSE(s->outroMovie.has_value());
  EXPECT_EQ(s->automaticallyAddedHints, (std::vector<LocalizedString>{{"Hints", "HINT_ANNA"}}));
  ASSERT_EQ(s->explorationElements.size(), 2u);
  const auto* dialog = s->FindExplorationElement("dlg_note");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->type, ExplorationElementType::Dialog);
  EXPECT_EQ(dialog->backgroundColor, ExplorationElementSetupData::DEFAULT_BACKGROUND_COLOR);
  const auto& door = s->explorationElements[0].hotspots[0];
  EXPECT_EQ(door.hotspotActions[0].actionType, ActionData::ActionType::Navigation_Left);
  EXPECT_EQ(door.hotspotActions[0].actionValue, "bg_room>bg_hall");
  ASSERT_EQ(s->solutions.puzzles.size(), 2u);
  // Hint types are flags, so one puzzle can ask for a name and a verb at once. The whole
  // combination is compared, and an extra flag would fail the test.
  EXPECT_EQ(s->solutions.puzzles[1].hintType, HintTypeDef::HintTypes::Name | HintTypeDef::HintTypes::Verb);
  ASSERT_TRUE(s->solutionPermutationsData.has_value());
  EXPECT_EQ(s->solutionPermutationsData->dictionaries[0].pairs[1].Value, "HINT_X");
  ASSERT_EQ(s->intermissionProps.size(), 1u);
  EXPECT_EQ(s->intermissionProps[0].chapterNumber, 1);  // defaults to the file's own numbers
  EXPECT_EQ(s->intermissionProps[0].scenarioNumber, 1);
  EXPECT_TRUE(s->intermissionProps[0].requireScenarioCompleted);
  EXPECT_EQ(s->tips.scenarioNumber, 1);
  EXPECT_EQ(s->mugshots[0].firstNamePuzzleId, "pid_NAME_First");
  EXPECT_TRUE(log.Entries().empty());
}

// A bad scenario file costs only that scenario, and a bad chapter entry only that entry. Of the
// four chapters listed, entries 2 and 3 are refused, which leaves chapters 05 and 06.
TEST(ScenarioContent, EachMalformedFileGivesItsErrorAndTheOthersLoad) {
  host::Log::Capture log;
  ScenarioContentLoader loader(kFixtures + "/malformed");
  const auto chapters = loader.LoadChapters();

  // Scenario errors start with the last folder of the loader's root and the path below it,
  // followed by a JSON pointer whose indexes count from zero.
  const std::string s = "malformed/scenarios/";
  const std::vector<std::string> expected = {
      "malformed/chapters.json: /chapters/0/scenarios/10: '../outside' is not a scenario identifier (letters, digits, "
      "'_' and '-' only)",
      s + "chapter_05_scenario_02.json: /scenarioTitle: unknown field",
      s + "chapter_05_scenario_03.json: /totalHints: expected an integer, found a string",
      s + "chapter_05_scenario_04.json: /packageName: missing required field",
      s + "chapter_05_scenario_05.json: /explorationElements/0/hotspots/1/hotspotActions/0/actionType: "
          "unknown value 'Teleport'",
      s + "chapter_05_scenario_06.json: parse error at line 4, column 1: syntax error while parsing object key - "
          "unexpected end of input; expected string literal",
      s + "chapter_05_scenario_07.json: /scenarioNumber: chapter '05' and scenario '08' make the identifier "
          "chapter_05_scenario_08, not the file's name chapter_05_scenario_07",
      s + "chapter_05_scenario_08.json: /explorationElements/0/hotspots/0/hotspotPosition: expected two integers "
          "[x, y], found 1",
      s + "chapter_05_scenario_09.json: /automaticallyAddedHints/0/table: automatically added hints must come from "
          "the \"Hints\" table, not \"General\"",
      s + "chapter_05_scenario_10.json: cannot read the file",
      s + "chapter_06_scenario_01.json: /scenarioNumber: scenario number '01' is already used by chapter_05_scenario_01",
      s + "chapter_06_scenario_11.json: /explorationElements/1/id: the id 'bg_room' is already used by another element",
      "malformed/chapters.json: /chapters/2/chapterNumber: 'x7' is not a number written with decimal digits",
      "malformed/chapters.json: /chapters/3/chapterNumber: chapter 06 is listed twice",
  };
  // The order is part of the check. Chapters are taken in turn, and the bad identifier at position
  // 10 is reported before the errors from the files of its chapter. A change in the order of the
  // loader's checks shows up here.
  EXPECT_EQ(loader.errors(), expected);
  // Every collected error is also logged once, so the two counts must agree.
  EXPECT_EQ(log.Count(Level::Error), static_cast<int>(expected.size()));

  // The good file and the chapter that holds only bad ones are still there.
  ASSERT_EQ(chapters.size(), 2u);
  // Chapter 05 lists eleven scenarios: one good file, nine bad ones and the refused identifier.
  // Only the good one remains.
  ASSERT_EQ(chapters[0]->scenarioData.size(), 1u);
  EXPECT_EQ(chapters[0]->scenarioData[0]->identifier, "chapter_05_scenario_01");
  EXPECT_EQ(chapters[1]->chapterNumber, "06");
  EXPECT_TRUE(chapters[1]->scenarioData.empty());
}

TEST(ScenarioContent, MissingOrBrokenChapterList) {
  host::Log::Capture log;
  // This folder exists for other fixtures and has no chapter list, so the loader returns no
  // chapters and one error instead of throwing.
  ScenarioContentLoader missing(kFixtures + "/tables");
  EXPECT_TRUE(missing.LoadChapters().empty());
  EXPECT_EQ(missing.errors(), (std::vector<std::string>{"tables/chapters.json: cannot read the file"}));
}

// Runs the strict loader over the game's own content, so a typo in a shipped file fails here with
// the same checks as the fixtures.
TEST(ScenarioContent, ShippedContentLoadsCleanly) {
  host::Log::Capture log;
  ScenarioContentLoader loader(std::string(QV_SOURCE_DIR) + "/content");
  const auto chapters = loader.LoadChapters();
  EXPECT_TRUE(loader.errors().empty());
  // These two stop the test before the indexing below if the list or the first chapter is empty.
  ASSERT_FALSE(chapters.empty());
  ASSERT_FALSE(chapters[0]->scenarioData.empty());
  EXPECT_EQ(chapters[0]->scenarioData[0]->identifier, "chapter_01_scenario_01");
}

}  // namespace
}  // namespace game
