/*
 * Handles presses on a hotspot and keeps its seen mark in step with the saved records. A press
 * first tells the shared click listeners, then either marks the hotspot seen at once or, when it
 * opens a dialog, names itself to that dialog and waits for DialogChildsSeenEvent. At start a
 * routine waits for the profile and exploration data and then restores the mark. Saving goes out
 * as HotspotSeenEvent, and the colour and completion animation follow the mark.
 */
#include "game/scenario/HotspotController.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/core/EventHandler.h"
#include "game/scenario/HotspotServices.h"
#include "game/scenario/InteractableContext.h"
#include "host/anim/Animator.h"
#include "host/core/Log.h"
#include "host/core/ProcessState.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Image.h"

namespace game {

HotspotController::HotspotClickedSignal& HotspotController::OnHotspotClicked() {
  static HotspotClickedSignal clicked;
  static const host::ProcessStateReset reset([] { clicked.Clear(); });
  return clicked;
}

void HotspotController::Awake() {
  EventHandler::Instance().SubscribeTo(this, &HotspotController::OnDialogChildsSeen);
}

void HotspotController::OnDestroy() {
  EventHandler::Instance().UnsubscribeFrom(this, &HotspotController::OnDialogChildsSeen);
}

void HotspotController::Start() {
  started_ = true;
  StartRoutine(RestoreSeenState());
}

void HotspotController::OnEnable() {
  // Deactivation stops the start routine; a hotspot hidden before the records were loaded
  // takes up the wait again when it is shown.
  if (started_ && !restored_) StartRoutine(RestoreSeenState());
}

bool HotspotController::HasTimeSwitch() const {
  return std::any_of(hotspotData.hotspotActions.begin(), hotspotData.hotspotActions.end(),
                     [](const ActionData& a) { return a.actionType == ActionData::ActionType::Navigation_Time; });
}

const ActionData* HotspotController::GetOpenDialogAction(const HotspotSetupData& data) {
  // The first matching action wins; the pointer returned refers into data, so data has to outlive
  // it.
  for (const ActionData& action : data.hotspotActions) {
    if (action.actionType == ActionData::ActionType::OpenDialog) return &action;
  }
  return nullptr;
}

void HotspotController::HotspotButtonClicked() {
  if (const InteractableContext* context = InteractableContext::Instance();
      context != nullptr && !context->AcceptsPointerOn(*gameObject())) {
    return;
  }
  // The listeners may open a dialog or move the scene on; what this press decides next is
  // taken from this hotspot's own record, copied before they run.
  const HotspotSetupData data = hotspotData;
  OnHotspotClicked().Invoke(data.hotspotId, data.hotspotActions, transform()->position());
  PlayClickCue();
  if (isHotspotSeen) return;

  const ActionData* openDialog = GetOpenDialogAction(data);
  parentExplorationElementId = HotspotServices::Current().explorationElementIdOf(*gameObject());
  // A time switch is never recorded by a press, and RestoreSeenState leaves its look alone too.
  if (HasTimeSwitch()) return;
  if (openDialog != nullptr) {
    // Published after the click listeners have run, because a dialog subscribes only when it first
    // wakes; it then learns which hotspot to report back to. The mark itself waits for
    // OnDialogChildsSeen.
    EventHandler::Instance().Publish(HotspotClickRefferalEvent(data.hotspotId, openDialog->actionValue));
    return;
  }
  // Both ids are needed to find the record again, so without either the hotspot stays unmarked.
  if (!data.hotspotId.empty() && !parentExplorationElementId.empty()) {
    HandleSeenSaveProcess(data.hotspotId, parentExplorationElementId);
    isHotspotSeen = true;
    ReDrawHotspotSeenVisuals(true);
  }
}

void HotspotController::PlayClickCue() {
  switch (soundOnClick) {
    case SoundOnClick::Normal: HotspotServices::Current().playCue("hotspotClick"); return;
    case SoundOnClick::Navigation: HotspotServices::Current().playCue("roomChange"); return;
    case SoundOnClick::TimeSwitch: HotspotServices::Current().playCue("timeSwitch"); return;
  }
  host::Log::Error(fmt::format("Undefined SoundOnClick value: {0}", static_cast<int>(soundOnClick)));
}

void HotspotController::HandleSeenSaveProcess(const std::string& hotspotId, const std::string& explorationElementId) {
  EventHandler::Instance().Publish(HotspotSeenEvent(hotspotId, explorationElementId));
}

void HotspotController::OnDialogChildsSeen(const DialogChildsSeenEvent& event) {
  // Matched by hotspot id alone; the event's dialog id is not consulted.
  if (event.ParentHotspotId() != hotspotData.hotspotId) return;
  if (parentExplorationElementId.empty()) {
    parentExplorationElementId = HotspotServices::Current().explorationElementIdOf(*gameObject());
  }
  HandleSeenSaveProcess(event.ParentHotspotId(), parentExplorationElementId);
  isHotspotSeen = true;
  ReDrawHotspotSeenVisuals(true);
}

void HotspotController::ReDrawHotspotSeenVisuals(bool isSeen) {
  if (host::Image* picture = image.Get()) picture->SetColor(isSeen ? colourComplete : colourIncomplete);
  // Unseen only resets the colour; the animation is for completion and is optional.
  if (!isSeen || animationWhenComplete.empty()) return;
  if (host::Animator* animator = spriteSheetAnimator.Get()) animator->Play(animationWhenComplete);
}

// The routine belongs to this component and stops with it, so `this` outlives every resume.
host::Routine HotspotController::RestoreSeenState() {
  parentExplorationElementId = HotspotServices::Current().explorationElementIdOf(*gameObject());
  // Records asked for earlier might not be loaded yet, and a seen hotspot would look new. The
  // services are fetched on each poll, so a replacement set is noticed.
  co_await host::Until([] {
    const HotspotServices& services = HotspotServices::Current();
    return services.isProfileReady() && services.isExplorationLoaded();
  });
  // Set only after the wait, so a routine stopped during it leaves this false and OnEnable starts
  // another.
  restored_ = true;
  if (!HasTimeSwitch()) {
    isHotspotSeen = HotspotServices::Current().checkRecordedHotspots(hotspotData.hotspotId, parentExplorationElementId);
    ReDrawHotspotSeenVisuals(isHotspotSeen);
  }
  co_await host::NextFrame();
}

}  // namespace game
