// The definition tables: bad rows, duplicate keys, hint kinds, linking and the loader's start.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/content/GameDataLoader.h"
#include "game/content/TextResources.h"
#include "host/platform/ResourceStore.h"
#include "host/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using HintTypes = HintTypeDef::HintTypes;
using Level = host::Log::Level;

// Keeps the order of logging. Comparing the whole list also catches a line nobody expected, which
// a Contains check would miss.
std::vector<std::string> Lines(const host::Log::Capture& log, Level level) {
  std::vector<std::string> out;
  for (const auto& e : log.Entries()) {
    if (e.level == level) out.push_back(e.text);
  }
  return out;
}

// Tables served from memory; a name not in the map is a missing table.
TextResources::Loader Tables(std::map<std::string, std::string> tables) {
  // The map is moved into the function object, so the tables live as long as the loader that
  // serves them.
  return [tables = std::move(tables)](const std::string& name) -> std::optional<std::string> {
    auto it = tables.find(name);
    if (it == tables.end()) return std::nullopt;
    return it->second;
  };
}

class DefinitionTables : public qvtest::WorldTest {
 protected:
  DefinitionTables() { host::ResourceStore::SetCurrent(&store); }
  // Both settings are global. They are reset here, while the store still exists, so that neither a
  // test's tables nor a pointer to a destroyed store reaches the next test.
  ~DefinitionTables() override {
    TextResources::SetLoader(nullptr);
    host::ResourceStore::SetCurrent(nullptr);
  }

  host::ResourceStore store{std::string(QV_FIXTURES_DIR) + "/content"};

  // Creates the loader and runs one step, by the end of which the tests expect the load to be
  // over. Anything that steers the load, such as SetLoader, must therefore come before this call.
  GameDataLoader* StartLoader(const char* name = "Loader") {
    auto* loader = host::GameObject::Create(name)->AddComponent<GameDataLoader>();
    Step();
    return loader;
  }
};

TEST_F(DefinitionTables, FixtureTablesLoadWithBadRowsSkippedAndDuplicatesLogged) {
  GameDataLoader* loader = StartLoader();
  ASSERT_TRUE(GameDataLoader::IsReady());
  EXPECT_EQ(GameDataLoader::Data(), loader);

  // A bad row costs only itself: it is logged with its table and line, and the load still reaches
  // the ready state.
  EXPECT_EQ(Lines(log, Level::Error),
            (std::vector<std::string>{
                "Caught exception on line 3 of chapterdata: column chapterid holds 'x', which is not a whole number",
                "Caught exception on line 4 of scenariodata: column scenarioid holds '', which is not a whole number",
            }));
  // The two blanks after "sign" are not a slip: one belongs to the table's value and one to the
  // message. Names are not trimmed, so a trailing blank makes a known name unknown.
  EXPECT_EQ(Lines(log, Level::Warning),
            (std::vector<std::string>{
                "Duplicate key (chapterid=2) found in chapterdata on line 5",
                "HinType with string sign  does not exist",
            }));
  EXPECT_TRUE(log.Contains(Level::Information, "DefLoader: Loading chapterdata"));
  EXPECT_TRUE(log.Contains(Level::Information, "DefLoader: Processing hinttype_lookup"));
  EXPECT_TRUE(log.Contains(Level::Information, "GameData: Done loading"));

  const auto& chapters = loader->GetChapterData();
  ASSERT_EQ(chapters.size(), 3u);
  EXPECT_EQ(chapters.at("2")->nameKey, "CHAPTER_TWO_AGAIN");  // the later row wins
  // Linking by numeric id, ordered by scenario id whatever the row order.
  const auto& first = chapters.at("1")->scenarios;
  // The size is asserted before the iterators below step through the map.
  ASSERT_EQ(first.size(), 2u);
  // Scenarios inside a chapter are keyed by number, while the loader's own scenario map is keyed
  // by the text of the table, as "04" below shows.
  EXPECT_EQ(first.begin()->first, 1);
  EXPECT_EQ(first.begin()->second->vornscene, "chapter_01_scenario_01");
  EXPECT_EQ(std::next(first.begin())->second->solutionPanelTextKey, "SOLUTION_02");
  EXPECT_EQ(chapters.at("2")->scenarios.size(), 1u);
  EXPECT_TRUE(chapters.at("3")->scenarios.empty());
  // A scenario of an unknown chapter is loaded but belongs to none.
  EXPECT_EQ(loader->GetScenarioData().count("04"), 1u);
  // Two scenarios of chapter 1, one of chapter 2 and the one without a chapter make the four.
  EXPECT_EQ(loader->GetScenarioData().size(), 4u);
}

