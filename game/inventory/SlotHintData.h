#pragma once
// The inventory's view of one slot: its index into the scenario's hint slots (the word's
// identity in the panel and in the save) and the word's text key (empty for a free slot).
// PageSlotHintData adds the page it is dropped onto (the payload of HintPanelOnTabDropEvent).
#include <string>

namespace game {

struct SlotHintData {
  int slotIdx = -1;
  std::string textKey;
};

struct PageSlotHintData : SlotHintData {
  int pageIdx = -1;  // -1 until set
};

}  // namespace game
