#pragma once
// A small timed popup: shown under a target it grows out of nothing there, stays
// displayDuration seconds of real time and goes back, hidden, under the parent it was made in.
#include "host/scene/Component.h"
#include "host/tween/Tween.h"

namespace host {
class RectTransform;
}

namespace game {

class DiscoveryPopupController : public host::Component {
 public:
  host::Ref<host::RectTransform> tweener;  // the body that grows
  float tweenDuration = 0.2f;
  float displayDuration = 5.0f;

  void Show(host::RectTransform* target);
  void Hide();

 protected:
  void Awake() override;

 private:
  void RememberParent();

  host::Ref<host::RectTransform> originalParent_;
  host::Tween hideCall_;
};

}  // namespace game