TEST_F(DefinitionTables, HintTypeNamesAndCollectedKeys) {
  StartLoader();
  struct Case {
    const char* key;
    HintTypes type;
  };
  // A key the table does not know and an empty key both answer None, so callers cannot tell them
  // from a word listed without a kind.
  for (const Case& c : {Case{"HINT_ANNA", HintTypes::Name}, Case{"HINT_KNIFE", HintTypes::Noun},
                        Case{"HINT_PLUS", HintTypes::Sign}, Case{"HINT_SEVEN", HintTypes::Number},
                        Case{"HINT_TRAIL", HintTypes::None}, Case{"HINT_BOTH", HintTypes::Name_Noun},
                        Case{"HINT_CH", HintTypes::ChapterName}, Case{"HINT_UNKNOWN", HintTypes::None},
                        Case{"", HintTypes::None}}) {
    EXPECT_EQ(GameDataLoader::GetHintTypeForString(c.key), c.type) << c.key;
  }
  // Pins the number behind Sign, so renumbering the kinds fails here.
  EXPECT_EQ(static_cast<int>(GameDataLoader::GetHintTypeForString("HINT_PLUS")), 32);
  // A variant such as HINT_KNIFE_RED is collected under its base word. A key with no other word to
  // stand for it, or one that is unknown, comes back unchanged.
  EXPECT_EQ(GameDataLoader::GetCollectedHintKey("HINT_KNIFE_RED"), "HINT_KNIFE");
  EXPECT_EQ(GameDataLoader::GetCollectedHintKey("HINT_KNIFE"), "HINT_KNIFE");
  EXPECT_EQ(GameDataLoader::GetCollectedHintKey("HINT_UNKNOWN"), "HINT_UNKNOWN");
}

TEST(HintTypes, NameConversionAndFittingRule) {
  host::Log::Capture log;
  struct Name {
    const char* text;
    HintTypes type;
  };
  for (const Name& n : {Name{"noun", HintTypes::Noun}, Name{"NOUN", HintTypes::Noun}, Name{"Noun", HintTypes::Noun},
                        Name{"name_noun", HintTypes::Name_Noun}, Name{"chaptersign", HintTypes::ChapterSign},
                        Name{"none", HintTypes::None}}) {
    EXPECT_EQ(HintTypeDef::GetHintTypeFromString(n.text), n.type) << n.text;
  }
  // "none" is a valid name and gives None quietly. The empty text and "Nouns" give the same None,
  // and only the warning tells them apart.
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(HintTypeDef::GetHintTypeFromString(""), HintTypes::None);
  EXPECT_EQ(HintTypeDef::GetHintTypeFromString("Nouns"), HintTypes::None);
  EXPECT_EQ(Lines(log, Level::Warning), (std::vector<std::string>{"HinType with string  does not exist",
                                                                    "HinType with string Nouns does not exist"}));

  struct Fit {
    HintTypes word, accepted;
    bool fits;
  };
  // The cases follow a subset rule: every kind of the word must be among the accepted ones. Name
  // goes into Name_Noun, but Name_Noun does not go into Name alone. None has no kind to miss, so
  // it fits.
  for (const Fit& f : {Fit{HintTypes::Number, HintTypes::Number, true},
                       Fit{HintTypes::Number, HintTypes::Number | HintTypes::Sign, true},
                       Fit{HintTypes::Number, HintTypes::Name_Noun, false},
                       Fit{HintTypes::Name, HintTypes::Name_Noun, true},
                       Fit{HintTypes::Name_Noun, HintTypes::Name, false},
                       Fit{HintTypes::Name_Noun, HintTypes::Name | HintTypes::Noun | HintTypes::Verb, true},
                       Fit{HintTypes::ChapterName, HintTypes::Name, false},
                       Fit{HintTypes::None, HintTypes::Name, true}}) {
    EXPECT_EQ(HintTypeDef::Fits(f.word, f.accepted), f.fits)
        << HintTypeDef::ToString(f.word) << " into " << HintTypeDef::ToString(f.accepted);
  }
}

