#pragma once
// A word of the hint inventory: a drop-in label that shows the word of one inventory slot.
// Two of them dropped onto each other swap their words and tell the inventory.
#include <functional>

#include "game/dynamictext/DTDropinLabel.h"

namespace game {

class DTDropInLabelHintSelection : public DTDropinLabel {
 public:
  int saveSlotIndex = -1;  // the inventory slot whose word it shows
  std::function<void(DTDropInLabelHintSelection*, DTDropInLabelHintSelection*)> onSwitchAction;

  DTDropInLabelHintSelection() { contextType = ContTextType::HintSelectionPanel; }

  void SetSaveSlotIndex(int i) { saveSlotIndex = i; }
  int GetSaveSlotIndex() const { return saveSlotIndex; }
  void RegisterSwitchAction(std::function<void(DTDropInLabelHintSelection*, DTDropInLabelHintSelection*)> callback) {
    onSwitchAction = std::move(callback);
  }
  void SwitchHintSelectionLabels(DTDropInLabelHintSelection* first, DTDropInLabelHintSelection* second);

  // Its drag handle starts afresh under the parent the pool handed it to.
  void OnSetup() override;
  // Emptied, deselected, free to take drops, not occupied, detached from line and panel; a
  // label handed back in the middle of a drag puts its lifted graphics and markers down too.
  void OnReturn() override;
};

}  // namespace game
