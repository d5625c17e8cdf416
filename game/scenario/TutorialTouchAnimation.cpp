/*
 * Runs one tutorial hand from its creation until it destroys itself. Awake hides it and subscribes
 * to the player's actions, and Update makes its own first check once the profile is ready.
 * Progress goes through the stored record: a handler marks the task, CheckCompletion reads the
 * mark back, and CompleteTask reports the step and destroys the object. A TouchPhrase hand first
 * needs a hint word, under which AlignRoutine moves it before it may show. The flag completed_
 * stops the handlers, the frame update and the routine while the destruction is pending.
 */
#include "game/scenario/TutorialTouchAnimation.h"

#include <array>
#include <cmath>
#include <numbers>

#include "game/core/EventHandler.h"
#include "game/dynamictext/DTTextHint.h"
#include "game/progress/PlayerProfileController.h"
#include "game/scenario/ExplorationDialog.h"
#include "game/scenario/HotspotController.h"
#include "game/scenario/ZoomPanel.h"
#include "host/core/Log.h"
#include "host/core/ProcessState.h"
#include "host/scene/World.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"

namespace game {

namespace {

using Type = TutorialTouchAnimation::TutorialType;

// Stands in for the records while there is no player: done for the rest of the run.
std::array<bool, 3>& RunFlags() {
  static std::array<bool, 3> flags{};
  static const host::ProcessStateReset clear([] { flags = {}; });
  return flags;
}

// The enum value is the index, so a further type needs a larger array in RunFlags.
bool& RunFlag(Type type) { return RunFlags()[static_cast<std::size_t>(type)]; }

using HotspotListener = HotspotController::HotspotClickedSignal::Listener;
using MovedListener = host::Signal<>::Listener;

}  // namespace

bool TutorialTouchAnimation::CompleteWordTasksWhenPlayedBefore(const ScenarioSetupData& scenario) {
  PlayerProfileController* profile = PlayerProfileController::Instance();
  if (profile == nullptr || !PlayerProfileController::IsReady()) return false;
  // The words the case puts into the notebook by itself are not the player's doing.
  if (profile->GetCollectedHintCountForScenario(scenario) <= static_cast<int>(scenario.automaticallyAddedHints.size())) {
    // With two words added by the case, a count of 2 proves nothing, while 3 means the player
    // found one.
    return false;
  }
  // Only the records are written here. A hand created later finds its record in its first check,
  // reports its step and goes. Collected words say nothing about dragging, so DragDialog stays
  // open.
  MarkCompleted(Type::TouchHotspot);
  MarkCompleted(Type::TouchPhrase);
  return true;
}

// These texts become part of the stored keys: changing one orphans the existing records, and
// players are shown that hand again.
std::string TutorialTouchAnimation::RecordName(TutorialType type) {
  switch (type) {
    case Type::TouchHotspot: return "touch_hotspot";
    case Type::TouchPhrase: return "touch_phrase";
    case Type::DragDialog: return "drag_dialog";
  }
  return "touch_unknown";
}

TutorialRecord::FtueStep TutorialTouchAnimation::StepOf(TutorialType type) {
  switch (type) {
    case Type::TouchHotspot: return TutorialRecord::FtueStep::FIRST_HOTSPOT;
    case Type::TouchPhrase: return TutorialRecord::FtueStep::FIRST_TEXTHOTSPOT;
    case Type::DragDialog: return TutorialRecord::FtueStep::FIRST_DRAGDIALOG;
  }
  return TutorialRecord::FtueStep::FIRST_HOTSPOT;
}

bool TutorialTouchAnimation::IsCompleted(TutorialType type) {
  const std::string name = RecordName(type);
  // An empty key means there is no player. Once there is one, only the record counts; a flag set
  // earlier is not carried over.
  if (TutorialRecord::KeyFor(name).empty()) return RunFlag(type);
  return TutorialRecord::IsDone(name);
}

void TutorialTouchAnimation::MarkCompleted(TutorialType type) {
  const std::string name = RecordName(type);
  // Has to choose between flag and record by the same test as IsCompleted, or the check that
  // follows a mark would not see it.
  if (TutorialRecord::KeyFor(name).empty()) {
    RunFlag(type) = true;
  } else {
    TutorialRecord::MarkDone(name);
  }
}

void TutorialTouchAnimation::Awake() {
  ShowHand(false);
  // Read once, before Animate moves the pointer. Each frame's position is computed from this rest,
  // so the loop cannot drift.
  if (host::GameObject* moving = pointer.Get()) rest_ = moving->transform()->anchoredPosition();
  if (tutorialType == Type::TouchPhrase) {
    dialog = gameObject()->GetComponentInParent<ExplorationDialog>(true);
    if (dialog.Get() == nullptr) {
      host::Log::Error(
          "TutorialTouchAnimation found no Dialog in parents. Ensure it is placed below a Dialog in the hierarchy.");
    }
  }
  // Each hand subscribes to all four notifications whatever its type; the handlers drop those
  // meant for another type.
  HotspotController::OnHotspotClicked().Add(HotspotListener(this, &TutorialTouchAnimation::OnHotspotClicked));
  ZoomPanel::OnZoomPanelMoved().Add(MovedListener(this, &TutorialTouchAnimation::OnZoomPanelMoved));
  EventHandler& bus = EventHandler::Instance();
  bus.SubscribeTo(this, &TutorialTouchAnimation::OnPhraseCollected);
  bus.SubscribeTo(this, &TutorialTouchAnimation::OnPanelsLocalizationLoaded);
  subscribed_ = true;
}

void TutorialTouchAnimation::OnDestroy() {
  if (!subscribed_) return;
  // The signals are static and outlive this component, so a listener left behind would be called
  // on a destroyed object.
  HotspotController::OnHotspotClicked().Remove(HotspotListener(this, &TutorialTouchAnimation::OnHotspotClicked));
  ZoomPanel::OnZoomPanelMoved().Remove(MovedListener(this, &TutorialTouchAnimation::OnZoomPanelMoved));
  EventHandler& bus = EventHandler::Instance();
  bus.UnsubscribeFrom(this, &TutorialTouchAnimation::OnPhraseCollected);
  bus.UnsubscribeFrom(this, &TutorialTouchAnimation::OnPanelsLocalizationLoaded);
  subscribed_ = false;
}

void TutorialTouchAnimation::OnEnable() {
  // A routine does not outlive a switch-off: an alignment cut short starts again.
  aligning_ = false;
  // Also picks up a word found while the dialog was closed, when AlignToHint returned without
  // starting a routine.
  if (initialised && !completed_ && foundHint && !alignedToHint) AlignToHint();
}

void TutorialTouchAnimation::Update() {
  if (completed_) return;
  if (!initialised) {
    if (!PlayerProfileController::IsReady()) return;
    Initialise();
    // Initialise may have found the task done and already asked for this object's destruction.
    if (completed_) return;
  }
  Animate();
}

void TutorialTouchAnimation::Initialise() {
  initialised = true;
  CheckCompletion();
  if (completed_ || tutorialType != Type::TouchPhrase) return;
  // The texts may have been ready before this hand listened.
  const ExplorationDialog* owner = dialog.Get();
  if (!foundHint && owner != nullptr && owner->hintReferencesLoaded()) TakeFirstHint();
}

void TutorialTouchAnimation::CheckCompletion() {
  if (completed_) return;
  if (IsCompleted(tutorialType)) {
    CompleteTask();
    return;
  }
  // An unaligned TouchPhrase hand stays hidden, since it is not at its word yet; AlignRoutine
  // checks again after moving it.
  if (tutorialType != Type::TouchPhrase || alignedToHint) ShowHand(true);
}

void TutorialTouchAnimation::CompleteTask() {
  if (completed_) return;
  completed_ = true;
  ShowHand(false);
  // Also reached when the record was already set before this hand existed, which gives a step
  // whose event was dropped earlier another chance to be reported.
  TutorialRecord::CompleteStep(StepOf(tutorialType));
  host::Destroy(gameObject());
}

void TutorialTouchAnimation::ShowHand(bool shown) {
  // Switches the holder and not the component's own object, so Update, the listeners and a running
  // alignment carry on while the hand is hidden.
  if (host::GameObject* hand = animationHolder.Get()) hand->SetActive(shown);
  if (!shown) phase_ = 0;
}

bool TutorialTouchAnimation::IsHandShown() const {
  const host::GameObject* hand = animationHolder.Get();
  return !completed_ && hand != nullptr && hand->activeInHierarchy();
}

void TutorialTouchAnimation::Animate() {
  host::GameObject* hand = pointer.Get();
  if (hand == nullptr || !hand->activeInHierarchy()) return;
  // The phase runs from 0 up to 1 on scaled time: 0.35 s of a 1.4 s loop is 0.25. A tap's wave is
  // then 0.5, squared 0.25, which lifts the pointer 4.5 of its 18 pixels; the full 18 come at
  // phase 0.5.
  phase_ = std::fmod(phase_ + host::Time::deltaTime() / LOOP_SECONDS, 1.0f);
  const float wave = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * phase_);  // 0 -> 1 -> 0
  if (tutorialType == Type::DragDialog) {
    // Presses at one end, slides to the other and back.
    const float sweep = std::sin(2 * std::numbers::pi_v<float> * phase_);
    hand->transform()->SetAnchoredPosition({rest_.x + DRAG_TRAVEL * sweep, rest_.y});
  } else {
    // Moves up onto the target and back.
    const float in = wave * wave;
    hand->transform()->SetAnchoredPosition({rest_.x, rest_.y + TAP_TRAVEL * in});
  }
  if (host::GameObject* ring = tapRing.Get()) {
    // Widens and fades after each touch (the loop's second half).
    const float after = phase_ < 0.5f ? 0.0f : (phase_ - 0.5f) * 2;
    // At phase 0.75, after is 0.5, so the scale is 1.05 and the opacity 0.5. During the first half
    // the ring is fully transparent.
    const float scale = 0.6f + 0.9f * after;
    ring->transform()->SetLocalScale({scale, scale});
    if (auto* image = ring->GetComponent<host::Image>()) {
      host::Color colour = image->color();
      colour.a = phase_ < 0.5f ? 0.0f : 1.0f - after;
      image->SetColor(colour);
    }
  }
}

