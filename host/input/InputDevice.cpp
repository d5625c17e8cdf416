/*
 * Reads control values from the stored state and derives those that are not stored: a stick's
 * half-axis from its vector, a d-pad's vector from its directions. Whether a control is pressed
 * follows from the length of that value.
 */
#include "host/input/InputDevice.h"

#include <algorithm>
#include <cmath>

#include "host/input/InputControls.h"

namespace host {

const Vec2* InputDevice::Stored(std::string_view control) const {
  auto it = state_.find(std::string(control));
  return it != state_.end() ? &it->second : nullptr;
}

Vec2 InputDevice::ReadVector(std::string_view control) const {
  if (const Vec2* value = Stored(control)) return *value;
  const auto slash = control.rfind('/');
  if (slash != std::string_view::npos) {
    // A half-axis of a stored vector.
    const std::string_view part = control.substr(slash + 1);
    if (const Vec2* parent = Stored(control.substr(0, slash))) {
      // Half-axes do not go negative: with a stored y of -0.6, "down" reads 0.6 and "up" reads 0.
      if (part == "up") return {std::max(0.0f, parent->y), 0};
      if (part == "down") return {std::max(0.0f, -parent->y), 0};
      if (part == "left") return {std::max(0.0f, -parent->x), 0};
      if (part == "right") return {std::max(0.0f, parent->x), 0};
    }
    return {};
  }
  // A vector made of stored directions (the d-pad).
  const std::string base(control);
  const Vec2* up = Stored(base + "/up");
  const Vec2* down = Stored(base + "/down");
  const Vec2* left = Stored(base + "/left");
  const Vec2* right = Stored(base + "/right");
  if (up == nullptr && down == nullptr && left == nullptr && right == nullptr) return {};
  auto v = [](const Vec2* p) { return p != nullptr ? p->x : 0.0f; };
  // Opposite directions cancel out. Right and up both at 1 give {1, 1}, which is not normalised,
  // so its Actuation is about 1.41.
  return {v(right) - v(left), v(up) - v(down)};
}

float InputDevice::Actuation(std::string_view control) const {
  const Vec2 v = ReadVector(control);
  return std::sqrt(v.x * v.x + v.y * v.y);
}

bool InputDevice::IsPressed(std::string_view control) const {
  return Actuation(control) >= InputControls::PRESS_POINT;
}

}  // namespace host
