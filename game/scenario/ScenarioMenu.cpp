/*
 * Runs the pause menu: button clicks are routed to handlers that show or hide two dialogs, ask the
 * scenario controller for something, or leave the scene. Awake hides the dialogs and binds the
 * buttons, Start fills the intro texts, and OnDestroy unbinds. The longest path is the confirmed
 * reset, which closes the menu, clears the stored records, clears the controller's memory and only
 * then reloads the scene, in that order. Dialogs, labels, buttons and the controller may be
 * absent, and the code that needs them then does less or nothing.
 */
#include "game/scenario/ScenarioMenu.h"

#include <algorithm>
#include <vector>

#include "game/core/EventHandler.h"
#include "game/core/GameGlobals.h"
#include "game/core/UIDialog.h"
#include "game/core/events/ProgressEvents.h"
#include "game/dynamictext/DTCollaborators.h"
#include "game/navigation/SceneLoadingManager.h"
#include "game/progress/PlayerPrefsHelper.h"
#include "game/progress/PlayerProfileController.h"
#include "game/scenario/ScenarioController.h"
#include "game/scenario/ScenarioMenuReloadBlock.h"
#include "game/thinking/ThinkingController.h"
#include "game/thinking/ThinkingElement.h"
#include "host/core/Log.h"
#include "host/scene/SceneManager.h"
#include "host/ui/Button.h"

