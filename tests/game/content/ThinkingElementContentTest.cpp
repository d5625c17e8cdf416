// The thinking elements of a scenario file: what the strict loader reads, and each mistake it
// refuses with its JSON pointer.
#include <gtest/gtest.h>

#include <filesystem>
#include <cctype>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/content/ScenarioContentLoader.h"
#include "host/core/Log.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Kind = ThinkingElementSetupData::Kind;
using Style = ThinkingElementSetupData::HeaderStyle;

// Has to agree with the chapter and scenario numbers that Load writes, 07 and 01, because the
// loader refuses a file whose numbers do not make its own name.
const std::string kId = "chapter_07_scenario_01";
// The path as the loader prints it in errors, beginning with the last folder of its root. The
// temporary root therefore has to end in "content".
const std::string kFile = "content/scenarios/" + kId + ".json";

// A content folder holding one scenario file whose "thinkingElements" is the given JSON.
class ThinkingElementContent : public ::testing::Test {
 protected:
  // The process id keeps test processes that run at the same time out of each other's folders.
  // Tests in one process share the path, one after another, so anything left there is removed
  // first.
  ThinkingElementContent()
      : root(fs::temp_directory_path() / ("qv-thinking-content-" + std::to_string(::getpid())) / "content") {
    fs::remove_all(root.parent_path());
    fs::create_directories(root / "scenarios");
  }
  // Removes the parent, since the root is the "content" folder inside the one made for this
  // process.
  ~ThinkingElementContent() override { fs::remove_all(root.parent_path()); }

  // Writes a scenario around the given JSON and loads it. The other fields are fixed and valid, so
  // any error comes from the thinking elements. The text is inserted as it is, which lets a case
  // pass a value of the wrong type.
  std::shared_ptr<ScenarioSetupData> Load(const std::string& thinkingElements) {
    // The stream is a temporary that closes at the end of this statement. The file is therefore
    // complete before the loader reads it; a named stream would have to be closed first.
    std::ofstream(root / "scenarios" / (kId + ".json"))
        << R"({ "chapterNumber": "07", "scenarioNumber": "01", "packageName": "MainGame", "totalHints": 0,
                "thinkingElements": )"
        << thinkingElements << "}";
    // A new loader for each call starts with an empty error list. It is kept as a member so that a
    // test can read the errors after the load. No chapter list is needed, because the scenario is
    // loaded directly by its identifier.
    loader = std::make_unique<ScenarioContentLoader>(root);
    return loader->LoadScenario(kId);
  }

  host::Log::Capture log;
  fs::path root;
  std::unique_ptr<ScenarioContentLoader> loader;
};

