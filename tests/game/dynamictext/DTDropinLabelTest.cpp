// Drop-in labels driven by the pointer like a player: placing, refusing, swapping, moving,
// clearing, prefilled targets, locked labels and sizing texts.
#include <gtest/gtest.h>

#include "game/core/events/DynamicTextEvents.h"
#include "game/dynamictext/DTDropInLabelHintSelection.h"
#include "tests/game/dynamictext/DTTestWorld.h"

namespace {

using game::DTCollaborators;
using game::DTDropinLabel;
using HintTypes = game::HintTypeDef::HintTypes;
using Level = host::Log::Level;

// Has to stay equal to the text the labels log on a refused drop; tests look for it both as proof
// of a refusal and, by its absence, as proof of an accepted swap.
constexpr const char* MISMATCH = "Puzzle and hint types not match do not place hint onto puzzle label.";

class DTDropinLabels : public dttest::DTWorld {
 protected:
  DTDropinLabels() {
    auto& hooks = DTCollaborators::Get();
    // Which kinds of word a blank takes, by puzzle id: 1 and 3 take names and nouns, 2 takes
    // names, 9 takes verbs. An id outside the table, such as 77, has no solution data.
    hooks.puzzleHintType = [](const std::string& pid) -> std::optional<HintTypes> {
      static const std::map<std::string, HintTypes> accepted = {
          {"1", HintTypes::Name_Noun}, {"2", HintTypes::Name}, {"3", HintTypes::Name_Noun}, {"9", HintTypes::Verb}};
      auto it = accepted.find(pid);
      return it == accepted.end() ? std::nullopt : std::optional<HintTypes>(it->second);
    };
    hooks.handleSolution = [this](int, const std::string& name, const std::string& pid, const std::string& key,
                                  bool vibrate) {
      // Gives entries like "postcard:1=K_NAME vibrate". Nothing after the equals sign means the
      // blank was emptied, and the suffix makes each comparison check the vibrate flag too.
      solutions.push_back(name + ":" + pid + "=" + key + (vibrate ? " vibrate" : ""));
    };
    hooks.thinkingElementOf = [](const host::GameObject&) {
      return game::DTThinkingElementInfo{true, 1, "postcard", 0};
    };
    // K_VERB is the one key whose text differs from the key itself. Its two letters are shorter
    // than any placeholder used here, which the sizing test needs.
    hooks.getText = [](const std::string&, const std::string& key) { return key == "K_VERB" ? std::string("go") : key; };
    game::EventHandler::Instance().SubscribeTo<game::DTDropInLabelClearEvent>(
        host::Delegate<void(const game::DTDropInLabelClearEvent&)>(
            [this](const game::DTDropInLabelClearEvent& e) { cleared.push_back(e.Data()); }));
  }

  // A puzzle panel, its labels started.
  game::DTPanel* Puzzle(const std::string& text) {
    game::DTPanel* panel = Panel(1400);
    panel->Configure(nullptr, nullptr, game::DTPanel::ContextType::ThinkingElement);
    panel->SetText(text, false);
    Step(2);
    return panel;
  }
  // An inventory word near the bottom of the screen.
  game::DTDropInLabelHintSelection* InventoryWord(const std::string& key, float x = 0) {
    // x sets words apart, so that two of them can lie side by side and be dragged onto each other.
    host::GameObject* go = host::Instantiate(game::DTPrefabs::HintSelectionLabel(), canvasObject);
    go->transform()->SetAnchoredPosition({x, -420});
    auto* label = go->GetComponent<game::DTDropInLabelHintSelection>();
    Step(2);
    label->SetTextKey("Hints", key, DTDropinLabel::USE_CURRENT_SIZE_FALSE, DTDropinLabel::SHOW_SOLUTION_TRUE);
    Step();
    return label;
  }
  // i is the position in the text, not the label id: in "[labelid=1] x [labelid=3]" blank 3 has
  // index 1. SetText builds new labels, so fetch the pointer again after it; an index past the end
  // throws.
  static DTDropinLabel* Blank(game::DTPanel* panel, std::size_t i) { return panel->dropInLabelRefences.at(i).Get(); }
  // Gives "id=key" for each blank in text order, with nothing after the equals sign for an empty
  // one.
  static std::vector<std::string> Keys(game::DTPanel* panel) {
    std::vector<std::string> out;
    for (const auto& l : panel->dropInLabelRefences) out.push_back(l->GetPuzzleId() + "=" + l->textKey);
    return out;
  }

