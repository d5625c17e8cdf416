// Saved placements come back on the next run, read from the same SQLite preference file by
// a new screen: into the text panel once its localized text is applied, into loose blanks at
// once, with the header state and the lock they had, and without any player action.
#include "game/dynamictext/DTLocalizedPanel.h"
#include "tests/game/thinking/ThinkingTestWorld.h"

namespace thinkingtest {
namespace {

// Each test plays on a first screen, calls Restart and then judges the new one. After a restart
// elements are looked up again by name, because pointers taken earlier belong to the previous
// screen.
class Restore : public ThinkingWorld {
 protected:
  // Places the words strictly in the order given, which matters because the saved record keeps the
  // order of placing, not that of the blanks. The list must hold at least one pair, since the
  // first is read unconditionally.
  void Fill(ThinkingElement* element, const std::vector<std::pair<std::string, std::string>>& words) {
    Choose(element, words[0].first, words[0].second);
    for (std::size_t i = 1; i < words.size(); ++i) Choose(element, words[i].first, words[i].second);
  }
  // The words each blank shows, as the player reads them.
  static std::vector<std::string> Shown(const ThinkingElement* element) {
    std::vector<std::string> out;
    // An unfilled blank still adds an empty string, so positions here line up with the blanks and
    // with the result of Words.
    for (DTDropinLabel* b : element->GetDropinLabels()) out.push_back(b->textKey.empty() ? "" : b->GetSolutiontext());
    return out;
  }
};

// The solution of the story in the order of its blanks: s_who, s_did, s_when, s_what, s_saw.
const std::vector<std::string> STORY_WORDS = {"K_MARTA", "K_ROWED", "K_MIDNIGHT", "K_OAR", "K_FERRYMAN"};

TEST_F(Restore, AStoryGetsItsWordsBackOnceItsTextIsApplied) {
  OpenScreen({StorySpec()}, STORY_WORDS);
  ThinkingElement* story = Element("Story");
  Focus(story);
  // The middle blank is filled first on purpose: the record and solvedPuzzleIds must then read
  // s_when, s_who, s_what, while Words still lists s_who first and leaves gaps at s_did and s_saw.
  Fill(story, {{"s_when", "K_MIDNIGHT"}, {"s_who", "K_MARTA"}, {"s_what", "K_OAR"}});
  ASSERT_EQ(Stored("solvedpuzzledata_Story"), "s_when=K_MIDNIGHT,s_who=K_MARTA,s_what=K_OAR");

  Restart({StorySpec()}, STORY_WORDS);
  story = Element("Story");
  EXPECT_TRUE(story->PlayerDataLoadedAndAppliedFirstTime);
  EXPECT_EQ(Words(story), (std::vector<std::string>{"K_MARTA", "", "K_MIDNIGHT", "K_OAR", ""}));
  EXPECT_EQ(Shown(story), (std::vector<std::string>{"Marta", "", "midnight", "oar", ""}));
  EXPECT_NE(story->GetDTPanel()->GetRawText().find("[labelid=s_who,textkey=K_MARTA"), std::string::npos)
      << "laid out with the words";
  EXPECT_EQ(story->solvedPuzzleIds, (std::vector<std::string>{"s_when", "s_who", "s_what"}));
  EXPECT_TRUE(log->Contains(host::Log::Level::Information, "Load saved data complete"));
  EXPECT_EQ(judge->CheckFilledPuzzleCount("Story"), 3) << "the judge has them again";
  EXPECT_EQ(Header(story), ThinkingHeaderMessage::EmptySlots);

  // The card plays on from there.
  Focus(story);
  // Only the two missing words are placed, so the header can reach Solved only if the three
  // restored ones count towards the five.
  Fill(story, {{"s_did", "K_ROWED"}, {"s_saw", "K_FERRYMAN"}});
  EXPECT_EQ(Header(story), ThinkingHeaderMessage::Solved);
}

TEST_F(Restore, ASolvedCardComesBackSolvedAndLockedWithoutAnyAction) {
  // Two cards are saved, one solved and one half filled, to show that header and lock are restored
  // for each card separately.
  OpenScreen({StorySpec(), ListSpec()}, {"K_MARTA", "K_ROWED", "K_MIDNIGHT", "K_OAR", "K_FERRYMAN", "K_ROPE", "K_NET"});
  ThinkingElement* story = Element("Story");
  Focus(story);
  Fill(story, {{"s_who", "K_MARTA"}, {"s_did", "K_ROWED"}, {"s_when", "K_MIDNIGHT"}, {"s_what", "K_OAR"},
               {"s_saw", "K_FERRYMAN"}});
  story->OnPanelZoomOut();
  Focus(Element("Boat"));
  Fill(Element("Boat"), {{"b_3", "K_NET"}, {"b_1", "K_ROPE"}});

  // Recording has to start before the restart, because the completion is published while the new
  // screen restores its cards.
  const auto completed = Record<game::ThinkingElementCorrectlyCompleted>();
  Restart({StorySpec(), ListSpec()});
  story = Element("Story");
  EXPECT_EQ(Header(story), ThinkingHeaderMessage::Solved);
  EXPECT_EQ(HeaderText(story)->text(), "The scroll is filled in correctly.");
  EXPECT_EQ(story->GetInputMode(), ThinkingElement::InputMode::Locked);
  EXPECT_FALSE(story->GetDTPanel()->IsInteractable());
  EXPECT_FALSE(completed->empty()) << "the scenario learns again that it is complete";
  ThinkingElement* boat = Element("Boat");
  // Saved as b_3 then b_1, the words still land in their own blanks, the first and the third of
  // four.
  EXPECT_EQ(Words(boat), (std::vector<std::string>{"K_ROPE", "", "K_NET", ""}));
  EXPECT_EQ(HeaderText(boat)->text(), "There are empty slots.");
  EXPECT_EQ(boat->GetInputMode(), ThinkingElement::InputMode::Normal);
}

TEST_F(Restore, AnIdentityThatGetsANameIsShown) {
  OpenScreen({IdentitySpec()}, {"K_MARTA", "K_HOLM"});
  Focus(Element("Identity"));
  Choose(Element("Identity"), "id_last", "K_HOLM");
  // On the next run both name blanks start hidden (as before their portrait is discovered).
  onBuilt = [this] {
    // The hook is set before Restart, and nothing later in the test activates a blank, so one
    // found active was shown by the restore itself.
    for (DTDropinLabel* blank : Blanks(Element("Identity"))) blank->gameObject()->SetActive(false);
  };
  Restart({IdentitySpec()});
  const std::vector<DTDropinLabel*> blanks = Blanks(Element("Identity"));
  EXPECT_FALSE(blanks[0]->gameObject()->activeSelf()) << "no name, still hidden";
  EXPECT_TRUE(blanks[1]->gameObject()->activeSelf());
  EXPECT_EQ(blanks[1]->GetSolutiontext(), "Holm");
  EXPECT_EQ(HeaderText(Element("Identity"))->text(), "The identities are not filled in.");
}

TEST_F(Restore, CardsOfACardGameAreAnnouncedToTheGame) {
  OpenScreen({CardsSpec()}, {"K_STORM", "K_TIDE"});
  Focus(Element("Cards"));
  // The third card is filled before the first, so announcements that followed the record would
  // come as c_3, c_1 instead of the expected c_1, c_3.
  Choose(Element("Cards"), "c_3", "K_TIDE");
  Choose(Element("Cards"), "c_1", "K_STORM");
  // Started after both placements, so the list holds just what the restart announces.
  const auto loaded = Record<game::CardGameDataLoaded>();
  Restart({CardsSpec()});
  // The empty c_2 is not announced. This is an assert because the lines below index both entries.
  ASSERT_EQ(loaded->size(), 2u);
  EXPECT_EQ((*loaded)[0].puzzleId, "c_1") << "in the order of the cards";
  EXPECT_EQ((*loaded)[0].textKey, "K_STORM");
  EXPECT_EQ((*loaded)[1].puzzleId, "c_3");
  EXPECT_EQ(Words(Element("Cards")), (std::vector<std::string>{"K_STORM", "", "K_TIDE"}));
}

TEST_F(Restore, TheOrderGameKeepsTheOrderThePlayerLeftItIn) {
  OpenScreen({OrderSpec()});
  DealOrder();
  ThinkingElement* order = Element("Order");
  Focus(order);
  Tap(Blanks(order)[1]);
  Tap(Blanks(order)[0]);
  // Pins the order that was saved; without it, a tap that changed nothing could pass for a
  // successful restore.
  ASSERT_EQ(Words(order), (std::vector<std::string>{"K_STORM", "K_TIDE", "K_LETTER", "K_BELL"}));
  const auto loaded = Record<game::CardGameDataLoaded>();
  Restart({OrderSpec()});
  DealOrder();  // a deal finds every card restored
  EXPECT_EQ(Words(Element("Order")), (std::vector<std::string>{"K_STORM", "K_TIDE", "K_LETTER", "K_BELL"}));
  EXPECT_EQ(loaded->size(), 4u);
  EXPECT_EQ(Header(Element("Order")), ThinkingHeaderMessage::MostWrong) << "one of four in place";
}

TEST_F(Restore, ATextAppliedAgainGetsTheSavedWordsBack) {
  OpenScreen({StorySpec()}, STORY_WORDS);
  ThinkingElement* story = Element("Story");
  Focus(story);
  Fill(story, {{"s_who", "K_MARTA"}, {"s_what", "K_OAR"}});
  // A new language arrives: the panel is built again from its text, which has no words.
  auto* panel = static_cast<game::DTLocalizedPanel*>(story->GetDTPanel());
  // Key and table stay the same; applying them again is enough to rebuild the blanks without their
  // words.
  panel->SetLocalizedText(panel->GetTextKey(), panel->GetStringTable());
  Frames(2);
  EXPECT_EQ(Words(story), (std::vector<std::string>{"K_MARTA", "", "", "K_OAR", ""}));
  EXPECT_EQ(judge->CheckFilledPuzzleCount("Story"), 2) << "recorded once, not twice";
  // Putting the words back must leave the record as it was, with no pair appended a second time
  // and the order kept.
  EXPECT_EQ(Stored("solvedpuzzledata_Story"), "s_who=K_MARTA,s_what=K_OAR");
}

TEST_F(Restore, ABrokenRecordLeavesTheCardEmpty) {
  OpenScreen({StorySpec()});
  CloseScreen();
  // Written between the two screens, under the full preference key, so the next run reads it. The
  // pair at index 0 is well formed, but s_did at index 1 has no equals sign.
  store->SetString("LOCALUSER_MainGame_07_solvedpuzzledata_Story", "s_who=K_MARTA,s_did");
  store->Save();
  Restart({StorySpec()});
  // One bad pair discards the whole record: even s_who, whose pair is valid, stays empty along
  // with the other four blanks.
  EXPECT_EQ(Words(Element("Story")), (std::vector<std::string>(5, "")));
  EXPECT_TRUE(log->Contains(host::Log::Level::Error, "Invalid puzzle pair at index 1: s_did"));
  EXPECT_EQ(Header(Element("Story")), ThinkingHeaderMessage::EmptySlots);
}

TEST_F(Restore, WithoutAProfileNothingIsRestoredAndTheCardStillPlays) {
  // With no profile the load never counts as applied, so the flag stays false, yet the card still
  // knows its two blanks.
  OpenScreen({IdentitySpec()}, {}, /*withProfile=*/false);
  ThinkingElement* identity = Element("Identity");
  EXPECT_EQ(Words(identity), (std::vector<std::string>{"", ""}));
  EXPECT_FALSE(identity->PlayerDataLoadedAndAppliedFirstTime);
  EXPECT_EQ(identity->NoOfPuzzles(), 2);
}

}  // namespace
}  // namespace thinkingtest
