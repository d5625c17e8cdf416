#include "game/scenario/DiscoveryPopupController.h"

#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/tween/Tweens.h"

namespace game {

void DiscoveryPopupController::Awake() { RememberParent(); }

void DiscoveryPopupController::RememberParent() {
  if (!originalParent_ && gameObject()->parent() != nullptr) originalParent_ = gameObject()->parent()->transform();
}

void DiscoveryPopupController::Show(host::RectTransform* target) {
  RememberParent();  // the popup is usually shown before its object was ever active
  if (target == nullptr) return;
  transform()->SetParent(target, true);
  transform()->SetAnchoredPosition({0, 0});
  gameObject()->SetActive(true);
  if (host::RectTransform* body = tweener.Get()) {
    host::KillTweensOf(body);
    body->SetLocalScale({0.0001f, 0.0001f});
    host::DoScale(body, 1.0f, tweenDuration);
  }
  // A popup shown again while it is up stays its full time from the new show.
  hideCall_.Kill();
  host::Ref<DiscoveryPopupController> self(this);
  hideCall_ = host::DoDelayedCall(
      displayDuration,
      [self] {
        if (DiscoveryPopupController* popup = self.Get()) popup->Hide();
      },
      true);
}

void DiscoveryPopupController::Hide() {
  hideCall_.Kill();
  if (host::RectTransform* parent = originalParent_.Get()) transform()->SetParent(parent, true);
  gameObject()->SetActive(false);
}

}  // namespace game