// The first element has only its two required fields and shows the defaults, the second sets every
// field, and the third shows the default style of another kind.
TEST_F(ThinkingElementContent, EveryFieldAndTheDefaults) {
  auto s = Load(R"([
    { "thinkingElementName": "Story", "thinkingElementType": "StoryPostcard" },
    { "thinkingElementName": "Who", "thinkingElementType": "IdentityPostcard", "isRequiredForSolution": true,
      "isDiscovered": true, "isAllPuzzlesPreFilled": true, "isIdentityPanelException": true,
      "headerMessageStyle": "Slots", "title": { "table": "LocTable_chapter_07_scenario_01", "key": "WHO" },
      "picture": "art/face.svg", "icon": "art/icon.svg", "iconOutline": "art/icon_line.svg",
      "focusTweenDuration": 0.25,
      "dropInLabels": [ { "pid": "pid_first", "caption": { "table": "General", "key": "FIRST" } }, { "pid": "pid_last" } ] },
    { "thinkingElementName": "Order", "thinkingElementType": "LabelsWithFlexibleOrder", "dropInLabels": [ { "pid": "pid_x" } ] }
  ])");
  // A failed load prints the loader's first error, with a guard because front() on an empty list
  // is undefined.
  ASSERT_NE(s, nullptr) << (loader->errors().empty() ? "" : loader->errors().front());
  ASSERT_EQ(s->thinkingElements.size(), 3u);

  const ThinkingElementSetupData& story = s->thinkingElements[0];
  EXPECT_EQ(story.thinkingElementType, Kind::StoryPostcard);
  EXPECT_FALSE(story.isRequiredForSolution);  // a story postcard is required by its kind, not by the flag
  EXPECT_FALSE(story.isDiscovered);
  EXPECT_EQ(story.headerMessageStyle, Style::Scroll);  // each kind's own style when none is named
  EXPECT_TRUE(story.title.IsEmpty());
  EXPECT_TRUE(story.dropInLabels.empty());
  // Half a second is the default; the second element overrides it with 0.25.
  EXPECT_FLOAT_EQ(story.focusTweenDuration, 0.5f);

  // Elements can be found by name as well as by position; names are unique within a scenario, so
  // there is one answer.
  const ThinkingElementSetupData* who = s->FindThinkingElement("Who");
  ASSERT_NE(who, nullptr);
  EXPECT_EQ(who->thinkingElementType, Kind::IdentityPostcard);
  EXPECT_TRUE(who->isRequiredForSolution);
  EXPECT_TRUE(who->isDiscovered);
  EXPECT_TRUE(who->isAllPuzzlesPreFilled);
  EXPECT_TRUE(who->isIdentityPanelException);
  EXPECT_EQ(who->headerMessageStyle, Style::Slots);  // named, so not the identity default
  EXPECT_EQ(who->title, (LocalizedString{"LocTable_chapter_07_scenario_01", "WHO"}));
  EXPECT_EQ(who->picture, "art/face.svg");
  EXPECT_EQ(who->icon, "art/icon.svg");
  EXPECT_EQ(who->iconOutline, "art/icon_line.svg");
  EXPECT_FLOAT_EQ(who->focusTweenDuration, 0.25f);
  ASSERT_EQ(who->dropInLabels.size(), 2u);
  EXPECT_EQ(who->dropInLabels[0].pid, "pid_first");
  EXPECT_EQ(who->dropInLabels[0].caption, (LocalizedString{"General", "FIRST"}));
  EXPECT_EQ(who->dropInLabels[1].pid, "pid_last");
  // Only the pid is required on a blank. A caption left out becomes an empty text, not an error.
  EXPECT_TRUE(who->dropInLabels[1].caption.IsEmpty());

  // This element names no style, so Slots comes from its kind, where the story postcard got
  // Scroll.
  EXPECT_EQ(s->thinkingElements[2].headerMessageStyle, Style::Slots);
  // An unknown name gives null without a log entry, which the empty log on the next line confirms.
  EXPECT_EQ(s->FindThinkingElement("Nobody"), nullptr);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ThinkingElementContent, AFileWithoutThinkingElementsHasNone) {
  // An empty array is valid and loads without elements, unlike the empty object among the
  // mistakes, which has the wrong type.
  auto s = Load("[]");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->thinkingElements.empty());
}

// One broken input and the error it must give. The pointers refer to string literals, which live
// as long as the program, so copies of a case stay valid.
struct Mistake {
  const char* what;
  const char* thinkingElements;
  const char* error;  // after "<file>: "
};

// Takes the temporary folder and Load from the fixture and adds only GetParam, which hands each
// run its case.
class ThinkingElementMistakes : public ThinkingElementContent, public ::testing::WithParamInterface<Mistake> {};

// One mistake must refuse the whole scenario, not just the faulty element, and give exactly one
// error. Each case may therefore break only one rule; a second slip in its JSON could change the
// count or the message.
TEST_P(ThinkingElementMistakes, RefusesTheFileWithThePlaceOfTheMistake) {
  EXPECT_EQ(Load(GetParam().thinkingElements), nullptr);
  // Stops here if there is no error, so the next line does not index an empty list.
  ASSERT_EQ(loader->errors().size(), 1u);
  EXPECT_EQ(loader->errors()[0], kFile + ": " + GetParam().error);
  EXPECT_EQ(log.Count(host::Log::Level::Error), 1);
}

