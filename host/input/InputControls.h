#pragma once
// Device layouts, their control names and control paths.
//
// A control path names a control of every device of a layout: "<Keyboard>/escape",
// "<Gamepad>/buttonEast", "<Mouse>/leftButton", "<Touchscreen>/press". Sub-controls are
// separated by "/": "<Gamepad>/dpad/up", "<Gamepad>/leftStick/left". A usage in braces names
// every control that serves that purpose: "*/{Cancel}" (any layout), "<Gamepad>/{Submit}".
//
// Layouts and their controls (vector controls are marked 2D):
//   Keyboard      a..z, 0..9, numpad0..numpad9, escape, enter, space, tab, backspace, delete,
//                 insert, upArrow, downArrow, leftArrow, rightArrow, pageUp, pageDown, home, end,
//                 leftShift, rightShift, leftCtrl, rightCtrl, leftAlt, rightAlt, f1..f12,
//                 minus, equals, backquote, comma, period, slash, semicolon, quote,
//                 leftBracket, rightBracket, backslash
//   Mouse         leftButton, rightButton, middleButton, position (2D, pixels, y down),
//                 scroll (2D, notches, y away from the user)
//   Touchscreen   press, position (2D) of the primary touch; touch0..touch9 /press, /position
//   Gamepad       buttonSouth, buttonEast, buttonWest, buttonNorth, leftShoulder,
//                 rightShoulder, leftTrigger, rightTrigger (0..1), start, select,
//                 leftStickPress, rightStickPress, touchpadButton, dpad (2D, from dpad/up,
//                 /down, /left, /right), leftStick and rightStick (2D, y up; /up, /down, /left,
//                 /right are their half-axes)
//   VirtualMouse  leftButton, position (2D)
// Usages: Submit (gamepad buttonSouth, keyboard enter), Cancel and Back (gamepad buttonEast,
// keyboard escape).
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct InputControls {
  static constexpr float PRESS_POINT = 0.5f;     // actuation at which a button counts as pressed
  static constexpr float RELEASE_POINT = 0.375f; // below this a pressed button is released
  static constexpr int MAX_TOUCHES = 10;

  struct Ref {
    std::string layout;   // "*" for any layout
    std::string control;  // a control name of that layout
  };

  static bool IsKnownLayout(std::string_view layout);
  static bool IsKnownControl(std::string_view layout, std::string_view control);
  // True for controls whose value is a 2D vector.
  static bool IsVectorControl(std::string_view layout, std::string_view control);
  // The concrete controls a path names; false with `error` set for a malformed path, an unknown
  // layout, control or usage.
  static bool Resolve(std::string_view path, std::vector<Ref>& out, std::string& error);
  // Whether a change of control `changed` can change the value read from control `bound`
  // (the same control, a parent of it or a part of it).
  static bool Related(std::string_view changed, std::string_view bound);
};

}  // namespace host