  std::vector<std::string> solutions;
  std::vector<std::string> cleared;
};

TEST_F(DTDropinLabels, AWordOfAFittingKindIsPlacedAndTheTextRebuilt) {
  game::DTPanel* panel = Puzzle("The [labelid=1] was seen by [labelid=2].");
  auto* word = InventoryWord("K_NAME");
  DragOnto(word, Blank(panel, 0)->transform());
  Step();
  EXPECT_EQ(Keys(panel), (std::vector<std::string>{"1=K_NAME", "2="}));
  // A word from the inventory is reported with vibration; the swaps and moves between blanks
  // further down are reported without it.
  EXPECT_EQ(solutions, (std::vector<std::string>{"postcard:1=K_NAME vibrate"}));
  EXPECT_EQ(Blank(panel, 0)->GetSolutiontext(), "K_NAME");
  EXPECT_EQ(word->textKey, "K_NAME") << "the dragged word stays where it came from";
  EXPECT_TRUE(word->IsSolved);
  // The placed word is written back into the tag of blank 1, so building the panel again from this
  // text keeps it. The tag of the empty blank 2 is unchanged.
  EXPECT_EQ(panel->GetRawText(), "The [labelid=1,textkey=K_NAME,showsolution=true] was seen by [labelid=2].");
}

TEST_F(DTDropinLabels, AMismatchingWordLogsAndPlacesNothing) {
  game::DTPanel* panel = Puzzle("The [labelid=2] was here.");
  auto* word = InventoryWord("K_NAMENOUN");  // Name_Noun does not fit a blank that takes only Name
  DragOnto(word, Blank(panel, 0)->transform());
  EXPECT_TRUE(log.Contains(Level::Information, MISMATCH));
  EXPECT_EQ(Keys(panel), (std::vector<std::string>{"2="}));
  EXPECT_TRUE(solutions.empty());
  EXPECT_FALSE(word->IsSolved);
}

TEST_F(DTDropinLabels, TheDropGoesToTheBlankUnderThePointerNotOneHoveredEarlier) {
  game::DTPanel* panel = Puzzle("[labelid=1] and [labelid=2]");
  auto* word = InventoryWord("K_NAMENOUN");
  // Over blank 1 (fits) first, then released over blank 2 (does not fit).
  const host::Vec2 lift{0, word->fatFingerOffset.y};
  const host::Vec2 start = ScreenCentre(word->transform());
  // Both targets are shifted by the vertical fatFingerOffset of the dragged word; a drag counts as
  // over a blank when the pointer is that far from the blank's centre.
  const host::Vec2 over1 = ScreenCentre(Blank(panel, 0)->transform()) + lift;
  const host::Vec2 over2 = ScreenCentre(Blank(panel, 1)->transform()) + lift;
  Pointer(host::PointerInput::Type::Move, start);
  Pointer(host::PointerInput::Type::Down, start);
  // Moves in quarters, from 0.25 to 1.0 of the way, so the drag gets several move events and ends
  // exactly on the target.
  for (int i = 1; i <= 4; ++i) Pointer(host::PointerInput::Type::Move, host::Vec2::Lerp(start, over1, i / 4.0f));
  // One more small move with the pointer already over the blank, before the marker is checked.
  Pointer(host::PointerInput::Type::Move, over1 + host::Vec2{1, 0});
  EXPECT_TRUE(Blank(panel, 0)->hoverOverImageRoot->activeSelf()) << "a fitting blank shows the place marker";
  for (int i = 1; i <= 4; ++i) Pointer(host::PointerInput::Type::Move, host::Vec2::Lerp(over1, over2, i / 4.0f));
  Pointer(host::PointerInput::Type::Move, over2 + host::Vec2{1, 0});
  EXPECT_FALSE(Blank(panel, 0)->hoverOverImageRoot->activeSelf());
  EXPECT_FALSE(Blank(panel, 1)->hoverOverImageRoot->activeSelf()) << "a mismatching blank shows no marker";
  Pointer(host::PointerInput::Type::Up, over2);
  // Blank 1 would have taken the word and was hovered on the way, yet it stays empty: the place of
  // the release decides, with no fallback to an earlier fit.
  EXPECT_EQ(Keys(panel), (std::vector<std::string>{"1=", "2="}));
  EXPECT_TRUE(log.Contains(Level::Information, MISMATCH));
}

TEST_F(DTDropinLabels, BlanksSwapAndMove) {
  struct Case {
    const char* name;
    const char* text;
    std::size_t from, onto;
    std::vector<std::string> keys;
    // In order of reporting: the dragged blank comes first, then the target. Moving K_NOUN from
    // blank 3 to blank 1 gives "3=" and then "1=K_NOUN".
    std::vector<std::string> solutions;
  };
  const Case cases[] = {
      {"two filled blanks swap", "[labelid=1,textkey=K_NAME] x [labelid=3,textkey=K_NOUN]", 0, 1,
       {"1=K_NOUN", "3=K_NAME"}, {"postcard:1=K_NOUN", "postcard:3=K_NAME"}},
      {"a word moves to an empty blank", "[labelid=1] x [labelid=3,textkey=K_NOUN]", 1, 0,
       {"1=K_NOUN", "3="}, {"postcard:3=", "postcard:1=K_NOUN"}},
  };
  for (const Case& c : cases) {
    // The cases share one fixture, so reports from the case before would otherwise be counted in
    // this one.
    solutions.clear();
    game::DTPanel* panel = Puzzle(c.text);
    DTDropinLabel* from = Blank(panel, c.from);
    DTDropinLabel* onto = Blank(panel, c.onto);
    DragOnto(from, onto->transform());
    EXPECT_EQ(Keys(panel), c.keys) << c.name;
    EXPECT_EQ(solutions, c.solutions) << c.name;
    for (const auto& ref : panel->dropInLabelRefences) {
      // An emptied blank sizes by nine underscores and hides its word.
      if (ref->textKey.empty()) {
        EXPECT_EQ(ref->GetText(), "_________") << c.name;
      }
      // The word's text component is on exactly when the blank holds a key.
      EXPECT_EQ(ref->solutionText->enabled(), !ref->textKey.empty()) << c.name;
    }
    // A word that moves from blank to blank was not given up, so no clear event goes out, even
    // when its old blank ends up empty.
    EXPECT_TRUE(cleared.empty()) << c.name;
    // Takes the blanks of this case off the canvas before the next panel is built in the same
    // place.
    host::Destroy(panel->gameObject());
    Step();
  }
}

TEST_F(DTDropinLabels, ASwapHappensOnlyWhenBothWordsFitWhereTheyGo) {
  // Blanks 1 and 3 take names and nouns, blank 2 only names. In a swap the target's word goes
  // back into the dragged blank, so it has to fit there as well.
  struct Case {
    const char* name;
    const char* text;
    std::size_t from, onto;
    bool swaps;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"a noun would come back into the name-only blank", "[labelid=1,textkey=K_NOUN] x [labelid=2,textkey=K_NAME]",
       1, 0, false, {"1=K_NOUN", "2=K_NAME"}},
      {"a noun would go into the name-only blank", "[labelid=1,textkey=K_NOUN] x [labelid=2,textkey=K_NAME]", 0, 1,
       false, {"1=K_NOUN", "2=K_NAME"}},
      {"two names swap between a name-only blank and a name or noun blank",
       "[labelid=3,textkey=K_NAME2] x [labelid=2,textkey=K_NAME]", 1, 0, true, {"3=K_NAME", "2=K_NAME2"}},
  };
  for (const Case& c : cases) {
    solutions.clear();
    // The first two cases log the mismatch and the third expects none, so a log carried over would
    // fail it.
    log.Clear();
    game::DTPanel* panel = Puzzle(c.text);
    DTDropinLabel* from = Blank(panel, c.from);
    DTDropinLabel* onto = Blank(panel, c.onto);
    // Dragged by hand to see the hover marker before the release.
    const host::Vec2 start = ScreenCentre(from->transform());
    const host::Vec2 over = ScreenCentre(onto->transform()) + host::Vec2{0, from->fatFingerOffset.y};
    Pointer(host::PointerInput::Type::Move, start);
    Pointer(host::PointerInput::Type::Down, start);
    for (int i = 1; i <= 4; ++i) Pointer(host::PointerInput::Type::Move, host::Vec2::Lerp(start, over, i / 4.0f));
    Pointer(host::PointerInput::Type::Move, over + host::Vec2{1, 0});
    // The marker already weighs both directions. In the first case K_NAME fits blank 1, but K_NOUN
    // could not go back into blank 2, so no marker appears although the dragged word itself would
    // fit.
    EXPECT_EQ(onto->hoverOverImageRoot->activeSelf(), c.swaps) << c.name << ": the marker shows only for a swap";
    Pointer(host::PointerInput::Type::Up, over);
    Step();
    EXPECT_EQ(Keys(panel), c.keys) << c.name;
    EXPECT_EQ(solutions.size(), c.swaps ? 2u : 0u) << c.name << ": a refused swap reaches no solution";
    EXPECT_EQ(log.Contains(Level::Information, MISMATCH), !c.swaps) << c.name;
    // After a refused swap IsSolved is false while the blank still holds its word, so it does not
    // tell whether a blank is filled.
    EXPECT_EQ(from->IsSolved, c.swaps) << c.name;
    host::Destroy(panel->gameObject());
    Step();
  }
}

