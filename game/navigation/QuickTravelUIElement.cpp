/*
 * Shows or hides its own object on each quick travel status event, subscribed from Awake to
 * OnDestroy rather than while active, so that an object hidden by one event can still hear the
 * next.
 */
#include "game/navigation/QuickTravelUIElement.h"

#include "game/core/EventHandler.h"
#include "game/core/events/NavigationEvents.h"
#include "host/scene/GameObject.h"

namespace game {

void QuickTravelUIElement::Awake() {
  EventHandler::Instance().SubscribeTo(this, &QuickTravelUIElement::OnQuickTravelMenuButtonStatusUpdate);
  subscribed_ = true;
}

void QuickTravelUIElement::OnDestroy() {
  if (subscribed_) EventHandler::Instance().UnsubscribeFrom(this, &QuickTravelUIElement::OnQuickTravelMenuButtonStatusUpdate);
  subscribed_ = false;
}

void QuickTravelUIElement::OnQuickTravelMenuButtonStatusUpdate(const QuickTravelMenuButtonStatusUpdate& event) {
  gameObject()->SetActive(event.Data());
}

}  // namespace game
