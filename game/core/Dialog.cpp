/*
 * Toggles its object's active state and keeps one close callback, which survives Hide until the
 * next Show.
 */
#include "game/core/Dialog.h"

#include "host/scene/GameObject.h"

namespace game {

void Dialog::Show(std::function<void()> onCloseAction) {
  onCloseAction_ = std::move(onCloseAction);
  gameObject()->SetActive(true);
}

void Dialog::OnCloseButton() {
  if (onCloseAction_) onCloseAction_();
}

void Dialog::Hide() { gameObject()->SetActive(false); }

}  // namespace game
