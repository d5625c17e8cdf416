/*
 * Turns screen positions into neighbour links, walks those links to find a move's target, and
 * delivers a press to the element as pointer notices. ConfigureNavigation sorts the nodes by the
 * keys of GetOrderPriority and stores the order as links, which Neighbour and
 * GetNextItemForDirection later follow. A move ends in HandleNavigationChange, which passes both
 * nodes through SetSelected before it publishes the change. The graphics also depend on the
 * controller flag shared through ControllerNavigation, so a device change reapplies them. Wiring
 * has to come before moving, since a node without a neighbour yields itself as the target.
 */
#include "game/input/ButtonNavigationItem.h"

#include <algorithm>

#include "game/core/EventHandler.h"
#include "game/core/events/InputEvents.h"
#include "game/input/ControllerNavigation.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/EventData.h"

namespace game {

namespace {

// Pointer notices as the event system sends them for a tap released over `target`.
void TapObject(host::GameObject* target) {
  if (target == nullptr || !target->activeInHierarchy()) return;
  host::PointerEventData data;
  const host::Vec2 screen = host::Canvas::WorldToScreenPoint(target->transform()->WorldRect().center());
  data.position = screen;
  data.pressPosition = screen;
  data.button = host::PointerEventData::InputButton::Left;
  data.clickCount = 1;
  data.eligibleForClick = true;
  data.pointerEnter = target;
  data.rawPointerPress = target;
  // The down notice climbs from the target to the first object that handles it, and that object
  // becomes the press owner. The handlers run inside this call, so the hierarchy may have changed
  // by the time it returns.
  host::GameObject* pressed =
      host::ExecuteEvents::ExecuteHierarchy<host::IPointerDownHandler>(target, [&](host::IPointerDownHandler& h) { h.OnPointerDown(data); });
  host::GameObject* clickHandler = host::ExecuteEvents::GetEventHandler<host::IPointerClickHandler>(target);
  // Without a down handler the click handler counts as pressed, so an element that only listens
  // for clicks still gets its click below.
  if (pressed == nullptr) pressed = clickHandler;
  data.pointerPress = pressed;
  if (pressed != nullptr) {
    host::ExecuteEvents::Execute<host::IPointerUpHandler>(pressed, [&](host::IPointerUpHandler& h) { h.OnPointerUp(data); });
  }
  // A down handler may have closed or moved the element; the click goes where a release over
  // it would go, and only when that is still the object that took the press.
  if (clickHandler != nullptr && clickHandler == pressed && clickHandler->activeInHierarchy()) {
    host::ExecuteEvents::Execute<host::IPointerClickHandler>(clickHandler, [&](host::IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
}

// The cell size is the grid step that GetOrderPriority divides by. Only hints follow the world
// scale: at scale 2 a hint cell is 70 * 2 = 140 wide, while a hotspot cell stays 200. Types
// without a case of their own, such as tab, use the hotspot size.
float CellWidth(const ButtonNavigationItem& item, host::Vec2 scale) {
  using Type = ButtonNavigationItem::NavContextType;
  switch (item.contextType) {
    case Type::hint: return item.cellWidthForHint * scale.x;
    case Type::dropinlabel: return item.cellWidthForDropinLabel;
    default: return item.cellWidthForHotspot;
  }
}

float CellHeight(const ButtonNavigationItem& item, host::Vec2 scale) {
  using Type = ButtonNavigationItem::NavContextType;
  switch (item.contextType) {
    case Type::hint: return item.cellHeightForHint * scale.y;
    case Type::dropinlabel: return item.cellHeightForDropinLabel;
    default: return item.cellHeightForHotspot;
  }
}

}  // namespace

void ButtonNavigationItem::OnEnable() { EventHandler::Instance().SubscribeTo(this, &ButtonNavigationItem::OnInputDeviceChanged); }

void ButtonNavigationItem::OnDisable() {
  EventHandler::Instance().UnsubscribeFrom(this, &ButtonNavigationItem::OnInputDeviceChanged);
}

void ButtonNavigationItem::OnInputDeviceChanged(const InputDeviceChangedEvent& event) {
  // The flag must be stored first, because SetSelected reads it to decide on the graphics. Passing
  // the unchanged IsSelected refreshes them without publishing a selection event.
  ControllerNavigation::NoteControllerInUse(event.DetectedGamepad());
  SetSelected(IsSelected);
}

void ButtonNavigationItem::ShowGraphics(bool show) {
  for (const host::Ref<host::GameObject>& ref : selectionGraphics) {
    if (host::GameObject* go = ref.Get()) go->SetActive(show);
  }
}

void ButtonNavigationItem::SetSelected(bool selected) {
  const bool wasSelected = IsSelected;
  IsSelected = selected;
  ShowGraphics(selected && ControllerNavigation::ControllerInUse());
  // Only the step from unselected to selected is announced; repeated calls with true just refresh
  // the graphics.
  if (selected && !wasSelected) EventHandler::Instance().Publish(ButtonNavigationItemSelectionChangedEvent(this));
}

ButtonNavigationItem* ButtonNavigationItem::Neighbour(Direction direction) const {
  switch (direction) {
    case Direction::left: return leftItem.Get();
    case Direction::right: return rightItem.Get();
    case Direction::up: return topItem.Get();
    case Direction::down: return bottomItem.Get();
    case Direction::next: return nextItem.Get();
    case Direction::previous: return previousItem.Get();
  }
  // Reached when a number outside the enum was cast to Direction; GetNextItemForDirection then
  // answers with this node.
  return nullptr;
}

ButtonNavigationItem* ButtonNavigationItem::GetNextItemForDirection(Direction direction, bool skipDeactivated) const {
  ButtonNavigationItem* candidate = Neighbour(direction);
  if (candidate == nullptr) return const_cast<ButtonNavigationItem*>(this);
  // A neighbour marked as last is accepted even while hidden, and without skipping the first
  // neighbour is taken as it is.
  if (candidate->IsLastItem || !skipDeactivated) return candidate;
  // Walks on in the same direction past hidden nodes: with A, hidden B and active C in a row,
  // right from A gives C. The limit ends the walk on rings, where hidden nodes could otherwise be
  // circled forever. A hidden node that has no previous link or is marked as first also ends it
  // and is returned.
  for (int tries = 0; tries < TOTAL_TRIES_TO_GET_ITEM && candidate != nullptr; ++tries) {
    if (candidate->gameObject()->activeInHierarchy()) return candidate;
    if (candidate->previousItem.Get() == nullptr || candidate->IsFirstItem) return candidate;
    candidate = candidate->Neighbour(direction);
  }
  return nullptr;
}

void ButtonNavigationItem::HandleNavigationChange(ButtonNavigationItem* target) {
  if (target == nullptr) return;
  // Deselecting comes before selecting so that a move onto this same node leaves it selected; in
  // that case the selection event is published again.
  SetSelected(false);
  target->SetSelected(true);
  EventHandler::Instance().Publish(ButtonNavigationItemChangedEvent(NavigationChangedData{this, target}));
}

ButtonNavigationItem* ButtonNavigationItem::OnDirectionAction(Direction direction, bool skipDeactivated) {
  ButtonNavigationItem* target = GetNextItemForDirection(direction, skipDeactivated);
  HandleNavigationChange(target);
  return target;
}

void ButtonNavigationItem::PerformButtonPress(bool deselectOnPress) {
  if (!IsSelected) return;
  if (host::Button* b = button.Get()) {
    TapObject(b->gameObject());
  } else {
    TapObject(gameObject());
  }
  // The tap's handlers have already run here, so they still see the node as selected.
  if (deselectOnPress) SetSelected(false);
}

float ButtonNavigationItem::GetOrderPriority(Orientation orientation) const {
  const host::RectTransform* t = gameObject()->transform();
  const host::Vec2 position = t->position();
  const host::Vec2 scale = t->lossyScale();
  // Adding 1000 keeps coordinates above -1000 positive, so the cast rounds them all down; without
  // it, cells on both sides of zero would merge.
  const int column = static_cast<int>((position.x + 1000) / CellWidth(*this, scale));
  const int row = static_cast<int>((position.y + 1000) / CellHeight(*this, scale));
  if (orientation == Orientation::Horizontal) {
    // The row dominates, and within it a larger x gives a smaller key. Hotspots at (100, 200) and
    // (350, 200) share row 8 and have columns 5 and 6, giving about 80994.9 and 80993.65, so the
    // right one sorts first. The small x term orders nodes within one cell.
    return static_cast<float>(row * 10000 - column + 1000) - position.x * 0.001f;
  }
  return static_cast<float>(column * 10000 - row + 1000) - position.y * 0.001f;
}

void ButtonNavigationItem::ConfigureNavigation(const std::vector<ButtonNavigationItem*>& allNavigationItems) {
  const std::size_t n = allNavigationItems.size();
  if (n == 0) return;
  // The neighbour one step forward (+1) or back (-1) in `list`, wrapping around.
  auto at = [n](const std::vector<ButtonNavigationItem*>& list, std::size_t i, int step) {
    // Adding n before subtracting keeps the unsigned index from wrapping below zero: with n = 3,
    // one step back from 0 is (0 + 3 - 1) % 3 = 2. A single node becomes its own neighbour.
    return list[step > 0 ? (i + 1) % n : (i + n - 1) % n];
  };
  for (std::size_t i = 0; i < n; ++i) {
    allNavigationItems[i]->nextItem = at(allNavigationItems, i, 1);
    allNavigationItems[i]->previousItem = at(allNavigationItems, i, -1);
  }
  struct Keyed {
    float key;
    ButtonNavigationItem* item;
  };
  std::vector<Keyed> keyed(n);
  std::vector<ButtonNavigationItem*> sorted(n);
  auto sortBy = [&](Orientation orientation) {
    // Keys are computed once per sort, and the stable sort leaves nodes with equal keys in list
    // order.
    for (std::size_t i = 0; i < n; ++i) keyed[i] = {allNavigationItems[i]->GetOrderPriority(orientation), allNavigationItems[i]};
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    for (std::size_t i = 0; i < n; ++i) sorted[i] = keyed[i].item;
  };
  sortBy(Orientation::Horizontal);
  for (std::size_t i = 0; i < n; ++i) {
    // Keys fall towards the right, so the right neighbour is one step back. Past a row's right end
    // this leads to the left end of the next lower row, or from the lowest row to the highest.
    // These links must be written before the second sort overwrites `sorted`.
    sorted[i]->rightItem = at(sorted, i, -1);
    sorted[i]->leftItem = at(sorted, i, 1);
  }
  sortBy(Orientation::Vertical);
  for (std::size_t i = 0; i < n; ++i) {
    // Here keys rise downwards within a column, so the lower neighbour is one step forward, and
    // the bottom of a column leads to the top of the next one.
    sorted[i]->bottomItem = at(sorted, i, 1);
    sorted[i]->topItem = at(sorted, i, -1);
  }
}

void ButtonNavigationItem::ConfigureDirections(ButtonNavigationItem* left, ButtonNavigationItem* right,
                                               ButtonNavigationItem* top, ButtonNavigationItem* bottom) {
  leftItem = left;
  rightItem = right;
  topItem = top;
  bottomItem = bottom;
}

void ButtonNavigationItem::ConfigureLineairDirections(ButtonNavigationItem* previous, ButtonNavigationItem* next) {
  previousItem = previous;
  nextItem = next;
}

}  // namespace game
