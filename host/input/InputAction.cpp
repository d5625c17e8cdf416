/*
 * Turns device control changes into the started, performed and canceled callbacks of one action. A
 * change re-evaluates the bindings it touches and stores their values in cache_ per binding and
 * device; Resolve then picks the strongest, and Drive moves the phase and fires. Pass-through
 * actions without an interaction skip the last two steps and fire for each changed value. Enabling
 * fills the cache without raising callbacks, and a requested initial check reports that state
 * later. Callbacks may disable the map, so enabled() is tested again after a callback wherever
 * more work would follow.
 */
#include "host/input/InputAction.h"

#include <algorithm>
#include <cmath>

#include "host/input/InputActionMap.h"
#include "host/input/InputDevice.h"

namespace host {
namespace {

constexpr float DEADZONE_MIN = 0.125f;
constexpr float DEADZONE_MAX = 0.925f;

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

bool LayoutMatches(const InputControls::Ref& ref, const InputDevice& device) {
  return ref.layout == "*" || ref.layout == device.layout();
}

}  // namespace

bool InputAction::CallbackContext::ReadValueAsButton() const { return Length(value) >= InputControls::PRESS_POINT; }

bool InputAction::enabled() const { return map_ != nullptr && map_->enabled(); }

// Matches related controls as well as equal ones, as InputControls::Related decides. For a
// composite, a change to one part is enough to re-evaluate the whole binding.
bool InputAction::Affects(const Binding& binding, const InputDevice& device, const std::string& control) const {
  auto any = [&](const std::vector<InputControls::Ref>& refs) {
    return std::any_of(refs.begin(), refs.end(), [&](const InputControls::Ref& ref) {
      return LayoutMatches(ref, device) && InputControls::Related(control, ref.control);
    });
  };
  if (!binding.composite) return any(binding.controls);
  return any(binding.up) || any(binding.down) || any(binding.left) || any(binding.right);
}

// Reads the binding's present value from one device. A plain binding takes its longest vector, the
// first listed winning a tie; a composite subtracts opposite parts, so left and right held equally
// cancel out. The deadzone processor is applied last, to either kind.
Vec2 InputAction::Evaluate(const Binding& binding, const InputDevice& device) const {
  Vec2 value;
  if (!binding.composite) {
    float strongest = -1;
    for (const InputControls::Ref& ref : binding.controls) {
      if (!LayoutMatches(ref, device)) continue;
      const Vec2 v = device.ReadVector(ref.control);
      if (Length(v) > strongest) {
        strongest = Length(v);
        value = v;
      }
    }
  } else {
    auto part = [&](const std::vector<InputControls::Ref>& refs) {
      float strongest = 0;
      for (const InputControls::Ref& ref : refs) {
        if (LayoutMatches(ref, device)) strongest = std::max(strongest, device.Actuation(ref.control));
      }
      return strongest;
    };
    value = {part(binding.right) - part(binding.left), part(binding.up) - part(binding.down)};
    const float length = Length(value);
    // Up and right together give (1, 1) of length 1.41, scaled to about (0.71, 0.71). Shorter
    // vectors keep their length.
    if (length > 1) value = value / length;  // a diagonal of two keys is as long as one key
  }
  if (processor_ == Processor::StickDeadzone) {
    const float length = Length(value);
    // Also keeps a zero length away from the division below.
    if (length < DEADZONE_MIN) return {};
    // Maps the range between the two limits onto 0 to 1 and keeps the direction: a length of 0.525
    // becomes (0.525 - 0.125) / 0.8 = 0.5, and 0.925 or more becomes 1.
    const float scaled = (std::min(length, DEADZONE_MAX) - DEADZONE_MIN) / (DEADZONE_MAX - DEADZONE_MIN);
    value = value * (scaled / length);
  }
  return value;
}

// On a tie the first in key order wins: the lower binding index, then the lower device id.
Vec2 InputAction::Resolve() const {
  Vec2 best;
  float strongest = -1;
  for (const auto& [key, value] : cache_) {
    if (Length(value) > strongest) {
      strongest = Length(value);
      best = value;
    }
  }
  return best;
}

void InputAction::Fire(Phase phase, const InputDevice* device, const std::string& control, Vec2 value) {
  // Set before the callbacks, so a handler that asks the action sees the phase being reported.
  phase_ = phase;
  CallbackContext context{this, phase, device, control, value};
  switch (phase) {
    case Phase::Started: started.Invoke(context); break;
    case Phase::Performed: performed.Invoke(context); break;
    case Phase::Canceled:
      canceled.Invoke(context);
      // Skipped when a canceled handler has already moved the action to another phase.
      if (phase_ == Phase::Canceled) phase_ = Phase::Waiting;
      break;
    case Phase::Waiting: break;
  }
}

// Applies the interaction to the resolved value. A button or pass-through action that reaches this
// without an interaction behaves as Press. Press and release use separate thresholds, so a trigger
// that goes 0.6, 0.45, 0.3 is pressed at 0.6, stays pressed at 0.45 and releases at 0.3.
void InputAction::Drive(Vec2 value, const InputDevice* device, const std::string& control) {
  value_ = value;
  const float actuation = Length(value);
  Interaction mode = interaction_;
  if (mode == Interaction::None && type_ != Type::Value) mode = Interaction::Press;
  if (mode == Interaction::None) {
    if (actuation > 0) {
      if (phase_ == Phase::Waiting) {
        Fire(Phase::Started, device, control, value);
        // Disabling has already reset the action; firing performed now would put it back in an
        // active phase.
        if (!enabled()) return;
      }
      Fire(Phase::Performed, device, control, value);
    } else if (phase_ != Phase::Waiting) {
      Fire(Phase::Canceled, device, control, value);
    }
    return;
  }
  if (!pressed_ && actuation >= InputControls::PRESS_POINT) {
    pressed_ = true;
    Fire(Phase::Started, device, control, value);
    if (!enabled() || mode == Interaction::Release) return;
    Fire(Phase::Performed, device, control, value);
  } else if (pressed_ && actuation < InputControls::RELEASE_POINT) {
    pressed_ = false;
    if (phase_ == Phase::Waiting) return;  // the press happened before this action could see it
    switch (mode) {
      case Interaction::Press: Fire(Phase::Canceled, device, control, value); break;
      case Interaction::Release:
      case Interaction::PressAndRelease:
        Fire(Phase::Performed, device, control, value);
        // These interactions end without a canceled event, which is what normally returns the
        // phase to Waiting.
        if (enabled()) phase_ = Phase::Waiting;
        break;
      case Interaction::None: break;
    }
  }
}

void InputAction::OnControlChanged(const InputDevice& device, const std::string& control) {
  bool changed = false;
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    if (!Affects(bindings_[i], device, control)) continue;
    const Vec2 value = Evaluate(bindings_[i], device);
    const auto key = std::make_pair(i, device.id());
    auto it = cache_.find(key);
    const Vec2 old = it != cache_.end() ? it->second : Vec2{};
    // A related control can move without changing the result, for example a stick that stays
    // inside the deadzone.
    if (value == old) continue;
    // Zero values are not kept, so an entry in cache_ means that the binding is actuated on that
    // device. OnDeviceRemoved relies on this.
    if (value == Vec2{}) cache_.erase(key);
    else cache_[key] = value;
    if (type_ == Type::PassThrough && interaction_ == Interaction::None) {
      value_ = value;
      Fire(Phase::Performed, &device, control, value);
      if (!enabled()) return;
    } else {
      changed = true;
    }
  }
  // Driven once after the loop, so a control bound twice causes one transition, judged on the
  // updated values.
  if (changed) Drive(Resolve(), &device, control);
}

