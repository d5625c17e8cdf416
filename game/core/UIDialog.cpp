/*
 * Shows and hides a dialog and moves the UI selection along with it. Show activates the holder,
 * selects a control and then pushes the dialog; the event of that push leads to
 * OnDialogManagerChangeEvent, where a dialog compares itself with the top of the stack.
 */
#include "game/core/UIDialog.h"

#include "game/core/EventHandler.h"
#include "game/core/UIDialogManager.h"
#include "host/ui/EventSystem.h"

namespace game {

void ClearCurrentSelection() {
  if (host::EventSystem* events = host::EventSystem::current()) events->SetSelectedGameObject(nullptr);
}

namespace {
void SelectControl(host::Selectable* control) {
  if (control != nullptr) control->Select();
}
}  // namespace

host::GameObject* UIDialog::GetHolder() const {
  host::GameObject* set = holder.Get();
  return set != nullptr ? set : gameObject();
}

bool UIDialog::IsVisible() const {
  host::GameObject* h = GetHolder();
  return h != nullptr && h->activeSelf();
}

void UIDialog::Show(host::Selectable* parent) {
  // On every call, also when already visible (the bus then calls it once per subscription).
  EventHandler::Instance().SubscribeTo(this, &UIDialog::OnDialogManagerChangeEvent);
  // A dialog already visible stops here, so it is not pushed twice and keeps its parentButton.
  if (IsVisible()) return;
  // A null parent leaves a control set earlier through SetParentButton in place.
  if (parent != nullptr) parentButton = parent;
  GetHolder()->SetActive(true);
  GiveFocus();
  UIDialogManager::PushDialog(this);
}

void UIDialog::Hide() {
  // Done before the visibility check, so it also happens when the holder was already deactivated
  // elsewhere.
  EventHandler::Instance().UnsubscribeFrom(this, &UIDialog::OnDialogManagerChangeEvent);
  if (!IsVisible()) return;
  ClearCurrentSelection();
  GetHolder()->SetActive(false);
  SelectControl(parentButton.Get());
  // The pop comes last: its event lets the dialog beneath select its own control, which can
  // replace the parentButton selection made above.
  if (UIDialogManager::GetActivedialog() == this) UIDialogManager::PopDialog();
}

void UIDialog::GiveFocus() {
  ClearCurrentSelection();
  // The virtual getter lets a subclass choose the control.
  SelectControl(GetFirstSelectedButton());
}

void UIDialog::SetFirstSelectedButton(host::Selectable* selectedButton, bool giveFocusNow) {
  firstSelectedButton = selectedButton;
  if (giveFocusNow) GiveFocus();
}

void UIDialog::OnFocus() {
  OnFocusChange(true);
  if (host::Selectable* last = lastpressedOnThisDialog.Get()) {
    last->Select();
  } else {
    SelectControl(firstSelectedButton.Get());
  }
}

void UIDialog::OnFocusChange(bool hasFocus) {
  for (const auto& object : disableObjectsOnFocus) {
    if (host::GameObject* o = object.Get()) o->SetActive(hasFocus);
  }
  for (const auto& button : disableButtonsOnFocus) {
    if (host::Selectable* b = button.Get()) b->SetInteractable(hasFocus);
  }
}

void UIDialog::OnDialogManagerChangeEvent(const UIDialogManagerChangeEvent&) {
  if (UIDialogManager::GetActivedialog() == this) {
    OnFocus();
  } else {
    OnFocusChange(false);
  }
}

}  // namespace game
