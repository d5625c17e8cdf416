// The scenario selection: which cases are open, which page shows first, paging, pressing cases
// open and locked, the way back, intermissions and the chapter-complete screens.
#include <gtest/gtest.h>

#include "game/core/EventHandler.h"
#include "game/core/UIDialog.h"
#include "game/core/UIDialogManager.h"
#include "game/core/events/InputEvents.h"
#include "game/core/events/ScenarioEvents.h"
#include "host/scene/Prefab.h"
#include "host/ui/CanvasGroup.h"
#include "tests/game/navigation/SelectionFixture.h"

namespace navigationtest {
namespace {

using game::PackageName;
using game::ScenarioSelection;
using LockedStates = game::ScenarioSelectionElement::LockedStates;

// Lines of the log about intermissions.
int CountIntermissionLines(const host::Log::Capture& log) {
  // Counts entries, not words: the skipping message has the word twice and still adds one. The
  // search minds the case of letters.
  int lines = 0;
  for (const auto& entry : log.Entries())
    lines += entry.text.find("intermission") != std::string::npos ? 1 : 0;
  return lines;
}

// ---- which cases are open ----

struct UnlockCase {
  // Becomes the last part of the test's name, so it may hold only letters and digits and must be
  // unique in the table.
  const char* name;
  PackageName package;
  std::vector<const char*> completed;  // stored completions, in order
  const char* scenario;
  bool isCompleted;
  bool isUnlocked;
};

// Takes its world, database and helpers from SelectionTest and one table row per run from the
// parameter.
class UnlockRule : public SelectionTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockRule, TheCardShowsTheStateOfItsScenario) {
  const UnlockCase& c = GetParam();
  // The profile and its completions come before Build, since a screen built without a profile
  // treats the cases as solved.
  game::PlayerProfileController* profile = Profile(c.package);
  for (const char* number : c.completed) Complete(*profile, number);
  Build(c.package);
  game::ScenarioSelectionElement* card = Card(c.scenario);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->IsCompleted(), c.isCompleted);
  EXPECT_EQ(card->IsUnlocked(), c.isUnlocked);
  EXPECT_EQ(card->GetLockedState(),
            c.isUnlocked ? LockedStates::Unlocked : LockedStates::LockedByProgression);
  // The looks follow the state.
  EXPECT_EQ(card->unlockedScroll->activeSelf(), c.isCompleted);
  // This scroll stands for "not solved", not for "locked": a case that is open but unsolved shows
  // it too. The marks below tell those two apart.
  EXPECT_EQ(card->lockedScroll->activeSelf(), !c.isCompleted);
  EXPECT_EQ(card->eyeButton->activeSelf(), c.isCompleted);
  EXPECT_EQ(card->lockedMark->activeSelf(), !c.isUnlocked);
  // Of the two marks at most one shows: locked has the lock, open and unsolved has this one,
  // solved has neither.
  EXPECT_EQ(card->openMark->activeSelf(), c.isUnlocked && !c.isCompleted);
  EXPECT_EQ(card->bwElements.front()->grayscale(), !c.isUnlocked);
  // A solved 01 expects art/n01_solved.svg, an unsolved one art/n01.svg.
  const std::string picture =
      fmt::format("art/n{}{}.svg", c.scenario, c.isCompleted ? "_solved" : "");
  ASSERT_NE(card->number->sprite(), nullptr);
  EXPECT_EQ(card->number->sprite()->path(), picture);
}

// Completing a case opens the next number, across a chapter border as well: after 01 to 03, case
// 04 of the second chapter is open and 05 is not. A further package counts from its own first
// number, so 13 is open at once and 14 needs 13.
INSTANTIATE_TEST_SUITE_P(
    Progress, UnlockRule,
    ::testing::Values(
        UnlockCase{"FreshFirst", PackageName::MainGame, {}, "01", false, true},
        UnlockCase{"FreshSecond", PackageName::MainGame, {}, "02", false, false},
        UnlockCase{"FreshNextChapter", PackageName::MainGame, {}, "04", false, false},
        UnlockCase{"AfterThreeFirst", PackageName::MainGame, {"01", "02", "03"}, "01", true, true},
        UnlockCase{"AfterThreeThird", PackageName::MainGame, {"01", "02", "03"}, "03", true, true},
        UnlockCase{
            "AfterThreeFourth", PackageName::MainGame, {"01", "02", "03"}, "04", false, true},
        UnlockCase{
            "AfterThreeFifth", PackageName::MainGame, {"01", "02", "03"}, "05", false, false},
        // A further package opens at its own first number, whatever the main game did.
        UnlockCase{"FurtherFresh13", PackageName::DLC1, {}, "13", false, true},
        UnlockCase{"FurtherFresh14", PackageName::DLC1, {}, "14", false, false},
        UnlockCase{
            "FurtherAfterMainGame13", PackageName::DLC1, {"01", "02", "03"}, "13", false, true},
        UnlockCase{"FurtherAfter13", PackageName::DLC1, {"13"}, "14", false, true},
        UnlockCase{"FurtherAfter13Itself", PackageName::DLC1, {"13"}, "13", true, true}),
    [](const ::testing::TestParamInfo<UnlockCase>& info) { return std::string(info.param.name); });

