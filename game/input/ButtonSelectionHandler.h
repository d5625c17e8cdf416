#pragma once
// Sits on a host button of a menu or dialog: makes the button the event system's current
// selection (Select, used when a panel takes the focus) and shows its selection visuals while
// it is the current selection and a controller drives the selection.
#include <vector>

#include "host/core/Object.h"
#include "host/scene/Component.h"
#include "host/ui/EventData.h"

namespace game {

class InputDeviceChangedEvent;

class ButtonSelectionHandler : public host::Component, public host::ISelectHandler, public host::IDeselectHandler {
 public:
  static constexpr bool SELECTED_TRUE = true;
  static constexpr bool SELECTED_FALSE = false;

  std::vector<host::Ref<host::GameObject>> selectionVisuals;
  bool showingVisuals = false;

  ButtonSelectionHandler() { receivesFrameCalls_ = false; }

  // Clears the current selection, then selects this button, so select notices fire anew.
  void Select();
  bool IsSelected() const;
  void SetVisuals(bool selected);

  void OnSelect(host::BaseEventData& e) override;
  void OnDeselect(host::BaseEventData& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnInputDeviceChanged(const InputDeviceChangedEvent& event);
};

}  // namespace game