TEST_F(DTDropinLabels, DraggingAPlacedWordOutClearsTheBlank) {
  game::DTPanel* panel = Puzzle("[labelid=1,textkey=K_NAME] stays");
  DragOnto(Blank(panel, 0), host::Vec2{1500, 900});  // empty space
  EXPECT_EQ(Keys(panel), (std::vector<std::string>{"1="}));
  // The event carries the key that was taken out, while the solution is reported with an empty
  // key. Code that needs to know which word came back has to use the event.
  EXPECT_EQ(cleared, (std::vector<std::string>{"K_NAME"}));
  EXPECT_EQ(solutions, (std::vector<std::string>{"postcard:1="}));
  EXPECT_FALSE(Blank(panel, 0)->solutionText->enabled());
}

TEST_F(DTDropinLabels, APrefilledLabelRefusesDrops) {
  host::GameObject* go = host::Instantiate(game::DTPrefabs::Label(), canvasObject);
  auto* prefilled = go->GetComponent<DTDropinLabel>();
  // Context and key are set before the first Step, because the label takes its textKey from
  // preFilledTextKey when it starts.
  prefilled->contextType = DTDropinLabel::ContTextType::PreSetLabel;
  prefilled->preFilledTextKey = "K_NOUN";
  go->transform()->SetAnchoredPosition({300, 0});
  Step(2);
  EXPECT_EQ(prefilled->textKey, "K_NOUN");
  EXPECT_TRUE(prefilled->IsSolved);
  auto* word = InventoryWord("K_NAME");
  int ended = 0;
  // The second callback is the one for the end of a drag. It runs for a refused drop as well, so
  // an owner can tidy up there whatever the outcome.
  word->ConfigureDragEvents(nullptr, [&ended](game::DTDragComponent*, host::PointerEventData&) { ++ended; }, nullptr,
                            nullptr);
  DragOnto(word, prefilled->transform());
  EXPECT_EQ(prefilled->textKey, "K_NOUN");
  EXPECT_FALSE(word->IsSolved);
  EXPECT_TRUE(solutions.empty());
  EXPECT_EQ(ended, 1) << "the owner still hears that the drag ended";
}