// With no profile there is no progress to judge by, and the screen then locks nothing. Case 02,
// for one, would be locked in a fresh profile.
TEST_F(SelectionTest, WithoutAProfileEveryCaseIsOpenAndSolved) {
  Build();
  for (const char* number : {"01", "02", "05", "14"}) {
    EXPECT_TRUE(Card(number)->IsUnlocked()) << number;
    EXPECT_TRUE(Card(number)->IsCompleted()) << number;
  }
}

TEST_F(SelectionTest, ACompletionArrivingWhileShownRefreshesTheCards) {
  game::PlayerProfileController* profile = Profile(PackageName::MainGame);
  Build();
  ASSERT_FALSE(Card("02")->IsUnlocked());
  Complete(*profile, "01");
  // No step follows, so the cards must be up to date by the time Publish returns. One completion
  // changes two cards: 01 becomes solved and 02 becomes open.
  game::EventHandler::Instance().Publish(game::ScenarioStatusChangedEvent(1));
  EXPECT_TRUE(Card("01")->unlockedScroll->activeSelf());
  EXPECT_FALSE(Card("02")->lockedMark->activeSelf());
  EXPECT_FALSE(Card("02")->bwElements.front()->grayscale());
}

// ---- the first page and paging ----

struct PageCase {
  const char* name;
  PackageName package;
  std::vector<const char*> completed;
  // With -1 the page is picked from the progress. A page from 0 up is kept, or pulled back to the
  // last one when it is too high.
  int remembered;  // the run's page before the screen starts
  int page;        // the page it shows
  std::vector<std::string> cards;
};

class FirstPage : public SelectionTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(FirstPage, IsTheChapterOfTheNextCaseUnlessOneIsRemembered) {
  const PageCase& c = GetParam();
  game::PlayerProfileController* profile = Profile(c.package);
  for (const char* number : c.completed) Complete(*profile, number);
  // This index is static and outlives the screen. It has to be set before Build because the screen
  // reads it when it starts.
  ScenarioSelection::currentChapterPageIndex() = c.remembered;
  Build(c.package);
  EXPECT_EQ(ScenarioSelection::currentChapterPageIndex(), c.page);
  EXPECT_EQ(ShownCards(), c.cards);
  // Exactly the background of the shown page is on. For page 1 that is the one at index 1, and the
  // rest are off.
  for (std::size_t k = 0; k < selection->chapterBackgrounds.size(); ++k) {
    EXPECT_EQ(selection->chapterBackgrounds[k]->activeSelf(), static_cast<int>(k) == c.page) << k;
  }
}

