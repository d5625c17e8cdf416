/*
 * Passes selection to the event system and lets its select and deselect notices switch the
 * visuals. Select does not touch the visuals itself; they follow through OnSelect and OnDeselect.
 * A device change re-evaluates them against the current selection, because the controller flag
 * counts as much as the selection does.
 */
#include "game/input/ButtonSelectionHandler.h"

#include "game/core/EventHandler.h"
#include "game/core/events/InputEvents.h"
#include "game/input/ControllerNavigation.h"
#include "host/scene/GameObject.h"
#include "host/ui/EventSystem.h"

namespace game {

void ButtonSelectionHandler::OnEnable() {
  EventHandler::Instance().SubscribeTo(this, &ButtonSelectionHandler::OnInputDeviceChanged);
}

void ButtonSelectionHandler::OnDisable() {
  EventHandler::Instance().UnsubscribeFrom(this, &ButtonSelectionHandler::OnInputDeviceChanged);
}

void ButtonSelectionHandler::Select() {
  host::EventSystem* events = host::EventSystem::current();
  if (events == nullptr) return;
  events->SetSelectedGameObject(nullptr);
  events->SetSelectedGameObject(gameObject());
}

bool ButtonSelectionHandler::IsSelected() const {
  const host::EventSystem* events = host::EventSystem::current();
  // Without an event system nothing counts as selected, so a device change then hides the visuals.
  return events != nullptr && events->currentSelectedGameObject() == gameObject();
}

void ButtonSelectionHandler::SetVisuals(bool selected) {
  // Stores the combined result, so a selected button still reads false here while no controller is
  // in use.
  showingVisuals = selected && ControllerNavigation::ControllerInUse();
  for (const host::Ref<host::GameObject>& ref : selectionVisuals) {
    if (host::GameObject* go = ref.Get()) go->SetActive(showingVisuals);
  }
}

void ButtonSelectionHandler::OnSelect(host::BaseEventData&) { SetVisuals(SELECTED_TRUE); }

void ButtonSelectionHandler::OnDeselect(host::BaseEventData&) { SetVisuals(SELECTED_FALSE); }

void ButtonSelectionHandler::OnInputDeviceChanged(const InputDeviceChangedEvent& event) {
  // Must precede SetVisuals, which reads this shared flag.
  ControllerNavigation::NoteControllerInUse(event.DetectedGamepad());
  SetVisuals(IsSelected());
}

}  // namespace game
