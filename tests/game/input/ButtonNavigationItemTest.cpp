// The navigation node: the ring and grid wiring, the order keys, the moves with skipping of
// hidden nodes, the press and what a selection shows and announces.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/core/events/InputEvents.h"
#include "game/input/ButtonNavigationItem.h"
#include "game/input/ControllerNavigation.h"
#include "tests/game/input/NavigationFixture.h"

namespace {

using game::ButtonNavigationItem;
using Direction = ButtonNavigationItem::Direction;
// Checks how navigation nodes are linked and ordered, how a move passes hidden nodes, and what
// selecting and pressing do. Tests place nodes on a canvas and either let `ConfigureNavigation`
// derive the links from a list or set single links by hand. `GetNextItemForDirection` answers
// where a move would lead, while `OnDirectionAction` also moves the selection and publishes
// events. Tests of announcements subscribe to the event bus and compare what arrives.
constexpr bool SKIP = ButtonNavigationItem::SKIP_DEACTIVATED_TRUE;

class ButtonNavigationItemTest : public navtest::NavigationWorld {
 protected:
  // A grid of two rows and three columns, 300 px apart, listed row by row from the top:
  //   A B C      (y = 500)
  //   D E F      (y = 200)
  void Grid() {
    const char* names[] = {"A", "B", "C", "D", "E", "F"};
    for (int i = 0; i < 6; ++i) {
      // The remainder picks the column and the half picks the row: E has index 4, so it lands at x
      // = 200 + 300 = 500 and y = 200.
      nodes[names[i]] = Node(names[i], canvas, 200.0f + 300.0f * static_cast<float>(i % 3), i < 3 ? 500.0f : 200.0f);
      list.push_back(nodes[names[i]]);
    }
    // Called once after the loop, because the wiring compares the places of all nodes and wraps at
    // the ends.
    ButtonNavigationItem::ConfigureNavigation(list);
  }

  // Turns a null target into "none", so a wrong move shows as a readable mismatch and not as a
  // crash.
  std::string NameOf(const ButtonNavigationItem* item) const {
    return item == nullptr ? "none" : item->gameObject()->name();
  }

