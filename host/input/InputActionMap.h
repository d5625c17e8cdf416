#pragma once
// A named set of actions that is enabled and disabled as a whole. Only an enabled map's actions
// see device events. A map belongs to an InputActionAsset and reports to the InputSystem it
// was made for.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/input/InputAction.h"

namespace host {

class InputDevice;
class InputSystem;

class InputActionMap {
 public:
  InputActionMap(std::string name, InputSystem* system);
  ~InputActionMap();  // leaves the system silently: no canceled callbacks from a dying map
  InputActionMap(const InputActionMap&) = delete;
  InputActionMap& operator=(const InputActionMap&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }
  InputAction* FindAction(std::string_view name) const;
  InputAction& AddAction(std::unique_ptr<InputAction> action);

  bool enabled() const { return enabled_; }
  // Enable takes the devices' current state as the actions' baseline (and schedules the
  // initial checks for the next Input phase); Disable cancels actions in progress.
  void Enable();
  void Disable();

 private:
  friend class InputSystem;

  void OnControlChanged(const InputDevice& device, const std::string& control);
  void OnDeviceRemoved(const InputDevice& device);
  void RunInitialChecks();
  void DetachSystem() {
    system_ = nullptr;
    enabled_ = false;
  }

  std::string name_;
  InputSystem* system_;  // not owned; it outlives the map or detaches it when it goes first
  bool enabled_ = false;
  std::vector<std::unique_ptr<InputAction>> actions_;
};

}  // namespace host