TEST_F(DefinitionTables, ASecondLoaderSkipsAndRemovesItself) {
  GameDataLoader* first = StartLoader("First");
  // Drops the first loader's lines, so that the check for "Loading chapterdata" below speaks of
  // the second one only.
  log.Clear();
  StartLoader("Second");
  // One more step lets the removal of the second object take effect before it is looked up. The
  // pointer from StartLoader is left unused because that loader does not last.
  Step();
  EXPECT_TRUE(log.Contains(Level::Information, "GameData: Data already existed. Skipping"));
  EXPECT_FALSE(log.Contains(Level::Information, "DefLoader: Loading chapterdata"));
  EXPECT_EQ(host::GameObject::Find("Second"), nullptr);
  EXPECT_EQ(GameDataLoader::Data(), first);
  EXPECT_TRUE(GameDataLoader::IsReady());
}

TEST_F(DefinitionTables, MissingTablesAreEmptyTables) {
  // An empty map makes every table missing. That counts as having no rows: the loader becomes
  // ready without a warning or an error.
  TextResources::SetLoader(Tables({}));
  GameDataLoader* loader = StartLoader();
  EXPECT_TRUE(GameDataLoader::IsReady());
  EXPECT_TRUE(loader->GetChapterData().empty());
  EXPECT_TRUE(Lines(log, Level::Error).empty());
  EXPECT_TRUE(Lines(log, Level::Warning).empty());
  EXPECT_EQ(GameDataLoader::GetHintTypeForString("HINT_ANNA"), HintTypes::None);
}

// In contrast to a bad row, a table that cannot be read, or scenarios that cannot be linked, end
// the load and leave it not ready. The counts say how much was already stored at that point.
TEST_F(DefinitionTables, AnUnreadableTableStopsTheLoad) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> tables;
    std::string error;
    std::size_t chapters, scenarios;
  };
  const std::vector<Case> cases = {
      {"duplicate header name in the second table",
       {{"chapterdata", "chapterid,namekey\n1,A\n"}, {"scenariodata", "scenarioid,chapterid,scenarioid\n1,1,1\n"},
        {"hinttype_lookup", "textKey,hintType\nK,Name\n"}},
       "CSVReader: scenariodata: line 1: duplicate column name 'scenarioid' in the header", 1, 0},
      {"a row with too many fields in the first table",
       {{"chapterdata", "chapterid,namekey\n1,A\n2,B,extra\n3,C\n"}, {"scenariodata", "scenarioid,chapterid\n1,1\n"}},
       "CSVReader: chapterdata: line 3: more fields than the 2 columns of the header", 1, 0},
      {"scenario ids equal as numbers within one chapter",
       {{"chapterdata", "chapterid,namekey\n1,A\n"}, {"scenariodata", "scenarioid,chapterid\n01,1\n1,1\n"},
        {"hinttype_lookup", "textKey,hintType\nK,Name\n"}},
       "GameLoader: Could not populate chapter data because chapter 1 has two scenarios with id 1 (scenarioid "
       "'1' repeats an earlier row as a number)",
       1, 2},
  };
  for (const Case& c : cases) {
    // Each case starts its loader in a world of its own and steps that world directly, not the
    // fixture's.
    host::World caseWorld;
    log.Clear();
    TextResources::SetLoader(Tables(c.tables));
    GameDataLoader* loader = host::GameObject::Create("Loader")->AddComponent<GameDataLoader>();
    caseWorld.Step(qvtest::kDt);
    EXPECT_FALSE(GameDataLoader::IsReady()) << c.name;
    EXPECT_EQ(Lines(log, Level::Error), (std::vector<std::string>{c.error})) << c.name;
    EXPECT_FALSE(log.Contains(Level::Information, "GameData: Done loading")) << c.name;
    EXPECT_EQ(loader->GetChapterData().size(), c.chapters) << c.name;
    EXPECT_EQ(loader->GetScenarioData().size(), c.scenarios) << c.name;
    // The hint table is read last, so it must be empty when an earlier table failed. The case with
    // two scenarios got as far as linking, with the hints already loaded, and is exempt.
    EXPECT_TRUE(loader->GetHintTypeData().empty() || c.scenarios == 2) << c.name;
  }
}

