// Reordering the inventory by dragging cells with the pointer: onto another cell (a swap),
// onto a page tab (into that page's first free cell), held over a tab (its page opens), and
// the pool of cells through many drags and a close in the middle of one.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/dynamictext/DTDragComponent.h"
#include "host/ui/CanvasGroup.h"
#include "tests/game/inventory/InventoryTestWorld.h"

namespace {

using Type = host::PointerInput::Type;

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

class InventoryDrags : public inventorytest::InventoryWorld {
 protected:
  // 30 words in the scenario: page 1 full, page 2 with free cells 13, 16 and up, page 3 free.
  void OpenWithWords() {
    SetSlots({"K_MARTA", "K_LANTERN", "K_ROWED", "K_MIDNIGHT", "K_KEEPER", "K_OAR", "K_STORM", "K_SKERRY",
              "K_LOGBOOK", "K_CROSS", "K_HID", "K_KEY", "K_EDMUND", "", "K_SIX", "K_BOAT"});
    BuildInventory();
    Tap("InventoryButton");
    Settle();
  }
  // Every drag keeps the pool whole: the grid shows its page, the rest wait in the pool.
  void ExpectPoolWhole(const char* after) {
    SCOPED_TRACE(after);
    EXPECT_EQ(LabelsInGrid(), static_cast<int>(panel->hintsForCurrentPage.size()));
    EXPECT_EQ(LabelsInGrid() + LabelsIdle(), LabelsMade()) << "no label outside the grid and the pool";
    EXPECT_LE(LabelsMade(), 13) << "a page of 12 and the one being dragged";
    EXPECT_EQ(panel->draggedLabel.Get(), nullptr);
  }
  std::vector<std::string> words;
};

TEST_F(InventoryDrags, ACellDroppedOnAnotherSwapsTheTwoSlotsAndSavesThem) {
  OpenWithWords();
  const auto before = Slots();
  DragCellOnto(CellPath(1, 0), CellPath(1, 5));
  EXPECT_EQ(Slots()[0], "K_OAR");
  EXPECT_EQ(Slots()[5], "K_MARTA");
  EXPECT_EQ(StoredSlots(), Slots()) << "saved at once";
  EXPECT_EQ(Sorted(Slots()), Sorted(before)) << "only swaps move words";
  EXPECT_EQ(Cell(1, 0)->textKey, "K_OAR");
  EXPECT_EQ(Cell(1, 5)->textKey, "K_MARTA");
  ExpectPoolWhole("a swap");

  // Dropped on empty paper, the word goes back to its cell and nothing moves.
  const auto kept = Slots();
  DragTo(driver.CentreOf(CellPath(1, 2)), host::Vec2{300, 600});
  EXPECT_EQ(Slots(), kept);
  EXPECT_EQ(Cell(1, 2)->textKey, "K_ROWED");
  ExpectPoolWhole("a drop on nothing");
}

TEST_F(InventoryDrags, WhileDraggedTheOriginCellIsAnEmptyPlaceHolder) {
  OpenWithWords();
  const host::Vec2 from = driver.CentreOf(CellPath(1, 3));
  driver.Pointer(Type::Move, from);
  driver.Pointer(Type::Down, from);
  for (int i = 1; i <= 4; ++i) driver.Pointer(Type::Move, from + host::Vec2{-120.0f * i, 0});
  game::DTDropInLabelHintSelection* holder = Cell(1, 3);
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->textKey, "");
  EXPECT_TRUE(holder->IsOccupied) << "it takes no drop";
  EXPECT_EQ(LabelsInGrid(), 12);
  ASSERT_NE(panel->draggedLabel.Get(), nullptr);
  EXPECT_EQ(panel->draggedLabel->textKey, "K_MIDNIGHT");
  EXPECT_EQ(panel->draggedLabel->gameObject()->parent(), panel->dragTransform->gameObject());
  driver.Pointer(Type::Move, from + host::Vec2{-481, 0});  // over the darkened background
  driver.Pointer(Type::Move, from + host::Vec2{-480, 0});
  driver.Pointer(Type::Up, from + host::Vec2{-480, 0});
  driver.Frames(2);
  EXPECT_EQ(Cell(1, 3)->textKey, "K_MIDNIGHT");
  ExpectPoolWhole("the drag ended");
}

TEST_F(InventoryDrags, ACellDroppedOnATabMovesToThatPagesFirstFreeCell) {
  OpenWithWords();
  DragCellTo(CellPath(1, 4), TabPath(2));
  EXPECT_EQ(Slots()[4], "");
  EXPECT_EQ(Slots()[13], "K_KEEPER") << "the first free cell of page 2";
  EXPECT_EQ(StoredSlots(), Slots());
  EXPECT_EQ(Grid()->name(), "Page1") << "the page in view stays";
  EXPECT_EQ(Cell(1, 4)->textKey, "");
  ExpectPoolWhole("a drop on a tab");
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "hintCollected"), sounds.end());

  // Page 1 has a free cell now; onto its own page's tab a word of page 2 moves there.
  Tap(TabPath(2));
  DragCellTo(CellPath(2, 14), TabPath(1));
  EXPECT_EQ(Slots()[4], "K_SIX");
  EXPECT_EQ(Slots()[14], "");
}

TEST_F(InventoryDrags, ATabOfAFullPageTakesNothing) {
  OpenWithWords();
  Tap(TabPath(2));
  const auto before = Slots();
  DragCellTo(CellPath(2, 12), TabPath(1));  // page 1 is full
  EXPECT_EQ(Slots(), before);
  EXPECT_EQ(Cell(2, 12)->textKey, "K_EDMUND");
  ExpectPoolWhole("a drop on a full page's tab");
}

