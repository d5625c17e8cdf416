/*
 * Forwards select and deselect callbacks to the target's active flag; when the reference resolves
 * to null, both do nothing.
 */
#include "game/input/ToggleOnButtonSelect.h"

#include "host/scene/GameObject.h"

namespace game {

void ToggleOnButtonSelect::OnSelect(host::BaseEventData&) {
  if (host::GameObject* target = toggleTarget.Get()) target->SetActive(true);
}

void ToggleOnButtonSelect::OnDeselect(host::BaseEventData&) {
  if (host::GameObject* target = toggleTarget.Get()) target->SetActive(false);
}

}  // namespace game
