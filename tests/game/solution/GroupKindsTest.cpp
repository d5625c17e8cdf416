// Every kind of group id and the accepted arrangements, each with the placements that tell its
// rule apart: the count and total a check reports, the header state that gives, and the
// per-blank markers of a mistake check, which come from the same judgement.
#include <gmock/gmock.h>

#include <functional>

#include "SolutionFixture.h"

namespace solutiontest {
namespace {

constexpr const char* STORY = "Postcard_Story";
constexpr const char* IDENTITY = "Postcard_Identity";
// Scenario 3's element whose mistake check uses the accepted arrangements.
constexpr const char* EXCEPTION = "ThinkingElement_StoryPostcard";
// Two pairs in the form first>second, divided by equals signs: HINT_ADA belongs with HINT_BYRNE
// and HINT_CAL with HINT_DOYLE. Both blanks of a pair carry this whole text as their group id.
constexpr const char* PAIRS = "id=HINT_ADA>HINT_BYRNE=HINT_CAL>HINT_DOYLE";

// One arrangement of words and the judgement expected for it. The number of true markers equals
// correct in the rows below, as both must come from the same judgement.
struct GroupCase {
  const char* name;
  std::function<void(SolutionTest&)> describe;
  PostcardType kind;
  const char* element;
  std::vector<Placement> placements;
  int correct;
  int total;
  // In the table, one or two wrong blanks give NearlySolved and three or more give MostWrong,
  // whatever the total: 0 of 1 is nearly solved, 2 of 5 is not.
  const char* status;
  std::map<std::string, bool> markers;
};

// The order of the answers matters: a unique blank accepts HINT_OAR, the first, and refuses
// HINT_ROPE although it is listed.
void Unique(SolutionTest& t) {
  t.Puzzle("pid_weapon", "unique", HintTypes::Noun, {"HINT_OAR", "HINT_ROPE"});
  t.Postcard(STORY, "Struck with an [labelid=pid_weapon].");
}
// The three blanks share one group id and one list of answers, so a word may go to any of them but
// counts once. OAR, OAR, ROPE gives 2 of 3, with the second OAR marked wrong.
void Tools(SolutionTest& t) {
  for (const char* pid : {"pid_a", "pid_b", "pid_c"}) t.Puzzle(pid, "tools", HintTypes::Noun, {"HINT_OAR", "HINT_ROPE", "HINT_LAMP"});
  t.Postcard(STORY, "An [labelid=pid_a], a [labelid=pid_b] and a [labelid=pid_c].");
}
// Puts a group between two unique blanks, to show that they are counted together but judged apart.
// MARTA, OAR, OAR, OAR, DAWN gives 1 + 1 + 0 = 2 of 5.
void Mixed(SolutionTest& t) {
  t.Puzzle("pid_who", "unique", HintTypes::Name, {"HINT_MARTA"});
  for (const char* pid : {"pid_a", "pid_b", "pid_c"}) t.Puzzle(pid, "tools", HintTypes::Noun, {"HINT_OAR", "HINT_ROPE", "HINT_LAMP"});
  t.Puzzle("pid_when", "unique", HintTypes::Number, {"HINT_MIDNIGHT"});
  t.Postcard(STORY, "[labelid=pid_who] took [labelid=pid_a], [labelid=pid_b] and [labelid=pid_c] at [labelid=pid_when].");
}
// The same plain form as in Tools, but on Name blanks, where only the group's first blank can
// count: ANN and BOB give 1 of 2 although both are listed answers.
void Suspects(SolutionTest& t) {
  t.Puzzle("pid_s1", "suspects", HintTypes::Name, {"HINT_ANN", "HINT_BOB"});
  t.Puzzle("pid_s2", "suspects", HintTypes::Name, {"HINT_ANN", "HINT_BOB"});
  t.Postcard(STORY, "Either [labelid=pid_s1] or [labelid=pid_s2].");
}
// Describes the two puzzles only. The callers add the element, because the order of the blanks in
// it is what their cases vary.
void NamePair(SolutionTest& t) {
  t.Puzzle("pid_first", PAIRS, HintTypes::Name, {"HINT_ADA", "HINT_CAL"});
  t.Puzzle("pid_last", PAIRS, HintTypes::Name, {"HINT_BYRNE", "HINT_DOYLE"});
}
void FirstThenLast(SolutionTest& t) {
  NamePair(t);
  t.Postcard(STORY, "It was [labelid=pid_first] [labelid=pid_last].");
}
// The last name stands first in the text here, so its expectation must still come from the first
// name that follows: BYRNE is right because ADA is placed.
void LastThenFirst(SolutionTest& t) {
  NamePair(t);
  t.Postcard(STORY, "The register reads [labelid=pid_last], [labelid=pid_first].");
}
// Loose blanks have no text to give them an order, so these cases vary the order of placement
// instead. BYRNE placed before ADA must still solve the card.
void IdentityCard(SolutionTest& t) {
  NamePair(t);
  t.LooseBlanks(IDENTITY, 2);
}
// Four blanks whose solution is a, b, c, d, listed as an accepted arrangement too.
void FourBlanks(SolutionTest& t) {
  t.Puzzle("pid_1", "unique", HintTypes::Noun, {"HINT_A"});
  t.Puzzle("pid_2", "unique", HintTypes::Noun, {"HINT_B"});
  t.Puzzle("pid_3", "unique", HintTypes::Noun, {"HINT_C"});
  t.Puzzle("pid_4", "unique", HintTypes::Noun, {"HINT_D"});
  t.Postcard(EXCEPTION, "[labelid=pid_1] [labelid=pid_2] [labelid=pid_3] [labelid=pid_4]");
}
// Lists the solution as the first arrangement. The functions that build on this one add theirs
// second, and that position decides a full tie.
void Swappable(SolutionTest& t) {
  FourBlanks(t);
  t.Arrangement({{"pid_1", "HINT_A"}, {"pid_2", "HINT_B"}, {"pid_3", "HINT_C"}, {"pid_4", "HINT_D"}});
}
// With B, A, D, A the solution matches nowhere and this arrangement three times, so it decides: 3
// of 4. With A, B, D, C both match twice, with one adjacent pair and one even position each, so
// the first listed is kept and the last two blanks are wrong.
void SwappedPairs(SolutionTest& t) {
  Swappable(t);
  t.Arrangement({{"pid_1", "HINT_B"}, {"pid_2", "HINT_A"}, {"pid_3", "HINT_D"}, {"pid_4", "HINT_C"}});
}
// Only the variant with the last two swapped is listed, not the solution itself.
void SwappedEnd(SolutionTest& t) {
  // The solution A, B, C, D matches this arrangement in two places only, yet it must count 4 of 4.
  // Listed arrangements add to the regular solution and do not replace it.
  FourBlanks(t);
  t.Arrangement({{"pid_1", "HINT_A"}, {"pid_2", "HINT_B"}, {"pid_3", "HINT_D"}, {"pid_4", "HINT_C"}});
}
void AdjacentSecond(SolutionTest& t) {
  // For A, X, C, W the solution matches blanks 1 and 3 and the second arrangement blanks 1 and 2.
  // Both have two matches, but those of the second are neighbours, so it wins, even though the
  // solution has more matches at even positions.
  Swappable(t);
  t.Arrangement({{"pid_1", "HINT_A"}, {"pid_2", "HINT_X"}, {"pid_3", "HINT_Y"}, {"pid_4", "HINT_Z"}});
}
void EvenSecond(SolutionTest& t) {
  // For K, B, N, D the solution matches blanks 2 and 4 and the second arrangement blanks 1 and 3,
  // neither with neighbours. Counted from zero, blanks 1 and 3 are positions 0 and 2, so the
  // second has more even matches and wins.
  Swappable(t);
  t.Arrangement({{"pid_1", "HINT_K"}, {"pid_2", "HINT_M"}, {"pid_3", "HINT_N"}, {"pid_4", "HINT_O"}});
}

// Failure messages name the case, not its bytes.
void PrintTo(const GroupCase& c, std::ostream* out) { *out << c.name; }

const std::vector<GroupCase>& Cases() {
  using P = PostcardType;
  // Placements are listed in the order in which they are made, which matters for the pair cases.
  // The markers are a map, so their order does not.
  static const std::vector<GroupCase> cases = {
      {"UniqueTakesItsFirstAnswer", Unique, P::StoryPostcard, STORY, {{"pid_weapon", "HINT_OAR"}}, 1, 1, "Solved",
       {{"pid_weapon", true}}},
      {"UniqueRefusesItsOtherAnswers", Unique, P::StoryPostcard, STORY, {{"pid_weapon", "HINT_ROPE"}}, 0, 1,
       "NearlySolved", {{"pid_weapon", false}}},
      {"PlainGroupInAnyOrder", Tools, P::StoryPostcard, STORY,
       {{"pid_a", "HINT_LAMP"}, {"pid_b", "HINT_OAR"}, {"pid_c", "HINT_ROPE"}}, 3, 3, "Solved",
       {{"pid_a", true}, {"pid_b", true}, {"pid_c", true}}},
      {"PlainGroupCountsARepeatOnce", Tools, P::StoryPostcard, STORY,
       {{"pid_a", "HINT_OAR"}, {"pid_b", "HINT_OAR"}, {"pid_c", "HINT_ROPE"}}, 2, 3, "NearlySolved",
       {{"pid_a", true}, {"pid_b", false}, {"pid_c", true}}},
      {"ThreeWrongOfFiveIsMostWrong", Mixed, P::StoryPostcard, STORY,
       {{"pid_who", "HINT_MARTA"}, {"pid_a", "HINT_OAR"}, {"pid_b", "HINT_OAR"}, {"pid_c", "HINT_OAR"},
        {"pid_when", "HINT_DAWN"}},
       2, 5, "MostWrong",
       {{"pid_who", true}, {"pid_a", true}, {"pid_b", false}, {"pid_c", false}, {"pid_when", false}}},
      {"NamePlainGroupCountsOnlyItsFirstBlank", Suspects, P::StoryPostcard, STORY,
       {{"pid_s1", "HINT_ANN"}, {"pid_s2", "HINT_BOB"}}, 1, 2, "NearlySolved", {{"pid_s1", true}, {"pid_s2", false}}},
      {"PairFirstThenMatchingLast", FirstThenLast, P::StoryPostcard, STORY,
       {{"pid_first", "HINT_CAL"}, {"pid_last", "HINT_DOYLE"}}, 2, 2, "Solved",
       {{"pid_first", true}, {"pid_last", true}}},
      {"PairFirstThenAnotherPersonsLast", FirstThenLast, P::StoryPostcard, STORY,
       {{"pid_first", "HINT_CAL"}, {"pid_last", "HINT_BYRNE"}}, 1, 2, "NearlySolved",
       {{"pid_first", true}, {"pid_last", false}}},
      {"PairPlacedInTheOtherOrder", FirstThenLast, P::StoryPostcard, STORY,
       {{"pid_last", "HINT_DOYLE"}, {"pid_first", "HINT_CAL"}}, 2, 2, "Solved",
       {{"pid_first", true}, {"pid_last", true}}},
      {"LastNameBeforeItsFirstNameInTheText", LastThenFirst, P::StoryPostcard, STORY,
       {{"pid_last", "HINT_BYRNE"}, {"pid_first", "HINT_ADA"}}, 2, 2, "Solved",
       {{"pid_first", true}, {"pid_last", true}}},
      {"IdentityJudgesFirstNameFirstWhenPlacedFirst", IdentityCard, P::IdentityPostcard, IDENTITY,
       {{"pid_first", "HINT_ADA"}, {"pid_last", "HINT_DOYLE"}}, 1, 2, "NearlySolved",
       {{"pid_first", true}, {"pid_last", false}}},
      {"IdentityLastNamePlacedBeforeFirstName", IdentityCard, P::IdentityPostcard, IDENTITY,
       {{"pid_last", "HINT_BYRNE"}, {"pid_first", "HINT_ADA"}}, 2, 2, "Solved",
       {{"pid_first", true}, {"pid_last", true}}},
      {"ArrangementAcceptedBesideTheSolution", SwappedPairs, P::StoryPostcard, EXCEPTION,
       {{"pid_1", "HINT_B"}, {"pid_2", "HINT_A"}, {"pid_3", "HINT_D"}, {"pid_4", "HINT_C"}}, 4, 4, "Solved",
       {{"pid_1", true}, {"pid_2", true}, {"pid_3", true}, {"pid_4", true}}},
      {"ArrangementWithMostMatchesDecides", SwappedPairs, P::StoryPostcard, EXCEPTION,
       {{"pid_1", "HINT_B"}, {"pid_2", "HINT_A"}, {"pid_3", "HINT_D"}, {"pid_4", "HINT_A"}}, 3, 4, "NearlySolved",
       {{"pid_1", true}, {"pid_2", true}, {"pid_3", true}, {"pid_4", false}}},
      {"EqualMatchesGoToTheAdjacentPair", AdjacentSecond, P::StoryPostcard, EXCEPTION,
       {{"pid_1", "HINT_A"}, {"pid_2", "HINT_X"}, {"pid_3", "HINT_C"}, {"pid_4", "HINT_W"}}, 2, 4, "NearlySolved",
       {{"pid_1", true}, {"pid_2", true}, {"pid_3", false}, {"pid_4", false}}},
      {"EqualMatchesAndPairsGoToMoreEvenMatches", EvenSecond, P::StoryPostcard, EXCEPTION,
       {{"pid_1", "HINT_K"}, {"pid_2", "HINT_B"}, {"pid_3", "HINT_N"}, {"pid_4", "HINT_D"}}, 2, 4, "NearlySolved",
       {{"pid_1", true}, {"pid_2", false}, {"pid_3", true}, {"pid_4", false}}},
      {"FullTieKeepsTheArrangementListedFirst", SwappedPairs, P::StoryPostcard, EXCEPTION,
       {{"pid_1", "HINT_A"}, {"pid_2", "HINT_B"}, {"pid_3", "HINT_D"}, {"pid_4", "HINT_C"}}, 2, 4, "NearlySolved",
       {{"pid_1", true}, {"pid_2", true}, {"pid_3", false}, {"pid_4", false}}},
      {"TheSolutionSolvesWhenOnlyAnotherArrangementIsListed", SwappedEnd, P::StoryPostcard, EXCEPTION,
       {{"pid_1", "HINT_A"}, {"pid_2", "HINT_B"}, {"pid_3", "HINT_C"}, {"pid_4", "HINT_D"}}, 4, 4, "Solved",
       {{"pid_1", true}, {"pid_2", true}, {"pid_3", true}, {"pid_4", true}}},
      {"NoArrangementMatchingMeansTheRegularCheck", SwappedPairs, P::StoryPostcard, EXCEPTION,
       {{"pid_1", "HINT_X"}, {"pid_2", "HINT_Y"}, {"pid_3", "HINT_Z"}, {"pid_4", "HINT_W"}}, 0, 4, "MostWrong",
       {{"pid_1", false}, {"pid_2", false}, {"pid_3", false}, {"pid_4", false}}},
  };
  return cases;
}

class GroupKinds : public SolutionTest, public ::testing::WithParamInterface<GroupCase> {};

// Follows one element from empty to full and then asks for its judgement in several ways. Any
// difference between the answers means that a check depends on what was asked before it.
TEST_P(GroupKinds, CountStatusAndMarkersComeFromOneJudgement) {
  const GroupCase& c = GetParam();
  c.describe(*this);
  Start();
  Open(c.kind, c.element);
  // Checks the number of blanks before a word is placed, so a badly described case stops here and
  // not with a confusing count later.
  ASSERT_EQ(controller->GetPuzzleAmountInThinkingElement(c.element), c.total);
  EXPECT_TRUE(results.empty()) << "nothing placed yet: no result";

  PlaceAll(c.kind, c.element, c.placements);
  // One result per placement. The assertion also guards the calls of back() below, which would be
  // undefined on an empty list.
  ASSERT_EQ(results.size(), c.placements.size());
  // Leaves out the last placement, which fills the element and gets the real count. Writing i + 1
  // on the left avoids size() - 1, which would wrap around for an empty list. Cases with one blank
  // skip the loop.
  for (std::size_t i = 0; i + 1 < results.size(); ++i) {
    EXPECT_EQ(results[i], (CheckResult{c.element, SolutionController::emptySlotsExist, 1, false})) << "after placement " << i;
  }
  EXPECT_EQ(results.back(), (CheckResult{c.element, c.correct, c.total, false}));
  // Derives the header state from the reported numbers and not from the case's own, so the state
  // is tied to what the controller really sent.
  EXPECT_EQ(Status(results.back().correct, results.back().total), c.status);

  // Two mistake checks in a row and a plain check after them all agree with the placement's check.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first mistake check" : "second mistake check");
    const auto check = MistakeCheck(c.kind, c.element);
    ASSERT_TRUE(check.has_value());
    EXPECT_EQ(check->thinkingElementName, c.element);
    EXPECT_EQ(check->correctAnswers, c.correct);
    EXPECT_EQ(check->totalNoOfPuzzles, c.total);
    // Compares the whole map, so a blank without a marker fails just as a wrong marker or an extra
    // one does.
    EXPECT_EQ(check->puzzleMistakeCheckResults, c.markers);
    EXPECT_EQ(results.back(), (CheckResult{c.element, c.correct, c.total, false}));
  }
  // Opening a filled element checks it again without asking for markers, and the count must not
  // have been changed by the mistake checks.
  Open(c.kind, c.element);
  EXPECT_EQ(results.back(), (CheckResult{c.element, c.correct, c.total, false}));
  // The data of these cases is well formed, so even wrong answers may not log an error.
  EXPECT_EQ(ErrorCount(), 0);
}

// The names from the table become part of the test names, so they have to stay unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Table, GroupKinds, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace solutiontest
