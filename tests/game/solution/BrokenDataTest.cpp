// Solution data that breaks the rules the judge relies on. Each broken element gets one error
// line naming the scenario, the element and the puzzle id, is never reported as judged (no
// result, no markers), and the scenario's healthy element beside it works as usual.
#include <gmock/gmock.h>

#include <functional>

#include "SolutionFixture.h"

namespace solutiontest {
namespace {

using P = PostcardType;

constexpr const char* GOOD = "Postcard_Motive";
constexpr const char* BROKEN = "Postcard_Broken";
// Must keep naming the same element as BROKEN, since the test joins this text, the case's error
// and SUFFIX into one expected line and searches the log for it.
constexpr const char* PREFIX = "SolutionController: chapter_02_scenario_03, thinking element \"Postcard_Broken\"";
constexpr const char* SUFFIX = "; the element is not judged";

struct BrokenCase {
  const char* name;
  // Runs inside the test with the fixture passed in, so the fixture methods a case calls have to
  // be public in SolutionTest.
  std::function<void(SolutionTest&)> describe;
  P kind;
  std::vector<Placement> placements;  // fills every blank of the broken element
  // Starts with a comma in the rows below, because PREFIX ends right after the element's name
  // without a separator.
  std::string error;                  // between PREFIX and SUFFIX
};

// Failure messages name the case, not its bytes.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

// The rows differ in what is broken and in the kind of element, so the same test body covers
// broken groups, unknown ids and texts that do not fit their puzzles.
const std::vector<BrokenCase>& Cases() {
  static const std::vector<BrokenCase> cases = {
      {"MissingLabelEntry",
       [](SolutionTest& t) {
         // The puzzle itself is well formed. The fault lies in the element: it is opened as a
         // StoryPostcard but has only loose blanks and no label text.
         t.Puzzle("pid_lost", "unique", HintTypes::Noun, {"HINT_OAR"});
         t.LooseBlanks(BROKEN, 1);
       },
       P::StoryPostcard,
       {{"pid_lost", "HINT_OAR"}},
       ", puzzle id \"pid_lost\": storyPostCardLabels has no entry for this StoryPostcard element"},
      {"UnknownPlacedPuzzleId",
       [](SolutionTest& t) {
         // pid_ghost is never described, and loose blanks have no text that could mention it. The
         // unknown id therefore arrives only with the placement of HINT_BYRNE.
         t.Puzzle("pid_first", "id=HINT_ADA>HINT_BYRNE", HintTypes::Name, {"HINT_ADA"});
         t.LooseBlanks(BROKEN, 2);
       },
       P::IdentityPostcard,
       {{"pid_first", "HINT_ADA"}, {"pid_ghost", "HINT_BYRNE"}},
       ", puzzle id \"pid_ghost\": no puzzle has this id in the solution data"},
      {"UnknownPuzzleIdInTheText",
       [](SolutionTest& t) {
         // Here the unknown id already stands in the element's own text, next to a healthy blank.
         // The healthy blank's correct word must not rescue the element from being unjudged.
         t.Puzzle("pid_weapon", "unique", HintTypes::Noun, {"HINT_OAR"});
         t.Postcard(BROKEN, "An [labelid=pid_weapon] and [labelid=pid_ghost].");
       },
       P::OtherPostcard,
       {{"pid_weapon", "HINT_OAR"}, {"pid_ghost", "HINT_ROPE"}},
       ", puzzle id \"pid_ghost\": no puzzle has this id in the solution data"},
      {"WordForABlankOutsideTheText",
       [](SolutionTest& t) {
         // Both puzzles exist, but the text has a blank for pid_weapon only. The single placed
         // word goes to pid_stray, so the number of words fits the number of blanks while the ids
         // do not.
         t.Puzzle("pid_weapon", "unique", HintTypes::Noun, {"HINT_OAR"});
         t.Puzzle("pid_stray", "unique", HintTypes::Noun, {"HINT_ROPE"});
         t.Postcard(BROKEN, "An [labelid=pid_weapon].");
       },
       P::LabelsWithFlexibleOrder,
       {{"pid_stray", "HINT_ROPE"}},
       ", puzzle id \"pid_stray\": a word was placed for a puzzle id that is not a blank of the element's text"},
      {"PairPartWithoutArrow",
       [](SolutionTest& t) {
         // After the group's name the text splits at the equals signs into HINT_ADA>HINT_BYRNE,
         // which is a pair, and HINT_CAL, which has no arrow and makes the group malformed.
         t.Puzzle("pid_first", "id=HINT_ADA>HINT_BYRNE=HINT_CAL", HintTypes::Name, {"HINT_ADA", "HINT_CAL"});
         t.Puzzle("pid_last", "id=HINT_ADA>HINT_BYRNE=HINT_CAL", HintTypes::Name, {"HINT_BYRNE"});
         t.Postcard(BROKEN, "[labelid=pid_first] [labelid=pid_last]");
       },
       P::StoryPostcard,
       {{"pid_first", "HINT_CAL"}, {"pid_last", "HINT_BYRNE"}},
       ", puzzle id \"pid_first\": malformed pair group \"id=HINT_ADA>HINT_BYRNE=HINT_CAL\": part \"HINT_CAL\" is not "
       "of the form first>second"},
      {"FirstNameAnswerOutsideThePairs",
       [](SolutionTest& t) {
         // HINT_CAL has no last name: with the first name placed, the judge would have no expectation to set.
         t.Puzzle("pid_first", "id=HINT_ADA>HINT_BYRNE", HintTypes::Name, {"HINT_ADA", "HINT_CAL"});
         // Shares the group text of pid_first, and its own answer HINT_BYRNE does occur in the
         // pair. The error is thus expected for pid_first alone.
         t.Puzzle("pid_last", "id=HINT_ADA>HINT_BYRNE", HintTypes::Name, {"HINT_BYRNE"});
         t.Postcard(BROKEN, "[labelid=pid_first] [labelid=pid_last]");
       },
       P::StoryPostcard,
       {{"pid_first", "HINT_CAL"}, {"pid_last", "HINT_BYRNE"}},
       ", puzzle id \"pid_first\": malformed pair group \"id=HINT_ADA>HINT_BYRNE\": the first-name answer \"HINT_CAL\" "
       "is the first text of no pair"},
      {"PairFormOnANounBlank",
       [](SolutionTest& t) {
         // The group text is a proper pair, so only the hint type Noun makes it invalid.
         t.Puzzle("pid_tool", "tools=HINT_OAR>HINT_ROPE", HintTypes::Noun, {"HINT_OAR"});
         t.LooseBlanks(BROKEN, 1);
       },
       P::CardGame,
       {{"pid_tool", "HINT_OAR"}},
       ", puzzle id \"pid_tool\": malformed pair group \"tools=HINT_OAR>HINT_ROPE\": the pair form is for blanks that "
       "take exactly Name, this one takes Noun"},
      {"UniqueWithoutAnswers",
       [](SolutionTest& t) {
         // A unique blank is judged by its first answer, and this empty list has none to compare
         // HINT_OAR with.
         t.Puzzle("pid_empty", "unique", HintTypes::Noun, {});
         t.Postcard(BROKEN, "[labelid=pid_empty]");
       },
       P::StoryPostcard,
       {{"pid_empty", "HINT_OAR"}},
       ", puzzle id \"pid_empty\": the puzzle has no possible answers"},
      {"TextWithoutBlanks",
       [](SolutionTest& t) {
         // The puzzle is valid and a word is placed for it, yet the text refers to no puzzle id.
         // There are zero blanks against one stored word.
         t.Puzzle("pid_weapon", "unique", HintTypes::Noun, {"HINT_OAR"});
         t.Postcard(BROKEN, "No blanks here.");
       },
       P::StoryPostcard,
       {{"pid_weapon", "HINT_OAR"}},
       ", puzzle id \"pid_weapon\": the element has no blanks to judge but holds words"},
  };
  return cases;
}

class BrokenData : public SolutionTest, public ::testing::WithParamInterface<BrokenCase> {
 protected:
  // The ids pid_who and pid_what are used by none of the broken cases. A new case must avoid them
  // too, or it would change the puzzles of the healthy element.
  void DescribeGoodElement() {
    Puzzle("pid_who", "unique", HintTypes::Name, {"HINT_MARTA"});
    Puzzle("pid_what", "unique", HintTypes::Noun, {"HINT_OAR"});
    Postcard(GOOD, "[labelid=pid_who] took the [labelid=pid_what].");
  }
};

TEST_P(BrokenData, LogsOneErrorLineAndLeavesTheElementUnjudgedWhileTheOthersWork) {
  const BrokenCase& c = GetParam();
  DescribeGoodElement();
  // Both elements are described before Start(), and the controller is used only after it.
  c.describe(*this);
  Start();
  Open(P::StoryPostcard, GOOD);
  Open(c.kind, BROKEN);

  // Filling the blanks matters: while one is empty a check answers emptySlotsExist, and the broken
  // data would not have to be judged.
  PlaceAll(c.kind, BROKEN, c.placements);
  const auto markers = MistakeCheck(c.kind, BROKEN);
  // Opening the element again asks for one more check after the placements and the mistake check.
  // This gives the error line several chances to be logged twice.
  Open(c.kind, BROKEN);

  const std::string line = PREFIX + c.error + SUFFIX;
  EXPECT_TRUE(log.Contains(host::Log::Level::Error, line)) << "expected: " << line;
  // Counted over the whole log before the healthy element gets its words, so opening that element
  // must not have added an error either.
  EXPECT_EQ(ErrorCount(), 1) << "one line, however often the element is checked";
  EXPECT_FALSE(markers.has_value());
  // Accepts an empty list as well: a case with a single placement need not give a result. What may
  // not appear is a count of correct answers for BROKEN.
  for (const CheckResult& result : results) {
    EXPECT_EQ(result, (CheckResult{BROKEN, SolutionController::emptySlotsExist, 1, false}))
        << "a broken element only ever hears that blanks are empty";
  }
  // Words under unknown or stray ids count too: two for UnknownPlacedPuzzleId, one for
  // TextWithoutBlanks.
  EXPECT_EQ(controller->CheckFilledPuzzleCount(BROKEN), static_cast<int>(c.placements.size()))
      << "the player's words are kept (and saved)";

  // Drops what was heard about the broken element, so the last result read below can only come
  // from the placements on GOOD.
  results.clear();
  PlaceAll(P::StoryPostcard, GOOD, {{"pid_who", "HINT_MARTA"}, {"pid_what", "HINT_OAR"}});
  EXPECT_EQ(*LastResult(), (CheckResult{GOOD, 2, 2, false}));
  const auto good = MistakeCheck(P::StoryPostcard, GOOD);
  // Stops here when there is no check, because the next line reads through the optional.
  ASSERT_TRUE(good.has_value());
  EXPECT_EQ(good->puzzleMistakeCheckResults, (std::map<std::string, bool>{{"pid_what", true}, {"pid_who", true}}));
}

// The case name becomes the end of the test's name, so GoogleTest needs it to be unique in the
// table and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, BrokenData, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// Without puzzles at all the screen still comes up: the lookups of accepted kinds answer none,
// the self-check says so, and a placement is an error line, not a crash.
TEST_F(SolutionTest, AScenarioWithoutSolutionDataStillRuns) {
  // The text asks for pid_who although no puzzle is described at all. Its one blank is enough to
  // try a placement later.
  Postcard(GOOD, "[labelid=pid_who]");
  Start();
  EXPECT_TRUE(log.Contains(host::Log::Level::Warning, "SolutionController: No solutiondata was set"));
  EXPECT_TRUE(log.Contains(host::Log::Level::Information, "[<color=#FF0000>FALSE</color>] has Solution Data"));
  // An unknown id gives a null pointer here, so callers have to check the answer before they use
  // it.
  EXPECT_EQ(controller->GetPuzzleData("pid_who"), nullptr);
  Open(P::StoryPostcard, GOOD);
  Place(P::StoryPostcard, GOOD, "pid_who", "HINT_MARTA");
  // The placed word fills the only blank, so this is not the emptySlotsExist answer: no result is
  // reported at all.
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(log.Contains(host::Log::Level::Error,
                           "SolutionController: chapter_02_scenario_03, thinking element \"Postcard_Motive\", puzzle id "
                           "\"pid_who\": no puzzle has this id in the solution data; the element is not judged"));
}

}  // namespace
}  // namespace solutiontest
