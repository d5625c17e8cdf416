// The mistake checker: the help button opens it, a check marks every blank of a filled card
// right or wrong, the marks go at the next change, and the checks used are counted, saved
// and read back on the next run.
#include "tests/game/thinking/ThinkingTestWorld.h"

namespace thinkingtest {
namespace {

using game::MistakeCheckIcon;
using game::ThinkingPrefabs;

// The story with two wrong words: s_when and s_saw.
const std::vector<std::pair<std::string, std::string>> TWO_WRONG = {
    {"s_who", "K_MARTA"}, {"s_did", "K_ROWED"}, {"s_when", "K_DAWN"}, {"s_what", "K_OAR"}, {"s_saw", "K_KEEPER"}};
// Holds the five words of TWO_WRONG and also K_FERRYMAN, the right word for s_saw, which a later
// test uses to correct the card.
const std::vector<std::string> WORDS_FOR_STORY = {"K_MARTA", "K_ROWED", "K_DAWN", "K_OAR", "K_KEEPER", "K_FERRYMAN"};

// Stands in for the help popup: it listens for the help button, notes which checker was opened
// and, if wanted, starts the check at once. The tests read the result from the marks on the blanks
// and from the stored counters.
class MistakeCheck : public ThinkingWorld {
 protected:
  MistakeCheck() {
    // The help popup: its check-for-mistakes action runs the check of the checker it opened for.
    game::ThinkingElementHelp::OnHelpButtonClicked().Add([this](game::ThinkingElementHelp* help) {
      opened.push_back(help);
      if (checkWhenOpened) help->OnMistakeCheckButtonPress();
    });
  }
  // Only the first blank is chosen by its id. After each placement the card moves on to its next
  // blank, so the pairs must be listed in the card's order, and the list must not be empty.
  void Fill(ThinkingElement* element, const std::vector<std::pair<std::string, std::string>>& words) {
    Choose(element, words[0].first, words[0].second);
    for (std::size_t i = 1; i < words.size(); ++i) Tap(InventoryWord(words[i].second));
  }
  // Each blank's mark: "" none, "right" or "wrong" (its icon and frame agreeing).
  std::vector<std::string> MarksOf(ThinkingElement* element) {
    std::vector<std::string> out;
    for (DTDropinLabel* blank : Blanks(element)) {
      MistakeCheckIcon* mark = Mark(blank);
      // A blank without a mark still adds an entry, so positions in the result match positions on
      // the card.
      if (mark == nullptr || !mark->IsShowing()) {
        out.emplace_back("");
        continue;
      }
      const std::string icon = mark->icon->sprite()->path();
      const std::string frame = mark->frame->sprite()->path();
      EXPECT_TRUE(mark->frame->gameObject()->activeSelf());
      // Icon and frame are compared together. When they disagree, the entry spells out both paths,
      // so a failed comparison shows what was drawn.
      if (icon == ThinkingPrefabs::MARK_RIGHT && frame == ThinkingPrefabs::FRAME_RIGHT) {
        out.emplace_back("right");
      } else if (icon == ThinkingPrefabs::MARK_WRONG && frame == ThinkingPrefabs::FRAME_WRONG) {
        out.emplace_back("wrong");
      } else {
        out.push_back("mixed " + icon + " " + frame);
      }
    }
    return out;
  }
  void PressHelp(ThinkingElement* element) {
    // Goes through a real tap, so it works only while the header shows the button, which means a
    // filled card with errors. The tests for other states call OnMistakeCheckButtonPress directly.
    Tap(Help(element)->helpButton->transform());
    Frames(2);
  }

