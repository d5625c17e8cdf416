#pragma once
// A button: onClick runs when a press is released over it while it is interactable.
#include "host/core/Signal.h"
#include "host/ui/Selectable.h"

namespace host {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Signal<> onClick;
  void OnPointerClick(PointerEventData& e) override;
  // As if clicked (controller submit, tests).
  void Press();
};

}  // namespace host
