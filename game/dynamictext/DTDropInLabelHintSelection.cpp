#include "game/dynamictext/DTDropInLabelHintSelection.h"

#include "game/core/GameGlobals.h"

namespace game {

void DTDropInLabelHintSelection::SwitchHintSelectionLabels(DTDropInLabelHintSelection* first,
                                                           DTDropInLabelHintSelection* second) {
  SwitchLabels(first, second);
  if (onSwitchAction) onSwitchAction(first, second);
}

void DTDropInLabelHintSelection::OnReturn() {
  SetTextKey(std::string(GameGlobals::stringTableHints), "", USE_CURRENT_SIZE_TRUE, SHOW_SOLUTION_TRUE);
  SetSelected(false);
  allowDragOn = true;
  IsOccupied = false;
  DetachFromPanel();
}

}  // namespace game
