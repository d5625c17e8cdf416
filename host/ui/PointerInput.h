#pragma once
// Raw pointer input as a backend reports it. The mouse acts as a single touch: button 0 (left)
// or a finger press is Down/Up; other buttons are reported but do not press.
#include "host/core/Math.h"

namespace host {

struct PointerInput {
  enum class Type { Move, Down, Up, Wheel, Leave };
  Type type = Type::Move;
  Vec2 position;    // screen pixels, y down, origin at the drawable's top-left
  Vec2 wheelDelta;  // Wheel: notches, y positive away from the user
  int button = 0;   // 0 left / touch, 1 right, 2 middle
};

}  // namespace host
