// Four faults of the judging steps as first written, each with the case that showed it:
// a pair expectation kept from one check to the next, the "own puzzle id" comparison against
// last names, emptying a blank that never held a word, and an element with accepted
// arrangements whose markers and count came from two different judgements.
#include <gmock/gmock.h>

#include "SolutionFixture.h"

namespace solutiontest {
namespace {

using P = PostcardType;

constexpr const char* PAIRS = "id=HINT_ADA>HINT_BYRNE=HINT_CAL>HINT_DOYLE";

// A panel that lists "Byrne, Ada" leaves the expectation "Byrne" behind when its check ends
// (set by the first name, which comes last). A check that kept it would judge the second
// blank of the surname list below against "Byrne" and count it right; fresh, that blank is
// judged as the second Name blank of a plain group, which is always wrong.
TEST_F(SolutionTest, ACheckDoesNotDependOnAnEarlierCheckOfAnotherElement) {
  Puzzle("pid_last", PAIRS, HintTypes::Name, {"HINT_BYRNE", "HINT_DOYLE"});
  Puzzle("pid_first", PAIRS, HintTypes::Name, {"HINT_ADA", "HINT_CAL"});
  Postcard("Register", "[labelid=pid_last], [labelid=pid_first]");
  Puzzle("pid_s1", "surnames", HintTypes::Name, {"HINT_DOYLE", "HINT_BYRNE"});
  Puzzle("pid_s2", "surnames", HintTypes::Name, {"HINT_DOYLE", "HINT_BYRNE"});
  Postcard("Surnames", "[labelid=pid_s1] and [labelid=pid_s2]");
  Start();

  PlaceAll(P::OtherPostcard, "Surnames", {{"pid_s1", "HINT_DOYLE"}, {"pid_s2", "HINT_BYRNE"}});
  const CheckResult alone = *LastResult();
  EXPECT_EQ(alone, (CheckResult{"Surnames", 1, 2, false}));

  PlaceAll(P::OtherPostcard, "Register", {{"pid_last", "HINT_BYRNE"}, {"pid_first", "HINT_ADA"}});
  EXPECT_EQ(*LastResult(), (CheckResult{"Register", 2, 2, false}));
  Open(P::OtherPostcard, "Surnames");
  EXPECT_EQ(*LastResult(), alone);
  const auto markers = MistakeCheck(P::OtherPostcard, "Surnames");
  ASSERT_TRUE(markers.has_value());
  EXPECT_EQ(markers->puzzleMistakeCheckResults, (std::map<std::string, bool>{{"pid_s1", true}, {"pid_s2", false}}));
}

// Two people both written surname first. The first person's first name (last in its pair)
// expects "Byrne"; the second person's surname starts a new group and must clear that, or the
// second first name is compared with "Byrne" and judged wrong although everything is right.
// The clause meant the placed word ("a last name"), not the blank's puzzle id, which no pair
// ever lists.
TEST_F(SolutionTest, ASurnameStartingItsGroupClearsTheExpectationOfAnotherGroup) {
  const std::string second = "id2=HINT_EVA>HINT_FINCH=HINT_GUS>HINT_HOLT";
  Puzzle("pid_last1", PAIRS, HintTypes::Name, {"HINT_BYRNE", "HINT_DOYLE"});
  Puzzle("pid_first1", PAIRS, HintTypes::Name, {"HINT_ADA", "HINT_CAL"});
  Puzzle("pid_last2", second, HintTypes::Name, {"HINT_FINCH", "HINT_HOLT"});
  Puzzle("pid_first2", second, HintTypes::Name, {"HINT_EVA", "HINT_GUS"});
  Postcard("Guests", "[labelid=pid_last1], [labelid=pid_first1]; [labelid=pid_last2], [labelid=pid_first2]");
  Start();
  Open(P::StoryPostcard, "Guests");

  PlaceAll(P::StoryPostcard, "Guests",
           {{"pid_last1", "HINT_BYRNE"}, {"pid_first1", "HINT_ADA"}, {"pid_last2", "HINT_HOLT"}, {"pid_first2", "HINT_GUS"}});
  EXPECT_EQ(*LastResult(), (CheckResult{"Guests", 4, 4, false}));
  EXPECT_EQ(Status(LastResult()->correct, LastResult()->total), "Solved");
}

// A one-blank panel: taking out a word that was never there (a drag off an empty blank, a
// swap with an empty one) must leave the panel empty, not record an empty word that is
// judged wrong and shows "Two or fewer slots are incorrect".
TEST_F(SolutionTest, EmptyingABlankThatNeverHeldAWordRecordsNothing) {
  Puzzle("pid_weapon", "unique", HintTypes::Noun, {"HINT_OAR"});
  Postcard("Weapon", "With an [labelid=pid_weapon].");
  Start();
  Open(P::StoryPostcard, "Weapon");

  Place(P::StoryPostcard, "Weapon", "pid_weapon", "");
  EXPECT_EQ(controller->CheckFilledPuzzleCount("Weapon"), 0);
  ASSERT_TRUE(LastResult().has_value());
  EXPECT_EQ(*LastResult(), (CheckResult{"Weapon", SolutionController::emptySlotsExist, 1, false}));
  EXPECT_EQ(Status(LastResult()->correct, LastResult()->total), "EmptySlots");
  EXPECT_FALSE(MistakeCheck(P::StoryPostcard, "Weapon").has_value()) << "an empty blank gets no markers";

  Place(P::StoryPostcard, "Weapon", "pid_weapon", "HINT_OAR");
  EXPECT_EQ(*LastResult(), (CheckResult{"Weapon", 1, 1, false}));
  Place(P::StoryPostcard, "Weapon", "pid_weapon", "");
  EXPECT_EQ(*LastResult(), (CheckResult{"Weapon", SolutionController::emptySlotsExist, 1, false}));
  EXPECT_EQ(controller->CheckFilledPuzzleCount("Weapon"), 0);
}

// Four blanks whose solution is a, b, c, d and whose second accepted arrangement is b, a, d, c.
// The player's b, a, d, c matches the second one in full: every marker reads right, so the
// count and the header must say solved as well (the regular check alone finds none right and
// would show "There are incorrectly filled in slots" above four right markers). The same
// judgement holds for a placement without a mistake check.
TEST_F(SolutionTest, AnAcceptedArrangementGivesCountHeaderAndMarkersAlike) {
  Puzzle("pid_1", "unique", HintTypes::Noun, {"HINT_A"});
  Puzzle("pid_2", "unique", HintTypes::Noun, {"HINT_B"});
  Puzzle("pid_3", "unique", HintTypes::Noun, {"HINT_C"});
  Puzzle("pid_4", "unique", HintTypes::Noun, {"HINT_D"});
  Postcard("ThinkingElement_StoryPostcard", "[labelid=pid_1] [labelid=pid_2] [labelid=pid_3] [labelid=pid_4]");
  Arrangement({{"pid_1", "HINT_A"}, {"pid_2", "HINT_B"}, {"pid_3", "HINT_C"}, {"pid_4", "HINT_D"}});
  Arrangement({{"pid_1", "HINT_B"}, {"pid_2", "HINT_A"}, {"pid_3", "HINT_D"}, {"pid_4", "HINT_C"}});
  Start();
  const std::string element = "ThinkingElement_StoryPostcard";
  Open(P::StoryPostcard, element);

  PlaceAll(P::StoryPostcard, element, {{"pid_1", "HINT_B"}, {"pid_2", "HINT_A"}, {"pid_3", "HINT_D"}, {"pid_4", "HINT_C"}});
  EXPECT_EQ(*LastResult(), (CheckResult{element, 4, 4, false}));
  const auto check = MistakeCheck(P::StoryPostcard, element);
  ASSERT_TRUE(check.has_value());
  EXPECT_EQ(check->correctAnswers, 4);
  EXPECT_EQ(*LastResult(), (CheckResult{element, 4, 4, false}));
  for (const auto& [pid, right] : check->puzzleMistakeCheckResults) EXPECT_TRUE(right) << pid;

  // Outside the exception table the same element is judged by its solution alone.
  game::SolutionSources::Current().currentScenarioNumber = [] { return std::optional<int>(5); };
  const auto regular = MistakeCheck(P::StoryPostcard, element);
  ASSERT_TRUE(regular.has_value());
  EXPECT_EQ(regular->correctAnswers, 0);
  EXPECT_EQ(Status(regular->correctAnswers, regular->totalNoOfPuzzles), "MostWrong");
  for (const auto& [pid, right] : regular->puzzleMistakeCheckResults) EXPECT_FALSE(right) << pid;
}

}  // namespace
}  // namespace solutiontest