// After 01 to 03 the next case is 04, hence page 1. With everything solved there is no next case
// and the last page is used. A remembered 7 becomes 1, the last of two pages, and it shows 04 and
// 05 although a fresh profile has them locked.
INSTANTIATE_TEST_SUITE_P(
    Start, FirstPage,
    ::testing::Values(
        PageCase{"Fresh", PackageName::MainGame, {}, -1, 0, {"01", "02", "03"}},
        PageCase{"NextCaseInTheSecondChapter",
                 PackageName::MainGame,
                 {"01", "02", "03"},
                 -1,
                 1,
                 {"04", "05"}},
        PageCase{"EverythingSolvedStaysOnTheLastChapter",
                 PackageName::MainGame,
                 {"01", "02", "03", "04", "05"},
                 -1,
                 1,
                 {"04", "05"}},
        PageCase{"ARememberedPageIsKept",
                 PackageName::MainGame,
                 {"01", "02", "03"},
                 0,
                 0,
                 {"01", "02", "03"}},
        PageCase{"APageBeyondTheLastIsTheLast", PackageName::MainGame, {}, 7, 1, {"04", "05"}},
        PageCase{"AFurtherPackageStartsOnItsFirstChapter",
                 PackageName::DLC1,
                 {"13"},
                 -1,
                 0,
                 {"13", "14"}}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

TEST_F(SelectionTest, TheNextPageOpensOnceACaseOfTheNextChapterIsOpen) {
  game::PlayerProfileController* profile = Profile(PackageName::MainGame);
  Build();
  EXPECT_EQ(selection->GetTotalChapters(), 2);
  // In a fresh profile case 04, the first of the next chapter, is still locked.
  EXPECT_FALSE(selection->IsNextChapterUnlocked(0));
  // Shown but not usable, without its caption; no way back from the first page.
  EXPECT_TRUE(selection->buttonNextChapter->gameObject()->activeSelf());
  EXPECT_FALSE(selection->buttonNextChapter->interactable());
  EXPECT_FALSE(selection->nextChapterLabel->activeSelf());
  EXPECT_FALSE(selection->buttonPreviousChapter->gameObject()->activeSelf());
  EXPECT_FALSE(selection->previousChapterLabel->activeSelf());
  // Three ways to turn the page, the arrow, the direct call and the input event, and the locked
  // chapter has to stop them all.
  selection->buttonNextChapter->Press();
  selection->OnNextChapter();
  game::EventHandler::Instance().Publish<game::NextPageEvent>();
  EXPECT_EQ(ScenarioSelection::currentChapterPageIndex(), 0);

  // Solving 01 to 03 opens case 04, which is enough to open its chapter's page. The screen learns
  // of it through the event that follows.
  for (const char* number : {"01", "02", "03"}) Complete(*profile, number);
  game::EventHandler::Instance().Publish(game::ScenarioStatusChangedEvent(3));
  EXPECT_TRUE(selection->IsNextChapterUnlocked(0));
  EXPECT_TRUE(selection->buttonNextChapter->interactable());
  EXPECT_TRUE(selection->nextChapterLabel->activeSelf());
  selection->buttonNextChapter->Press();
  EXPECT_EQ(ScenarioSelection::currentChapterPageIndex(), 1);
  EXPECT_EQ(ShownCards(), (std::vector<std::string>{"04", "05"}));
  // The last page: no next arrow; the previous one leads back.
  EXPECT_FALSE(selection->buttonNextChapter->gameObject()->activeSelf());
  EXPECT_FALSE(selection->nextChapterLabel->activeSelf());
  EXPECT_TRUE(selection->buttonPreviousChapter->gameObject()->activeSelf());
  EXPECT_TRUE(selection->previousChapterLabel->activeSelf());
  // On the last page the next-page event changes nothing. The index stays at 1 and neither wraps
  // nor runs past the end.
  game::EventHandler::Instance().Publish<game::NextPageEvent>();
  EXPECT_EQ(ScenarioSelection::currentChapterPageIndex(), 1);
  game::EventHandler::Instance().Publish<game::PreviousPageEvent>();
  EXPECT_EQ(ScenarioSelection::currentChapterPageIndex(), 0);
  // The mirror case: on page 0 a further step back leaves 0 and does not go negative.
  selection->OnPreviousChapter();
  EXPECT_EQ(ScenarioSelection::currentChapterPageIndex(), 0);
  EXPECT_EQ(ShownCards(), (std::vector<std::string>{"01", "02", "03"}));
}

// The arrows depend on how many chapters the package has. Without chapter data the count falls
// back to DEFAULT_TOTAL_CHAPTERS, but no next page opens.
TEST_F(SelectionTest, APackageOfOneChapterHasNoArrowsAndOneWithoutChaptersCountsFive) {
  Profile(PackageName::DLC1);
  Build(PackageName::DLC1);
  EXPECT_EQ(selection->GetTotalChapters(), 1);
  EXPECT_FALSE(selection->IsNextChapterUnlocked(0));
  EXPECT_FALSE(selection->buttonNextChapter->gameObject()->activeSelf());
  EXPECT_FALSE(selection->buttonPreviousChapter->gameObject()->activeSelf());

  // Package and data are changed on the running screen, so only the queries below are tried and
  // not a new start.
  selection->currentPackage = PackageName::DLC2;
  selection->chapterDatas.reset();  // what the start finds for a package the content lacks
  EXPECT_EQ(selection->GetTotalChapters(), ScenarioSelection::DEFAULT_TOTAL_CHAPTERS);
  EXPECT_FALSE(selection->IsNextChapterUnlocked(0));
  // Without data the chapter number is the page index plus one: page 2 is chapter 3.
  EXPECT_EQ(selection->ChapterNumberOfPage(2), 3);
}

TEST_F(SelectionTest, TheChapterCaptionNamesThePage) {
  Profile(PackageName::MainGame);
  host::GameObject* caption = host::GameObject::Create("Caption");
  Build();
  // The label is attached after the start, so a call to UpdatePage is needed to fill it.
  selection->chapterCaption = caption->AddComponent<host::Label>();
  // Goes straight to the page without asking whether its chapter is open, which it is not in this
  // fresh profile.
  selection->UpdatePage(1);
  EXPECT_EQ(selection->chapterCaption->text(), "Chapter II");  // the word from the shipped General table
  // 14 is X for ten and IV for four. Zero has no Roman form and comes out as a plain digit.
  EXPECT_EQ(ScenarioSelection::RomanNumeral(14), "XIV");
  EXPECT_EQ(ScenarioSelection::RomanNumeral(0), "0");
}

// ---- pressing cases ----

TEST_F(SelectionTest, ALockedCaseShowsTheMessageForTwoSecondsThenFadesItAndLoadsNothing) {
  // A fresh profile is needed here. It leaves 02 and 03 locked, while a screen without a profile
  // would open them.
  Profile(PackageName::MainGame);
  Build();
  const std::string before = ActiveScene();
  CardButton("02")->Press();
  Step(1);
  ASSERT_EQ(ActiveScene(), before);
  ASSERT_TRUE(message->activeSelf());
  auto* group = message->GetComponent<host::CanvasGroup>();
  ASSERT_NE(group, nullptr);  // made when missing
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  // A step is a sixtieth of a second: 1 + 114 steps make 115 / 60 = 1.92 s, just short of the two
  // seconds of waiting.
  Step(114);  // 1.92 s: still there in full
  EXPECT_TRUE(message->activeSelf());
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  // 155 steps are 2.58 s. With the fade running from 2 to 3.2 s, that is 0.58 / 1.2, a little
  // under half. The wide limits leave the shape of the fade open.
  Step(40);  // 2.58 s: half way through the fade
  EXPECT_GT(group->alpha(), 0.05f);
  EXPECT_LT(group->alpha(), 0.95f);
  // Pressing another locked case starts the wait again, at full opacity.
  CardButton("03")->Press();
  // Checked without a step in between, so the press itself must restore the opacity.
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  // Had the first press kept its clock, 305 steps or about 5.1 s would have passed and the message
  // would be gone. That it still shows proves the restart.
  Step(150);  // 2.5 s after the second press: still fading
  EXPECT_TRUE(message->activeSelf());
  // 150 + 45 steps make 3.25 s since the second press, past the end of the fade.
  Step(45);  // past 3.2 s
  EXPECT_FALSE(message->activeSelf());
  EXPECT_EQ(group->alpha(), 0);
  EXPECT_EQ(ActiveScene(), before);
}

TEST_F(SelectionTest, ALockedCaseIsNotEnteredByAnyWay) {
  Profile(PackageName::MainGame);
  Build();
  const std::string before = ActiveScene();
  game::ScenarioSelectionElement* locked = Card("02");
  // Calls the handler directly, past the eye that an unsolved card keeps hidden.
  locked->OnEyePress();
  // Goes past the card as well, so the screen has to check the lock by itself. The call after it
  // passes null data, which must be survived too.
  selection->OnScenarioElementPress(1, 2, locked->scenarioData);
  selection->OnScenarioElementPress(9, 99, nullptr);  // a case the content does not have
  // Gives a load asked for by mistake the time to take effect before the scene is compared.
  Step(3);
  EXPECT_EQ(ActiveScene(), before);
}

TEST_F(SelectionTest, AnOpenCaseLoadsItsScene) {
  Profile(PackageName::MainGame);
  Build();
  CardButton("01")->Press();
  // The message belongs to locked cases and must stay away when the press succeeds.
  EXPECT_FALSE(message->activeSelf());
  Step(1);
  EXPECT_EQ(ActiveScene(), "chapter_01_scenario_01");
}

TEST_F(SelectionTest, WithoutAProfileACaseLoadsAtOnce) {
  Build();
  // Case 02 would be locked in a fresh profile. Without a profile the press goes through with
  // nothing solved before it.
  CardButton("02")->Press();
  Step(1);
  EXPECT_EQ(ActiveScene(), "chapter_01_scenario_02");
}

TEST_F(SelectionTest, AnUnplayedCaseWithAnIntroPlaysItFirstAndAPlayedOneDoesNot) {
  game::PlayerProfileController* profile = Profile(PackageName::MainGame);
  // Written into the shared scenario data before Build, so the screen finds a movie for case 01.
  game::ScenarioDatabase::GetScenarioDataForNumber(1, 1)->introMovie =
      game::MovieSequence{"Intro_01"};
  Build();
  std::vector<std::string> played;
  std::function<void()> close;
  // Stands in for the player of intermissions: it notes the movie and keeps onClose without
  // calling it, so the test decides when the intermission ends.
  selection->intermissionAnimationPlayer = [&](const game::MovieSequence& movie, host::Selectable*,
                                               std::function<void()> onClose) {
    played.push_back(movie.movie);
    close = std::move(onClose);
  };
  const std::string before = ActiveScene();
  CardButton("01")->Press();
  // One step is enough for a plain load in the other tests. After two, the unchanged scene shows
  // that the case is really held back.
  Step(2);
  EXPECT_EQ(played, std::vector<std::string>{"Intro_01"});
  EXPECT_EQ(ActiveScene(), before);  // the case waits for the intermission
  // Closing is what sets off the load. A player that never called onClose would leave the screen
  // waiting for good.
  close();
  Step(1);
  EXPECT_EQ(ActiveScene(), "chapter_01_scenario_01");

  // Back on the selection with a word collected in the case: straight in.
  std::vector<std::string> slots(game::GameGlobals::MAX_HINT_SLOTS);
  // One filled slot is enough for the case to count as played, even though it is not solved.
  slots[0] = "HINT_A";
  profile->SaveHintSlots(Scenario("01"), slots, false);
  world.scenes().LoadScene("MainMenu");
  Step(1);
  Build();
  played.clear();
  // This one drops onClose, so if the intro were played by mistake the case would not load and
  // both checks below would fail.
  selection->intermissionAnimationPlayer = [&](const game::MovieSequence& movie, host::Selectable*,
                                               std::function<void()>) {
    played.push_back(movie.movie);
  };
  CardButton("01")->Press();
  Step(1);
  EXPECT_TRUE(played.empty());
  EXPECT_EQ(ActiveScene(), "chapter_01_scenario_01");
}

TEST_F(SelectionTest, WithoutAnIntermissionPlayerTheIntroIsSkippedWithOneLine) {
  Profile(PackageName::MainGame);
  game::ScenarioDatabase::GetScenarioDataForNumber(1, 1)->introMovie =
      game::MovieSequence{"Intro_01"};
  Build();
  // Cleared after Build so that the count covers the press alone.
  log.Clear();
  CardButton("01")->Press();
  Step(1);
  EXPECT_EQ(ActiveScene(), "chapter_01_scenario_01");
  // One entry, not two: the missing player is reported once for a single press, and the case loads
  // as if the intro had ended.
  EXPECT_EQ(CountIntermissionLines(log), 1);
  EXPECT_TRUE(log.Contains(
      host::Log::Level::Information,
      "ScenarioSelection: no intermission player, skipping the intermission 'Intro_01'"));
}

// ---- a solved case's record ----

TEST_F(SelectionTest, TheEyeOfASolvedCaseOpensItsRecordWithTheTipsEarnedInIt) {
  game::PlayerProfileController* profile = Profile(PackageName::MainGame);
  Complete(*profile, "01");
  // The two tips saved here are the number the dialog is expected to receive.
  profile->SaveEarnedTips(Scenario("01"), {"tip_01", "tip_02"});
  Build();
  struct Shown {
    std::string scenario;
    host::Selectable* parent;
    int earnedTips;
  };
  std::vector<Shown> shown;
  // Stands in for the completion dialog and records what it is given, so the size of shown is the
  // number of times a record was opened.
  selection->scenarioCompletionDialog = [&](const game::ScenarioSetupData& scenario,
                                            host::Selectable* parent, int earnedTips) {
    shown.push_back({scenario.scenarioNumber, parent, earnedTips});
  };
  Card("01")->eyeButton->GetComponent<host::Button>()->Press();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].scenario, "01");
  // The card passes its own selection handler as the parent.
  EXPECT_EQ(shown[0].parent, Card("01")->buttonSelectionHandler.Get());
  EXPECT_EQ(shown[0].earnedTips, 2);
  // Not for a case still open, not even through its hidden eye.
  Card("02")->OnEyePress();
  // The solved state is checked behind the button too, so calling the handler of an unsolved card
  // opens nothing.
  EXPECT_EQ(shown.size(), 1u);

  // The north face button opens the record of the selected case only.
  Card("02")->buttonSelectionHandler->Select();
  // Case 02 is selected but unsolved, so the count stays at 1. With 01 selected the same event
  // raises it to 2.
  game::EventHandler::Instance().Publish<game::UINorthButtonEvent>();
  EXPECT_EQ(shown.size(), 1u);
  Card("01")->buttonSelectionHandler->Select();
  game::EventHandler::Instance().Publish<game::UINorthButtonEvent>();
  EXPECT_EQ(shown.size(), 2u);
}