  std::map<std::string, ButtonNavigationItem*> nodes;
  std::vector<ButtonNavigationItem*> list;
};

// Left and up mirror right and down: D left returns to C, and B up goes to the bottom of the
// column on its left. Next and previous run through all six in reading order and close into a
// ring.
TEST_F(ButtonNavigationItemTest, GridAndRingWiringFollowScreenPlacesAndWrapAsDescribed) {
  Grid();
  struct Case {
    const char* from;
    Direction direction;
    const char* to;
  };
  const Case cases[] = {
      {"A", Direction::right, "B"},    {"B", Direction::right, "C"},
      {"B", Direction::left, "A"},     {"E", Direction::left, "D"},
      // Right past a row's end: the start of the next lower row; from the lowest, the top row.
      {"C", Direction::right, "D"},    {"F", Direction::right, "A"},
      {"D", Direction::left, "C"},
      {"A", Direction::down, "D"},     {"D", Direction::up, "A"},
      // Down past a column's end: the top of the next column to the right.
      {"D", Direction::down, "B"},     {"F", Direction::down, "A"},
      {"B", Direction::up, "D"},
      {"A", Direction::next, "B"},     {"F", Direction::next, "A"},
      {"A", Direction::previous, "F"}, {"D", Direction::previous, "C"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NameOf(nodes[c.from]->GetNextItemForDirection(c.direction, SKIP)), c.to)
        << c.from << " direction " << static_cast<int>(c.direction);
  }
}

// With a single node each wrap comes back to the start, so a move yields the node itself and not
// null.
TEST_F(ButtonNavigationItemTest, ARingOfOneLeadsToItselfEveryWay) {
  ButtonNavigationItem* only = Node("Only", canvas, 640, 360);
  ButtonNavigationItem::ConfigureNavigation({only});
  for (Direction d : {Direction::left, Direction::right, Direction::up, Direction::down, Direction::next, Direction::previous}) {
    EXPECT_EQ(only->GetNextItemForDirection(d, SKIP), only) << static_cast<int>(d);
  }
  // An unwired node stays where it is too.
  ButtonNavigationItem* loose = Node("Loose", canvas, 100, 100);
  EXPECT_EQ(loose->GetNextItemForDirection(Direction::down, SKIP), loose);
}

// The smaller key comes first. Each pair is tried both ways round, so the order in which the nodes
// were created cannot decide the result.
TEST_F(ButtonNavigationItemTest, OrderKeysOfNodesInOneCellDifferByTheirExactPlace) {
  struct Case {
    float ax, ay, bx, by;
    ButtonNavigationItem::Orientation orientation;
    bool aFirst;
  };
  // Cells are 200 x 150: (100, 100) and (150, 100) share one; so do (100, 100) and (100, 140).
  const Case cases[] = {
      {150, 100, 100, 100, ButtonNavigationItem::Orientation::Horizontal, true},   // further right first
      {100, 100, 150, 100, ButtonNavigationItem::Orientation::Horizontal, false},
      {100, 140, 100, 100, ButtonNavigationItem::Orientation::Vertical, true},     // higher first
      {100, 100, 100, 140, ButtonNavigationItem::Orientation::Vertical, false},
  };
  for (const Case& c : cases) {
    ButtonNavigationItem* a = Node("A", canvas, c.ax, c.ay);
    ButtonNavigationItem* b = Node("B", canvas, c.bx, c.by);
    EXPECT_EQ(a->GetOrderPriority(c.orientation) < b->GetOrderPriority(c.orientation), c.aFirst)
        << c.ax << "," << c.ay << " vs " << c.bx << "," << c.by;
    // Hides the pair so that the next case has just its own two nodes showing.
    a->gameObject()->SetActive(false);
    b->gameObject()->SetActive(false);
  }
}

TEST_F(ButtonNavigationItemTest, HintNodesUseTheirSmallCellsScaledByTheirWorldScale) {
  // 60 px apart in x: one column of 200 px hotspot cells, two of 70 px hint cells (1100 / 70
  // and 1160 / 70 fall in columns 15 and 16), and columns 31 and 33 for hints at half scale.
  ButtonNavigationItem* left = Node("Left", canvas, 100, 100);
  ButtonNavigationItem* right = Node("Right", canvas, 160, 100);
  const auto horizontal = ButtonNavigationItem::Orientation::Horizontal;
  // Computed anew on each call, so changes of type and scale show up. At 200 px both nodes fall in
  // column 5 (1100 / 200 and 1160 / 200), which leaves just the 0.06 from their 60 px distance;
  // each column between them adds 1.
  auto gap = [&] { return left->GetOrderPriority(horizontal) - right->GetOrderPriority(horizontal); };
  EXPECT_NEAR(gap(), 0.06f, 0.04f);
  left->contextType = right->contextType = ButtonNavigationItem::NavContextType::hint;
  EXPECT_NEAR(gap(), 1.06f, 0.1f);
  // Half scale halves the cell to 35 px: 1100 / 35 and 1160 / 35 give columns 31 and 33, so the
  // gap grows to about 2.06.
  left->gameObject()->transform()->SetLocalScale({0.5f, 0.5f});
  right->gameObject()->transform()->SetLocalScale({0.5f, 0.5f});
  EXPECT_NEAR(gap(), 2.06f, 0.1f);
}

// With 29 hidden nodes the move still reaches index 30, and with 30 it gives up and yields null. A
// hidden node marked as first or last ends the move and is returned although it is hidden.
TEST_F(ButtonNavigationItemTest, SkippingHiddenNodesStopsAtTheFirstShownOrAnEndAndGivesUpAfterThirtyTries) {
  struct Case {
    const char* name;
    int hidden;       // hidden nodes after the start
    bool markFirst;   // the last hidden one is marked as the first item
    bool markLast;    // the first hidden one is marked as the last item
    bool skip;
    int expected;     // index of the target in the chain (start = 0), -1: none
  };
  const Case cases[] = {
      {"one hidden", 1, false, false, true, 2},
      {"twenty-nine hidden", 29, false, false, true, 30},
      {"thirty hidden", 30, false, false, true, -1},
      {"thirty-one hidden", 31, false, false, true, -1},
      {"not skipping", 3, false, false, false, 1},
      {"a hidden last item ends the move", 3, false, true, true, 1},
      {"a hidden first item ends the move", 3, true, false, true, 3},
  };
  for (const Case& c : cases) {
    host::GameObject* chainRoot = host::GameObject::Create(c.name, canvas);
    std::vector<ButtonNavigationItem*> chain;
    // Two more than the hidden count: a shown start and a shown end. One hidden node makes three
    // in all, with the target at index 2.
    for (int i = 0; i < c.hidden + 2; ++i) chain.push_back(Node("N" + std::to_string(i), chainRoot, 100, 100));
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
      chain[i]->SetRightItem(chain[i + 1]);
      // The back link is needed as well, since a hidden node without one stops the move, as the
      // next test shows.
      chain[i + 1]->SetPreviousItem(chain[i]);
    }
    for (int i = 1; i <= c.hidden; ++i) chain[static_cast<std::size_t>(i)]->gameObject()->SetActive(false);
    if (c.markLast) chain[1]->SetIsLastItem();
    if (c.markFirst) chain[static_cast<std::size_t>(c.hidden)]->SetIsFirstItem();
    ButtonNavigationItem* target = chain[0]->GetNextItemForDirection(Direction::right, c.skip);
    EXPECT_EQ(target, c.expected < 0 ? nullptr : chain[static_cast<std::size_t>(c.expected)]) << c.name;
    // Hiding the root hides the whole chain before the next case builds its own.
    chainRoot->SetActive(false);
  }
}

