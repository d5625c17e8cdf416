// The road of a placement on the shipped case's thinking screen, played with the pointer:
// press a blank, the inventory opens filtered to the kinds the blank takes, choose a word, the
// blank holds it, its text is laid out around it, the placement is saved and the card's
// status sentence follows; drag one blank's word onto another to swap them; a word of the
// wrong kind is refused.
#include <algorithm>

#include "game/content/HintTypeDef.h"
#include "game/content/GameDataLoader.h"
#include "tests/e2e/thinking/ThinkingScreenGame.h"

namespace e2e {
namespace {

using HintTypes = game::HintTypeDef::HintTypes;

class PlacementRoad : public ThinkingScreenGame {
 protected:
  void SetUp() override {
    SeedSlots(CollectedWords());
    StartGame();
  }
  // Opens an element's card from the selector and waits for it to settle in its spot.
  void Open(const std::string& element) {
    driver.Tap(SelectorButton(element));
    driver.Frames(60);
  }
  void PressBlank(game::DTDropinLabel* blank) {
    ASSERT_NE(blank, nullptr);
    driver.Tap(ScreenCentre(*blank->gameObject()));
    driver.Frames(30);
  }
  static bool AllOfKind(const std::vector<std::string>& words, HintTypes kind) {
    return std::all_of(words.begin(), words.end(), [kind](const std::string& w) {
      return game::HintTypeDef::Fits(game::GameDataLoader::GetHintTypeForString(w), kind);
    });
  }
};

TEST_F(PlacementRoad, PressChooseAndTheStoryFollows) {
  Open("Postcard_Story");
  EXPECT_NE(host::GameObject::Find("Thinking/Focus/Postcard_Story"), nullptr) << "the card is in focus";
  EXPECT_TRUE(InventoryOpen());
  EXPECT_EQ(Header("Postcard_Story"), "The scroll is not filled in.");

  // The time: the inventory shows only the numbers.
  game::DTDropinLabel* time = TextBlank("Postcard_Story", "pid_time");
  game::DTDropinLabel* culprit = TextBlank("Postcard_Story", "pid_culprit");
  ASSERT_NE(culprit, nullptr);
  const float culpritXBefore = ScreenCentre(*culprit->gameObject()).x;
  PressBlank(time);
  EXPECT_EQ(CellWords(), (std::vector<std::string>{"HINT_SIX", "HINT_MIDNIGHT"}));

  ChooseWord("HINT_MIDNIGHT");
  time = TextBlank("Postcard_Story", "pid_time");
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(time->textKey, "HINT_MIDNIGHT");
  EXPECT_NE(ScreenCentre(*TextBlank("Postcard_Story", "pid_culprit")->gameObject()).x, culpritXBefore)
      << "the words after the filled blank move with its new width";
  EXPECT_EQ(SavedPlacements("Postcard_Story"), "pid_time=HINT_MIDNIGHT");
  EXPECT_EQ(Header("Postcard_Story"), "The scroll is not filled in.");

  // The next blank is selected and the inventory filtered for it: the names.
  EXPECT_TRUE(AllOfKind(CellWords(), HintTypes::Name));
  EXPECT_EQ(CellWords().size(), 4u);
  ChooseWord("HINT_MARTA");
  EXPECT_TRUE(AllOfKind(CellWords(), HintTypes::Verb));
  ChooseWord("HINT_LIT");  // wrong: the keeper lit the lamp
  EXPECT_TRUE(AllOfKind(CellWords(), HintTypes::Noun));
  ChooseWord("HINT_OAR");

  // Every blank filled, one wrong.
  EXPECT_EQ(SavedPlacements("Postcard_Story"),
            "pid_time=HINT_MIDNIGHT,pid_culprit=HINT_MARTA,pid_deed=HINT_LIT,pid_weapon=HINT_OAR");
  EXPECT_EQ(Header("Postcard_Story"), "Two or fewer slots are incorrect.");

  // Mend it: press the deed and choose again.
  PressBlank(TextBlank("Postcard_Story", "pid_deed"));
  ChooseWord("HINT_ROWED");
  EXPECT_EQ(Header("Postcard_Story"), "The scroll is filled in correctly.");
  EXPECT_EQ(SavedPlacements("Postcard_Story"),
            "pid_time=HINT_MIDNIGHT,pid_culprit=HINT_MARTA,pid_deed=HINT_ROWED,pid_weapon=HINT_OAR");
  driver.Frames(10);
  EXPECT_TRUE(driver.Find("Thinking/Selector/Buttons/Postcard_Story/CheckMark")->activeSelf());
}

TEST_F(PlacementRoad, DragSwapBetweenTwoBlanksAndAWrongKindRefused) {
  Open("Postcard_Visitor");
  const std::string card = CardPath("Postcard_Visitor");
  // The family name first, then the first name: both in the wrong blank.
  driver.Tap(card + "/Body/Blank0");
  driver.Frames(30);
  ChooseWord("HINT_HOLM");
  ChooseWord("HINT_MARTA");
  auto blankWord = [&](int i) {
    host::GameObject* go = driver.Find(card + "/Body/Blank" + std::to_string(i));
    auto* blank = go != nullptr ? go->GetComponent<game::DTDropinLabel>() : nullptr;
    return blank != nullptr ? blank->textKey : std::string();
  };
  EXPECT_EQ(blankWord(0), "HINT_HOLM");
  EXPECT_EQ(blankWord(1), "HINT_MARTA");
  EXPECT_EQ(Header("Postcard_Visitor"), "Two or fewer slots are incorrect.");

  // Dragging one blank's word onto the other swaps them.
  auto blank = [&](int i) { return driver.Find(card + "/Body/Blank" + std::to_string(i)); };
  DragWord(*blank(0)->GetComponent<game::DTDropinLabel>(), *blank(1));
  EXPECT_EQ(blankWord(0), "HINT_MARTA");
  EXPECT_EQ(blankWord(1), "HINT_HOLM");
  EXPECT_EQ(Header("Postcard_Visitor"), "The identities are filled in correctly.");
  EXPECT_EQ(SavedPlacements("Postcard_Visitor"), "pid_visitor_first=HINT_MARTA,pid_visitor_last=HINT_HOLM");

  // On the flexible panel, a verb dragged from the inventory does not go into a blank for things.
  Open("Postcard_Visitor");  // released
  Open("Panel_Traces");
  const std::string traces = CardPath("Panel_Traces");
  ASSERT_TRUE(InventoryOpen());  // unfiltered while no blank is chosen
  game::DTDropInLabelHintSelection* verb = nullptr;
  for (auto* cell : Cells()) {
    if (cell->textKey == "HINT_ROWED") verb = cell;
  }
  ASSERT_NE(verb, nullptr);
  host::GameObject* firstTrace = driver.Find(traces + "/Body/Blank0");
  DragWord(*verb, *firstTrace);
  auto* trace = firstTrace->GetComponent<game::DTDropinLabel>();
  EXPECT_TRUE(trace->textKey.empty());
  EXPECT_EQ(SavedPlacements("Panel_Traces"), "");

  // A noun dragged the same way is placed.
  game::DTDropInLabelHintSelection* noun = nullptr;
  for (auto* cell : Cells()) {
    if (cell->textKey == "HINT_LETTER") noun = cell;
  }
  ASSERT_NE(noun, nullptr);
  DragWord(*noun, *firstTrace);
  EXPECT_EQ(trace->textKey, "HINT_LETTER");
  EXPECT_EQ(SavedPlacements("Panel_Traces"), "pid_trace_1=HINT_LETTER");
}

TEST_F(PlacementRoad, TheDarkenedBackgroundReleasesTheCardAndClosesTheInventory) {
  Open("Postcard_Story");
  ASSERT_TRUE(InventoryOpen());
  driver.Tap(host::Vec2{600, 680});  // the darkened desk below the card, away from the buttons
  driver.Frames(60);
  EXPECT_EQ(host::GameObject::Find("Thinking/Focus/Postcard_Story"), nullptr);
  EXPECT_FALSE(InventoryOpen());
}

}  // namespace
}  // namespace e2e
