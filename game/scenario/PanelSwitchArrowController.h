#pragma once
// The arrow button that slides the thinking panel in and out. A press toggles the panel
// (through the scenario controller), turns the arrow to point the way the next press goes
// (thinkingRot while the panel comes in, exploringRot while it goes out; over one second, the
// shorter way round) and plays the "panelToggleArrowClick" cue.
#include "host/scene/Component.h"
#include "host/tween/Tween.h"

namespace game {

class PanelSwitchArrowController : public host::Component {
 public:
  static constexpr float thinkingRot = -179.99f;
  static constexpr float exploringRot = -0.01f;
  static constexpr float ROTATE_SECONDS = 1.0f;

  host::Ref<host::GameObject> switchButton;  // the arrow; a Button on it is bound at creation
  float rotateDirection = -180;

  void SwitchElementButtonClick();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  host::Tween rotation_;
};

}  // namespace game
