// Placing words the three ways a player does (pressing a blank and then a word, dragging a
// word onto a blank, dragging one blank's word onto another), clearing, locking once solved,
// the completion report, and the order game's swaps. Everything goes through pointer events
// and the real solution controller.
#include "game/dynamictext/DTText.h"
#include "game/dynamictext/DTTextLine.h"
#include "tests/game/thinking/ThinkingTestWorld.h"

namespace thinkingtest {
namespace {

// Adds a way to measure the text around a blank. The tests act through taps and drags, then
// compare the word on the blank, the saved record and the header, which have to agree after each
// change.
class Placement : public ThinkingWorld {
 protected:
  // The x position of the first word after `blank` in its line.
  static float NextWordX(const DTDropinLabel* blank) {
    // A blank's parent is its line, so walking the line's children in order finds what follows it.
    const host::GameObject* line = blank->transform()->parent()->gameObject();
    bool after = false;
    for (const auto& child : line->children()) {
      if (child.get() == blank->gameObject()) {
        after = true;
        continue;
      }
      // A new layout can leave old children behind that are inactive or waiting to be destroyed;
      // measuring one of them would give the old position. If nothing follows the blank, the
      // result is -1.
      if (after && child->activeSelf() && !child->IsDestroyPending()) return child->transform()->WorldRect().x;
    }
    return -1;
  }
};

TEST_F(Placement, TheRoadOfAPlacementByPressingABlankThenAWord) {
  OpenScreen({StorySpec()}, {"K_MARTA", "K_ROWED", "K_OAR"});
  ThinkingElement* story = Element("Story");
  Focus(story);
  ASSERT_EQ(panelOpenings.size(), 1u);
  EXPECT_FALSE(panelOpenings[0].filtered) << "focusing with no blank chosen opens the panel unfiltered";

  DTDropinLabel* who = Blank(story, "s_who");
  // Width and neighbour position are read while the blank is empty, to compare with the layout
  // after the word is placed.
  const float emptyWidth = who->transform()->rect().width;
  const float wordXBefore = NextWordX(who);
  Tap(who);
  ASSERT_EQ(panelOpenings.size(), 2u);
  EXPECT_EQ(panelOpenings[1].blank.Get(), who) << "the panel is asked to open filtered for the pressed blank";
  EXPECT_EQ(panelOpenings[1].panel.Get(), story->GetDTPanel());
  EXPECT_EQ(panelOpenings[1].accepted, HintTypes::Name);
  // The press also reaches the owner of the blank, once and with that same blank.
  EXPECT_EQ(ownerPresses, std::vector<DTDropinLabel*>{who});

  Tap(InventoryWord("K_MARTA"));
  // Looked up again, because placing a word lays the panel out anew and the earlier pointer need
  // not be the current blank.
  who = Blank(story, "s_who");
  EXPECT_EQ(who->textKey, "K_MARTA");
  EXPECT_EQ(who->GetSolutiontext(), "Marta");
  // The panel was laid out again around the word.
  EXPECT_NE(story->GetDTPanel()->GetRawText().find("[labelid=s_who,textkey=K_MARTA"), std::string::npos);
  // The new widths are measured only after the layout has had frames to settle.
  Frames(2);
  EXPECT_NE(who->transform()->rect().width, emptyWidth);
  EXPECT_NE(NextWordX(who), wordXBefore) << "the words after the blank moved";
  // The solution controller recorded and saved it; blanks are still empty.
  EXPECT_EQ(Stored("solvedpuzzledata_Story"), "s_who=K_MARTA");
  // The controller counts filled blanks, not right ones; one of five is filled here.
  EXPECT_EQ(judge->CheckFilledPuzzleCount("Story"), 1);
  EXPECT_EQ(Header(story), ThinkingHeaderMessage::EmptySlots);
  EXPECT_EQ(HeaderText(story)->text(), "The scroll is not filled in.");
  // The next blank is chosen and the panel filtered for it.
  ASSERT_EQ(panelOpenings.size(), 3u);
  // Placing a word moves the choice to the next blank and opens the panel again, now filtered for
  // a verb instead of a name.
  EXPECT_EQ(panelOpenings[2].blank->GetPuzzleId(), "s_did");
  EXPECT_EQ(panelOpenings[2].accepted, HintTypes::Verb);
  EXPECT_TRUE(Blank(story, "s_did")->IsSelected());
  EXPECT_FALSE(Blank(story, "s_who")->IsSelected());

  EXPECT_EQ(InventoryInView(), std::vector<std::string>{"K_ROWED"}) << "only the words that fit are offered";
  Tap(InventoryWord("K_ROWED"));
  EXPECT_EQ(Blank(story, "s_did")->textKey, "K_ROWED");
  // The record lists the pairs separated by commas, in the order of the blanks on the card.
  EXPECT_EQ(Stored("solvedpuzzledata_Story"), "s_who=K_MARTA,s_did=K_ROWED");
}

TEST_F(Placement, AWordOfAnotherKindIsRefused) {
  OpenScreen({StorySpec()}, {"K_MARTA", "K_ROWED", "K_OAR"});
  ThinkingElement* story = Element("Story");
  Focus(story);
  // Chooses the verb blank first; the unfiltered panel opened next must not lose that choice.
  Tap(Blank(story, "s_did"));
  // The scenario's open button, pressed while the card is in focus, opens the panel unfiltered
  // for the card: a press on a word then goes to the blank chosen in the card.
  story->ShowHintSelectionPanel(nullptr);
  Frames(2);
  ASSERT_EQ(InventoryInView().size(), 12u);
  Tap(InventoryWord("K_OAR"));
  EXPECT_EQ(Blank(story, "s_did")->textKey, "") << "a noun does not go into a verb blank";
  EXPECT_EQ(judge->CheckFilledPuzzleCount("Story"), 0);
  // The refusal left the blank chosen, so a fitting word goes in without another press on the
  // blank.
  Tap(InventoryWord("K_ROWED"));
  EXPECT_EQ(Blank(story, "s_did")->textKey, "K_ROWED");
}

TEST_F(Placement, AfterTheLastBlankNoFurtherBlankIsChosenAndThePanelStaysAsItWas) {
  OpenScreen({IdentitySpec()}, {"K_MARTA", "K_HOLM"});
  ThinkingElement* identity = Element("Identity");
  Focus(identity);
  // The last blank is filled while the first is still empty, to show that the choice does not wrap
  // round to the start.
  Choose(identity, "id_last", "K_MARTA");
  // Counted after the placement, so the final comparison shows that neither word caused another
  // opening.
  const std::size_t openings = panelOpenings.size();
  EXPECT_EQ(Words(identity), (std::vector<std::string>{"", "K_MARTA"}));
  for (DTDropinLabel* blank : Blanks(identity)) EXPECT_FALSE(blank->IsSelected());
  // The panel is still the one for the last blank: another word replaces the first.
  Tap(InventoryWord("K_HOLM"));
  // The second word lands in the same blank although none is marked as selected, because the open
  // panel still belongs to it.
  EXPECT_EQ(Words(identity), (std::vector<std::string>{"", "K_HOLM"}));
  EXPECT_EQ(panelOpenings.size(), openings);
  EXPECT_EQ(Stored("solvedpuzzledata_Identity"), "id_last=K_HOLM");
}

TEST_F(Placement, PressingALooseBlankSelectsOnlyThatOne) {
  OpenScreen({ListSpec()});
  ThinkingElement* boat = Element("Boat");
  Focus(boat);
  Tap(Blank(boat, "b_1"));
  Tap(Blank(boat, "b_3"));
  std::vector<bool> selected;
  for (DTDropinLabel* blank : Blanks(boat)) selected.push_back(blank->IsSelected());
  // Pressing b_3 has to release b_1, so just the third entry is true.
  EXPECT_EQ(selected, (std::vector<bool>{false, false, true, false}));
}

TEST_F(Placement, DraggingAWordOntoABlankPlacesItAndOnlyAFittingOne) {
  OpenScreen({StorySpec()}, {"K_MARTA", "K_OAR"});
  ThinkingElement* story = Element("Story");
  Focus(story);
  // A drag bypasses the filtered panel, so the blank has to check the kind of word by itself when
  // it is dropped.
  DragOnto(InventoryWord("K_OAR"), Blank(story, "s_who"));
  EXPECT_EQ(Blank(story, "s_who")->textKey, "") << "a noun does not fit a name blank";
  EXPECT_TRUE(log->Contains(host::Log::Level::Information, "Puzzle and hint types not match do not place hint onto puzzle label."));
  DragOnto(InventoryWord("K_MARTA"), Blank(story, "s_who"));
  EXPECT_EQ(Blank(story, "s_who")->textKey, "K_MARTA");
  // Dragging from the inventory copies the word, unlike a drag from another blank, which takes it
  // away there.
  EXPECT_EQ(InventoryWord("K_MARTA")->textKey, "K_MARTA") << "the inventory keeps its word";
  EXPECT_EQ(Stored("solvedpuzzledata_Story"), "s_who=K_MARTA");
  EXPECT_EQ(Header(story), ThinkingHeaderMessage::EmptySlots);
}

TEST_F(Placement, DraggingOneBlanksWordOntoAnotherSwapsOrMovesIt) {
  OpenScreen({StorySpec()}, {"K_MARTA", "K_FERRYMAN", "K_ROWED"});
  ThinkingElement* story = Element("Story");
  Focus(story);
  Choose(story, "s_who", "K_FERRYMAN");
  Choose(story, "s_saw", "K_MARTA");
  // Both blanks take names, so the words change places: K_MARTA goes to s_who and K_FERRYMAN goes
  // back to s_saw.
  DragOnto(Blank(story, "s_saw"), Blank(story, "s_who"));
  EXPECT_EQ(Blank(story, "s_who")->textKey, "K_MARTA");
  EXPECT_EQ(Blank(story, "s_saw")->textKey, "K_FERRYMAN");
  EXPECT_EQ(Stored("solvedpuzzledata_Story"), "s_who=K_MARTA,s_saw=K_FERRYMAN") << "each blank keeps its place";

  // Two words of different kinds never trade places.
  Choose(story, "s_did", "K_ROWED");
  // A verb dropped on a name blank. The swap would also put a name into the verb blank, so it is
  // refused as a whole and both words stay.
  DragOnto(Blank(story, "s_did"), Blank(story, "s_saw"));
  EXPECT_EQ(Blank(story, "s_did")->textKey, "K_ROWED");
  EXPECT_EQ(Blank(story, "s_saw")->textKey, "K_FERRYMAN");
}

TEST_F(Placement, DraggingABlanksWordOntoAnEmptyBlankMovesIt) {
  OpenScreen({StorySpec()}, {"K_MARTA"});
  ThinkingElement* story = Element("Story");
  Focus(story);
  Choose(story, "s_who", "K_MARTA");
  // With an empty target there is nothing to send back, so the source blank ends up empty.
  DragOnto(Blank(story, "s_who"), Blank(story, "s_saw"));
  EXPECT_EQ(Blank(story, "s_who")->textKey, "");
  EXPECT_EQ(Blank(story, "s_saw")->textKey, "K_MARTA");
  // The entry of the emptied blank has gone from the record instead of staying with no word.
  EXPECT_EQ(Stored("solvedpuzzledata_Story"), "s_saw=K_MARTA");
}

TEST_F(Placement, DraggingAWordOutOfItsBlankClearsIt) {
  OpenScreen({StorySpec()}, {"K_MARTA"});
  ThinkingElement* story = Element("Story");
  Focus(story);
  // Recording starts before the word is placed, so the single entry below also shows that placing
  // it caused no clear event.
  const auto cleared = Record<game::DTDropInLabelClearEvent>();
  Choose(story, "s_who", "K_MARTA");
  ASSERT_EQ(Stored("solvedpuzzledata_Story"), "s_who=K_MARTA");
  // Onto the paper below the text, far from every blank.
  const host::Rect card = story->transform()->WorldRect();
  DragTo(Blank(story, "s_who"), host::Canvas::WorldToScreenPoint({card.x + card.width * 0.3f, card.y + 60}));
  EXPECT_EQ(Blank(story, "s_who")->textKey, "");
  // The event carries the key of the word that was removed, not the id of the blank.
  EXPECT_EQ(*cleared, std::vector<std::string>{"K_MARTA"});
  EXPECT_EQ(Stored("solvedpuzzledata_Story"), "");
  EXPECT_EQ(Header(story), ThinkingHeaderMessage::EmptySlots);
}

// The status and sound of each check of a five-blank story postcard, and the lock at the end.
struct StatusCase {
  // This also becomes the suffix of the test's name, so it has to be unique among the rows and
  // made of letters, digits or underscores.
  const char* name;
  std::vector<std::pair<std::string, std::string>> words;  // puzzle id, word
  ThinkingHeaderMessage message;
  const char* sound;
};
// Prints just the case name in a failure message, as the word list would be hard to read there.
void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.name; }

class Statuses : public Placement, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(Statuses, AStoryPostcardReportsHowCloseItIs) {
  const StatusCase& c = GetParam();
  OpenScreen({StorySpec()}, {"K_MARTA", "K_KEEPER", "K_FERRYMAN", "K_ROWED", "K_STOLE", "K_MIDNIGHT", "K_DAWN", "K_OAR",
                             "K_LANTERN"});
  ThinkingElement* story = Element("Story");
  Focus(story);
  // Each blank is chosen explicitly by its id, so the rows do not depend on the card moving on by
  // itself.
  for (const auto& [pid, key] : c.words) Choose(story, pid, key);
  EXPECT_EQ(Header(story), c.message);
  // A fatal check, because back() on an empty list is undefined behaviour.
  ASSERT_FALSE(sounds.empty());
  // Earlier checks may have played sounds too; the one after the last word is the one that judges
  // the full card.
  EXPECT_EQ(sounds.back(), c.sound);
  // Filled in completely says nothing about right or wrong, so it holds for all four rows.
  EXPECT_TRUE(story->isPuzzleCompletlyFilledIn);
}

// The full solution of the story card, used for the AllRight row and by the locking test further
// down.
const std::vector<std::pair<std::string, std::string>> RIGHT = {
    {"s_who", "K_MARTA"}, {"s_did", "K_ROWED"}, {"s_when", "K_MIDNIGHT"}, {"s_what", "K_OAR"}, {"s_saw", "K_FERRYMAN"}};

// The rows walk across the limits with five blanks: no errors is Solved, one or two are
// NearlySolved, and three are MostWrong. The function at the end names each test after its row
// instead of its index.
INSTANTIATE_TEST_SUITE_P(
    FiveBlanks, Statuses,
    ::testing::Values(
        StatusCase{"AllRight", RIGHT, ThinkingHeaderMessage::Solved, "solverFullyCorrect"},
        StatusCase{"OneWrong",
                   {{"s_who", "K_MARTA"}, {"s_did", "K_ROWED"}, {"s_when", "K_DAWN"}, {"s_what", "K_OAR"}, {"s_saw", "K_FERRYMAN"}},
                   ThinkingHeaderMessage::NearlySolved, "solverAlmostCorrect"},
        StatusCase{"TwoWrong",
                   {{"s_who", "K_KEEPER"}, {"s_did", "K_ROWED"}, {"s_when", "K_DAWN"}, {"s_what", "K_OAR"}, {"s_saw", "K_FERRYMAN"}},
                   ThinkingHeaderMessage::NearlySolved, "solverAlmostCorrect"},
        StatusCase{"ThreeWrong",
                   {{"s_who", "K_KEEPER"}, {"s_did", "K_STOLE"}, {"s_when", "K_DAWN"}, {"s_what", "K_OAR"}, {"s_saw", "K_FERRYMAN"}},
                   ThinkingHeaderMessage::MostWrong, "solverIncorrect"}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

// The limit counts wrong blanks, not their share. Two of two are wrong here, yet two is still
// within "two or fewer".
TEST_F(Placement, TwoBlanksBothWrongAreNearlySolved) {
  OpenScreen({IdentitySpec()}, {"K_KEEPER", "K_FERRYMAN"});
  ThinkingElement* identity = Element("Identity");
  Focus(identity);
  Choose(identity, "id_first", "K_KEEPER");
  Choose(identity, "id_last", "K_FERRYMAN");
  EXPECT_EQ(Header(identity), ThinkingHeaderMessage::NearlySolved);
}

TEST_F(Placement, ASolvedElementLocksAndReportsItsCompletion) {
  OpenScreen({StorySpec()}, {"K_MARTA", "K_ROWED", "K_MIDNIGHT", "K_OAR", "K_FERRYMAN", "K_KEEPER"});
  ThinkingElement* story = Element("Story");
  Focus(story);
  // Has to be in place before the last word, since the report is sent while that word is being
  // placed.
  const auto completed = Record<game::ThinkingElementCorrectlyCompleted>();
  for (const auto& [pid, key] : RIGHT) Choose(story, pid, key);
  ASSERT_EQ(Header(story), ThinkingHeaderMessage::Solved);
  // The card is checked as it fills up, but the completion is reported once, by the word that
  // solves it.
  ASSERT_EQ(completed->size(), 1u);
  EXPECT_EQ((*completed)[0].ThinkingElementName, "Story");
  EXPECT_TRUE((*completed)[0].IsRequiredForSolution);
  EXPECT_TRUE(story->isAllSolutionsCorrect);
  EXPECT_EQ(story->GetInputMode(), ThinkingElement::InputMode::Locked);
  EXPECT_FALSE(story->GetDTPanel()->IsInteractable());
  // Locking also drops the current selection, so no later press on a word can aim at this card.
  EXPECT_EQ(game::ThinkingElementSources::Current().currentlySelected(), nullptr);

  // Nothing moves any more: no panel for a pressed blank, no drop, no drag out.
  const std::size_t openings = panelOpenings.size();
  Tap(Blank(story, "s_who"));
  EXPECT_EQ(panelOpenings.size(), openings);
  DragOnto(InventoryWord("K_KEEPER"), Blank(story, "s_saw"));
  EXPECT_EQ(Blank(story, "s_saw")->textKey, "K_FERRYMAN");
  const host::Rect card = story->transform()->WorldRect();
  DragTo(Blank(story, "s_who"), host::Canvas::WorldToScreenPoint({card.x + card.width * 0.3f, card.y + 60}));
  EXPECT_EQ(Blank(story, "s_who")->textKey, "K_MARTA");
  // None of the attempts on the locked card sent a second report.
  EXPECT_EQ(completed->size(), 1u);
}

TEST_F(Placement, OnlyElementsRequiredForTheSolutionReportTheirCompletion) {
  OpenScreen({OtherSpec(), ListSpec()}, {"K_LETTER", "K_DAWN", "K_OAR", "K_LANTERN", "K_ROPE", "K_NET"});
  // One recorder covers both cards, so an empty list after the first and one entry after the
  // second separates optional from required.
  const auto completed = Record<game::ThinkingElementCorrectlyCompleted>();
  ThinkingElement* boat = Element("Boat");
  Focus(boat);
  // Focusing a card chooses no blank, so the word has no target and is dropped without effect.
  Tap(InventoryWord("K_NET"));
  EXPECT_EQ(Words(boat), (std::vector<std::string>{"", "", "", ""})) << "no blank was chosen for the word";
  Choose(boat, "b_1", "K_NET");
  // From here on the words follow the card's own progress from b_1 through b_4.
  Tap(InventoryWord("K_OAR"));
  Tap(InventoryWord("K_ROPE"));
  Tap(InventoryWord("K_LANTERN"));
  EXPECT_EQ(Words(boat), (std::vector<std::string>{"K_NET", "K_OAR", "K_ROPE", "K_LANTERN"}));
  EXPECT_EQ(Header(boat), ThinkingHeaderMessage::Solved) << "a group in any order";
  EXPECT_EQ(boat->GetInputMode(), ThinkingElement::InputMode::Locked);
  EXPECT_TRUE(completed->empty()) << "an optional element locks without reporting";

  // The first card gives up its focus before the next one is focused.
  boat->OnPanelZoomOut();
  ThinkingElement* note = Element("Note");
  Focus(note);
  Choose(note, "n_what", "K_LETTER");
  Tap(InventoryWord("K_DAWN"));
  ASSERT_EQ(completed->size(), 1u);
  EXPECT_EQ((*completed)[0].ThinkingElementName, "Note");
}

TEST_F(Placement, FillingTheLastBlankByDraggingVibratesOnce) {
  OpenScreen({IdentitySpec()}, {"K_MARTA", "K_HOLM"});
  ThinkingElement* identity = Element("Identity");
  Focus(identity);
  DragOnto(InventoryWord("K_MARTA"), Blank(identity, "id_first"));
  // The first drop leaves one blank empty, which is the condition that holds the vibration back.
  EXPECT_TRUE(vibrations.empty()) << "a blank is still empty";
  DragOnto(InventoryWord("K_HOLM"), Blank(identity, "id_last"));
  ASSERT_EQ(vibrations.size(), 1u);
  // The whole pattern is compared, so its values and their order are part of what the test fixes.
  EXPECT_EQ(vibrations[0], (std::vector<long>{150, 50, 150, 50, 50}));
}

TEST_F(Placement, FillingTheLastBlankThroughThePanelDoesNotVibrate) {
  OpenScreen({IdentitySpec()}, {"K_MARTA", "K_HOLM"});
  ThinkingElement* identity = Element("Identity");
  Focus(identity);
  Choose(identity, "id_first", "K_MARTA");
  // The same two words solve the card here as in the dragging test; just the way of placing them
  // differs, and that decides whether the device vibrates.
  Tap(InventoryWord("K_HOLM"));
  ASSERT_EQ(Header(identity), ThinkingHeaderMessage::Solved);
  EXPECT_TRUE(vibrations.empty());
}

TEST_F(Placement, PressingABlankReleasesTheOtherFocusedElement) {
  OpenScreen({StorySpec(), ListSpec()});
  ThinkingElement* story = Element("Story");
  ThinkingElement* boat = Element("Boat");
  // Both cards are zoomed in directly, because the way a player focuses a card would not leave two
  // of them focused.
  boat->OnPanelZoomIn(0);
  story->OnPanelZoomIn(0);  // a second spot, as the selector does with two spots
  Frames(40);
  ASSERT_TRUE(boat->IsFocussedElement());
  // Recording starts after both zooms, so it can hold only the release that the tap causes.
  const auto released = Record<game::DeactivateLayerEvent>();
  Tap(Blank(story, "s_when"));
  EXPECT_FALSE(boat->IsFocussedElement());
  EXPECT_TRUE(story->IsFocussedElement());
  // The pressed card keeps its focus and the other one is released once, by name.
  EXPECT_EQ(*released, std::vector<std::string>{"Boat"});
}

TEST_F(Placement, FocusMovesTheCardOverTheBackdropAndReleaseBringsItHome) {
  OpenScreen({ListSpec()});
  ThinkingElement* boat = Element("Boat");
  const auto activated = Record<game::ActivateLayerEvent>();
  // The world position is kept, because the card changes its parent and local positions before and
  // after would not be comparable.
  const host::Vec2 home = boat->transform()->position();
  Focus(boat);
  // In focus the card hangs under the holder, not the shelf, which places it over the backdrop.
  EXPECT_EQ(boat->gameObject()->parent(), holder);
  EXPECT_TRUE(backdrop->activeSelf());
  EXPECT_NEAR(host::Vec2::Distance(boat->transform()->position(), spot->transform()->position()), 0, 0.5f);
  EXPECT_EQ(*activated, std::vector<std::string>{"Boat"});
  // Makes a blank the current selection, so that the last check can show that the release clears
  // it.
  Tap(Blank(boat, "b_2"));
  boat->OnPanelZoomOut();
  // The way home is animated, so position and parent are compared after it has had time to finish.
  Frames(40);
  EXPECT_EQ(boat->gameObject()->parent(), shelf);
  EXPECT_FALSE(backdrop->activeSelf());
  EXPECT_NEAR(host::Vec2::Distance(boat->transform()->position(), home), 0, 0.5f);
  EXPECT_EQ(game::ThinkingElementSources::Current().currentlySelected(), nullptr);
}

TEST_F(Placement, TheOrderGameSwapsTwoPressedCards) {
  OpenScreen({OrderSpec()});
  // Deals the starting cards, so this game has no empty blanks and a word can only move by
  // swapping.
  DealOrder();
  ThinkingElement* order = Element("Order");
  const auto switched = Record<game::CardGameCardSwitch>();
  Focus(order);
  EXPECT_TRUE(panelOpenings.empty()) << "the order game has no hint selection panel";
  // These pointers are used through the whole test: a swap exchanges the words and leaves the card
  // objects where they are.
  std::vector<DTDropinLabel*> cards = Blanks(order);
  Tap(cards[0]);
  EXPECT_TRUE(cards[0]->IsSelected());
  // The first press only remembers the card; the swap waits for a second press on a different one.
  EXPECT_EQ(order->selectecForSwap.Get(), cards[0]);
  Tap(cards[0]);
  EXPECT_FALSE(cards[0]->IsSelected()) << "the same card twice cancels the choice";
  EXPECT_EQ(order->selectecForSwap.Get(), nullptr);
  EXPECT_TRUE(switched->empty());
  EXPECT_EQ(Words(order), (std::vector<std::string>{"K_TIDE", "K_STORM", "K_LETTER", "K_BELL"}));

  Tap(cards[1]);
  // The second press does the swap, so K_TIDE and K_STORM change places at once.
  Tap(cards[0]);
  EXPECT_EQ(Words(order), (std::vector<std::string>{"K_STORM", "K_TIDE", "K_LETTER", "K_BELL"}));
  // The cancelled choice above sent no event, so this one belongs to the real swap.
  ASSERT_EQ(switched->size(), 1u);
  EXPECT_EQ((*switched)[0].targetLabel, cards[0]) << "the pressed card";
  EXPECT_EQ((*switched)[0].droppedInLabel, cards[1]) << "the card chosen first";
  EXPECT_FALSE(cards[0]->IsSelected());
  EXPECT_FALSE(cards[1]->IsSelected());
  EXPECT_EQ(Stored("solvedpuzzledata_Order"), "o_1=K_STORM,o_2=K_TIDE,o_3=K_LETTER,o_4=K_BELL")
      << "each card keeps its place in the record";

  Tap(cards[3]);
  // Swaps the fourth and second cards: storm, tide, letter, bell becomes storm, bell, letter,
  // tide. The next pair of taps swaps the last two cards and reaches the solution.
  Tap(cards[1]);
  Tap(cards[2]);
  Tap(cards[3]);  // storm, bell, tide, letter
  EXPECT_EQ(Words(order), (std::vector<std::string>{"K_STORM", "K_BELL", "K_TIDE", "K_LETTER"}));
  EXPECT_EQ(Header(order), ThinkingHeaderMessage::Solved);
  // The order game locks on solving like the other cards, though its words were swapped and not
  // placed from a panel.
  EXPECT_EQ(order->GetInputMode(), ThinkingElement::InputMode::Locked);
}

}  // namespace
}  // namespace thinkingtest
