/*
 * Binds the arrow's button to a handler that toggles the thinking panel through the scenario
 * controller and turns the arrow. The binding made in Awake is taken off again in OnDestroy with
 * an equal delegate.
 */
#include "game/scenario/PanelSwitchArrowController.h"

#include "game/scenario/HotspotServices.h"
#include "game/scenario/ScenarioController.h"
#include "host/core/Delegate.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/tween/Tweens.h"
#include "host/ui/Button.h"

namespace game {

void PanelSwitchArrowController::Awake() {
  if (host::GameObject* arrow = switchButton.Get()) {
    if (auto* button = arrow->GetComponent<host::Button>()) {
      button->onClick.Add(host::Delegate<void()>(this, &PanelSwitchArrowController::SwitchElementButtonClick));
    }
  }
}

void PanelSwitchArrowController::OnDestroy() {
  if (host::GameObject* arrow = switchButton.Get()) {
    if (auto* button = arrow->GetComponent<host::Button>()) {
      button->onClick.Remove(host::Delegate<void()>(this, &PanelSwitchArrowController::SwitchElementButtonClick));
    }
  }
}

void PanelSwitchArrowController::SwitchElementButtonClick() {
  ScenarioController* scenario = ScenarioController::Instance();
  if (scenario == nullptr) return;
  // Read before the toggle, because ShowHideThinkingPanel flips the state at once. A hidden panel
  // gives thinkingRot, -179.99; a visible one gives exploringRot, -0.01.
  rotateDirection = scenario->IsThinkingPanelVisable() ? exploringRot : thinkingRot;
  scenario->ShowHideThinkingPanel();
  if (host::GameObject* arrow = switchButton.Get()) {
    // A quick second press replaces the turn still running, so two tweens do not pull at the same
    // arrow.
    rotation_.Kill();
    rotation_ = host::DoRotate(arrow->transform(), rotateDirection, ROTATE_SECONDS);
  }
  HotspotServices::Current().playCue("panelToggleArrowClick");
}

}  // namespace game