namespace game {

namespace {

using Click = host::Signal<>::Listener;

// A reference lacking its table or its key gives empty text without a lookup.
std::string Localized(const LocalizedString& text) {
  if (text.table.empty() || text.key.empty()) return "";
  return DTCollaborators::GetText(text.table, text.key);
}

// The thinking elements whose records a reset clears: those of the scene's thinking
// controller, then those the scenario describes that the scene did not build.
std::vector<std::string> ThinkingElementNames(const ScenarioController& controller, const ScenarioSetupData& scenario) {
  std::vector<std::string> names;
  // Keeps the first occurrence and skips empty names: a scene with A, B and a scenario describing
  // B, C give A, B, C.
  const auto add = [&names](const std::string& name) {
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  };
  if (const ThinkingController* thinking = controller.thinkingController.Get()) {
    for (const ThinkingElement* element : thinking->GetThinkingElements()) {
      if (element != nullptr) add(element->thinkingElementName);
    }
  }
  for (const ThinkingElementSetupData& element : scenario.thinkingElements) add(element.thinkingElementName);
  return names;
}

// The old selection is cleared even when there is nothing new to select, so null leaves no control
// selected.
void Select(host::Selectable* selectable) {
  ClearCurrentSelection();
  if (selectable != nullptr) selectable->Select();
}

}  // namespace

void ScenarioMenu::Awake() {
  // The dialogs start hidden; their objects are the holders.
  for (UIDialog* dialog : {scenarioMenuDialog.Get(), resetScenarioConfirmationDialog.Get()}) {
    if (dialog != nullptr) dialog->GetHolder()->SetActive(false);
  }
  Bind(true);
}

void ScenarioMenu::OnDestroy() { Bind(false); }

void ScenarioMenu::Bind(bool add) {
  // One table serves both binding and unbinding, so a button added here is also released in
  // OnDestroy.
  const std::pair<host::Button*, void (ScenarioMenu::*)()> bindings[] = {
      {continueButton.Get(), &ScenarioMenu::HideScenarioMenu},
      {dimButton.Get(), &ScenarioMenu::HideScenarioMenu},
      {tipsButton.Get(), &ScenarioMenu::OnTipsButton},
      {howToPlayButton.Get(), &ScenarioMenu::OnHowToPlayButton},
      {resetButton.Get(), &ScenarioMenu::OnResetButton},
      {backToSelectionButton.Get(), &ScenarioMenu::OnBackToSelectionButton},
      {confirmResetButton.Get(), &ScenarioMenu::OnResetConfirmed},
      {cancelResetButton.Get(), &ScenarioMenu::OnResetCancelled},
  };
  for (const auto& [button, handler] : bindings) {
    if (button == nullptr) continue;
    if (add) {
      button->onClick.Add(Click(this, handler));
    } else {
      // The listener is rebuilt from the same object and method instead of being stored, so both
      // must match what was added.
      button->onClick.Remove(Click(this, handler));
    }
  }
}

void ScenarioMenu::Start() {
  const ScenarioController* controller = ScenarioController::Instance();
  const ScenarioSetupData* scenario = controller != nullptr ? controller->GetCurrentScenarioData() : nullptr;
  // Without a scenario the labels keep whatever text the scene gave them.
  if (scenario == nullptr) return;
  ShowScenarioText(Localized(scenario->scenarioIntro), Localized(scenario->chapterIntro));
}

void ScenarioMenu::ShowScenarioText(const std::string& scenarioText, const std::string& chapter) {
  if (host::Label* label = introText.Get()) label->SetText(PlainText(scenarioText));
  if (host::Label* label = chapterText.Get()) label->SetText(PlainText(chapter));
}

// Copies the text between tags and handles one bracket pair per pass. With K1 standing for
// "knife", "The [hint=K1] is [b]old[/b]" finds its first pair at 4 and 12, takes the tag
// "hint=K1", resumes at 13 and ends as "The knife is old".
std::string ScenarioMenu::PlainText(const std::string& markup) {
  std::string out;
  out.reserve(markup.size());
  std::size_t at = 0;
  while (at < markup.size()) {
    const std::size_t open = markup.find('[', at);
    if (open == std::string::npos) {
      out.append(markup, at, std::string::npos);
      break;
    }
    // The search starts at the opening bracket, so a stray "]" earlier in the text is copied as an
    // ordinary character.
    const std::size_t close = markup.find(']', open);
    out.append(markup, at, open - at);
    if (close == std::string::npos) {
      out.append(markup, open, std::string::npos);  // an unclosed bracket is text
      break;
    }
    const std::string tag = markup.substr(open + 1, close - open - 1);
    constexpr std::string_view hint = "hint=";
    if (tag.rfind(hint, 0) == 0) {
      const std::string key = tag.substr(hint.size());
      const std::string word = DTCollaborators::GetText(std::string(GameGlobals::stringTableHints), key);
      // A key with no word shows the key itself rather than a gap in the sentence.
      out += word.empty() ? key : word;
    }
    // Scanning resumes in the markup, not in the output, so brackets inside an inserted word are
    // not parsed again.
    at = close + 1;
  }
  return out;
}

bool ScenarioMenu::IsScenarioMenuOpened() const {
  const UIDialog* dialog = scenarioMenuDialog.Get();
  // Reads the holder's own active flag, the one Awake clears; inactive parents are not considered.
  return dialog != nullptr && dialog->GetHolder()->activeSelf();
}

void ScenarioMenu::ShowScenarioMenu() {
  UIDialog* dialog = scenarioMenuDialog.Get();
  if (dialog == nullptr) return;
  dialog->SetFirstSelectedButton(firstSelectedForScenarioMenuButton.Get(), UIDialog::FOCUS_NOW_FALSE);
  dialog->Show();
  EventHandler::Instance().Publish(RequestCloudSave());
}

void ScenarioMenu::HideScenarioMenu() {
  // The flush comes first and does not depend on the dialog, so it happens even when there is none
  // to hide.
  PlayerPrefsHelper::Save();
  if (UIDialog* dialog = scenarioMenuDialog.Get()) dialog->Hide();
}

void ScenarioMenu::OnBackToSelectionButton() {
  // The exit is reported before the load is requested, while this scene's controller can still be
  // reached.
  if (ScenarioController* controller = ScenarioController::Instance()) controller->ReportScenarioExit();
  SceneLoadingManager::LoadWithFadeOrAtOnce(SCENARIO_SELECTION_SCENE);
}

void ScenarioMenu::OnResetButton() {
  UIDialog* confirmation = resetScenarioConfirmationDialog.Get();
  if (confirmation == nullptr) return;
  confirmation->SetFirstSelectedButton(firstButtonOnResetDialog.Get(), UIDialog::FOCUS_NOW_FALSE);
  confirmation->Show();
}

void ScenarioMenu::OnResetCancelled() {
  if (UIDialog* confirmation = resetScenarioConfirmationDialog.Get()) confirmation->Hide();
  // The menu was not closed for the question, so focus goes back to its first button.
  Select(firstSelectedForScenarioMenuButton.Get());
}

void ScenarioMenu::OnResetConfirmed() {
  if (UIDialog* confirmation = resetScenarioConfirmationDialog.Get()) confirmation->Hide();
  PlayerProfileController* profile = PlayerProfileController::Instance();
  ScenarioController* controller = ScenarioController::Instance();
  const ScenarioSetupData* scenario = controller != nullptr ? controller->GetCurrentScenarioData() : nullptr;
  // While saves are held, as they are from ReloadAfterReset until the scenario starts, a further
  // confirmation only hides the dialog.
  if (profile == nullptr || scenario == nullptr || profile->IsSaveHeld()) return;
  // Closing the menu flushes the preferences, so it is done before the records are cleared.
  HideScenarioMenu();
  profile->ResetScenario(*scenario, ThinkingElementNames(*controller, *scenario));
  controller->ForgetProgressInMemory();
  ReloadAfterReset(scenario->identifier);
}

void ScenarioMenu::ReloadAfterReset(const std::string& scenarioIdentifier) {
  PlayerProfileController* profile = PlayerProfileController::Instance();
  // Checked before saves are held and the pointer is blocked: both last until a scenario starts,
  // which would not follow if the scene could not be loaded.
  if (host::SceneManager::Current().BuildIndexOf(scenarioIdentifier) < 0) {
    host::Log::Error("The reset scenario can not be loaded again: no scene " + scenarioIdentifier);
    return;
  }
  if (profile != nullptr) profile->HoldSavesUntilScenarioStart();
  ScenarioMenuReloadBlock::Create();
  // Without a loading manager the scene is still reloaded, just without the fade.
  if (SceneLoadingManager* loading = SceneLoadingManager::Instance()) {
    loading->LoadSceneAsyncWithFade(scenarioIdentifier);
  } else {
    host::SceneManager::Current().LoadSceneAsync(scenarioIdentifier);
  }
}

void ScenarioMenu::OnHowToPlayButton() {
  if (ScenarioController* controller = ScenarioController::Instance()) controller->ShowHowToPlay(true);
}

void ScenarioMenu::OnTipsButton() {
  // The tips screens open over the room, not under the menu.
  HideScenarioMenu();
  if (ScenarioController* controller = ScenarioController::Instance()) controller->OnTipsButton();
}

}  // namespace game