TEST_F(SelectionTest, WithoutACompletionPanelTheEyeSaysSo) {
  game::PlayerProfileController* profile = Profile(PackageName::MainGame);
  Complete(*profile, "01");
  Build();
  // No dialog was installed, so the press must end in a warning that names the case instead of
  // calling an empty function.
  Card("01")->OnEyePress();
  EXPECT_TRUE(
      log.Contains(host::Log::Level::Warning,
                   "ScenarioSelection: no completion panel to show chapter_01_scenario_01"));
}

// ---- the way back ----

TEST_F(SelectionTest, TheMainGameKeepsItsPageForTheRunAFurtherPackageForgetsIt) {
  Profile(PackageName::MainGame);
  Build();
  // Moves off page 0, so that a kept page can be told from the one a fresh profile would start on.
  selection->UpdatePage(1);
  selection->OnMainMenuButtonPress();
  Step(1);
  EXPECT_EQ(ActiveScene(), "MainMenu");
  // The index is static, so it is still there after the selection scene has been left. The next
  // screen opens on it.
  EXPECT_EQ(ScenarioSelection::currentChapterPageIndex(), 1);

  // The profile is switched along with the screen built next, so both agree on the package.
  game::PlayerProfileController::Instance()->GetCurrentPlayerData().currentSelectedPackage =
      PackageName::DLC1;
  Build(PackageName::DLC1);
  selection->OnMainMenuButtonPress();
  // Forgotten within the call itself: no step is run before the check. The next start then picks
  // its page from the progress.
  EXPECT_EQ(ScenarioSelection::currentChapterPageIndex(), ScenarioSelection::PAGE_NOT_SET);
}

