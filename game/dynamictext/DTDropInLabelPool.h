#pragma once
// The pool of puzzle labels.
#include "game/dynamictext/DTDropinLabel.h"
#include "game/dynamictext/ObjectPool.h"

namespace game {

class DTDropInLabelPool final : public ObjectPool<DTDropinLabel> {
 public:
  static DTDropInLabelPool* Instance() { return dynamic_cast<DTDropInLabelPool*>(ObjectPool::Instance()); }
};

}  // namespace game
