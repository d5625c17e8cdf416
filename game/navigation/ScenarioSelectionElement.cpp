/*
 * Draws one case from two live questions to the player profile, completed and open, and turns
 * presses into callbacks or dialogs. Configure must come first: it stores the owning selection and
 * the scenario record that the drawing and the press handlers rely on. The answers are not cached,
 * so a redraw always reflects the profile at that moment. While enabled, the element listens for
 * status changes, which redraw it, and for the north button, which acts as a press on the eye of
 * the selected case.
 */
#include "game/navigation/ScenarioSelectionElement.h"

#include "game/content/ScenarioDatabase.h"
#include "game/core/EventHandler.h"
#include "game/navigation/ScenarioSelection.h"
#include "game/progress/PlayerProfileController.h"
#include "host/scene/GameObject.h"
#include "host/tween/UiTweens.h"
#include "host/ui/EventSystem.h"

namespace game {

// Set chapterNumber and scenarioNumber before this call, since they are the lookup key. The redraw
// comes last because it reads the record found here; without a database, scenarioData keeps its
// earlier value.
void ScenarioSelectionElement::Configure(PressCallback onPressCallback,
                                         ScenarioSelection* selection) {
  scenarioSelection = selection;
  if (ScenarioDatabase::Instance() != nullptr) {
    scenarioData = ScenarioDatabase::GetScenarioDataForNumber(chapterNumber, scenarioNumber);
  }
  onPress = std::move(onPressCallback);
  UpdateAllGraphics();
}

// The missing profile is tested before the record, so without a profile even a case with no record
// counts as completed. Callers that dereference scenarioData must test it themselves, as
// OnEyePress does.
bool ScenarioSelectionElement::IsCompleted() const {
  PlayerProfileController* profile = PlayerProfileController::Instance();
  if (profile == nullptr) return true;
  return scenarioData != nullptr && profile->IsScenarioCompleted(*scenarioData, scenarioNumber);
}

bool ScenarioSelectionElement::IsUnlocked() const {
  PlayerProfileController* profile = PlayerProfileController::Instance();
  if (profile == nullptr) return true;
  return scenarioData != nullptr && profile->IsScenarioUnlocked(*scenarioData, scenarioNumber);
}

void ScenarioSelectionElement::OnPress() {
  // The state is asked afresh at the press, not taken from the last drawing. When there is no
  // profile the case counts as open, so onPress may receive a null record.
  if (GetLockedState() == LockedStates::LockedByProgression) {
    ShowCompletePreviousMessage();
    ScenarioSelection::PlayNegativeResult();
    return;
  }
  onPress(chapterNumber, scenarioNumber, scenarioData);
}

void ScenarioSelectionElement::ShowCompletePreviousMessage() {
  host::GameObject* message = completePreviousMessage.Get();
  if (message == nullptr) return;
  message->SetActive(true);
  host::CanvasGroup* group = canvasGroup.Get();
  // A group added here is kept in canvasGroup, so later presses reuse it.
  if (group == nullptr) {
    group = message->GetOrAddComponent<host::CanvasGroup>();
    canvasGroup = group;
  }
  // The message may be shared by every case: a press restarts whatever fade another began.
  host::KillTweensOf(group);
  // An interrupted fade can leave the group at any opacity, so it goes back to full. The message
  // then stays for 2.0 seconds, fades over 1.2 and is switched off about 3.2 seconds after the
  // press.
  group->SetAlpha(1);
  host::Ref<host::GameObject> shown = message;
  host::DoFade(group, 0, fadeDuration).SetDelay(fadeDelayDuration).OnComplete([shown] {
    if (host::GameObject* go = shown.Get()) go->SetActive(false);
  });
}

// The completed test is repeated here because the north button also leads to this method, whether
// or not the eye is shown.
void ScenarioSelectionElement::OnEyePress() {
  if (!IsCompleted() || scenarioData == nullptr) return;
  if (ScenarioSelection* selection = scenarioSelection.Get()) {
    selection->ShowScenarioCompletionDialog(*scenarioData, buttonSelectionHandler.Get());
  }
}

void ScenarioSelectionElement::UpdateNumber() {
  host::Image* picture = number.Get();
  if (picture == nullptr) return;
  // The choice follows completion, not the lock: an open but unsolved case still takes its picture
  // from lockedNumbers.
  const std::vector<std::string>& pictures = IsCompleted() ? unlockedNumbers : lockedNumbers;
  // Scenario 3 reads entry 2. Scenario 0 gives -1 and, like a number past the end of the list,
  // clears and hides the picture.
  const int index = scenarioNumber - 1;
  if (index < 0 || index >= static_cast<int>(pictures.size())) {
    picture->SetSprite(host::SpritePtr{});
    picture->gameObject()->SetActive(false);
    return;
  }
  // An earlier call with a number out of range may have switched the object off.
  picture->gameObject()->SetActive(true);
  picture->SetSprite(pictures[static_cast<std::size_t>(index)]);
}

// Completion picks the scroll and the eye, while the lock picks the greyscale and the padlock. An
// open, unsolved case thus shows lockedScroll in the not-completed look, coloured pictures and
// openMark, but no eye.
void ScenarioSelectionElement::UpdateLockedStatus() {
  const bool completed = IsCompleted();
  const LockedStates state = GetLockedState();
  if (host::GameObject* look = unlockedScroll.Get()) look->SetActive(completed);
  if (host::GameObject* look = lockedScroll.Get()) look->SetActive(!completed);
  for (const host::Ref<host::Image>& element : bwElements) {
    if (host::Image* image = element.Get()) image->SetGrayscale(state != LockedStates::Unlocked);
  }
  if (host::GameObject* mark = lockedMark.Get())
    mark->SetActive(state == LockedStates::LockedByProgression);
  if (host::GameObject* mark = openMark.Get())
    mark->SetActive(state == LockedStates::Unlocked && !completed);
  if (host::GameObject* eye = eyeButton.Get()) eye->SetActive(completed);
}

void ScenarioSelectionElement::UpdateAllGraphics() {
  UpdateNumber();
  UpdateLockedStatus();
}

// This can run before Configure, when there is nothing to draw yet; a set scenarioSelection marks
// a configured element.
void ScenarioSelectionElement::OnEnable() {
  // A case shown again after a page change may have changed state while it was hidden.
  if (scenarioSelection) UpdateAllGraphics();
  EventHandler::Instance().SubscribeTo(this, &ScenarioSelectionElement::OnScenarioStatusChanged);
  EventHandler::Instance().SubscribeTo(this, &ScenarioSelectionElement::OnNorthButton);
}

void ScenarioSelectionElement::OnDisable() {
  EventHandler::Instance().UnsubscribeFrom(this,
                                           &ScenarioSelectionElement::OnScenarioStatusChanged);
  EventHandler::Instance().UnsubscribeFrom(this, &ScenarioSelectionElement::OnNorthButton);
}

void ScenarioSelectionElement::OnScenarioStatusChanged(const ScenarioStatusChangedEvent&) {
  UpdateAllGraphics();
}

// The event reaches every enabled case, so each compares the current selection with its own
// control, and only the matching one responds.
void ScenarioSelectionElement::OnNorthButton(const UINorthButtonEvent&) {
  const host::Selectable* control = buttonSelectionHandler.Get();
  const host::EventSystem* events = host::EventSystem::current();
  if (control == nullptr || events == nullptr) return;
  if (events->currentSelectedGameObject() == control->gameObject()) OnEyePress();
}

}  // namespace game