TEST_F(DTDropinLabels, ALockedLabelSnapsBackWithoutTheEndCallback) {
  game::DTPanel* panel = Panel(1400);
  // Set before SetText, so that the labels it builds belong to a locked panel from the start.
  panel->dropInLabelsCanBeReplaced = false;
  panel->SetText("[labelid=1,textkey=K_NAME] and [labelid=3]", false);
  Step(2);
  DTDropinLabel* from = Blank(panel, 0);
  int ended = 0, started = 0;
  from->ConfigureDragEvents([&started](game::DTDragComponent*, host::PointerEventData&) { ++started; },
                            [&ended](game::DTDragComponent*, host::PointerEventData&) { ++ended; }, nullptr, nullptr);
  // Taken after the layout has settled, to be compared with the position after the drag.
  const host::Vec2 home = from->transform()->anchoredPosition();
  DragOnto(from, Blank(panel, 1)->transform());
  EXPECT_EQ(started, 1);
  // The start was announced but the end is not, so code that sets something up in the start
  // callback cannot count on the end callback to undo it for a locked label.
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(Keys(panel), (std::vector<std::string>{"1=K_NAME", "3="}));
  EXPECT_EQ(from->transform()->anchoredPosition(), home);
  // The graphic has a holder of its own inside the label, so both positions have to be back for
  // the word to look unmoved.
  EXPECT_EQ(from->graphicHolder->anchoredPosition(), host::Vec2(0, 0));
}