void TutorialTouchAnimation::TakeFirstHint() {
  const ExplorationDialog* owner = dialog.Get();
  if (owner == nullptr) return;
  // Takes the first word in list order that still exists. If there is none, foundHint stays false
  // and a later loading event may try again.
  for (const host::Ref<DTTextHint>& word : owner->allHintReferences) {
    if (word.Get() == nullptr) continue;
    hint = word;
    foundHint = true;
    AlignToHint();
    return;
  }
}

void TutorialTouchAnimation::AlignToHint() {
  // The routine needs an active object, so a closed dialog leaves the work to OnEnable. The
  // aligning_ test keeps a second routine from starting during the delay.
  if (!gameObject()->activeInHierarchy() || aligning_) return;
  if (hint.Get() == nullptr) {
    host::Log::Error("Called AlignToHint but no hint has been set yet.");
    return;
  }
  aligning_ = true;
  StartRoutine(AlignRoutine());
}

host::Routine TutorialTouchAnimation::AlignRoutine() {
  ShowHand(false);
  co_await host::Seconds(ALIGN_DELAY_SECONDS);
  aligning_ = false;
  DTTextHint* word = hint.Get();
  host::RectTransform* parent = transform()->parent();
  // Looked up only after the wait, because the word may have gone or the task may have been done
  // in the meantime. The hand then stays hidden.
  if (word == nullptr || parent == nullptr || completed_) co_return;
  // The middle of the bottom edge of the word's touch area (or the word), in the hand's
  // parent's coordinates: the hand comes from below and leaves the word readable.
  const host::GameObject* area = word->touchArea.Get() != nullptr ? word->touchArea->gameObject() : word->gameObject();
  const host::Rect rect = area->transform()->WorldRect();
  // For a world rectangle at (100, 40) of 60 x 20 this is the point (130, 40), converted to the
  // parent's space.
  const host::Vec2 target = parent->InverseTransformPoint({rect.center().x, rect.y});
  transform()->SetAnchoredPosition(target);
  // Must be set before the check, which would otherwise keep the hand hidden.
  alignedToHint = true;
  CheckCompletion();
}

