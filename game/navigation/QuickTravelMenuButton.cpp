/*
 * Shows or hides the menu button in answer to clicks and quick travel events, and tells the panel
 * to open or close. The button's own active state serves as the record of whether the panel is
 * closed, so each path that opens the panel hides the button, and each that closes it shows the
 * button again while travel is allowed.
 */
#include "game/navigation/QuickTravelMenuButton.h"

#include "game/core/EventHandler.h"
#include "game/core/GameGlobals.h"
#include "game/core/events/NavigationEvents.h"
#include "game/navigation/QuickTravelManager.h"
#include "host/ui/Button.h"

namespace game {

namespace {
using Click = host::Signal<>::Listener;
}

void QuickTravelMenuButton::Awake() {
  if (host::Button* b = button.Get()) b->onClick.Add(Click(this, &QuickTravelMenuButton::OnButtonClick));
  EventHandler& bus = EventHandler::Instance();
  // Subscribed from Awake until OnDestroy, not just while active, so the button still hears events
  // after SetStatus has deactivated its object. Without that, no event could bring it back.
  bus.SubscribeTo(this, &QuickTravelMenuButton::OnQuickTravelMenuButtonStatusUpdate);
  bus.SubscribeTo(this, &QuickTravelMenuButton::OnQuickTravelMenuButtonPress);
  bus.SubscribeTo(this, &QuickTravelMenuButton::OnQuickTravelMenuShowEvent);
  subscribed_ = true;
}

// The manager may have decided before this scene's button listened.
void QuickTravelMenuButton::Start() {
  if (!QuickTravelManager::IsQuickTravelAllowed()) SetStatus(false);
}

void QuickTravelMenuButton::OnDestroy() {
  if (host::Button* b = button.Get()) b->onClick.Remove(Click(this, &QuickTravelMenuButton::OnButtonClick));
  if (!subscribed_) return;
  EventHandler& bus = EventHandler::Instance();
  bus.UnsubscribeFrom(this, &QuickTravelMenuButton::OnQuickTravelMenuButtonStatusUpdate);
  bus.UnsubscribeFrom(this, &QuickTravelMenuButton::OnQuickTravelMenuButtonPress);
  bus.UnsubscribeFrom(this, &QuickTravelMenuButton::OnQuickTravelMenuShowEvent);
  subscribed_ = false;
}

void QuickTravelMenuButton::OnButtonClick() {
  EventHandler::Instance().Publish(QuickTravelPanelStatusUpdate(QuickTravelPanelStatusData{true, true}));
  SetStatus(false);
}

void QuickTravelMenuButton::SetStatus(bool isActive) { gameObject()->SetActive(isActive); }

void QuickTravelMenuButton::OnQuickTravelMenuButtonStatusUpdate(const QuickTravelMenuButtonStatusUpdate& event) {
  SetStatus(event.Data());
}

void QuickTravelMenuButton::OnQuickTravelMenuButtonPress(const QuickTravelMenuButtonPress& event) {
  // Only the back button's numbers count here; a press that names a real case leaves the button as
  // it is.
  if (event.ChapterNumber() == GameGlobals::OUTOFSCOPELEVEL || event.ScenarioNumber() == GameGlobals::OUTOFSCOPELEVEL) {
    SetStatus(true);
  }
}

void QuickTravelMenuButton::OnQuickTravelMenuShowEvent(const QuickTravelMenuShowEvent& event) {
  if (!QuickTravelManager::IsQuickTravelAllowed()) return;
  // Read before publishing, so both steps work from the same state. If the button is shown, true
  // is sent to open the panel and the button hides; if it is hidden, false closes the panel and
  // the button returns.
  const bool shown = gameObject()->activeSelf();
  EventHandler::Instance().Publish(QuickTravelPanelStatusUpdate(QuickTravelPanelStatusData{shown, event.Data()}));
  SetStatus(!shown);
}

}  // namespace game
