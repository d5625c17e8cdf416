/*
 * Adds to a drop-in label what an inventory word needs: a swap that reports to the inventory, and
 * the setup and cleanup for its pool.
 */
#include "game/dynamictext/DTDropInLabelHintSelection.h"

#include "game/core/GameGlobals.h"

namespace game {

void DTDropInLabelHintSelection::SwitchHintSelectionLabels(DTDropInLabelHintSelection* first,
                                                           DTDropInLabelHintSelection* second) {
  // The words trade places first, so the callback reads the new keys from both labels.
  SwitchLabels(first, second);
  if (onSwitchAction) onSwitchAction(first, second);
}

void DTDropInLabelHintSelection::OnSetup() {
  if (DTDragComponent* handle = dragComponent.Get()) handle->ResetForReuse();
}

void DTDropInLabelHintSelection::OnReturn() {
  SetTextKey(std::string(GameGlobals::stringTableHints), "", USE_CURRENT_SIZE_TRUE, SHOW_SOLUTION_TRUE);
  // Has to follow SetTextKey(), which in a selection panel may select the label again when its
  // text equals the selected one.
  SetSelected(false);
  allowDragOn = true;
  IsOccupied = false;
  if (DTDropinLabel* hovered = cachedHoveredSlot.Get()) hovered->SetHoverEffect(false, false);
  cachedHoveredSlot.Reset();
  SetHoverEffect(false, false);
  if (host::RectTransform* graphics = graphicHolder.Get()) graphics->SetAnchoredPosition({0, 0});
  // Comes last because the calls above still look at the panel.
  DetachFromPanel();
}

}  // namespace game
