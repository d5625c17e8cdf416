#pragma once
// Events of the scenario scene: exploration, hotspots, input layers and context popups.
#include <string>

#include "game/core/EventBase.h"

namespace game {

class ExplorationDialog;
class ContextController;
class InteractableLayer;

// Fade the target background in.
class ExplorationElementFadeInEvent : public EventBase<> {
 public:
  ExplorationElementFadeInEvent() = default;
  ExplorationElementFadeInEvent(std::string movingFromBackgroundName, std::string movingToBackgroundName)
      : from_(std::move(movingFromBackgroundName)), to_(std::move(movingToBackgroundName)) {}
  const std::string& MovingFromBackgroundName() const { return from_; }
  const std::string& MovingToBackgroundName() const { return to_; }

 private:
  std::string from_, to_;
};

// An exploration element's text panels are filled; the payload is the element id.
class ExplorationElementControllerPanelsLocalizationLoaded : public EventBase<std::string> {
  using EventBase::EventBase;
};

// A dialog takes the input focus. The dialog is valid during dispatch only.
class PushDialogEvent : public EventBase<ExplorationDialog*> {
  using EventBase::EventBase;
};

// The top dialog gives the focus back.
class PopDialogEvent : public EventBase<> {};

// A hotspot was seen.
class HotspotSeenEvent : public EventBase<> {
 public:
  HotspotSeenEvent() = default;
  HotspotSeenEvent(std::string hotspotId, std::string explorationElementId)
      : hotspotId_(std::move(hotspotId)), explorationElementId_(std::move(explorationElementId)) {}
  const std::string& HotspotId() const { return hotspotId_; }
  const std::string& ExplorationElementId() const { return explorationElementId_; }

 private:
  std::string hotspotId_, explorationElementId_;
};

// A hotspot leads to a child element.
class HotspotClickRefferalEvent : public EventBase<> {
 public:
  HotspotClickRefferalEvent() = default;
  HotspotClickRefferalEvent(std::string hotspotId, std::string childExplorationElementId)
      : hotspotId_(std::move(hotspotId)), child_(std::move(childExplorationElementId)) {}
  const std::string& HotspotId() const { return hotspotId_; }
  const std::string& ChildExplorationElementId() const { return child_; }

 private:
  std::string hotspotId_, child_;
};

// Everything behind a hotspot was seen.
class DialogChildsSeenEvent : public EventBase<> {
 public:
  DialogChildsSeenEvent() = default;
  DialogChildsSeenEvent(std::string parentHotspotId, std::string explorationElementId)
      : parent_(std::move(parentHotspotId)), explorationElementId_(std::move(explorationElementId)) {}
  const std::string& ParentHotspotId() const { return parent_; }
  const std::string& ExplorationElementId() const { return explorationElementId_; }

 private:
  std::string parent_, explorationElementId_;
};

// Make a named input layer active / deactivate it; the payload is the layer name.
class ActivateLayerEvent : public EventBase<std::string> {
  using EventBase::EventBase;
};
class DeactivateLayerEvent : public EventBase<std::string> {
  using EventBase::EventBase;
};

// A context popup takes the focus. Valid during dispatch only.
class PushContextPopupEvent : public EventBase<ContextController*> {
  using EventBase::EventBase;
};

// Close the context popup.
class CancelContextDialogEvent : public EventBase<> {};

// The zoom state changed; the payload is true when zoomed in.
class PanelZoomToggledEvent : public EventBase<bool> {
  using EventBase::EventBase;
};

struct InputFocusChangedEventData {
  InteractableLayer* layer = nullptr;  // valid during dispatch only
  bool isThisAContextPopup = false;
  bool isContextPopupVisible = false;
};

// Subscribed to but never published; kept so the subscribers compile and stay inert.
class PopContextPopupEvent : public EventBase<> {};
class InputFocusChangedEvent : public EventBase<InputFocusChangedEventData> {
  using EventBase::EventBase;
};
class ZoomButtonEvent : public EventBase<> {};
class ScenarioStatusChangedEvent : public EventBase<int> {  // payload: scenario number
  using EventBase::EventBase;
};

}  // namespace game
