#pragma once
// A modal panel on the dialog stack. Showing it pushes it onto UIDialogManager's stack and
// gives it the focus; hiding it while it is on top pops it (a dialog hidden under another one
// stays in the stack). After every change of the stack each subscribed dialog either takes
// the focus (it is on top: its focus objects on, its last pressed or first control selected)
// or gives it up (its focus objects off).
//
// Controls are the UI's selectables; the controller-navigation handler of a control is
// reached through the same object.
#include <vector>

#include "game/core/events/NavigationEvents.h"
#include "host/scene/GameObject.h"
#include "host/ui/Selectable.h"

namespace game {

class UIDialog : public host::Component {
 public:
  static constexpr bool FOCUS_NOW_TRUE = true;
  static constexpr bool FOCUS_NOW_FALSE = false;

  host::Ref<host::Selectable> firstSelectedButton;      // selected when the focus first comes
  host::Ref<host::Selectable> parentButton;             // the control that opened the dialog
  host::Ref<host::Selectable> lastpressedOnThisDialog;  // preferred when the focus comes back
  host::Ref<host::GameObject> holder;                   // shown and hidden; this object when unset
  std::vector<host::Ref<host::GameObject>> disableObjectsOnFocus;  // active exactly while focused
  std::vector<host::Ref<host::Selectable>> disableButtonsOnFocus;  // interactable exactly while focused

  virtual void Show() { Show(nullptr); }
  virtual void Show(host::Selectable* parent);
  virtual void Hide();

  void SetFirstSelectedButton(host::Selectable* selectedButton, bool giveFocusNow);
  void SetLastPressedButton(host::Selectable* lastPressed) { lastpressedOnThisDialog = lastPressed; }
  void SetParentButton(host::Selectable* parent) { parentButton = parent; }
  host::GameObject* GetHolder() const;
  bool IsVisible() const;

  void OnBackPressed() { Hide(); }
  void OnFocus();
  void OnUnFocus() { OnFocusChange(false); }

 protected:
  virtual host::Selectable* GetFirstSelectedButton() { return firstSelectedButton.Get(); }
  virtual void GiveFocus();

 private:
  void OnFocusChange(bool hasFocus);
  void OnDialogManagerChangeEvent(const UIDialogManagerChangeEvent& event);
};

// Clears the UI's current selection (nothing without an event system).
void ClearCurrentSelection();

}  // namespace game