// The cases go from wrong types and fields to rules between elements. Pointers count from zero and
// name the later of two duplicates: with names A, B, A the error is at element 2. Puzzle ids are
// unique across the scenario, so pid_a as the second blank of element 1 clashes with element 0,
// and the message names the element that had it first. A missing and an empty name give the same
// message. Blanks depend on the kind: a story postcard refuses loose ones, while identity
// postcards and flexible panels need at least one.
INSTANTIATE_TEST_SUITE_P(
    Loader, ThinkingElementMistakes,
    ::testing::Values(
        Mistake{"not an array", R"({})", "/thinkingElements: expected an array, found an object"},
        Mistake{"unknown field",
                R"([ { "thinkingElementName": "A", "thinkingElementType": "StoryPostcard", "isSolved": true } ])",
                "/thinkingElements/0/isSolved: unknown field"},
        Mistake{"unknown field of a blank",
                R"([ { "thinkingElementName": "A", "thinkingElementType": "IdentityPostcard",
                       "dropInLabels": [ { "pid": "pid_a", "hintType": "Name" } ] } ])",
                "/thinkingElements/0/dropInLabels/0/hintType: unknown field"},
        Mistake{"missing name", R"([ { "thinkingElementType": "StoryPostcard" } ])",
                "/thinkingElements/0/thinkingElementName: a thinking element needs a name (a non-empty string)"},
        Mistake{"empty name", R"([ { "thinkingElementName": "", "thinkingElementType": "StoryPostcard" } ])",
                "/thinkingElements/0/thinkingElementName: a thinking element needs a name (a non-empty string)"},
        Mistake{"missing kind", R"([ { "thinkingElementName": "A" } ])",
                "/thinkingElements/0/thinkingElementType: missing required field"},
        Mistake{"kind as a number", R"([ { "thinkingElementName": "A", "thinkingElementType": 1 } ])",
                "/thinkingElements/0/thinkingElementType: expected a string, found an integer"},
        Mistake{"unknown kind", R"([ { "thinkingElementName": "A", "thinkingElementType": "Postcard" } ])",
                "/thinkingElements/0/thinkingElementType: unknown value 'Postcard'"},
        Mistake{"unknown header style",
                R"([ { "thinkingElementName": "A", "thinkingElementType": "StoryPostcard", "headerMessageStyle": "Big" } ])",
                "/thinkingElements/0/headerMessageStyle: unknown value 'Big'"},
        Mistake{"flag as text",
                R"([ { "thinkingElementName": "A", "thinkingElementType": "StoryPostcard", "isDiscovered": "yes" } ])",
                "/thinkingElements/0/isDiscovered: expected a boolean, found a string"},
        Mistake{"title without its key",
                R"([ { "thinkingElementName": "A", "thinkingElementType": "StoryPostcard", "title": { "table": "General" } } ])",
                "/thinkingElements/0/title/key: missing required field"},
        Mistake{"negative focus time",
                R"([ { "thinkingElementName": "A", "thinkingElementType": "StoryPostcard", "focusTweenDuration": -1 } ])",
                "/thinkingElements/0/focusTweenDuration: -1 seconds is outside 0 to 60"},
        Mistake{"blank without its pid",
                R"([ { "thinkingElementName": "A", "thinkingElementType": "IdentityPostcard", "dropInLabels": [ {} ] } ])",
                "/thinkingElements/0/dropInLabels/0/pid: a blank needs its puzzle id (a non-empty string)"},
        Mistake{"loose blanks on a story postcard",
                R"([ { "thinkingElementName": "A", "thinkingElementType": "StoryPostcard", "dropInLabels": [ { "pid": "pid_a" } ] } ])",
                "/thinkingElements/0/dropInLabels: a StoryPostcard takes its blanks from its text (storyPostCardLabels), "
                "not from loose blanks"},
        Mistake{"identity postcard without blanks",
                R"([ { "thinkingElementName": "A", "thinkingElementType": "IdentityPostcard" } ])",
                "/thinkingElements/0/dropInLabels: an element of kind IdentityPostcard needs at least one loose blank"},
        Mistake{"flexible panel with an empty list",
                R"([ { "thinkingElementName": "A", "thinkingElementType": "LabelsWithFlexibleOrder", "dropInLabels": [] } ])",
                "/thinkingElements/0/dropInLabels: an element of kind LabelsWithFlexibleOrder needs at least one loose blank"},
        Mistake{"a name used twice",
                R"([ { "thinkingElementName": "A", "thinkingElementType": "StoryPostcard" },
                     { "thinkingElementName": "B", "thinkingElementType": "OtherPostcard" },
                     { "thinkingElementName": "A", "thinkingElementType": "OtherPostcard" } ])",
                "/thinkingElements/2/thinkingElementName: the name 'A' is already used by another thinking element"},
        Mistake{"a puzzle id on two blanks",
                R"([ { "thinkingElementName": "A", "thinkingElementType": "IdentityPostcard", "dropInLabels": [ { "pid": "pid_a" } ] },
                     { "thinkingElementName": "B", "thinkingElementType": "CardGame",
                       "dropInLabels": [ { "pid": "pid_b" }, { "pid": "pid_a" } ] } ])",
                "/thinkingElements/1/dropInLabels/1/pid: the puzzle id 'pid_a' is already a blank of thinking element 'A'"},
        Mistake{"a puzzle id twice on one card",
                R"([ { "thinkingElementName": "A", "thinkingElementType": "IdentityPostcard",
                       "dropInLabels": [ { "pid": "pid_a" }, { "pid": "pid_a" } ] } ])",
                "/thinkingElements/0/dropInLabels/1/pid: the puzzle id 'pid_a' is already a blank of thinking element 'A'"}),
    [](const ::testing::TestParamInfo<Mistake>& info) {
      // Turns the description into a test name, for example "not an array" into not_an_array,
      // because GoogleTest accepts only letters, digits and underscores there. Names must also be
      // unique in the suite, so two descriptions may not differ only in punctuation.
      std::string name;
      // The cast matters because isalnum is undefined for negative values, which a plain char can
      // hold.
      for (const char* c = info.param.what; *c != '\0'; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

}  // namespace
}  // namespace game