  std::vector<game::ThinkingElementHelp*> opened;
  // When false, openings are only recorded and no check is used up.
  bool checkWhenOpened = true;
};

TEST_F(MistakeCheck, TheHelpButtonOpensTheCheckerWhichMarksEveryBlank) {
  OpenScreen({StorySpec()}, WORDS_FOR_STORY);
  ThinkingElement* story = Element("Story");
  Focus(story);
  Fill(story, TWO_WRONG);
  ASSERT_EQ(Header(story), ThinkingHeaderMessage::NearlySolved);
  ASSERT_TRUE(Help(story)->helpButton->activeSelf());
  EXPECT_EQ(MarksOf(story), (std::vector<std::string>(5, "")));
  // Filling the card already played judgement sounds; clearing them makes sure the sound read
  // below belongs to the mistake check.
  sounds.clear();

  PressHelp(story);
  ASSERT_EQ(opened, std::vector<game::ThinkingElementHelp*>{Help(story)});
  EXPECT_EQ(MarksOf(story), (std::vector<std::string>{"right", "right", "wrong", "right", "wrong"}));
  EXPECT_EQ(sounds.back(), "solverAlmostCorrect");
  EXPECT_EQ(Stored("usedhelps_Story"), "1");
  int maximum = 0, used = 0;
  // Both numbers are returned through the arguments: the allowance of three and the one check just
  // used.
  Help(story)->GetMistakeChecksCount(maximum, used);
  EXPECT_EQ(maximum, 3);
  EXPECT_EQ(used, 1);

  // A wrong mark punches its icon once; a right one stays still.
  Frames(10);
  EXPECT_GT(Mark(Blank(story, "s_when"))->icon->transform()->localScale().x, 1.05f);
  EXPECT_EQ(Mark(Blank(story, "s_who"))->icon->transform()->localScale().x, 1.0f);
  // After 40 frames in all the punch has ended, and the scale must have settled back to 1.
  Frames(30);
  EXPECT_NEAR(Mark(Blank(story, "s_when"))->icon->transform()->localScale().x, 1.0f, 1e-4f);
}

TEST_F(MistakeCheck, ChangingAnyWordTakesEveryMarkAway) {
  OpenScreen({StorySpec()}, WORDS_FOR_STORY);
  ThinkingElement* story = Element("Story");
  Focus(story);
  Fill(story, TWO_WRONG);
  PressHelp(story);
  ASSERT_EQ(MarksOf(story), (std::vector<std::string>{"right", "right", "wrong", "right", "wrong"}));
  // This corrects one of the two errors. The other marks must go as well, although their words did
  // not change.
  Choose(story, "s_saw", "K_FERRYMAN");
  EXPECT_EQ(MarksOf(story), (std::vector<std::string>(5, "")));
  // The next check marks the card as it is now.
  PressHelp(story);
  EXPECT_EQ(MarksOf(story), (std::vector<std::string>{"right", "right", "wrong", "right", "right"}));
  // Dragging a word out takes the marks away too.
  const host::Rect card = story->transform()->WorldRect();
  // The drop point lies 30% across the card and 60 units from its y edge, on bare paper away from
  // the blanks.
  DragTo(Blank(story, "s_who"), host::Canvas::WorldToScreenPoint({card.x + card.width * 0.3f, card.y + 60}));
  EXPECT_EQ(MarksOf(story), (std::vector<std::string>(5, "")));
}

TEST_F(MistakeCheck, ACardWithAnEmptyBlankGetsNoMarksButTheCheckIsCounted) {
  OpenScreen({IdentitySpec()}, {"K_MARTA", "K_HOLM"});
  ThinkingElement* identity = Element("Identity");
  Focus(identity);
  Choose(identity, "id_first", "K_MARTA");
  // Called directly because a card with an empty blank shows no help button.
  Help(identity)->OnMistakeCheckButtonPress();
  Frames(2);
  EXPECT_EQ(MarksOf(identity), (std::vector<std::string>{"", ""}));
  // The counter goes up before or regardless of whether marks can be shown, so an incomplete card
  // costs a check too.
  EXPECT_EQ(Stored("usedhelps_Identity"), "1");
}

TEST_F(MistakeCheck, NoCheckIsRefusedAndEachIsSavedAtOnce) {
  OpenScreen({IdentitySpec()}, {"K_MARTA", "K_HOLM", "K_KEEPER"});
  ThinkingElement* identity = Element("Identity");
  Focus(identity);
  Choose(identity, "id_first", "K_MARTA");
  Tap(InventoryWord("K_KEEPER"));
  // Five checks go past the allowance of three reported elsewhere. The number is informative, and
  // the fourth and fifth checks still mark the card and get saved.
  for (int check = 1; check <= 5; ++check) {
    Help(identity)->OnMistakeCheckButtonPress();
    Frames(1);
    EXPECT_EQ(Stored("usedhelps_Identity"), std::to_string(check));
    EXPECT_EQ(store->PendingCount(), 0u) << "written to the file, not only to memory";
    EXPECT_EQ(MarksOf(identity), (std::vector<std::string>{"right", "wrong"})) << "check " << check;
  }
}

TEST_F(MistakeCheck, TheChecksUsedAreReadBackOnTheNextRun) {
  OpenScreen({IdentitySpec(), ListSpec()}, {"K_MARTA", "K_HOLM"});
  Help(Element("Identity"))->OnMistakeCheckButtonPress();
  Help(Element("Identity"))->OnMistakeCheckButtonPress();
  Help(Element("Boat"))->OnMistakeCheckButtonPress();
  // Two checks on one element and one on the other make mixed-up keys visible after the restart.
  Restart({IdentitySpec(), ListSpec()});
  EXPECT_EQ(Help(Element("Identity"))->mistakeChecksUsed, 2);
  EXPECT_EQ(Help(Element("Boat"))->mistakeChecksUsed, 1);
  Help(Element("Identity"))->OnMistakeCheckButtonPress();
  // Counting goes on from the restored 2, so the stored value becomes 3 and does not start again
  // at 1.
  EXPECT_EQ(Stored("usedhelps_Identity"), "3");
}

TEST_F(MistakeCheck, TheControllersHelpActionOpensTheCheckerOfTheNamedElementOnly) {
  // The test is about which checker opens, so the popup must not go on to run a check.
  checkWhenOpened = false;
  OpenScreen({IdentitySpec(), ListSpec()});
  game::EventHandler::Instance().Publish(game::HelpButtoMistakeCheckerEvent(std::string("Boat")));
  EXPECT_EQ(opened, std::vector<game::ThinkingElementHelp*>{Help(Element("Boat"))});
  // A name that matches no element opens nothing, so the list keeps its single entry.
  game::EventHandler::Instance().Publish(game::HelpButtoMistakeCheckerEvent(std::string("Somewhere")));
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(MistakeCheck, AMarkWithoutAResultKeepsItsStateAndTheGapIsLogged) {
  OpenScreen({IdentitySpec()}, {"K_MARTA", "K_HOLM", "K_KEEPER"});
  ThinkingElement* identity = Element("Identity");
  Focus(identity);
  Choose(identity, "id_first", "K_MARTA");
  Tap(InventoryWord("K_KEEPER"));
  Help(identity)->OnMistakeCheckButtonPress();
  ASSERT_EQ(MarksOf(identity), (std::vector<std::string>{"right", "wrong"}));
  // A result for one of the two blanks only.
  game::EventHandler::Instance().Publish(
      game::MistakeCheckerEvent(game::MistakeCheckerEventData{"Identity", 1, 2, {{"id_last", true}}}));
  // The published result turns id_last from wrong to right. id_first is not in the data, so it
  // keeps the mark it had.
  EXPECT_EQ(MarksOf(identity), (std::vector<std::string>{"right", "right"}));
  EXPECT_TRUE(log->Contains(host::Log::Level::Error, "Dictionary does not contain a key for id_first"));
  // Results for another element change nothing here.
  game::EventHandler::Instance().Publish(
      game::MistakeCheckerEvent(game::MistakeCheckerEventData{"Boat", 0, 2, {{"id_first", false}, {"id_last", false}}}));
  // Both ids occur in this result as wrong, so the marks would change if the element name were not
  // compared first.
  EXPECT_EQ(MarksOf(identity), (std::vector<std::string>{"right", "right"}));
}

TEST_F(MistakeCheck, ACheckerWithoutItsElementOrIconsSaysSo) {
  OpenScreen({});
  host::GameObject* go = host::GameObject::Create("Loose");
  // The object is active and has no ThinkingElement, so the component finds neither its element
  // nor its icons as it starts, and has to log both without failing.
  go->AddComponent<game::ThinkingElementHelp>();
  EXPECT_TRUE(log->Contains(host::Log::Level::Error, "No ThinkingElement found on Loose"));
  EXPECT_TRUE(log->Contains(host::Log::Level::Error, "ThinkingElementHelp doesn't have enough icons for 3 mistake checks."));
}

}  // namespace
}  // namespace thinkingtest
