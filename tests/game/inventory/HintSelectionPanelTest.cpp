// The hint selection panel played with the pointer: paging in both modes, the kind filter,
// handing a word over, reordering by two presses, the slide and the darkened background.
#include <gtest/gtest.h>

#include "game/dynamictext/DTPanel.h"
#include "game/dynamictext/DTPrefabs.h"
#include "game/inventory/HintSelectionTab.h"
#include "host/ui/Canvas.h"
#include "tests/game/inventory/InventoryTestWorld.h"

namespace {

using game::DTDropinLabel;
using inventorytest::HintTypes;

// Builds the expected grid contents as "slot=key" strings, the form GridCells() is compared with.
// Both ends are included: slots 0 to 4 with slot 3 free give five entries, the fourth being "3=".
// A last below first gives an empty list. The index is unchecked, so slots must reach at least to
// last.
std::vector<std::string> Range(int first, int last, const std::vector<std::string>& slots) {
  std::vector<std::string> out;
  for (int i = first; i <= last; ++i) out.push_back(std::to_string(i) + "=" + slots[static_cast<std::size_t>(i)]);
  return out;
}

class HintSelectionPanels : public inventorytest::InventoryWorld {
 protected:
  // A thinking element's text with one blank that accepts `accepted`, the blank selected.
  DTDropinLabel* SelectedBlank(HintTypes accepted, const std::string& placed = "") {
    // The callback ignores its argument, so it answers with the same kinds for any blank that
    // asks. A second SelectedBlank call replaces it, which changes the answer for blanks made
    // earlier too. The kinds are captured by value because the callback outlives this call.
    game::DTCollaborators::Get().puzzleHintType = [accepted](const std::string&) {
      return std::optional<HintTypes>(accepted);
    };
    // The canvas is made once per test and shared, but each call puts a new text panel on it and
    // textPanel then points to the newest.
    if (canvas == nullptr) {
      canvas = host::GameObject::Create("Postcard");
      canvas->AddComponent<host::Canvas>();
    }
    textPanel = game::DTPrefabs::CreatePanel(canvas, {900, 300});
    textPanel->Configure(nullptr, nullptr, game::DTPanel::ContextType::ThinkingElement);
    // With "K_SKERRY" placed, the text becomes "It was [labelid=1,textkey=K_SKERRY].", a blank
    // that already holds a word; with nothing placed, the textkey part is left out.
    textPanel->SetText(placed.empty() ? "It was [labelid=1]." : "It was [labelid=1,textkey=" + placed + "].", false);
    driver.Frames(2);
    DTDropinLabel* blank = textPanel->dropInLabelRefences.at(0).Get();
    blank->SetSelected(true);
    return blank;
  }
  // Lists the visible tabs counted from 1, as TabPath() takes them, while pageIndex() counts from
  // 0.
  std::vector<int> ActiveTabs() const {
    std::vector<int> out;
    // activeSelf() ignores parents, so tabs under a hidden bar would still look active; the bar
    // itself has to be checked first.
    if (!panel->bottomTabsRoot->activeInHierarchy()) return out;
    for (const auto& tab : panel->tabs) {
      if (tab->gameObject()->activeSelf()) out.push_back(tab->pageIndex() + 1);
    }
    return out;
  }
  bool NoHintsFoundShown() const { return panel->noHintsFound->activeSelf(); }

