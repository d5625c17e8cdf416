#pragma once
// Placed in the first scene so the event bus exists before the scene's other components start.
#include "host/scene/Component.h"

namespace game {

class EventHandlerInitializationManager : public host::Component {
 protected:
  void Awake() override;
};

}  // namespace game
