#pragma once
// One input device: its layout (see InputControls.h), its name, and the current value of each
// control. Values change only in the Input phase, when the InputSystem dispatches the events
// backends queued. Buttons read 0 or 1 (triggers 0..1), vector controls a Vec2.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "host/core/Math.h"
#include "host/input/InputControls.h"

namespace host {

class InputDevice {
 public:
  InputDevice(std::string layout, std::string name) : layout_(std::move(layout)), name_(std::move(name)) {}
  virtual ~InputDevice() = default;
  InputDevice(const InputDevice&) = delete;
  InputDevice& operator=(const InputDevice&) = delete;

  int id() const { return id_; }                       // given by the InputSystem, never reused
  const std::string& layout() const { return layout_; }
  const std::string& name() const { return name_; }
  bool isGamepad() const { return layout_ == "Gamepad"; }
  bool connected() const { return connected_; }        // added and not removed
  bool enabled() const { return enabled_; }

  // The value of a control; a stick's half-axis ("leftStick/up") and the d-pad as a whole
  // ("dpad") are derived from what is stored. Unknown controls read zero.
  Vec2 ReadVector(std::string_view control) const;
  float ReadValue(std::string_view control) const { return ReadVector(control).x; }
  float Actuation(std::string_view control) const;  // the magnitude of the value
  bool IsPressed(std::string_view control) const;

  // Gamepad rumble: low- and high-frequency motor strengths 0..1 for a duration; zeros stop it.
  // False when the device cannot rumble.
  virtual bool Rumble(float lowFrequency, float highFrequency, std::uint32_t durationMs) {
    (void)lowFrequency, (void)highFrequency, (void)durationMs;
    return false;
  }
  virtual bool canRumble() const { return false; }

 private:
  friend class InputSystem;

  const Vec2* Stored(std::string_view control) const;

  int id_ = 0;
  std::string layout_;
  std::string name_;
  bool connected_ = false;
  bool enabled_ = true;
  std::unordered_map<std::string, Vec2> state_;
  // Touchscreens: the finger held in each touch slot (-1 free) and the primary slot.
  std::array<std::int64_t, InputControls::MAX_TOUCHES> fingers_ = [] {
    std::array<std::int64_t, InputControls::MAX_TOUCHES> free{};
    free.fill(-1);
    return free;
  }();
  int primaryTouch_ = -1;
};

}  // namespace host
