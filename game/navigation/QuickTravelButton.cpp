/*
 * Turns a click into an event that carries the button's chapter and scenario numbers, and shows or
 * hides the button by what QuickTravelManager says about its case. It neither loads a scene nor
 * closes the panel itself; that is left to the listeners of the event.
 */
#include "game/navigation/QuickTravelButton.h"

#include "game/core/EventHandler.h"
#include "game/core/GameGlobals.h"
#include "game/core/events/NavigationEvents.h"
#include "game/navigation/QuickTravelManager.h"
#include "host/ui/Button.h"

namespace game {

namespace {
using Click = host::Signal<>::Listener;
}

bool QuickTravelButton::IsBackButton() const {
  return chapterNumber == GameGlobals::OUTOFSCOPELEVEL || scenarioNumber == GameGlobals::OUTOFSCOPELEVEL;
}

void QuickTravelButton::Awake() {
  if (host::Button* b = button.Get()) b->onClick.Add(Click(this, &QuickTravelButton::OnButtonClick));
}

void QuickTravelButton::Start() { RefreshStatus(); }

void QuickTravelButton::OnDestroy() {
  if (host::Button* b = button.Get()) b->onClick.Remove(Click(this, &QuickTravelButton::OnButtonClick));
}

void QuickTravelButton::OnButtonClick() {
  EventHandler::Instance().Publish(QuickTravelMenuButtonPress(chapterNumber, scenarioNumber));
}

void QuickTravelButton::RefreshStatus() {
  // IsReachable answers false for the back button's numbers, so without this return the back
  // button would be hidden like a locked case.
  if (IsBackButton()) return;
  const bool reachable = QuickTravelManager::IsReachable(chapterNumber, scenarioNumber);
  gameObject()->SetActive(reachable);
  EventHandler::Instance().Publish(QuickTravelScenarioButtonStatus(scenarioNumber, reachable));
}

void QuickTravelButton::SetVisuals(bool selected) {
  if (host::GameObject* frame = selectedFrame.Get()) frame->SetActive(selected);
}

}  // namespace game