// Adds nothing to UIDialog. It is there to be shown and to be asked whether it is still visible.
class StubDialog : public game::UIDialog {};

// Back is answered by the first that applies: an open dialog closes, a showing or queued
// intermission swallows the press, and otherwise the main menu loads.
TEST_F(SelectionTest, BackClosesTheTopDialogFirstAndWaitsForAnIntermission) {
  Profile(PackageName::MainGame);
  host::GameObject::Create("Dialogs")->AddComponent<game::UIDialogManager>();
  host::GameObject* dialogObject = host::GameObject::Create("Dialog");
  auto* dialog = dialogObject->AddComponent<StubDialog>();
  // Hidden from the start, so it is Show that opens it and makes it the top dialog.
  dialogObject->SetActive(false);
  Build();
  const std::string here = ActiveScene();
  dialog->Show();
  game::EventHandler::Instance().Publish<game::BackButtonEvent>();
  Step(1);
  EXPECT_FALSE(dialog->IsVisible());
  EXPECT_EQ(ActiveScene(), here);

  bool showing = true;
  // Reads the local flag by reference, so the test can end the intermission later without
  // installing a new function.
  selection->isIntermissionShowing = [&] { return showing; };
  game::EventHandler::Instance().Publish<game::BackButtonEvent>();
  // Queued after the first press and before the flag is lowered, so there is no moment in which
  // Back would be free to leave. The second press is held up by the queue alone.
  ScenarioSelection::QueueOutroMovie(game::MovieSequence{"Outro_01"});
  showing = false;
  game::EventHandler::Instance().Publish<game::BackButtonEvent>();
  Step(1);
  // Covers both presses above. A load asked for by either would have shown after the step.
  EXPECT_EQ(ActiveScene(), here);

  // With the dialog closed, nothing showing and the queue empty, the same event finally leaves the
  // selection.
  ScenarioSelection::ClearQueuedIntermission();
  game::EventHandler::Instance().Publish<game::BackButtonEvent>();
  Step(1);
  EXPECT_EQ(ActiveScene(), "MainMenu");
}