// The hidden node itself is the answer, although its right link leads on to a shown one.
TEST_F(ButtonNavigationItemTest, AHiddenNodeWithoutPreviousLinkEndsTheMove) {
  ButtonNavigationItem* start = Node("Start", canvas, 100, 100);
  ButtonNavigationItem* orphan = Node("Orphan", canvas, 200, 100);
  ButtonNavigationItem* beyond = Node("Beyond", canvas, 300, 100);
  start->SetRightItem(orphan);
  orphan->SetRightItem(beyond);
  orphan->gameObject()->SetActive(false);
  EXPECT_EQ(start->GetNextItemForDirection(Direction::right, SKIP), orphan);
}

// Selecting A directly announces a selection but no change of nodes. The move then adds one "A>B"
// pair and one selection for B, while deselecting A adds nothing to either list.
TEST_F(ButtonNavigationItemTest, MovingAnnouncesBothNodesAndTheNewSelection) {
  Grid();
  std::vector<std::string> changes, selections;
  game::EventHandler::Instance().SubscribeTo<game::ButtonNavigationItemChangedEvent>(
      [&](const game::ButtonNavigationItemChangedEvent& e) {
        changes.push_back(NameOf(e.Data().previousSelection) + ">" + NameOf(e.Data().newSelectetion));
      });
  game::EventHandler::Instance().SubscribeTo<game::ButtonNavigationItemSelectionChangedEvent>(
      [&](const game::ButtonNavigationItemSelectionChangedEvent& e) { selections.push_back(NameOf(e.Data())); });
  nodes["A"]->SetSelected(true);
  nodes["A"]->SetSelected(true);  // already selected: no second announcement
  EXPECT_EQ(nodes["A"]->OnDirectionAction(Direction::right, SKIP), nodes["B"]);
  EXPECT_FALSE(nodes["A"]->IsSelected);
  EXPECT_TRUE(nodes["B"]->IsSelected);
  EXPECT_EQ(changes, (std::vector<std::string>{"A>B"}));
  EXPECT_EQ(selections, (std::vector<std::string>{"A", "B"}));
}

TEST_F(ButtonNavigationItemTest, PressTapsTheButtonOnlyWhileSelected) {
  int clicks = 0;
  host::Button* button = Button("Button", canvas, 300, 300, &clicks);
  auto* node = button->gameObject()->AddComponent<ButtonNavigationItem>();
  // Tells the node which button its press taps.
  node->button = button;
  node->PerformButtonPress(ButtonNavigationItem::DESELECT_FALSE);
  EXPECT_EQ(clicks, 0);
  node->SetSelected(true);
  node->PerformButtonPress(ButtonNavigationItem::DESELECT_FALSE);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(node->IsSelected);
  // The tap still goes through, and the node is deselected as part of the same press.
  node->PerformButtonPress(ButtonNavigationItem::DESELECT_TRUE);
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(node->IsSelected);
  button->SetInteractable(false);
  // The previous press deselected the node. Without selecting it again, the missing click could
  // not be put down to the disabled button.
  node->SetSelected(true);
  node->PerformButtonPress(ButtonNavigationItem::DESELECT_FALSE);
  EXPECT_EQ(clicks, 2) << "a button that takes no tap takes no press";
}

// The glow needs both a selected node and a controller in use, so the test changes one of the two
// at a time.
TEST_F(ButtonNavigationItemTest, GraphicsShowOnlyWhileSelectedAndAControllerDrivesTheSelection) {
  ButtonNavigationItem* node = Node("Node", canvas, 300, 300);
  host::GameObject* glow = Place("Glow", node->gameObject(), 300, 300);
  glow->SetActive(false);
  node->selectionGraphics.emplace_back(glow);
  Step();
  int announced = 0;
  game::EventHandler::Instance().SubscribeTo<game::ButtonNavigationItemSelectionChangedEvent>(
      [&](const game::ButtonNavigationItemSelectionChangedEvent&) { ++announced; });
  node->SetSelected(true);
  // The selection is announced even while no graphic shows it.
  EXPECT_EQ(announced, 1);
  EXPECT_FALSE(glow->activeSelf()) << "no controller in use";
  game::EventHandler::Instance().Publish(game::InputDeviceChangedEvent(true));
  EXPECT_TRUE(glow->activeSelf());
  game::EventHandler::Instance().Publish(game::InputDeviceChangedEvent(false));
  EXPECT_FALSE(glow->activeSelf());
  EXPECT_TRUE(node->IsSelected) << "the pointer taking over keeps the selection";
  // Brings the glow back first, so that it is the deselection, not the input device, that turns it
  // off.
  game::EventHandler::Instance().Publish(game::InputDeviceChangedEvent(true));
  node->SetSelected(false);
  EXPECT_FALSE(glow->activeSelf());
}

}  // namespace
