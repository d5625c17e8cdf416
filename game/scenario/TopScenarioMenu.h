#pragma once
// TopScenarioMenu: the buttons always on the scenario's top bar and the pad buttons that stand
// for them.
//   menu button, start button   open the pause menu (ScenarioMenu) when it is closed and no
//                               other dialog is up; close it when it is the dialog on top
//   back (pad)                  hides the dialog on top, or the pause menu
//   back button                 asks for a cloud save and goes to the case selection at once
//   tips button, help button    ScenarioController::OnTipsButton
// While a reset holds the saves (the scene is about to be replaced) none of them acts.
//
// The reset of the whole profile (OnResetProfileButton) destroys every record of the player:
// it is a developer action, reached from the developer panel only, never from the bar.
#include <functional>

#include "game/core/events/InputEvents.h"
#include "host/scene/Component.h"
#include "host/scene/GameObject.h"

namespace host {
class Button;
}

namespace game {

class ScenarioMenu;

class TopScenarioMenu : public host::Component {
 public:
  static constexpr const char* SCENARIO_SELECTION_SCENE = "ScenarioSelection";

  // ---- scene values ----
  host::Ref<ScenarioMenu> scenarioMenu;
  host::Ref<host::Button> menuButton;
  host::Ref<host::Button> tipsButton;
  host::Ref<host::Button> backButton;
  host::Ref<host::Component> debugMenu;  // the developer panel; none in a shipped scene

  // Set by the scenario controller when its start runs: what to refresh after a reset.
  void Configure(std::function<void()> onScenarioReset);

  void OnMenuButton();
  void OnBackButton();
  void OnTipsButton();
  // Resets every record of the current player (PlayerProfileController::ResetAll), calls the
  // reset callback, and starts the case again from nothing as a reset of the case does.
  void OnResetProfileButton();

  void OnStartButtonEvent(const StartButtonEvent& event);
  bool OnBackPress();
  void OnHelpButtonEvent(const HelpButtonEvent& event);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static bool IsInputHeld();

  std::function<void()> onScenarioReset_;
  bool subscribed_ = false;
};

}  // namespace game