void InputAction::OnDeviceRemoved(const InputDevice& device) {
  bool had = false;
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->first.second == device.id()) {
      it = cache_.erase(it);
      had = true;
    } else {
      ++it;
    }
  }
  if (!had) return;
  if (type_ == Type::PassThrough && interaction_ == Interaction::None) {
    if (cache_.empty() && phase_ != Phase::Waiting) Fire(Phase::Canceled, &device, "", {});
    return;
  }
  // Another device may still hold the action; its value takes over, and the action ends only if
  // what remains is too weak.
  Drive(Resolve(), &device, "");
}

// Starts from a clean state and samples every binding on every device. With an initial check
// pending, the action reads as zero and unpressed until RunInitialCheck; without one, a control
// already held sets pressed_ while the phase stays Waiting, which is how Drive recognises a
// release whose press was not seen.
void InputAction::OnEnable(const std::vector<InputDevice*>& devices) {
  cache_.clear();
  phase_ = Phase::Waiting;
  pressed_ = false;
  for (const InputDevice* device : devices) {
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
      const Vec2 value = Evaluate(bindings_[i], *device);
      if (value != Vec2{}) cache_[{i, device->id()}] = value;
    }
  }
  value_ = Resolve();
  initialCheckPending_ = initialStateCheck_;
  // Without the initial check, what is held now is only the baseline.
  if (!initialStateCheck_) pressed_ = Length(value_) >= InputControls::PRESS_POINT;
  else value_ = {};
}

void InputAction::RunInitialCheck(const std::vector<InputDevice*>& devices) {
  if (!initialCheckPending_) return;
  initialCheckPending_ = false;
  auto deviceOf = [&](int id) -> const InputDevice* {
    for (const InputDevice* d : devices) {
      if (d->id() == id) return d;
    }
    return nullptr;
  };
  if (type_ == Type::PassThrough && interaction_ == Interaction::None) {
    // Iterates over a copy because a handler that disables the map clears cache_.
    const auto snapshot = cache_;
    for (const auto& [key, value] : snapshot) {
      value_ = value;
      Fire(Phase::Performed, deviceOf(key.second), ControlName(bindings_[key.first]), value);
      if (!enabled()) return;
    }
    return;
  }
  const InputDevice* device = nullptr;
  std::string control;
  float strongest = -1;
  // Same order and comparison as Resolve, so the device and control belong to the value passed to
  // Drive. With nothing held, Drive receives zero and raises nothing.
  for (const auto& [key, value] : cache_) {
    if (Length(value) > strongest) {
      strongest = Length(value);
      device = deviceOf(key.second);
      control = ControlName(bindings_[key.first]);
    }
  }
  Drive(Resolve(), device, control);
}

void InputAction::OnDisable(bool raiseCallbacks) {
  const bool wasActive = phase_ != Phase::Waiting;
  // Saved before the reset: canceled handlers get the last value in their context, while the
  // action itself already reads zero.
  const Vec2 value = value_;
  cache_.clear();
  pressed_ = false;
  value_ = {};
  initialCheckPending_ = false;
  if (wasActive && raiseCallbacks) Fire(Phase::Canceled, nullptr, "", value);
  phase_ = Phase::Waiting;
}

// A composite is reported by its path, and a plain binding by its first control.
std::string InputAction::ControlName(const Binding& binding) const {
  if (binding.composite) return binding.path;
  return binding.controls.empty() ? std::string() : binding.controls.front().control;
}

}  // namespace host
