// The tips of a scenario: words per tip and when the next tip can be earned, the earned page
// with its fill, marks and texts, opening a tip from a chest (earned once, saved at once), the
// menu's buttons and their pages, and what a chest page selects first.
#include <cmath>

#include "game/solution/TipMenu.h"
#include "tests/game/solution/TipsFixture.h"

namespace tipstest {
namespace {

// The first four numbers of a row set up the scenario and the save; the rest is what the earned
// page must then show. Rows are filled by position, so a field moved here has to move in every row
// of THRESHOLDS.
struct Threshold {
  const char* what;
  int words;      // the scenario's words
  int tipCount;   // its tips (one page each)
  int earned;     // tips saved as earned
  int collected;  // words collected
  int perTip;
  // perTip times tipCount, so the words left over by the division do not count: 7 * 4 is 28 of the
  // 30 words.
  int roundedTotal;
  // True once collected reaches perTip * (earned + 1) while a tip is still left: with one earned
  // of four, 13 is short of 7 * 2 and 14 is enough.
  bool earnShown;       // the earn button of the earned page
  bool allEarnedShown;  // the all-earned text (marks and bar hidden)
  // collected / roundedTotal. The row with every tip earned is not compared with it, since the bar
  // is hidden there.
  float fill;
};

// GoogleTest finds this through the type's namespace and prints the row's sentence with a failing
// case instead of the bytes of the struct.
void PrintTo(const Threshold& t, std::ostream* out) { *out << t.what; }

class TipThresholds : public TipsTest, public ::testing::WithParamInterface<Threshold> {};

// Rows stand on both sides of a threshold, 6 and 7 words for the first tip and 13 and 14 for the
// second, so a comparison that is off by one fails in one of them.
const Threshold THRESHOLDS[] = {
    // 30 words over 4 tips: 7 words per tip (30 / 4 in whole numbers), the fill reads of 28.
    {"30 words, none earned, 6 collected: one word short", 30, 4, 0, 6, 7, 28, false, false, 6.0f / 28},
    {"30 words, none earned, 7 collected: the first tip", 30, 4, 0, 7, 7, 28, true, false, 7.0f / 28},
    {"30 words, one earned, 13 collected: short of 14", 30, 4, 1, 13, 7, 28, false, false, 13.0f / 28},
    {"30 words, one earned, 14 collected: the second tip", 30, 4, 1, 14, 7, 28, true, false, 14.0f / 28},
    {"30 words, three earned, 28 collected: the last tip", 30, 4, 3, 28, 7, 28, true, false, 1},
    {"30 words, all four earned", 30, 4, 4, 30, 7, 28, false, true, 1},
    // 3 words over 2 tips: the quotient 1 is below 2, so every word earns a tip.
    {"3 words, none earned, 1 collected", 3, 2, 0, 1, 1, 2, true, false, 0.5f},
    {"3 words, one earned, 1 collected", 3, 2, 1, 1, 1, 2, false, false, 0.5f},
    {"3 words, one earned, 2 collected", 3, 2, 1, 2, 1, 2, true, false, 1},
    {"3 words, none earned, nothing collected", 3, 2, 0, 0, 1, 2, false, false, 0},
};

TEST_P(TipThresholds, TheEarnedPageShowsWhatTheWordsCollectedAllow) {
  const Threshold& t = GetParam();
  Describe(t.words, t.tipCount);
  std::vector<std::string> earned;
  for (int i = 0; i < t.earned; ++i) earned.push_back(TipId(i));
  SaveEarned(earned);
  Collect(t.collected);
  Start();
  ASSERT_EQ(tips->EarnedTipIds(), earned) << "the saved earned tips are restored";

  tipsButton.Invoke(nullptr);
  Step(1);
  ASSERT_TRUE(Shown("Menu"));
  Press("Menu/CheckEarnedTips");
  ASSERT_TRUE(Shown("Collected"));

  EXPECT_EQ(Collected().CalculateCollectedHintAmountPreTip(), t.perTip);
  EXPECT_EQ(Collected().CalculateRoundedTotalHintCount(), t.roundedTotal);
  EXPECT_EQ(Collected().IsEnoughHintsCollectedToEarnNextTip(), t.earnShown);
  EXPECT_EQ(Shown("Collected/Earn"), t.earnShown);
  EXPECT_EQ(Shown("Collected/AllEarned"), t.allEarnedShown);
  EXPECT_EQ(Shown("Collected/NoTips"), t.earned == 0);
  // The bottom message says what is missing whenever neither the button nor the all-earned text shows.
  EXPECT_EQ(Shown("Collected/Message"), !t.earnShown && !t.allEarnedShown);
  if (t.allEarnedShown) {
    EXPECT_FALSE(Shown("Collected/Progress")) << "no progress once every tip is earned";
    // Shown looks at the whole chain of parents, so with Progress hidden the marks below it count
    // as hidden too, whatever their own state.
    EXPECT_EQ(MarksShown(), 0);
  } else {
    ASSERT_TRUE(Shown("Collected/Progress"));
    EXPECT_EQ(MarksShown(), t.tipCount);
    EXPECT_NEAR(Collected().fillerImg.Get()->fillAmount(), t.fill, 1e-5f);
    EXPECT_EQ(TextOf("Collected/Progress/Amount"), std::to_string(t.collected) + " / " + std::to_string(t.roundedTotal));
  }
  for (int i = 0; i < t.tipCount; ++i) {
    EXPECT_EQ(Shown("Collected/Chest" + std::to_string(i)), i < t.earned) << "chest " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Tips, TipThresholds, ::testing::ValuesIn(THRESHOLDS));

// 30 / 4 makes 7 words per tip: 4 collected leave 3 to go, and 6 leave 1, which has a sentence of
// its own.
TEST_F(TipsTest, TheMissingWordsAreCountedOnTheEarnedPage) {
  Describe(30, 4);
  Collect(4);
  Start();
  tipsButton.Invoke(nullptr);
  Press("Menu/CheckEarnedTips");
  EXPECT_EQ(TextOf("Collected/Message"), "Collect 3 more words to open the next chest.");
  Press("Collected/Back");
  // Collect hands over the whole list of slots, so 6 is the new total and not six words on top of
  // the four.
  Collect(6);
  Press("Menu/CheckEarnedTips");
  EXPECT_EQ(TextOf("Collected/Message"), "Collect one more word to open the next chest.") << "refreshed when shown again";
}

TEST_F(TipsTest, ACaseWithoutTipsSaysSoInsteadOfCountingWords) {
  Describe(13, 0);
  Collect(13);
  Start();
  tipsButton.Invoke(nullptr);
  Press("Menu/CheckEarnedTips");
  EXPECT_FALSE(Shown("Collected/Earn"));
  EXPECT_EQ(TextOf("Collected/Message"), "This case has no tips: the clues alone must do.");
  Press("Collected/Back");
  Press("Menu/SelectTip");
  EXPECT_EQ(TextOf("Selection/Message"), "This case has no tips: the clues alone must do.");
}

TEST_F(TipsTest, AClosedChestOpensOnlyOnceEnoughWordsAreCollected) {
  Describe(13, 2);  // 6 words per tip
  Collect(5);
  Start();
  tipsButton.Invoke(nullptr);
  Press("Menu/SelectTip");
  EXPECT_FALSE(Shown("Menu")) << "the chests replace the menu";
  ASSERT_TRUE(Shown("Selection"));
  ASSERT_TRUE(Shown("Selection/Chest0"));
  EXPECT_EQ(TextOf("Selection/Message"), "Collect one more word to open the next chest.");
  // Press passes over a button that is not interactable, so the checks below are on the outcome
  // alone: no page, no earned id, nothing in the store.
  Press("Selection/Chest0");
  EXPECT_FALSE(Shown("Tip0")) << "a locked chest does not open";
  EXPECT_TRUE(tips->EarnedTipIds().empty());
  EXPECT_EQ(Saved(), "");

  Press("Selection/Back");
  Collect(6);
  tipsButton.Invoke(nullptr);
  Press("Menu/SelectTip");
  EXPECT_EQ(TextOf("Selection/Message"), "You have earned a tip: choose a chest to open it.");
  // The chest pressed decides the tip, not the order of earning: with nothing earned yet, the
  // second chest gives tip_02 and tip_01 stays closed.
  Press("Selection/Chest1");
  EXPECT_FALSE(Shown("Selection")) << "the page of closed chests goes when one is opened";
  ASSERT_TRUE(Shown("Tip1"));
  EXPECT_EQ(tips->EarnedTipIds(), std::vector<std::string>{"tip_02"});
  EXPECT_EQ(Saved(), "tip_02") << "saved at once";

  // Closing the tip leads to the earned tips, where its chest now stands.
  Press("Tip1/Close");
  EXPECT_FALSE(Shown("Tip1"));
  ASSERT_TRUE(Shown("Collected"));
  EXPECT_TRUE(Shown("Collected/Chest1"));
  EXPECT_FALSE(Shown("Collected/Chest0"));
  EXPECT_FALSE(Shown("Collected/Earn")) << "the next tip needs 12 words";
  // Asked with activeSelf because the whole Selection page is hidden by now: Shown would be false
  // for every chest on it.
  EXPECT_FALSE(Selection().tipChestsObjs[1].Get()->activeSelf()) << "an earned chest leaves the closed ones";
}

TEST_F(TipsTest, ReopeningAnEarnedTipDoesNotEarnItTwice) {
  Describe(13, 2);
  SaveEarned({"tip_01"});
  Collect(13);
  Start();
  tipsButton.Invoke(nullptr);
  Press("Menu/CheckEarnedTips");
  for (int round = 0; round < 2; ++round) {
    Press("Collected/Chest0");
    ASSERT_TRUE(Shown("Tip0"));
    EXPECT_TRUE(Shown("Collected")) << "the earned tips stay under the tip";
    Press("Tip0/Close");
  }
  EXPECT_EQ(tips->EarnedTipIds(), std::vector<std::string>{"tip_01"});
  EXPECT_EQ(Saved(), "tip_01");
  EXPECT_TRUE(Shown("Collected/Earn")) << "13 words allow the second tip";
}

TEST_F(TipsTest, TheTipPageReadsItsTextsFromTheScenarioTable) {
  // The game's own first case, with its own string table.
  scenario->identifier = "chapter_01_scenario_01";
  // Set before Describe, Collect and Start, which all work on this scenario; the table read below
  // is LocTable_ followed by its identifier.
  scenario->chapterNumber = "1";
  scenario->scenarioNumber = "01";
  Describe(13, 2);
  Collect(13);
  Start();
  tipsButton.Invoke(nullptr);
  Press("Menu/SelectTip");
  Press("Selection/Chest0");
  ASSERT_TRUE(Shown("Tip0"));
  EXPECT_EQ(TextOf("Tip0/Title"), localization.GetLocalizedString("LocTable_chapter_01_scenario_01", "TIP_01_TITLE"));
  // Without this the comparison above would also pass if both sides came back empty.
  EXPECT_FALSE(TextOf("Tip0/Title").empty());
  EXPECT_EQ(TextOf("Tip0/Text"), localization.GetLocalizedString("LocTable_chapter_01_scenario_01", "TIP_01_TEXT"));
  EXPECT_EQ(TextOf("Tip0/Caption"), "Tip 1 of 2");
  // The page of chests is hidden once Chest0 has opened, but TextOf reads a label whether it is
  // shown or not.
  EXPECT_EQ(TextOf("Selection/Chest1/Title"), localization.GetLocalizedString("LocTable_chapter_01_scenario_01", "TIP_02_TITLE"));
}

TEST_F(TipsTest, EachMenuButtonShowsItsPageAndBackReturnsToTheMenu) {
  Describe(13, 2);
  Start();
  tipsButton.Invoke(nullptr);
  // Each name serves as the page's object, as its menu button and as the parent of its Back
  // button, so renaming a page breaks all three paths.
  for (const char* page : {"Typo", "Evidence", "Assumptions", "MiniGame"}) {
    Press(std::string("Menu/") + page);
    EXPECT_TRUE(Shown(page)) << page;
    EXPECT_TRUE(Shown("Menu")) << "the menu stays under " << page;
    EXPECT_FALSE(TextOf(std::string(page) + "/Text").empty()) << page;
    EXPECT_TRUE(Shown("Dim"));
    Press(std::string(page) + "/Back");
    EXPECT_FALSE(Shown(page)) << page;
  }
  Press("Menu/Close");
  EXPECT_FALSE(Shown("Menu"));
  EXPECT_FALSE(Shown("Dim")) << "the scene is not dimmed once the tips are closed";
}

TEST_F(TipsTest, AMenuButtonWithoutAValueNameLogsAndShowsNothing) {
  Describe(13, 2);
  Start();
  tipsButton.Invoke(nullptr);
  int raised = 0;
  game::TipMenu::OnTipMenuButtonClick().Add([&raised](game::TipMenuButtonValues) { ++raised; });
  // An unknown word, a real name in the wrong case, a number and an empty text: only the exact
  // name of a value may pass.
  for (const char* text : {"Bogus", "selecttip", "6", ""}) {
    log.Clear();
    tips->mainTipMenuDialog.Get()->OnMenuButtonClick(text);
    Step(1);
    EXPECT_TRUE(log.Contains(host::Log::Level::Error, std::string("Failed to parse '") + text + "' into TipMenuButtonValues."))
        << text;
  }
  EXPECT_EQ(raised, 0);
  EXPECT_TRUE(Shown("Menu")) << "the menu did not hide";
  for (const char* page : {"Typo", "Evidence", "Assumptions", "Collected", "Selection", "MiniGame", "MiniGameSuccess"}) {
    EXPECT_FALSE(Shown(page)) << page;
  }
}

TEST_F(TipsTest, AChestPageSelectsItsFirstChestOrItsEarnButtonOrLogs) {
  Describe(13, 2);
  Collect(6);
  Start();
  // Nothing earned: no chest on the earned page, but the earn button.
  EXPECT_EQ(Collected().GetFirstSelectedButton(), Collected().earnHintButton.Get());
  // The closed chests: the first one.
  EXPECT_EQ(Selection().GetFirstSelectedButton(), Selection().tipChests[0].Get()->button.Get());

  // The ids are set directly on the controller, so the pages have to be prepared again before they
  // show the change. Chests keep their index per tip: with tip_01 earned, the first closed chest
  // is number 1.
  tips->earnedTipIds = {"tip_01"};
  tips->PrepareTipSelectionDialog();
  EXPECT_EQ(Collected().GetFirstSelectedButton(), Collected().tipChests[0].Get()->button.Get());
  EXPECT_EQ(Selection().GetFirstSelectedButton(), Selection().tipChests[1].Get()->button.Get());

  tips->earnedTipIds = {"tip_01", "tip_02"};
  tips->PrepareTipSelectionDialog();
  log.Clear();
  // With both tips earned no closed chest is left, so the result is null and a caller has to
  // expect that.
  EXPECT_EQ(Selection().GetFirstSelectedButton(), nullptr);
  EXPECT_TRUE(log.Contains(host::Log::Level::Error, "No active buttons found."));
}

TEST_F(TipsTest, TheTipsButtonIsLeftWhenTheTipsGo) {
  Describe(13, 2);
  Start();
  // Shows that there was a subscription to lose; a count of 0 afterwards would prove nothing
  // without it.
  EXPECT_EQ(tipsButton.Count(), 1u);
  host::Destroy(tips->gameObject());
  Step(1);
  EXPECT_EQ(tipsButton.Count(), 0u);
  // These signals belong to the classes and not to the world, so a handler left behind would still
  // be called in the next test.
  EXPECT_EQ(game::TipMenu::OnTipMenuButtonClick().Count(), 0u);
  EXPECT_EQ(game::TipChest::OnShowTipButtonClicked().Count(), 0u);
  EXPECT_EQ(game::Tip::OnTipSeenAndClosed().Count(), 0u);
}

}  // namespace
}  // namespace tipstest

namespace tipstest {
namespace {

class TipsTexts : public TipsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TipsTexts, EveryPageReadsInTheLanguageChosen) {
  localization.SelectLocale(GetParam());
  scenario->identifier = "chapter_01_scenario_02";
  scenario->chapterNumber = "1";
  scenario->scenarioNumber = "02";
  Describe(20, 3);
  // 20 words over 3 tips make 6 per tip, so 4 leave 2 to collect and the messages have a number to
  // put in place of {0}.
  Collect(4);
  Start();
  // Every page once, so that each has shown what it sets when shown.
  tipsButton.Invoke(nullptr);
  Press("Menu/CheckEarnedTips");
  Press("Collected/Back");
  Press("Menu/SelectTip");
  // The argument true takes in inactive objects as well, so pages that were not opened here are
  // checked too.
  for (host::Label* label : tips->gameObject()->GetComponentsInChildren<host::Label>(true)) {
    const std::string path = label->gameObject()->Path();
    EXPECT_FALSE(label->text().empty()) << path;
    EXPECT_EQ(label->text().find("TIPS_"), std::string::npos) << path << " shows a key: " << label->text();
    EXPECT_EQ(label->text().find("TIP_0"), std::string::npos) << path << " shows a key: " << label->text();
    EXPECT_EQ(label->text().find("{0}"), std::string::npos) << path << " shows a field: " << label->text();
  }
}

INSTANTIATE_TEST_SUITE_P(Tips, TipsTexts, ::testing::Values("en", "de"));

}  // namespace
}  // namespace tipstest