TEST_F(InventoryDrags, AWordHeldOverATabOpensItsPageOnlyAfterHalfASecond) {
  OpenWithWords();
  using Type = host::PointerInput::Type;
  const host::Vec2 from = driver.CentreOf(CellPath(1, 0));
  const host::Vec2 tab = driver.CentreOf(TabPath(2));
  driver.Pointer(Type::Move, from);
  driver.Pointer(Type::Down, from);
  for (int i = 1; i <= 8; ++i) driver.Pointer(Type::Move, host::Vec2::Lerp(from, tab, i / 8.0f));
  driver.Frames(20);  // a third of a second
  EXPECT_EQ(Grid()->name(), "Page1");
  driver.Pointer(Type::Move, tab + host::Vec2{0, -120});  // off the tab and back: the wait starts again
  driver.Pointer(Type::Move, tab);
  driver.Frames(20);
  EXPECT_EQ(Grid()->name(), "Page1");
  driver.Frames(15);
  EXPECT_EQ(Grid()->name(), "Page2");
  // Still held: onto a cell of page 2, across pages.
  const host::Vec2 target = driver.CentreOf(CellPath(2, 15)) + LiftOnScreen();
  for (int i = 1; i <= 8; ++i) driver.Pointer(Type::Move, host::Vec2::Lerp(tab, target, i / 8.0f));
  driver.Pointer(Type::Move, target + host::Vec2{1, 0});
  driver.Pointer(Type::Move, target);
  driver.Pointer(Type::Up, target);
  driver.Frames(2);
  EXPECT_EQ(Slots()[0], "K_BOAT");
  EXPECT_EQ(Slots()[15], "K_MARTA");
  ExpectPoolWhole("a drag across pages");
}

TEST_F(InventoryDrags, ADozenDragsAndACloseKeepEveryPooledLabel) {
  OpenWithWords();
  const auto words = Sorted(Slots());
  struct Drag {
    int fromSlot;
    const char* onto;  // "cell:<slot>", "tab:<page>" or "paper"
  };
  const std::vector<Drag> drags = {
      {0, "cell:1"},  {2, "cell:11"}, {3, "tab:2"},  {4, "paper"},   {5, "cell:0"},  {6, "tab:3"},
      {7, "cell:3"},  {8, "paper"},   {9, "cell:10"}, {10, "tab:2"}, {11, "cell:6"}, {1, "cell:2"},
  };
  for (const Drag& d : drags) {
    const std::string from = CellPath(1, d.fromSlot);
    const std::string onto = d.onto;
    if (onto.rfind("cell:", 0) == 0) {
      DragCellOnto(from, CellPath(1, std::stoi(onto.substr(5))));
    } else if (onto.rfind("tab:", 0) == 0) {
      DragCellTo(from, TabPath(std::stoi(onto.substr(4))));
    } else {
      DragTo(driver.CentreOf(from), host::Vec2{300, 600});
    }
    ExpectPoolWhole((from + " onto " + onto).c_str());
    EXPECT_EQ(Sorted(Slots()), words);
  }
  EXPECT_EQ(StoredSlots(), Slots());
  Tap("InventoryButton");
  Settle();
  EXPECT_EQ(LabelsInGrid(), 0);
  EXPECT_EQ(LabelsIdle(), LabelsMade()) << "closed: every label back in the pool";
  EXPECT_LE(LabelsMade(), 13);
}

TEST_F(InventoryDrags, ClosingInTheMiddleOfADragHandsTheDraggedCellBack) {
  OpenWithWords();
  const host::Vec2 from = driver.CentreOf(CellPath(1, 2));
  driver.Pointer(Type::Move, from);
  driver.Pointer(Type::Down, from);
  for (int i = 1; i <= 4; ++i) driver.Pointer(Type::Move, from + host::Vec2{-50.0f * i, 0});
  game::DTDropInLabelHintSelection* dragged = panel->draggedLabel.Get();
  ASSERT_NE(dragged, nullptr);
  game::InventoryScenarioHooks::HideHintSelectionPanel();
  EXPECT_EQ(panel->draggedLabel.Get(), nullptr);
  EXPECT_FALSE(dragged->gameObject()->activeSelf()) << "back in the pool at once";
  EXPECT_EQ(LabelsIdle(), LabelsMade());
  // The finger lifts later; nothing is left to end, nothing moves.
  const auto before = Slots();
  driver.Pointer(Type::Move, from + host::Vec2{-260, 0});
  driver.Pointer(Type::Up, from + host::Vec2{-260, 0});
  Settle();
  EXPECT_EQ(Slots(), before);
  EXPECT_EQ(LabelsIdle(), LabelsMade());

  // Opened again, the cells (the one handed back among them) act as new.
  Tap("InventoryButton");
  Settle();
  for (const auto& ref : panel->GetDropinLabelReferences()) {
    EXPECT_FALSE(ref->dragComponent->isDragging());
    EXPECT_EQ(ref->dragComponent->canvasGroup->alpha(), 1.0f);
    EXPECT_EQ(ref->gameObject()->parent(), Grid());
  }
  DragCellOnto(CellPath(1, 2), CellPath(1, 3));
  EXPECT_EQ(Slots()[2], "K_MIDNIGHT");
  EXPECT_EQ(Slots()[3], "K_ROWED");
  ExpectPoolWhole("a drag after the close");
}

}  // namespace