void TutorialTouchAnimation::OnHotspotClicked(const std::string&, const std::vector<ActionData>&, host::Vec2) {
  if (tutorialType != Type::TouchHotspot || completed_) return;
  // Mark first: CheckCompletion decides from the stored state, not from this event.
  MarkCompleted(Type::TouchHotspot);
  CheckCompletion();
}

void TutorialTouchAnimation::OnPhraseCollected(const HintspotsCollectedEvent&) {
  if (tutorialType != Type::TouchPhrase || completed_) return;
  MarkCompleted(Type::TouchPhrase);
  CheckCompletion();
}

void TutorialTouchAnimation::OnZoomPanelMoved() {
  if (tutorialType != Type::DragDialog || completed_) return;
  MarkCompleted(Type::DragDialog);
  CheckCompletion();
}

void TutorialTouchAnimation::OnPanelsLocalizationLoaded(const ExplorationElementControllerPanelsLocalizationLoaded& e) {
  if (tutorialType != Type::TouchPhrase || completed_ || foundHint) return;
  const ExplorationDialog* owner = dialog.Get();
  // The event names the dialog whose texts were loaded; those of other dialogs are ignored.
  if (owner == nullptr || e.Data() != owner->ElementId()) return;
  TakeFirstHint();
}

}  // namespace game
