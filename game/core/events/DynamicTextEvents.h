#pragma once
// Events of the dynamic text engine and the clue inventory.
#include <string>

#include "game/core/EventBase.h"
#include "host/core/Math.h"

namespace host {
class RectTransform;
}

namespace game {

class DTDropinLabel;
struct PageSlotHintData;

// A drop-in label became active / inactive. The label is valid during dispatch only.
class RegisterLabelEvent : public EventBase<DTDropinLabel*> {
  using EventBase::EventBase;
};
class DeRegisterLabelEvent : public EventBase<DTDropinLabel*> {
  using EventBase::EventBase;
};

// A placed word was taken out of a label; the payload is the word's text key.
class DTDropInLabelClearEvent : public EventBase<std::string> {
  using EventBase::EventBase;
};

// A hint word in a dialog text was collected.
class HintspotsCollectedEvent : public EventBase<> {
 public:
  HintspotsCollectedEvent() = default;
  HintspotsCollectedEvent(std::string hintspotId, std::string dtPanelId, std::string explorationElementId)
      : hintspotId_(std::move(hintspotId)), dtPanelId_(std::move(dtPanelId)),
        explorationElementId_(std::move(explorationElementId)) {}
  const std::string& HintspotId() const { return hintspotId_; }
  const std::string& DTPanelId() const { return dtPanelId_; }
  const std::string& ExplorationElementId() const { return explorationElementId_; }

 private:
  std::string hintspotId_, dtPanelId_, explorationElementId_;
};

struct HintFoundAnimationEventData {
  std::string textKey;
  host::Vec3 clickPos;                                // where the word was tapped
  host::RectTransform* destinationObjTransform = nullptr;  // the element the word flies to; not owned
};

// Start the flight of a collected word to the inventory.
class HintFoundAnimationEvent : public EventBase<HintFoundAnimationEventData> {
  using EventBase::EventBase;
};

// A word arrived in the inventory; the payload is its text key.
class HintFoundEvent : public EventBase<std::string> {
  using EventBase::EventBase;
};

// Recount the collected words.
class HintCounterUpdateEvent : public EventBase<> {};

// The inventory page changed; the payload is the page index.
class HintPanelPageChangedEvent : public EventBase<int> {
  using EventBase::EventBase;
};

// A word was dropped on a page tab. The record is the publisher's and valid during dispatch.
class HintPanelOnTabDropEvent : public EventBase<const PageSlotHintData*> {
  using EventBase::EventBase;
};

}  // namespace game