TEST_F(DTDropinLabels, SizingTexts) {
  // Three situations in one panel: an empty blank with a known kind, a filled one, and one whose
  // id has no solution data.
  game::DTPanel* panel = Puzzle("[labelid=2] [labelid=9,textkey=K_VERB] [labelid=77]");
  // An empty blank: nine underscores (longer than its kind's placeholder).
  EXPECT_EQ(Blank(panel, 0)->GetText(), "_________");
  // In a plain panel a blank shows the key itself, which is long enough to size it.
  EXPECT_EQ(Blank(panel, 1)->GetSolutiontext(), "K_VERB");
  // K_VERB has six characters and the placeholder for verbs has six underscores, so the word is
  // not shorter and sizes the blank itself.
  EXPECT_EQ(Blank(panel, 1)->GetText(), "K_VERB");
  // A blank without solution data accepts nothing but words of no kind, and says so.
  EXPECT_EQ(Blank(panel, 2)->GetAllowedHintTypes(), HintTypes::None);
  // The message ends after "textkey " because the blank is empty and there is no key to print.
  EXPECT_TRUE(log.Contains(Level::Information, "DTDropInLabel: hinttype is none. puzzleid 77 textkey "));
  // Outside a panel (or in a localized one) a key shows its "Hints" entry; a word shorter than
  // its kind's placeholder keeps the placeholder as sizing text.
  host::GameObject* go = host::Instantiate(game::DTPrefabs::Label(), canvasObject);
  auto* loose = go->GetComponent<DTDropinLabel>();
  Step(2);
  // The id comes first because it settles the kind, and with it the placeholder that the word is
  // measured against.
  loose->SetPuzzleId("9");
  loose->SetTextKey("Hints", "K_VERB", DTDropinLabel::USE_CURRENT_SIZE_FALSE, DTDropinLabel::SHOW_SOLUTION_TRUE);
  EXPECT_EQ(loose->GetSolutiontext(), "go");
  // "go" has two characters against six underscores, so the placeholder wins for the size while
  // the solution text is still "go".
  EXPECT_EQ(loose->GetText(), "______");
  // An inventory word sizes by its own text, however short.
  auto* word = InventoryWord("K_VERB");
  // The same key and the same two letters as above, but no placeholder takes over here.
  EXPECT_EQ(word->GetText(), "go");
  // With the default size it always sizes by the default text.
  DTDropinLabel* blank = Blank(panel, 1);
  blank->UseDefaultSize = true;
  blank->SetTextKey("Hints", "K_NAME", DTDropinLabel::USE_CURRENT_SIZE_FALSE, DTDropinLabel::SHOW_SOLUTION_TRUE);
  EXPECT_EQ(blank->GetText(), "_________");
}

TEST_F(DTDropinLabels, InventoryWordsSwapThroughTheInventory) {
  auto* a = InventoryWord("K_NAME", -200);
  auto* b = InventoryWord("K_NOUN", 200);
  std::vector<std::string> switched;
  // Registered on the label that receives the drop, and called once for the whole swap. The
  // dragged label has no action of its own here.
  b->RegisterSwitchAction([&switched](game::DTDropInLabelHintSelection* first, game::DTDropInLabelHintSelection* second) {
    switched.push_back(first->textKey + "/" + second->textKey);
  });
  DragOnto(a, b->transform());
  EXPECT_EQ(a->textKey, "K_NOUN");
  EXPECT_EQ(b->textKey, "K_NAME");
  EXPECT_EQ(switched, (std::vector<std::string>{"K_NAME/K_NOUN"}));
}

TEST_F(DTDropinLabels, TheManagerKnowsTheActiveLabels) {
  game::DTPanel* panel = Puzzle("[labelid=1] [labelid=2]");
  EXPECT_EQ(manager->labels.size(), 2u);
  // There is no Step before the count, so the two old labels have to leave the list during SetText
  // itself; if they waited for their destruction, it would still hold them beside the new one.
  panel->SetText("[labelid=1]", false);
  EXPECT_EQ(manager->labels.size(), 1u) << "labels of the old build leave at once";
  panel->gameObject()->SetActive(false);
  // Deactivating the panel is enough to take its labels off the list, without destroying them.
  EXPECT_TRUE(manager->labels.empty());
}

}  // namespace