// ---- intermissions at the start ----

TEST_F(SelectionTest, AQueuedIntermissionPlaysAtTheStartAndIsClearedWhenClosed) {
  Profile(PackageName::MainGame);
  // Queued before any screen exists. The queue is static, which is how a movie gets from one scene
  // to the start of the next.
  ScenarioSelection::QueueOutroMovie(game::MovieSequence{"Outro_01"});
  host::GameObject* root = host::GameObject::Create("Holder");
  // Built by hand instead of with Build because the player must be in place before the start looks
  // at the queue. The object stays inactive until then.
  root->SetActive(false);
  auto* early = root->AddComponent<ScenarioSelection>();
  // One card is needed: a screen without cases skips its whole start and would leave the queue
  // alone.
  early->scenarioSelectionElements.emplace_back(
      root->AddComponent<game::ScenarioSelectionElement>());
  std::vector<std::string> played;
  std::function<void()> close;
  early->intermissionAnimationPlayer = [&](const game::MovieSequence& movie, host::Selectable*,
                                           std::function<void()> onClose) {
    played.push_back(movie.movie);
    close = std::move(onClose);
  };
  root->SetActive(true);
  Step(1);
  EXPECT_EQ(played, std::vector<std::string>{"Outro_01"});
  // The entry stays queued while the movie plays and goes when it is closed, so Back remains
  // blocked for the whole time.
  EXPECT_TRUE(ScenarioSelection::queuedIntermission().has_value());
  // The start can log the same music warning. Clearing here makes sure that the one found below
  // comes from the closing.
  log.Clear();
  close();
  EXPECT_FALSE(ScenarioSelection::queuedIntermission().has_value());
  // The menu music starts again; here there is no sound player to start it.
  EXPECT_TRUE(log.Contains(host::Log::Level::Warning, ScenarioSelection::MUSIC_FAILED_MESSAGE));
}

