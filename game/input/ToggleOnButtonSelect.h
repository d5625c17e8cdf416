#pragma once
// Shows its target while the button it sits on is the event system's current selection and
// hides it when the selection moves on.
#include "host/core/Object.h"
#include "host/scene/Component.h"
#include "host/ui/EventData.h"

namespace game {

class ToggleOnButtonSelect : public host::Component, public host::ISelectHandler, public host::IDeselectHandler {
 public:
  host::Ref<host::GameObject> toggleTarget;

  ToggleOnButtonSelect() { receivesFrameCalls_ = false; }

  void OnSelect(host::BaseEventData& e) override;
  void OnDeselect(host::BaseEventData& e) override;
};

}  // namespace game
