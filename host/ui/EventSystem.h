#pragma once
// The event system of a world: turns raw pointer input into pointer, drag, drop, scroll and
// selection notices, and keeps the currently selected object. One per world, owned by the
// UISystem and reached with EventSystem::current().
//
// The mouse acts as a single touch: the left button (or a finger) presses; moving with it
// held drags once the pointer has left a circle of dragThreshold pixels around the press
// (the threshold grows with the screen's scale factor on screens larger than the reference,
// never shrinks below the setting). The release goes to the pressed object, a click to it
// when released over it (and no drag started), a drop to the object under the pointer when a
// drag ends there. Hovering sends enter and exit along the hierarchy.
#include <deque>

#include "host/ui/EventData.h"
#include "host/ui/PointerInput.h"

namespace host {

class UISystem;

class EventSystem {
 public:
  explicit EventSystem(UISystem& ui) : ui_(ui) {}

  // The current world's event system, or null without a world.
  static EventSystem* current();

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  void SetSelectedGameObject(GameObject* go);
  bool alreadySelecting() const { return selecting_; }

  int pixelDragThreshold() const { return dragThreshold_; }
  void SetPixelDragThreshold(int px) { dragThreshold_ = px; }
  float EffectiveDragThreshold() const;
  bool sendNavigationEvents = true;  // reserved for controller navigation

  // The pointer's state (read by components that want the pointer position or drag state).
  const PointerEventData& pointer() const { return pointer_; }
  bool IsPointerOverGameObject() const { return pointer_.pointerEnter.IsAlive(); }

  // Handles one raw input now (the UI system calls it in the input phase).
  void Process(const PointerInput& input);

 private:
  void ProcessMove(GameObject* over);
  void ProcessPress(GameObject* over);
  void ProcessRelease(GameObject* over);
  void ProcessDrag();
  void HandlePointerExitAndEnter(GameObject* newEnter);
  void DeselectIfSelectionChanged(GameObject* over);

  UISystem& ui_;  // the owner
  PointerEventData pointer_;
  bool pressed_ = false;
  Ref<GameObject> selected_;
  bool selecting_ = false;
  int dragThreshold_ = 10;
};

}  // namespace host