TEST_F(SelectionTest, WithoutAPlayerTheQueuedIntermissionIsSkippedWithOneLine) {
  Profile(PackageName::MainGame);
  ScenarioSelection::QueueOutroMovie(game::MovieSequence{"Outro_01"});
  Build();
  // A skipped movie must leave the queue as well. Left there, it would keep blocking the way back.
  EXPECT_FALSE(ScenarioSelection::queuedIntermission().has_value());
  // The log is not cleared in this test, so one is the count for the whole start.
  EXPECT_EQ(CountIntermissionLines(log), 1);
  EXPECT_TRUE(log.Contains(
      host::Log::Level::Information,
      "ScenarioSelection: no intermission player, skipping the intermission 'Outro_01'"));
}

TEST_F(SelectionTest, AScreenWithoutCasesDoesNothingAtItsStart) {
  ScenarioSelection::QueueOutroMovie(game::MovieSequence{"Outro_01"});
  host::GameObject* root = host::GameObject::Create("Empty");
  // Added to an active object and given no cards, so its start finds nothing to work with and
  // stops early.
  root->AddComponent<ScenarioSelection>();
  Step(1);
  // Each check stands for one part of the start that must not have run: choosing a page, taking
  // the queued movie, starting the music and subscribing to events.
  EXPECT_EQ(ScenarioSelection::currentChapterPageIndex(), ScenarioSelection::PAGE_NOT_SET);
  EXPECT_TRUE(ScenarioSelection::queuedIntermission().has_value());
  EXPECT_FALSE(log.Contains(host::Log::Level::Warning, ScenarioSelection::MUSIC_FAILED_MESSAGE));
  EXPECT_EQ(game::EventHandler::Instance().SubscriberCount<game::BackButtonEvent>(), 0u);
}

TEST_F(SelectionTest, TheStartWithoutMenuMusicSaysSoAndTheEndUnsubscribes) {
  Profile(PackageName::MainGame);
  Build();
  EXPECT_TRUE(log.Contains(host::Log::Level::Warning, ScenarioSelection::MUSIC_FAILED_MESSAGE));
  // One subscription for one screen; two would make a single press of Back act twice.
  EXPECT_EQ(game::EventHandler::Instance().SubscriberCount<game::BackButtonEvent>(), 1u);
  // The step lets the destruction run its course. A subscription left behind would have the event
  // handler call into a screen that is gone.
  host::Destroy(selection->gameObject());
  Step(1);
  EXPECT_EQ(game::EventHandler::Instance().SubscriberCount<game::BackButtonEvent>(), 0u);
  EXPECT_EQ(game::EventHandler::Instance().SubscriberCount<game::NextPageEvent>(), 0u);
  EXPECT_EQ(game::EventHandler::Instance().SubscriberCount<game::ScenarioStatusChangedEvent>(), 0u);
}

// ---- chapter-complete screens ----

TEST_F(SelectionTest, AFurtherPackageShowsItsChapterCompleteScreenAndTheMainGameHasNone) {
  Profile(PackageName::DLC1);
  Build(PackageName::DLC1);
  selection->chapterCompletePanelRoot = host::GameObject::Create("ChapterComplete");
  selection->chapterCompleteScreenDLC1 = "ChapterCompleteScreens/SelectionTest_DLC1";
  // Registers an empty prefab under the name, so the screen can be made without the real content.
  host::Prefab::Register(selection->chapterCompleteScreenDLC1, [](host::GameObject&) {});
  selection->OnChapterCompleteButtonPress();
  ASSERT_TRUE(selection->chapterCompletePanelDLC1);
  host::GameObject* screen = selection->chapterCompletePanelDLC1.Get();
  EXPECT_TRUE(screen->activeInHierarchy());
  EXPECT_EQ(screen->parent(), selection->chapterCompletePanelRoot.Get());
  // Hidden as if the player had closed it, so the second press has something to show again.
  screen->SetActive(false);
  selection->OnChapterCompleteButtonPress();  // made once, shown again
  // The same pointer means that the existing screen was reused and no second one was made.
  EXPECT_EQ(selection->chapterCompletePanelDLC1.Get(), screen);
  EXPECT_TRUE(screen->activeSelf());

  selection->currentPackage = PackageName::DLC2;
  // Nothing is registered under this name, so the reference stays empty and the error names the
  // prefab that was looked for.
  selection->chapterCompleteScreenDLC2 = "ChapterCompleteScreens/NotInTheContent";
  selection->OnChapterCompleteButtonPress();
  EXPECT_FALSE(selection->chapterCompletePanelDLC2);
  EXPECT_TRUE(log.Contains(
      host::Log::Level::Error,
      "ScenarioSelection: the chapter complete screen 'ChapterCompleteScreens/NotInTheContent' "
      "could not be found"));

  // The main game has no such screen at all, so the press ends in an error with the package's
  // name.
  selection->currentPackage = PackageName::MainGame;
  selection->OnChapterCompleteButtonPress();
  EXPECT_TRUE(log.Contains(host::Log::Level::Error,
                           "Chapter Complete button pressed from invalid package: MainGame"));
}

