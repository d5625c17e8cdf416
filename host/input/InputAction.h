#pragma once
// A named action of an action map: its kind, its interaction, its bindings to device controls,
// and the callbacks it raises.
//
// Kinds and what they report (phases started / performed / canceled):
//   Button       performed when the strongest bound control is pressed (actuation reaches
//                0.5), canceled when it is released (drops below 0.375).
//   PassThrough  performed on every change of any bound control, with that control's value;
//                no conflict resolution between controls.
//   Value        started when the strongest bound control leaves zero, performed on every
//                change while it is not zero, canceled when it returns to zero.
// An interaction replaces that pattern, whatever the kind:
//   Press            started and performed on press, canceled on release;
//   Release          started on press, performed on release;
//   PressAndRelease  started and performed on press, performed again on release.
// A press must be seen for a release to count: a control already held when the map is enabled
// does not perform on release.
//
// Initial check: when the map is enabled, such an action reports its controls' current state
// (in the next Input phase) as if they had just changed; without it, the current state only
// becomes the baseline for later changes.
//
// Disabling the map cancels an action that is started or performed. Callbacks run in the Input
// phase of the frame; they may enable and disable maps (the change applies to the next event).
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/core/Math.h"
#include "host/core/Signal.h"
#include "host/input/InputControls.h"

namespace host {

class InputActionMap;
class InputDevice;

class InputAction {
 public:
  enum class Type { Button, PassThrough, Value };
  enum class Interaction { None, Press, Release, PressAndRelease };
  enum class Phase { Waiting, Started, Performed, Canceled };
  enum class Processor { None, StickDeadzone };

  struct CallbackContext {
    InputAction* action = nullptr;
    Phase phase = Phase::Waiting;
    const InputDevice* device = nullptr;  // null when the map was disabled
    std::string control;                  // the control that caused it, e.g. "buttonEast"
    Vec2 value;

    bool started() const { return phase == Phase::Started; }
    bool performed() const { return phase == Phase::Performed; }
    bool canceled() const { return phase == Phase::Canceled; }
    float ReadValue() const { return value.x; }
    Vec2 ReadVector2() const { return value; }
    bool ReadValueAsButton() const;
  };
  using Callback = Delegate<void(const CallbackContext&)>;

  // One binding: a control path, or a 2D composite of up/down/left/right paths.
  struct Binding {
    std::string path;  // for composites, "2DVector"
    std::vector<InputControls::Ref> controls;
    bool composite = false;
    std::vector<InputControls::Ref> up, down, left, right;
  };

  InputAction(std::string name, Type type, Interaction interaction, bool initialStateCheck,
              std::string expectedControlType = "", Processor processor = Processor::None)
      : name_(std::move(name)),
        type_(type),
        interaction_(interaction),
        initialStateCheck_(initialStateCheck),
        expectedControlType_(std::move(expectedControlType)),
        processor_(processor) {}
  InputAction(const InputAction&) = delete;
  InputAction& operator=(const InputAction&) = delete;

  const std::string& name() const { return name_; }
  Type type() const { return type_; }
  Interaction interaction() const { return interaction_; }
  bool initialStateCheck() const { return initialStateCheck_; }
  const std::string& expectedControlType() const { return expectedControlType_; }
  const std::vector<Binding>& bindings() const { return bindings_; }
  InputActionMap* actionMap() const { return map_; }
  bool enabled() const;

  Phase phase() const { return phase_; }
  Vec2 ReadVector2() const { return value_; }
  float ReadValue() const { return value_.x; }
  bool IsPressed() const { return pressed_; }

  Signal<const CallbackContext&> started;
  Signal<const CallbackContext&> performed;
  Signal<const CallbackContext&> canceled;

  void AddBinding(Binding binding) { bindings_.push_back(std::move(binding)); }

 private:
  friend class InputActionMap;

  // Called by the map.
  void OnEnable(const std::vector<InputDevice*>& devices);
  void OnDisable(bool raiseCallbacks);
  void RunInitialCheck(const std::vector<InputDevice*>& devices);
  void OnControlChanged(const InputDevice& device, const std::string& control);
  void OnDeviceRemoved(const InputDevice& device);

  bool Affects(const Binding& binding, const InputDevice& device, const std::string& control) const;
  Vec2 Evaluate(const Binding& binding, const InputDevice& device) const;
  // The strongest cached binding value.
  Vec2 Resolve() const;
  void Drive(Vec2 value, const InputDevice* device, const std::string& control);
  void Fire(Phase phase, const InputDevice* device, const std::string& control, Vec2 value);
  std::string ControlName(const Binding& binding) const;

  std::string name_;
  Type type_;
  Interaction interaction_;
  bool initialStateCheck_;
  std::string expectedControlType_;
  Processor processor_;
  std::vector<Binding> bindings_;
  InputActionMap* map_ = nullptr;  // the owner

  Phase phase_ = Phase::Waiting;
  bool pressed_ = false;
  Vec2 value_;
  bool initialCheckPending_ = false;
  std::map<std::pair<std::size_t, int>, Vec2> cache_;  // (binding index, device id) -> value
};

}  // namespace host