  host::GameObject* canvas = nullptr;
  game::DTPanel* textPanel = nullptr;
};

// A page holds 12 cells, so tab 3 starts at slot (3 - 1) * 12 = 24. With 30 words that page still
// runs to slot 35, filled up with free cells, whereas with 66 the sixth page starts at 60 and
// stops at 65, where the slots end.
TEST_F(HintSelectionPanels, UnfilteredPagesListEverySlotUpToTheTotalWithEmptyCells) {
  struct Case {
    const char* name;
    int totalHints;
    int tab;  // the tab pressed (from 1); 0: none
    std::vector<int> tabs;
    int firstSlot, lastSlot;  // the page's cells; lastSlot < firstSlot: none
  };
  const std::vector<Case> cases = {
      {"three pages for 30 words, the third shows 24-35", 30, 3, {1, 2, 3}, 24, 35},
      {"one page: no tab bar", 12, 0, {}, 0, 11},
      {"all 66 slots: six pages, the last one half full", 66, 6, {1, 2, 3, 4, 5, 6}, 60, 65},
      {"no words in the scenario: nothing to show", 0, 0, {}, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scenario->totalHints = c.totalHints;
    SetSlots({"K_MARTA", "K_OAR", "", "K_ROWED"});
    BuildInventory();
    Tap("InventoryButton");
    Settle();
    if (c.tab > 0) Tap(TabPath(c.tab));
    EXPECT_EQ(ActiveTabs(), c.tabs);
    // Built from the current slots, so free ones are expected as cells with an empty key. The case
    // with no words has lastSlot -1 and expects no cells at all.
    const std::vector<std::string> expected =
        c.lastSlot >= c.firstSlot ? Range(c.firstSlot, c.lastSlot, Slots()) : std::vector<std::string>{};
    EXPECT_EQ(GridCells(), expected);
    EXPECT_EQ(NoHintsFoundShown(), expected.empty());
    if (c.tab > 0) {
      EXPECT_NE(host::GameObject::Find(CellPath(c.tab, c.firstSlot)), nullptr) << "cells are found by page and slot";
    }
    // The next case builds its own inventory and finds tabs and cells by path, so this panel has
    // to be gone before then.
    host::Destroy(panel->gameObject());
    Settle(2);
  }
}

TEST_F(HintSelectionPanels, FilteredForABlankPacksOnlyTheWordsWhoseKindsItTakes) {
  // Name_Noun fits Name|Noun; Verb, Name_Special, a word without a kind and free slots do not.
  SetSlots({"K_ROWED", "K_MARTA", "", "K_ORDER", "K_SKERRY", "K_STRAY", "K_OAR", "", "K_LIED"});
  BuildInventory();
  DTDropinLabel* blank = SelectedBlank(HintTypes::Name | HintTypes::Noun, "K_SKERRY");
  panel->Show(textPanel, blank, nullptr);
  Settle();
  // The fitting words are packed together, yet each cell keeps the number of the slot it came
  // from: the second cell is 4, not 2. Cell(1, 4) below therefore means page 1, slot 4.
  EXPECT_EQ(GridCells(), (std::vector<std::string>{"1=K_MARTA", "4=K_SKERRY", "6=K_OAR"}));
  EXPECT_TRUE(ActiveTabs().empty());
  EXPECT_FALSE(NoHintsFoundShown());
  EXPECT_TRUE(Cell(1, 4)->IsSelected()) << "the word already in the blank is highlighted";
  EXPECT_FALSE(Cell(1, 1)->IsSelected());
  EXPECT_EQ(panel->title->text(), "Choose a word");

  // A blank no collected word fits: the empty-page line, no tabs.
  DTDropinLabel* numberBlank = SelectedBlank(HintTypes::Number);
  // The checks follow with no frame in between, so Show() has to rebuild the grid before it
  // returns, even when the panel is already open.
  panel->Show(textPanel, numberBlank, nullptr);
  EXPECT_TRUE(GridCells().empty());
  EXPECT_TRUE(NoHintsFoundShown());
  EXPECT_TRUE(ActiveTabs().empty());
}

TEST_F(HintSelectionPanels, AFilteredOpeningStartsAtItsFirstPageAndTheNextUnfilteredOneReturns) {
  std::vector<std::string> keys;
  // Repeated keys are not merged: each filled slot counts as its own word, so two keys spread over
  // 14 slots give 12 cells on the first page and 2 on the second.
  for (int i = 0; i < 14; ++i) keys.push_back(i % 2 == 0 ? "K_OAR" : "K_MARTA");  // 14 nouns and names
  SetSlots(keys);
  BuildInventory();
  Tap("InventoryButton");
  Settle();
  // Leaves the unfiltered view on page 2, the page the last Show() of this test has to come back
  // to.
  Tap(TabPath(2));
  EXPECT_EQ(Grid()->name(), "Page2");
  DTDropinLabel* blank = SelectedBlank(HintTypes::Name | HintTypes::Noun);
  panel->Show(textPanel, blank, nullptr);
  EXPECT_EQ(Grid()->name(), "Page1");
  EXPECT_EQ(ActiveTabs(), (std::vector<int>{1, 2})) << "14 fitting words take two pages";
  Tap(TabPath(2));
  EXPECT_EQ(GridCells().size(), 2u);
  // Puts the filtered view back on page 1, so the Page2 expected after the next Show() can come
  // only from the remembered unfiltered page, not from the tab last pressed.
  panel->Show(textPanel, blank, nullptr);  // opened again for the blank
  EXPECT_EQ(Grid()->name(), "Page1");
  panel->Show(nullptr, nullptr, nullptr);
  EXPECT_EQ(Grid()->name(), "Page2") << "back to the last unfiltered page";
  EXPECT_EQ(panel->title->text(), "Notebook");
}

// While the panel is filtered for a blank, a press passes the cell's label to the callback given
// to Show(). The slot keeps its word, and selectedSlotIdxForReOrder stays at -1, the value for no
// cell marked.
TEST_F(HintSelectionPanels, APressHandsTheWordToTheCallerAndMovesNothing) {
  SetSlots({"K_ROWED", "K_MARTA", "K_OAR"});
  BuildInventory();
  DTDropinLabel* blank = SelectedBlank(HintTypes::Name | HintTypes::Noun);
  std::vector<std::string> handed;
  panel->Show(textPanel, blank, [&handed](DTDropinLabel* word) { handed.push_back(word->textKey); });
  Settle();
  Tap(CellPath(1, 2));
  EXPECT_EQ(handed, (std::vector<std::string>{"K_OAR"}));
  EXPECT_EQ(Slots()[2], "K_OAR");
  EXPECT_EQ(panel->selectedSlotIdxForReOrder, -1) << "no reorder while filtered";
}

TEST_F(HintSelectionPanels, UnfilteredWithAFocusedElementAPressGoesToItsSelectedBlankIfAny) {
  SetSlots({"K_ROWED", "K_MARTA", "K_OAR"});
  BuildInventory();
  thinkingElementFocused = true;
  DTDropinLabel* blank = SelectedBlank(HintTypes::Name);
  std::vector<std::string> handed;
  auto handOver = [&handed](DTDropinLabel* word) { handed.push_back(word->textKey); };
  panel->Show(textPanel, nullptr, handOver);  // opened from the element with no blank chosen
  // Drops the blank the panel may have remembered, so the press can find it only by asking the
  // text panel for its selected one.
  panel->currentlySelected.Reset();
  Settle();
  Tap(CellPath(1, 1));
  EXPECT_EQ(handed, (std::vector<std::string>{"K_MARTA"})) << "the element's selected blank is read again";
  EXPECT_EQ(panel->currentlySelected.Get(), blank);

  // With the text panel's selection gone as well, the press on slot 0 has no receiver: the count
  // stays at 1, and the word stays in its slot.
  textPanel->SetSelectedDropInLabel(nullptr);
  panel->Show(textPanel, nullptr, handOver);
  Tap(CellPath(1, 0));
  EXPECT_EQ(handed.size(), 1u) << "no blank selected: nothing happens";
  EXPECT_EQ(Slots()[0], "K_ROWED");
}

// The first press marks a cell, the second exchanges the two slots and clears the mark. Slots 1
// and 4 trade K_MARTA and K_HID. Comparing StoredSlots() with Slots() checks that the new order
// was saved as well as shown.
TEST_F(HintSelectionPanels, TwoPressesSwapTwoCellsAndTheSwapIsSaved) {
  SetSlots({"K_ROWED", "K_MARTA", "K_OAR", "", "K_HID"});
  BuildInventory();
  Tap("InventoryButton");
  Settle();
  Tap(CellPath(1, 1));
  EXPECT_TRUE(Cell(1, 1)->IsSelected()) << "the first press marks its cell";
  Tap(CellPath(1, 4));
  EXPECT_EQ(Range(0, 4, Slots()), (std::vector<std::string>{"0=K_ROWED", "1=K_HID", "2=K_OAR", "3=", "4=K_MARTA"}));
  EXPECT_EQ(StoredSlots(), Slots());
  EXPECT_FALSE(Cell(1, 4)->IsSelected());
  EXPECT_EQ(Cell(1, 4)->textKey, "K_MARTA");

  // Onto a free slot the word moves; pressing one cell twice changes nothing.
  Tap(CellPath(1, 0));
  Tap(CellPath(1, 3));
  // This pair also checks that the move before it left no mark: otherwise the first press here
  // would count as a second one and move a word.
  Tap(CellPath(1, 2));
  Tap(CellPath(1, 2));
  EXPECT_EQ(Range(0, 4, Slots()), (std::vector<std::string>{"0=", "1=K_HID", "2=K_OAR", "3=K_ROWED", "4=K_MARTA"}));
  EXPECT_EQ(StoredSlots(), Slots());
}

// The same two presses that would swap the cells without a focused element; here the first one
// must not even mark its cell.
TEST_F(HintSelectionPanels, NoReorderWhileAThinkingElementIsFocused) {
  SetSlots({"K_ROWED", "K_MARTA"});
  BuildInventory();
  thinkingElementFocused = true;
  Tap("InventoryButton");
  Settle();
  Tap(CellPath(1, 0));
  Tap(CellPath(1, 1));
  EXPECT_EQ(Range(0, 1, Slots()), (std::vector<std::string>{"0=K_ROWED", "1=K_MARTA"}));
  EXPECT_FALSE(Cell(1, 0)->IsSelected());
}

// The slide animates the body's pivot.x from 0 to 1 while the pivot point stays at the screen's
// right edge, x = 1280. At 0 the left edge lies there and the body is off screen; at 1 the right
// edge does and the body is fully in view.
TEST_F(HintSelectionPanels, ShowAndHideSlideTheBodyInFromTheRightEdge) {
  SetSlots({"K_MARTA"});
  BuildInventory();
  host::RectTransform* body = panel->transformToAnimate.Get();
  auto rightEdge = [body] { return host::Canvas::WorldToScreenPoint({body->WorldRect().xMax(), 0}).x; };
  auto leftEdge = [body] { return host::Canvas::WorldToScreenPoint({body->WorldRect().x, 0}).x; };
  EXPECT_EQ(body->pivot().x, 0);
  EXPECT_NEAR(leftEdge(), 1280, 0.5f) << "closed: just beyond the screen's right edge";

  panel->Show(nullptr, nullptr, nullptr);
  driver.Frames(9);  // about half of the 0.3 s
  EXPECT_GT(body->pivot().x, 0.2f);
  EXPECT_LT(body->pivot().x, 1.0f);
  panel->Show(nullptr, nullptr, nullptr);  // a refresh while sliding keeps the slide
  // 9 + 12 frames outlast the 0.3 s slide, but 12 alone do not. If the second Show() had restarted
  // it, the pivot would not have reached 1 yet.
  driver.Frames(12);
  EXPECT_EQ(body->pivot().x, 1.0f);
  EXPECT_NEAR(rightEdge(), 1280, 0.5f) << "open: flush with the right edge";
  EXPECT_TRUE(panel->isShowing());

  panel->Hide();
  driver.Frames(5);
  panel->Show(nullptr, nullptr, nullptr);  // turned round half way
  // Read before another frame runs: reversing must carry on from the current position instead of
  // jumping back to the closed one.
  const float turned = body->pivot().x;
  EXPECT_GT(turned, 0.0f);
  driver.Frames(20);
  EXPECT_EQ(body->pivot().x, 1.0f);
  panel->Hide();
  driver.Frames(20);
  EXPECT_EQ(body->pivot().x, 0.0f);
  EXPECT_TRUE(GridCells().empty()) << "a closed panel keeps no cells";
}

TEST_F(HintSelectionPanels, TheOpenButtonAndTheDarkenedBackgroundOpenAndClose) {
  SetSlots({"K_MARTA"});
  BuildInventory();
  const std::string backdrop = "Inventory/Backdrop";
  EXPECT_EQ(host::GameObject::Find(backdrop), nullptr);
  Tap("InventoryButton");
  Settle();
  EXPECT_TRUE(panel->isShowing());
  EXPECT_TRUE(panel->HasNavigationFocus()) << "opened by the player with no element in focus";
  sounds.clear();
  driver.Tap(host::Vec2{200, 360});  // on the darkened background, left of the panel
  Settle();
  EXPECT_FALSE(panel->isShowing());
  EXPECT_EQ(sounds, (std::vector<std::string>{"panelToggleArrowClick"}));
  EXPECT_EQ(host::GameObject::Find("Inventory/Backdrop"), nullptr);

  sounds.clear();
  // Called directly because a closed panel has no backdrop to tap. It must neither play the
  // closing sound again nor open the panel.
  panel->OnBackgroundClicked();  // a late press while closed
  EXPECT_TRUE(sounds.empty());
  EXPECT_FALSE(panel->isShowing());

  Tap("InventoryButton");
  Settle();
  Tap("InventoryButton");  // the button follows the panel's edge and closes it again
  Settle();
  EXPECT_FALSE(panel->isShowing());
}

TEST_F(HintSelectionPanels, ACellClearedFromABlankIsUnmarked) {
  SetSlots({"K_MARTA", "K_OAR"});
  BuildInventory();
  DTDropinLabel* blank = SelectedBlank(HintTypes::Name, "K_MARTA");
  panel->Show(textPanel, blank, nullptr);
  ASSERT_TRUE(Cell(1, 0)->IsSelected());
  // The event names the word, not the cell, and the mark must be gone as soon as Publish()
  // returns. The blank itself still holds K_MARTA, which is why UpdateSeletected(blank) can mark
  // the cell again.
  game::EventHandler::Instance().Publish(game::DTDropInLabelClearEvent(std::string("K_MARTA")));
  EXPECT_FALSE(Cell(1, 0)->IsSelected());
  panel->UpdateSeletected(blank);
  EXPECT_TRUE(Cell(1, 0)->IsSelected());
  panel->UpdateSeletected(nullptr);
  EXPECT_FALSE(Cell(1, 0)->IsSelected());
}

TEST_F(HintSelectionPanels, NavigationFocusMarksTheBlanksWordAndLinksCellsInTwoColumns) {
  std::vector<std::string> keys;
  for (int i = 0; i < 14; ++i) keys.push_back(i % 2 == 0 ? "K_OAR" : "K_MARTA");
  // A key that occurs once, so the label picked by the navigation focus can be told from its
  // neighbours by its textKey.
  keys[5] = "K_KEEPER";
  SetSlots(keys);
  BuildInventory();
  DTDropinLabel* blank = SelectedBlank(HintTypes::Name | HintTypes::Noun, "K_KEEPER");
  panel->Show(textPanel, blank, nullptr);
  panel->SetNavigationFocus(true);
  ASSERT_NE(panel->GetSelectedDropInLabel(), nullptr);
  EXPECT_EQ(panel->GetSelectedDropInLabel()->textKey, "K_KEEPER");
  panel->SetNavigationFocus(false);
  EXPECT_EQ(panel->GetSelectedDropInLabel(), nullptr);

  // 12 cells, two tabs: up and down go two cells, the rows' ends and the tabs meet.
  const auto& nodes = panel->GetNavigation();
  // Nodes 0 to 11 are the cells in grid order, 12 and 13 the tabs. In two columns, cell 3 is the
  // right one of the second row: left is 2, up is 3 - 2 = 1. Leaving the top or bottom row leads
  // to the first tab, and down from the last tab returns to cell 0. The assertion also guards the
  // fixed indexes below.
  ASSERT_EQ(nodes.size(), 14u);
  const auto& refs = panel->GetDropinLabelReferences();
  host::Component* tab1 = panel->tabs[0].Get();
  host::Component* tab2 = panel->tabs[1].Get();
  EXPECT_EQ(nodes[0].up, tab1);
  EXPECT_EQ(nodes[0].down, refs[2].Get());
  EXPECT_EQ(nodes[3].left, refs[2].Get());
  EXPECT_EQ(nodes[3].up, refs[1].Get());
  EXPECT_EQ(nodes[11].down, tab1);
  EXPECT_EQ(nodes[11].next, tab1);
  EXPECT_EQ(nodes[12].self, tab1);
  EXPECT_EQ(nodes[12].previous, refs[11].Get());
  EXPECT_EQ(nodes[12].right, tab2);
  EXPECT_EQ(nodes[13].left, tab1);
  EXPECT_EQ(nodes[13].right, nullptr);
  EXPECT_EQ(nodes[13].down, refs[0].Get());
}

TEST_F(HintSelectionPanels, MisuseIsLoggedAndIgnored) {
  SetSlots({"K_MARTA"});
  panel = game::InventoryPrefabs::Create();  // not started yet
  // No frame has run since Create(), so the panel has no cell list yet; the call must log an error
  // and return. Settle() then lets the panel start for the second half of the test.
  panel->UpdateSeletected(nullptr);
  EXPECT_TRUE(log.Contains(host::Log::Level::Error, "HintSelectionPanel: dropinLabelReferences was not created"));
  Settle(3);
  DTDropinLabel* blank = SelectedBlank(HintTypes::Name);
  panel->Show(textPanel, blank, nullptr);
  // The filtered view has no total over all pages, so the answer is 0 with an error logged, and
  // the grid on screen stays as it was.
  EXPECT_EQ(panel->MaxCellsForAllPages(), 0);
  EXPECT_TRUE(log.Contains(host::Log::Level::Error,
                           "MaxCellsForAllPages should not be called when the selection is filtered for a specific label type"));
  EXPECT_EQ(GridCells(), (std::vector<std::string>{"0=K_MARTA"}));
}

}  // namespace
