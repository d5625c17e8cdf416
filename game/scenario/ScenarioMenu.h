#pragma once
// ScenarioMenu: the pause menu of a scenario scene, a sheet of paper over the dimmed room.
//   Continue            closes the menu
//   Tips                closes the menu and raises ScenarioController::OnTipsButton
//   How to play         ScenarioController::ShowHowToPlay(true)
//   Start this case again
//                       asks first (resetScenarioConfirmationDialog); confirmed, the case's
//                       records are reset in the store and in memory, and the case is loaded
//                       again behind the fade (see ReloadAfterReset)
//   Back to the cases   the case selection, behind the fade
// Opening the menu asks for a cloud save; closing it flushes the preference store. The top of
// the sheet shows the chapter's and the case's introduction.
#include <string>

#include "game/core/UIDialog.h"
#include "host/scene/Component.h"
#include "host/scene/GameObject.h"
#include "host/ui/Label.h"
#include "host/ui/Selectable.h"

namespace host {
class Button;
}

namespace game {

class ScenarioMenu : public host::Component {
 public:
  static constexpr const char* SCENARIO_SELECTION_SCENE = "ScenarioSelection";

  // ---- scene values ----
  host::Ref<host::Label> introText;
  host::Ref<host::Label> chapterText;
  host::Ref<UIDialog> scenarioMenuDialog;
  host::Ref<UIDialog> resetScenarioConfirmationDialog;
  host::Ref<UIDialog> controllerLayoutScreen;  // none yet
  host::Ref<host::Selectable> firstSelectedForScenarioMenuButton;
  host::Ref<host::Selectable> firstButtonOnResetDialog;
  // The menu's buttons, bound when the menu wakes.
  host::Ref<host::Button> continueButton;
  host::Ref<host::Button> tipsButton;
  host::Ref<host::Button> howToPlayButton;
  host::Ref<host::Button> resetButton;
  host::Ref<host::Button> backToSelectionButton;
  host::Ref<host::Button> dimButton;  // a tap beside the sheet closes the menu
  host::Ref<host::Button> confirmResetButton;
  host::Ref<host::Button> cancelResetButton;

  void ShowScenarioMenu();
  void HideScenarioMenu();
  bool IsScenarioMenuOpened() const;
  UIDialog* GetScenarioMenuDialog() const { return scenarioMenuDialog.Get(); }
  // Texts with dynamic-text markup are shown as plain text (a hint word as its words).
  void ShowScenarioText(const std::string& scenarioText, const std::string& chapterText);

  void OnBackToSelectionButton();
  void OnResetButton();
  void OnResetConfirmed();
  void OnResetCancelled();
  void OnHowToPlayButton();
  void OnTipsButton();

  // After a reset of records in the store: holds every progress save and blocks the pointer
  // until the reloaded scenario has started, and loads the scenario's scene again behind the
  // fade. The scene being left still runs for a few frames and must not write anything back.
  static void ReloadAfterReset(const std::string& scenarioIdentifier);

  // The markup of a localized text as plain text: "[hint=KEY]" becomes the word of KEY in the
  // "Hints" table, every other tag is dropped.
  static std::string PlainText(const std::string& markup);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Bind(bool add);
};

}  // namespace game
