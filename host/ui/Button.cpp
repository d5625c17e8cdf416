/*
 * Runs onClick for a left click or a direct Press, but only while active and interactable.
 */
#include "host/ui/Button.h"

namespace host {

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  Press();
}

}  // namespace host
