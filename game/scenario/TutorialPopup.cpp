#include "game/scenario/TutorialPopup.h"

#include "game/core/BackHandlers.h"
#include "game/progress/PlayerProfileController.h"
#include "game/scenario/ScenarioController.h"
#include "game/scenario/TutorialRecord.h"
#include "game/thinking/ThinkingElement.h"
#include "host/ui/Button.h"

namespace game {

namespace {

using Click = host::Signal<>::Listener;

}  // namespace

void TutorialPopup::Awake() {
  if (host::GameObject* shown = holder.Get()) shown->SetActive(false);
  if (host::Button* close = closeButton.Get()) close->onClick.Add(Click(this, &TutorialPopup::OnCloseClicked));
  BackHandlers::Add(BackHandlers::Handler(this, &TutorialPopup::OnBackPress), BackHandlers::SHEET);
  if (openWithThinkingPanel) {
    ScenarioController::OnThinkingPanelVisable().Add(host::Delegate<void(bool)>(this, &TutorialPopup::OnThinkingPanelVisable));
  }
}

void TutorialPopup::OnDestroy() {
  if (host::Button* close = closeButton.Get()) close->onClick.Remove(Click(this, &TutorialPopup::OnCloseClicked));
  BackHandlers::Remove(BackHandlers::Handler(this, &TutorialPopup::OnBackPress));
  if (openWithThinkingPanel) {
    ScenarioController::OnThinkingPanelVisable().Remove(
        host::Delegate<void(bool)>(this, &TutorialPopup::OnThinkingPanelVisable));
  }
}

bool TutorialPopup::OnBackPress() {
  if (!IsVisible()) return false;
  Hide();
  return true;
}

void TutorialPopup::Update() {
  if (initialised_ || !PlayerProfileController::IsReady()) return;
  initialised_ = true;
  CheckSuppression();
}

void TutorialPopup::CheckSuppression() {
  if (GetSuppressConditionsMet()) suppressed = true;
}

bool TutorialPopup::GetSuppressConditionsMet() const {
  if (suppressed) return true;
  if (showOnce && !tutorialName.empty() && TutorialRecord::IsDone(tutorialName)) return true;
  if (suppressIfHintsEarned) {
    PlayerProfileController* profile = PlayerProfileController::Instance();
    const ScenarioController* scenario = ScenarioController::Instance();
    const ScenarioSetupData* data = scenario != nullptr ? scenario->GetCurrentScenarioData() : nullptr;
    if (profile != nullptr && data != nullptr && profile->HasCollectedHints(*data)) return true;
  }
  if (suppressIfPanelSolved) {
    const ThinkingElement* element = thinkingElement.Get();
    if (element != nullptr && element->isPuzzleCompletlyFilledIn) return true;
  }
  return false;
}

void TutorialPopup::OnOpened() { Count(); }

void TutorialPopup::OnIncorrect() { Count(); }

void TutorialPopup::Count() {
  ++counter;
  if (GetCounterConditionsMet()) Show();
}

void TutorialPopup::Show() { Show(nullptr); }

void TutorialPopup::Show(host::Selectable* parent) {
  if (GetSuppressConditionsMet()) {
    suppressed = true;
    return;
  }
  if (showOnce) {
    suppressed = true;
    if (!tutorialName.empty()) TutorialRecord::MarkDone(tutorialName);
  }
  UIDialog::Show(parent);
}

}  // namespace game
