/*
 * Owns a group of actions and passes device changes on to them while the group is enabled.
 * Enabling registers the map with the input system, which then calls back into it; disabling or
 * destroying the map undoes that. A callback may switch the map on or off, so the dispatch loops
 * and Disable look at `enabled_` again before each action.
 */
#include "host/input/InputActionMap.h"

#include "host/core/Log.h"
#include "host/input/InputSystem.h"

namespace host {

InputActionMap::InputActionMap(std::string name, InputSystem* system) : name_(std::move(name)), system_(system) {}

InputActionMap::~InputActionMap() {
  if (enabled_ && system_ != nullptr) system_->UnregisterMap(this);
}

InputAction* InputActionMap::FindAction(std::string_view name) const {
  for (const auto& action : actions_) {
    if (action->name() == name) return action.get();
  }
  return nullptr;
}

InputAction& InputActionMap::AddAction(std::unique_ptr<InputAction> action) {
  action->map_ = this;
  actions_.push_back(std::move(action));
  return *actions_.back();
}

void InputActionMap::Enable() {
  if (enabled_) return;
  if (system_ == nullptr) {
    Log::Warning("Input action map " + name_ + " cannot be enabled: its input system is gone");
    return;
  }
  enabled_ = true;
  system_->RegisterMap(this);
  const std::vector<InputDevice*> devices = system_->connectedDevices();
  for (const auto& action : actions_) action->OnEnable(devices);
}

void InputActionMap::Disable() {
  if (!enabled_) return;
  // Cleared before the actions are told, so that a callback calling Enable gets past its guard and
  // the loop below can notice it.
  enabled_ = false;
  if (system_ != nullptr) system_->UnregisterMap(this);
  for (const auto& action : actions_) {
    if (enabled_) break;  // a canceled callback enabled the map again: keep its fresh state
    action->OnDisable(true);
  }
}

void InputActionMap::OnControlChanged(const InputDevice& device, const std::string& control) {
  // An index stays usable if a callback adds an action and the vector reallocates; an iterator
  // would not.
  for (std::size_t i = 0; i < actions_.size() && enabled_; ++i) actions_[i]->OnControlChanged(device, control);
}

void InputActionMap::OnDeviceRemoved(const InputDevice& device) {
  for (std::size_t i = 0; i < actions_.size() && enabled_; ++i) actions_[i]->OnDeviceRemoved(device);
}

void InputActionMap::RunInitialChecks() {
  if (system_ == nullptr) return;
  const std::vector<InputDevice*> devices = system_->connectedDevices();
  for (std::size_t i = 0; i < actions_.size() && enabled_; ++i) actions_[i]->RunInitialCheck(devices);
}

}  // namespace host
