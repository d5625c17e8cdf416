/*
 * Runs the help button and the mistake checks of one thinking element. Awake finds the element,
 * subscribes to two events and notes where the button rests; Start then loads the saved count once
 * the profile exists. A check goes out through checkSolvedPuzzles and its verdicts return
 * separately as a MistakeCheckerEvent, matched to this element by thinkingElementName.
 */
#include "game/thinking/ThinkingElementHelp.h"

#include <fmt/format.h>

#include "game/core/EventHandler.h"
#include "game/progress/PlayerProfileController.h"
#include "game/thinking/MistakeCheckIcon.h"
#include "game/thinking/ThinkingElement.h"
#include "game/thinking/ThinkingElementSources.h"
#include "host/core/Log.h"
#include "host/core/ProcessState.h"
#include "host/scene/GameObject.h"
#include "host/tween/Tweens.h"

namespace game {

host::Signal<ThinkingElementHelp*>& ThinkingElementHelp::OnHelpButtonClicked() {
  static host::Signal<ThinkingElementHelp*> clicked;
  // The signal outlives any single scene object, so its listeners are cleared with the rest of the
  // process state.
  static const host::ProcessStateReset reset([] { clicked.Clear(); });
  return clicked;
}

void ThinkingElementHelp::Awake() {
  thinkingElement = GetComponent<ThinkingElement>();
  // A missing element is only logged; the methods that need it test for null and do nothing.
  if (!thinkingElement.IsAlive()) host::Log::Error("No ThinkingElement found on " + gameObject()->name());
  EventHandler::Instance().SubscribeTo(this, &ThinkingElementHelp::MistakeCheckFeedback);
  EventHandler::Instance().SubscribeTo(this, &ThinkingElementHelp::OnHelpButtonMistakeChecker);
  subscribed_ = true;
  if (host::GameObject* button = helpButton.Get()) {
    // Read before any jump can move the button, since TryShowButton uses this position both as the
    // start and as the end of the jump.
    buttonHome_ = button->transform()->localPosition();
    button->SetActive(false);
  }
  if (static_cast<int>(mistakeChecksAvailableIcons.size()) < maximumMistakeChecks) {
    host::Log::Error(fmt::format("ThinkingElementHelp doesn't have enough icons for {0} mistake checks.", maximumMistakeChecks));
  }
}

void ThinkingElementHelp::Start() { StartRoutine(LoadUsedChecks()); }

host::Routine ThinkingElementHelp::LoadUsedChecks() {
  // Start may run before the profile exists. The scenario and the element are looked up after the
  // wait, so an element destroyed meanwhile is seen as null and the count is left alone.
  co_await host::Until([] { return PlayerProfileController::Instance() != nullptr; });
  const ScenarioSetupData* scenario = ThinkingElementSources::Current().scenarioData();
  ThinkingElement* element = thinkingElement.Get();
  if (scenario != nullptr && element != nullptr) {
    mistakeChecksUsed = PlayerProfileController::Instance()->LoadThinkingElementHelpsUsed(*scenario, element->thinkingElementName);
  }
}

void ThinkingElementHelp::OnDestroy() {
  if (!subscribed_) return;
  EventHandler::Instance().UnsubscribeFrom(this, &ThinkingElementHelp::MistakeCheckFeedback);
  EventHandler::Instance().UnsubscribeFrom(this, &ThinkingElementHelp::OnHelpButtonMistakeChecker);
  subscribed_ = false;
}

void ThinkingElementHelp::TryShowButton(ThinkingHeaderMessage message) {
  host::GameObject* button = helpButton.Get();
  if (button == nullptr) return;
  const bool show = message == ThinkingHeaderMessage::MostWrong || message == ThinkingHeaderMessage::NearlySolved;
  if (!show) {
    // The jump is stopped before the button is put back; otherwise a change from MostWrong to
    // Solved in mid-jump could let the tween move the button away from its home again.
    jump_.Kill();
    button->transform()->SetLocalPosition(buttonHome_);
    button->SetActive(false);
    return;
  }
  if (button->activeSelf()) return;  // already shown: no second jump
  button->SetActive(true);
  button->transform()->SetLocalPosition(buttonHome_);
  jump_ = host::DoLocalJump(button->transform(), buttonHome_, HELP_BUTTON_JUMP_HEIGHT, 1, HELP_BUTTON_JUMP_DURATION);
}

void ThinkingElementHelp::OnHelpButtonPress() { OnHelpButtonClicked().Invoke(this); }

void ThinkingElementHelp::OnHelpButtonMistakeChecker(const HelpButtoMistakeCheckerEvent& event) {
  ThinkingElement* element = thinkingElement.Get();
  // This event is matched by the name of the game object, whereas the check feedback is matched by
  // thinkingElementName, so renaming the object affects this path only.
  if (element != nullptr && event.Data() == element->gameObject()->name()) OnHelpButtonPress();
}

void ThinkingElementHelp::OnMistakeCheckButtonPress() {
  ThinkingElement* element = thinkingElement.Get();
  if (element == nullptr) return;
  ThinkingElementSources& sources = ThinkingElementSources::Current();
  // Counted and saved before the check is requested, so a check uses up a count even if no
  // verdicts come back. With no profile or scenario the count rises in memory only. Nothing caps
  // it: with a maximum of 3, a fourth check makes it 4.
  ++mistakeChecksUsed;
  PlayerProfileController* profile = PlayerProfileController::Instance();
  const ScenarioSetupData* scenario = sources.scenarioData();
  if (profile != nullptr && scenario != nullptr) {
    profile->SaveThinkingElementHelpsUsed(*scenario, element->thinkingElementName, mistakeChecksUsed);
  }
  sources.checkSolvedPuzzles(element->thinkingElementType, element->thinkingElementName, false, true);
}

void ThinkingElementHelp::GetMistakeChecksCount(int& maximum, int& used) const {
  maximum = maximumMistakeChecks;
  used = mistakeChecksUsed;
}

void ThinkingElementHelp::MistakeCheckFeedback(const MistakeCheckerEvent& event) {
  ThinkingElement* element = thinkingElement.Get();
  // Each checker subscribes to this event, so the name test comes before the sound: other elements
  // neither play it nor touch their markers.
  if (element == nullptr || event.Data().thinkingElementName != element->thinkingElementName) return;
  ThinkingElementSources::Current().playSound("solverAlmostCorrect");
  const auto& results = event.Data().puzzleMistakeCheckResults;
  for (MistakeCheckIcon* marker : gameObject()->GetComponentsInChildren<MistakeCheckIcon>(true)) {
    const std::string puzzleId = marker->GetPuzzleId();
    auto it = results.find(puzzleId);
    // A marker whose puzzle id has no verdict is logged and skipped, and the loop goes on. With
    // verdicts for a and b only, a marker for c keeps its look while those for a and b are
    // updated.
    if (it == results.end()) {
      host::Log::Error("Dictionary does not contain a key for " + puzzleId);
      continue;
    }
    const bool right = it->second;
    marker->ShowFeedback(right, element, right ? markerSpriteCorrect : markerSpriteIncorrect,
                         right ? frameSpriteCorrect : frameSpriteIncorrect);
  }
}

}  // namespace game
