/*
 * Keeps a counter, a progress ring and an unseen marker in step with the collected words of the
 * current scenario, and toggles the panel on a press. Start-up waits for the player profile, then
 * counts and subscribes to the event bus; from then on word events, presses and re-enabling all
 * lead to the same recount, which redraws from the profile. The unseen flag is raised by a word
 * event and cleared by a press, in both cases before the recount that shows it.
 */
#include "game/inventory/OpenHintSelectionPanelButton.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/content/ScenarioRecords.h"
#include "game/core/EventHandler.h"
#include "game/inventory/HintSelectionPanel.h"
#include "game/inventory/InventoryScenarioHooks.h"
#include "game/platform/AnalyticsHelperEvents.h"
#include "game/progress/PlayerProfileController.h"
#include "host/scene/GameObject.h"
#include "host/tween/Tweens.h"
#include "host/tween/UiTweens.h"
#include "host/ui/EventSystem.h"

namespace game {

void OpenHintSelectionPanelButton::Awake() {
  if (host::Button* b = button.Get()) b->onClick.Add(host::Delegate<void()>(this, &OpenHintSelectionPanelButton::OnPress));
}

void OpenHintSelectionPanelButton::OnDestroy() {
  if (host::Button* b = button.Get()) {
    b->onClick.Remove(host::Delegate<void()>(this, &OpenHintSelectionPanelButton::OnPress));
  }
}

void OpenHintSelectionPanelButton::Start() { StartRoutine(StartUp()); }

host::Routine OpenHintSelectionPanelButton::StartUp() {
  co_await host::Until(&PlayerProfileController::IsReady);
  scenarioSetupData = InventoryScenarioHooks::Current().scenarioData();
  // Until this is set OnEnable returns early, so enabling neither counts nor subscribes before the
  // profile is ready.
  startedUp_ = true;
  UpdateCollectedHintsNumber();
  Subscribe(true);
}

// Subscribed from start-up on while enabled: disabling unsubscribes, enabling again
// subscribes again (and recounts what came in meanwhile).
void OpenHintSelectionPanelButton::OnEnable() {
  if (!startedUp_) return;
  Subscribe(true);
  UpdateCollectedHintsNumber();
}

void OpenHintSelectionPanelButton::OnDisable() { Subscribe(false); }

void OpenHintSelectionPanelButton::Subscribe(bool on) {
  // A repeated request does nothing, so start-up and enabling can both ask for the subscription
  // without handling an event twice.
  if (on == subscribed_) return;
  EventHandler& bus = EventHandler::Instance();
  if (on) {
    bus.SubscribeTo(this, &OpenHintSelectionPanelButton::OnHintFound);
    bus.SubscribeTo(this, &OpenHintSelectionPanelButton::OnHintCounterUpdate);
  } else {
    bus.UnsubscribeFrom(this, &OpenHintSelectionPanelButton::OnHintFound);
    bus.UnsubscribeFrom(this, &OpenHintSelectionPanelButton::OnHintCounterUpdate);
  }
  subscribed_ = on;
}

void OpenHintSelectionPanelButton::UpdateCollectedHintsNumber() {
  // Asked for again while null, so a scenario missing at start-up is picked up by a later recount;
  // once found it is kept.
  if (!scenarioSetupData) scenarioSetupData = InventoryScenarioHooks::Current().scenarioData();
  const ScenarioSetupData* scenario = scenarioSetupData.get();
  PlayerProfileController* profile = PlayerProfileController::Instance();
  const int count = scenario != nullptr && profile != nullptr ? profile->GetCollectedHintCountForScenario(*scenario) : 0;
  const int total = scenario != nullptr ? scenario->totalHints : 0;
  shownCount_ = count;
  // Without a scenario both numbers are 0 and 0 >= 0 holds, so the complete colour is used and the
  // ring fills to 1.
  const bool complete = count >= total;
  const host::Color colour = complete ? completeProgressColour : defaultProgressColour;
  if (host::GameObject* marker = unseenTinter.Get()) marker->SetActive(unseenHints);
  if (host::Label* counter = collectedHintsNumber.Get()) {
    counter->SetColor(colour);
    counter->SetText(fmt::format("{0} <sub>/ {1}</sub>", count, total));
  }
  if (host::Image* ring = progressRing.Get()) {
    ring->SetColor(colour);
    // The cast gives 3 of 12 words a fill of 0.25 where integer division would give 0, and the
    // clamp holds 13 of 12 at 1. A total of 0 skips the division.
    const float fill = total > 0 ? std::clamp(static_cast<float>(count) / static_cast<float>(total), 0.0f, 1.0f) : 1.0f;
    // The previous fill is stopped first, or it would go on driving the ring against the new one.
    progressRingFillTween.Kill();
    progressRingFillTween = host::DoFillAmount(ring, fill, progressRintTweenDuration).SetEase(progressRintTweenEase);
  }
  for (const host::Ref<host::Image>& ref : scenarioCompleteTintTargets) {
    if (host::Image* image = ref.Get()) image->SetColor(complete ? completeProgressColour : host::Color::White());
  }
}

void OpenHintSelectionPanelButton::OnHintFound(const HintFoundEvent&) {
  // Rewinding puts the holder back where the last shake began; a word arriving in mid-shake would
  // otherwise start the next one from a displaced position.
  collectedTweener.Rewind();
  if (host::RectTransform* holder = shakeAnimationHolder.Get()) {
    collectedTweener =
        host::DoShakePosition(holder, collectedTweenDuration, collectedTweenStrength, collectedTweenVibrato, true);
  }
  HintSelectionPanel* panel = Panel();
  if (panel == nullptr || !panel->isShowing()) unseenHints = true;
  // Read before the recount overwrites it, so completion is reported on the crossing: with a total
  // of 12, going from 11 to 12 reports it and staying at 12 does not.
  const int before = shownCount_;
  UpdateCollectedHintsNumber();
  const ScenarioSetupData* scenario = scenarioSetupData.get();
  if (scenario != nullptr && scenario->totalHints != 0 && before < scenario->totalHints &&
      shownCount_ >= scenario->totalHints) {
    AnalyticsHelperEvents::OnScenarioAllHintCollected(PlayerProfileController::Instance(), *scenario, shownCount_);
  }
}

void OpenHintSelectionPanelButton::OnHintCounterUpdate(const HintCounterUpdateEvent&) { UpdateCollectedHintsNumber(); }

HintSelectionPanel* OpenHintSelectionPanelButton::Panel() const {
  HintSelectionPanel* panel = hintsSelectionPanel.Get();
  return panel != nullptr ? panel : HintSelectionPanel::Instance();
}

void OpenHintSelectionPanelButton::OnPress() {
  InventoryScenarioHooks& hooks = InventoryScenarioHooks::Current();
  hooks.playSound("panelToggleArrowClick");
  if (HintSelectionPanel* panel = Panel()) hooks.togglePanel(*panel);
  // The selection is cleared after the press, except while the event system is already in the
  // middle of changing it.
  if (host::EventSystem* events = host::EventSystem::current(); events != nullptr && !events->alreadySelecting()) {
    events->SetSelectedGameObject(nullptr);
  }
  // Cleared whether the press opened or closed the panel.
  unseenHints = false;
  UpdateCollectedHintsNumber();
}

}  // namespace game
