/*
 * Counts trigger moments and opens the dialog when enough have come, unless a suppress condition
 * holds. Moments arrive through OnOpened and OnIncorrect, called from outside or from the desk and
 * panel signals, and both lead through Count to Show. Show tests the conditions again at that
 * moment, so a change since the first check is respected. The suppressed flag works as a latch:
 * the methods here set it and do not clear it.
 */
#include "game/scenario/TutorialPopup.h"

#include <algorithm>

#include "game/progress/PlayerProfileController.h"
#include "game/scenario/ScenarioController.h"
#include "game/scenario/TutorialRecord.h"
#include "game/thinking/ThinkingElement.h"
#include "host/scene/World.h"
#include "host/ui/Button.h"

namespace game {

namespace {

using Click = host::Signal<>::Listener;
using DeskListener = host::Delegate<void(bool)>;
using PanelListener = host::Signal<ThinkingElement*>::Listener;

}  // namespace

void TutorialPopup::Awake() {
  if (host::GameObject* shown = holder.Get()) shown->SetActive(false);
  if (host::Button* close = closeButton.Get()) close->onClick.Add(Click(this, &TutorialPopup::OnCloseClicked));
  // These flags decide the subscription here and its removal in OnDestroy, so they must be set
  // before Awake and keep their values until the object is destroyed.
  if (openWithThinkingPanel || openWithIncorrectPanel) {
    ScenarioController::OnThinkingPanelVisable().Add(DeskListener(this, &TutorialPopup::OnThinkingPanelVisable));
  }
}

void TutorialPopup::OnDestroy() {
  if (host::Button* close = closeButton.Get()) close->onClick.Remove(Click(this, &TutorialPopup::OnCloseClicked));
  if (openWithThinkingPanel || openWithIncorrectPanel) {
    ScenarioController::OnThinkingPanelVisable().Remove(DeskListener(this, &TutorialPopup::OnThinkingPanelVisable));
  }
  for (const host::Ref<ThinkingElement>& joined : joined_) {
    // A panel may be destroyed before the popup, so each reference is looked up before the
    // listener is removed.
    if (ThinkingElement* element = joined.Get()) {
      element->UnRegisterCompletionStateUpdate(PanelListener(this, &TutorialPopup::OnCompletionStateUpdate));
    }
  }
  joined_.clear();
}

void TutorialPopup::OnThinkingPanelVisable(bool shown) {
  // Stored when the desk goes down as well, because OnCompletionStateUpdate ignores panels that
  // change while it is hidden.
  deskShown_ = shown;
  if (!shown) return;
  if (openWithIncorrectPanel) JoinPanels();
  if (openWithThinkingPanel) OnOpened();
}

void TutorialPopup::JoinPanels() {
  for (ThinkingElement* element : host::World::Current().FindObjectsOfType<ThinkingElement>(true)) {
    // Joined once whatever the number of times the desk comes up.
    element->UnRegisterCompletionStateUpdate(PanelListener(this, &TutorialPopup::OnCompletionStateUpdate));
    element->RegisterCompletionStateUpdate(PanelListener(this, &TutorialPopup::OnCompletionStateUpdate));
    if (std::find(joined_.begin(), joined_.end(), host::Ref<ThinkingElement>(element)) == joined_.end()) {
      joined_.emplace_back(element);
    }
  }
}

void TutorialPopup::OnCompletionStateUpdate(ThinkingElement* element) {
  // Only a panel that is full and wrong counts: a half-filled one is not yet an answer, and a
  // correct one needs no help.
  if (!deskShown_ || element == nullptr || !element->isPuzzleCompletlyFilledIn || element->isAllSolutionsCorrect) return;
  OnIncorrect();
}

void TutorialPopup::Update() {
  // Polls until the profile is ready, since the suppress conditions read player data, then runs
  // the check once.
  if (initialised_ || !PlayerProfileController::IsReady()) return;
  initialised_ = true;
  CheckSuppression();
}

void TutorialPopup::CheckSuppression() {
  if (GetSuppressConditionsMet()) suppressed = true;
}

bool TutorialPopup::GetSuppressConditionsMet() const {
  if (suppressed) return true;
  // Without a tutorialName there is no record to ask, and only the suppressed flag remembers an
  // earlier showing.
  if (showOnce && !tutorialName.empty() && TutorialRecord::IsDone(tutorialName)) return true;
  if (suppressIfHintsEarned) {
    PlayerProfileController* profile = PlayerProfileController::Instance();
    const ScenarioController* scenario = ScenarioController::Instance();
    const ScenarioSetupData* data = scenario != nullptr ? scenario->GetCurrentScenarioData() : nullptr;
    if (profile != nullptr && data != nullptr && profile->HasCollectedHints(*data)) return true;
  }
  if (suppressIfPanelSolved) {
    const ThinkingElement* element = thinkingElement.Get();
    // Being filled in is enough here, whether or not the solution is right.
    if (element != nullptr && element->isPuzzleCompletlyFilledIn) return true;
  }
  return false;
}

void TutorialPopup::OnOpened() { Count(); }

void TutorialPopup::OnIncorrect() { Count(); }

void TutorialPopup::Count() {
  ++counter;
  // With a threshold of 2, the first moment gives 1 and shows nothing; the second gives 2 and
  // calls Show. The counter is not reset, so later moments call Show too, and only suppression
  // stops them.
  if (GetCounterConditionsMet()) Show();
}

void TutorialPopup::Show() { Show(nullptr); }

void TutorialPopup::Show(host::Selectable* parent) {
  if (GetSuppressConditionsMet()) {
    suppressed = true;
    return;
  }
  if (showOnce) {
    // Set after the test above, so this showing still goes ahead while the next one is refused.
    // The record carries the same refusal into later scenes.
    suppressed = true;
    if (!tutorialName.empty()) TutorialRecord::MarkDone(tutorialName);
  }
  UIDialog::Show(parent);
}

}  // namespace game