// ---- intermission props ----

struct PropCase {
  const char* name;
  std::vector<const char*> completed;
  const char* scenario;
  // Asks for the scenario to be solved. Without it an open scenario is enough, unless the prop
  // shows the outro.
  bool requireCompleted;
  bool outro;  // the prop shows the scenario's outro
  bool available;
};

class PropAvailability : public SelectionTest, public ::testing::WithParamInterface<PropCase> {};

TEST_P(PropAvailability, FollowsItsScenario) {
  const PropCase& c = GetParam();
  game::PlayerProfileController* profile = Profile(PackageName::MainGame);
  for (const char* number : c.completed) Complete(*profile, number);
  game::ScenarioSetupData* scenario =
      game::ScenarioDatabase::GetScenarioDataForNumber(std::string(c.scenario));
  // Gives the scenario an outro named "Outro". The prop is recognised as the outro by its name, so
  // "Aside" below counts as an ordinary intermission.
  scenario->outroMovie = game::MovieSequence{"Outro"};
  host::GameObject* object = host::GameObject::Create("Prop");
  // Inactive while the setup data is filled in, so the prop does not wake with empty data.
  object->SetActive(false);
  auto* prop = object->AddComponent<game::IntermissionProp>();
  prop->propSetupData.chapterNumber = std::stoi(scenario->chapterNumber);
  prop->propSetupData.scenarioNumber = std::stoi(scenario->scenarioNumber);
  prop->propSetupData.intermissionName = c.outro ? "Outro" : "Aside";
  prop->propSetupData.requireScenarioCompleted = c.requireCompleted;
  Build();
  // The prop joins a screen that has already started, so it is configured by hand here.
  selection->intermissionProps.emplace_back(prop);
  prop->Configure(selection);
  EXPECT_EQ(prop->IsOutroMovie(), c.outro);
  EXPECT_EQ(prop->IsAvailable(), c.available);
  // The object was switched off above, so an available prop has to be switched on by now, not
  // merely left alone.
  selection->UpdatePage(0);
  EXPECT_EQ(object->activeSelf(), c.available);
}

// An outro gives away the ending, so it needs the solved case even where requireCompleted is
// false: the two outro rows differ only in whether 01 is completed.
INSTANTIATE_TEST_SUITE_P(
    Props, PropAvailability,
    ::testing::Values(PropCase{"OpenCase", {}, "01", false, false, true},
                      PropCase{"LockedCase", {}, "02", false, false, false},
                      PropCase{"NeedsTheSolutionNotYet", {}, "01", true, false, false},
                      PropCase{"NeedsTheSolutionSolved", {"01"}, "01", true, false, true},
                      PropCase{"OutroBeforeTheSolution", {}, "01", false, true, false},
                      PropCase{"OutroAfterTheSolution", {"01"}, "01", false, true, true}),
    [](const ::testing::TestParamInfo<PropCase>& info) { return std::string(info.param.name); });

TEST_F(SelectionTest, APropPlaysItsIntermission) {
  Profile(PackageName::MainGame);
  Build();
  host::GameObject* object = host::GameObject::Create("Prop");
  auto* prop = object->AddComponent<game::IntermissionProp>();
  // Chapter 1, scenario 1, the name "Aside", two empty texts and no need for the solution. Case 01
  // is open in a fresh profile, so the prop can be used.
  prop->propSetupData = {1, 1, "Aside", "", "", false};
  prop->Configure(selection);
  std::vector<std::string> played;
  selection->intermissionAnimationPlayer = [&](const game::MovieSequence& movie, host::Selectable*,
                                               std::function<void()>) {
    played.push_back(movie.movie);
  };
  prop->OnPropPress();
  // The name from the setup data arrives at the player as the movie, although no scenario has a
  // movie called that.
  EXPECT_EQ(played, std::vector<std::string>{"Aside"});
}

}  // namespace
}  // namespace navigationtest
