/*
 * Both the click and the subscribed event end in OnButtonPress, which toggles the panel and then
 * sets the icon from the panel's own zoom state, so the button keeps no copy of that state.
 */
#include "game/scenario/ZoomPanelButton.h"

#include "game/core/EventHandler.h"
#include "game/core/events/ScenarioEvents.h"
#include "game/scenario/ZoomPanel.h"
#include "host/ui/Image.h"

namespace game {

void ZoomPanelButton::Awake() {
  if (host::Image* image = buttonSprite.Get()) image->SetSprite(iconZoomIn);
}

void ZoomPanelButton::OnEnable() {
  EventHandler::Instance().SubscribeTo(this, &ZoomPanelButton::OnZoomButton);
  // The panel may have zoomed in or out while this component was disabled.
  UpdateIcon();
}

void ZoomPanelButton::OnDisable() { EventHandler::Instance().UnsubscribeFrom(this, &ZoomPanelButton::OnZoomButton); }

void ZoomPanelButton::OnZoomButton(const ZoomButtonEvent&) { OnButtonPress(); }

void ZoomPanelButton::OnButtonPress() {
  if (ZoomPanel* panel = zoomPanel.Get()) panel->ToggleZoom();
  UpdateIcon();
}

void ZoomPanelButton::UpdateIcon() {
  host::Image* image = buttonSprite.Get();
  const ZoomPanel* panel = zoomPanel.Get();
  if (image == nullptr) return;
  image->SetSprite(panel != nullptr && panel->IsZoomed() ? iconZoomOut : iconZoomIn);
}

}  // namespace game