// A record type of the tests' own, to drive the multi-map and list forms.
class ItemDef : public DefLoader {
 public:
  std::string group;
  int weight = 0;
  // A row can be refused in two ways: RequireInt throws on text that is no number, which the load
  // logs as an error, and returning false drops the row without a word.
  bool Load(CSVReader& csv, const std::string&, int) override {
    group = csv.Get("group", "");
    weight = RequireInt(csv, "weight");
    return weight >= 0;  // a negative weight rejects the row silently
  }
};

TEST(DefLoaderForms, MultiMapKeepsDuplicatesAndListKeepsRowOrder) {
  host::Log::Capture log;
  // Five data rows: two good ones for b, one good and one unreadable for a, and a negative weight
  // for c.
  const std::string table = "group,weight\nb,1\na,2\nb,3\na,x\nc,-1\n";
  {
    // Reading uses up the rows, so each block loads the table into a reader of its own.
    CSVReader csv = CSVReader::LoadFromString(table, "items");
    DefLoader::MultiMap<ItemDef> byGroup;
    std::vector<std::string> processed;
    ASSERT_TRUE(DefLoader::LoadDefs<ItemDef>(csv, "items", "group", byGroup,
                                             [&](std::vector<std::unique_ptr<ItemDef>>& list) {
                                               processed.push_back(list.front()->group + std::to_string(list.size()));
                                             }));
    ASSERT_EQ(byGroup.at("b").size(), 2u);
    EXPECT_EQ(byGroup.at("b")[1]->weight, 3);
    // The callback runs after the bad rows are gone: a has one record left and b has two, which
    // gives "a1" and "b2".
    EXPECT_EQ(processed, (std::vector<std::string>{"a1", "b2"}));  // once per list, in key order
    // The only row of c was rejected, and no empty list is left behind for its key.
    EXPECT_EQ(byGroup.count("c"), 0u);
  }
  EXPECT_TRUE(log.Contains(Level::Error,
                           "Caught exception on line 4 of items: column weight holds 'x', which is not a whole number"));
  log.Clear();
  {
    CSVReader csv = CSVReader::LoadFromString(table, "items");
    DefLoader::List<ItemDef> list;
    ASSERT_TRUE(DefLoader::LoadDefs<ItemDef>(csv, "items", list));
    ASSERT_EQ(list.size(), 3u);
    // The list form does not group: the weights stay in table order as 1, 2, 3.
    EXPECT_EQ(list[0]->weight, 1);
    EXPECT_EQ(list[2]->weight, 3);
    EXPECT_TRUE(log.Contains(Level::Information, "DefLoader: Processing items"));
    EXPECT_TRUE(log.Contains(Level::Information, "DefLoader: Finished Processing items"));
  }
  {
    // Additive map loading keeps what was there and adds the new rows.
    DefLoader::Map<ItemDef> byGroup;
    CSVReader first = CSVReader::LoadFromString("group,weight\na,1\n", "first");
    CSVReader second = CSVReader::LoadFromString("group,weight\nb,2\n,3\n", "second");
    DefLoader::LoadDefsAdditive<ItemDef>(first, "first", "group", byGroup);
    DefLoader::LoadDefsAdditive<ItemDef>(second, "second", "group", byGroup);
    // The keys are a from the first table, and b and the empty key from the second.
    EXPECT_EQ(byGroup.size(), 3u);
    EXPECT_EQ(byGroup.at("")->weight, 3);  // an empty key is a key like any other
  }
}

}  // namespace
}  // namespace game
