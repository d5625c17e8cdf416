#pragma once
// The pool of inventory labels (the hint selection panel's words).
#include "game/dynamictext/DTDropInLabelHintSelection.h"
#include "game/dynamictext/ObjectPool.h"

namespace game {

class DTDropInLabelHintSelectionPool final : public ObjectPool<DTDropInLabelHintSelection> {
 public:
  static DTDropInLabelHintSelectionPool* Instance() {
    return dynamic_cast<DTDropInLabelHintSelectionPool*>(ObjectPool::Instance());
  }
};

}  // namespace game
