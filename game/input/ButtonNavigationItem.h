#pragma once
// The controller navigation node of an interactive element (a button, a hotspot, a hint word,
// a blank, a notebook cell, a tab): its neighbours in six directions and whether it is the
// current selection.
//
// Owners either wire a list of nodes at once (ConfigureNavigation: a ring in list order for
// next/previous and a grid from the screen positions for the four directions) or set the
// neighbours one by one (ConfigureDirections, ConfigureLineairDirections, the setters).
//
// Moving (OnDirectionAction, GetNextItem, GetPreviousItem) deselects this node, selects the
// target and publishes ButtonNavigationItemChangedEvent; a node that becomes selected
// publishes ButtonNavigationItemSelectionChangedEvent. The selection graphics are shown only
// while the node is selected and a controller drives the selection (ControllerNavigation).
//
// PerformButtonPress delivers a tap to the element: pointer down, up and click go to its
// handlers the way the event system sends them for a finger or the mouse, so a press with
// the controller runs exactly the game logic a tap runs.
#include <string>
#include <vector>

#include "host/core/Object.h"
#include "host/scene/Component.h"
#include "host/ui/Button.h"

namespace game {

class InputDeviceChangedEvent;

class ButtonNavigationItem : public host::Component {
 public:
  enum class NavContextType { None = -1, hotspot = 0, dropinlabel = 1, hint = 2, tab = 3, dropinlabelhintselection = 4 };
  enum class Direction { left = 0, right = 1, up = 2, down = 3, next = 4, previous = 5 };
  enum class Orientation { Horizontal = 0, Vertical = 1 };

  static constexpr int TOTAL_TRIES_TO_GET_ITEM = 30;
  static constexpr bool SKIP_DEACTIVATED_TRUE = true;
  static constexpr bool SKIP_DEACTIVATED_FALSE = false;
  static constexpr bool DESELECT_TRUE = true;
  static constexpr bool DESELECT_FALSE = false;

  host::Ref<host::Button> button;                          // pressed by PerformButtonPress, may be absent
  std::vector<host::Ref<host::GameObject>> selectionGraphics;  // shown while selected and driven by a controller
  std::string UID;                                         // the owner's id of the element
  NavContextType contextType = NavContextType::None;

  host::Ref<ButtonNavigationItem> leftItem, rightItem, topItem, bottomItem, nextItem, previousItem;
  bool IsFirstItem = false;
  bool IsLastItem = false;
  bool IsSelected = false;

  float cellWidthForDropinLabel = 200, cellHeightForDropinLabel = 30;
  float cellWidthForHotspot = 200, cellHeightForHotspot = 150;
  float cellWidthForHint = 70, cellHeightForHint = 25;  // multiplied by the node's world scale

  ButtonNavigationItem() { receivesFrameCalls_ = false; }

  void SetSelected(bool selected);
  ButtonNavigationItem* OnDirectionAction(Direction direction, bool skipDeactivated);
  ButtonNavigationItem* GetNextItem(bool skipDeactivated) { return OnDirectionAction(Direction::next, skipDeactivated); }
  ButtonNavigationItem* GetPreviousItem(bool skipDeactivated) { return OnDirectionAction(Direction::previous, skipDeactivated); }
  // Only while selected: taps the element (see the file comment), then deselects when asked.
  void PerformButtonPress(bool deselectOnPress);

  // Wires `allNavigationItems` into a ring (list order) and a grid (screen positions).
  static void ConfigureNavigation(const std::vector<ButtonNavigationItem*>& allNavigationItems);

  // The target of a move, without moving: this node when it has no neighbour that way, null
  // when skipping hidden nodes runs out of tries.
  ButtonNavigationItem* GetNextItemForDirection(Direction direction, bool skipDeactivated) const;
  // Moves the selection from this node to `target` and announces it (nothing without target).
  void HandleNavigationChange(ButtonNavigationItem* target);
  // The sort key of the grid wiring (see ConfigureNavigation).
  float GetOrderPriority(Orientation orientation) const;

  void ConfigureDirections(ButtonNavigationItem* left, ButtonNavigationItem* right, ButtonNavigationItem* top,
                           ButtonNavigationItem* bottom);
  void ConfigureLineairDirections(ButtonNavigationItem* previous, ButtonNavigationItem* next);
  void SetIsFirstItem() { IsFirstItem = true; }
  void SetIsLastItem() { IsLastItem = true; }
  ButtonNavigationItem* GetLeftItem() const { return leftItem.Get(); }
  ButtonNavigationItem* GetRightItem() const { return rightItem.Get(); }
  ButtonNavigationItem* GetTopItem() const { return topItem.Get(); }
  ButtonNavigationItem* GetBottomItem() const { return bottomItem.Get(); }
  ButtonNavigationItem* GetNextItemLink() const { return nextItem.Get(); }
  ButtonNavigationItem* GetPreviousItemLink() const { return previousItem.Get(); }
  void SetLeftItem(ButtonNavigationItem* item) { leftItem = item; }
  void SetRightItem(ButtonNavigationItem* item) { rightItem = item; }
  void SetTopItem(ButtonNavigationItem* item) { topItem = item; }
  void SetBottomItem(ButtonNavigationItem* item) { bottomItem = item; }
  void SetNextItem(ButtonNavigationItem* item) { nextItem = item; }
  void SetPreviousItem(ButtonNavigationItem* item) { previousItem = item; }
  void SetUID(std::string uid) { UID = std::move(uid); }
  const std::string& GetUID() const { return UID; }
  NavContextType GetContextType() const { return contextType; }
  host::Button* GetButton() const { return button.Get(); }

  // The neighbour in `direction`, or null.
  ButtonNavigationItem* Neighbour(Direction direction) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnInputDeviceChanged(const InputDeviceChangedEvent& event);
  void ShowGraphics(bool show);
};

}  // namespace game
