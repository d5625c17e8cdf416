#pragma once
// SDL input: keyboard, mouse buttons, touch and gamepads (the game-controller API, with
// rumble) translated into the InputSystem's devices and events (see host/input/InputSystem.h).
//
// The window backend calls InitInput once its World exists, HandleInputEvent for every
// SDL_Event it polls, and ShutdownInput before the World goes. Pointer events for the UI are
// not made here: the window backend turns mouse and touch into PointerInput itself, so it
// passes those events on to the UI whatever HandleInputEvent returns.
//
// Gamepads: a pad that is plugged in again (same model and serial, or same model when the pad
// reports no serial) comes back as the same device with a Reconnected notice.
// Mouse positions are window coordinates, y down; events SDL synthesises from touches are
// ignored (the touch itself is reported).
#include <SDL.h>

#include "host/input/InputDevice.h"

namespace host {
class InputSystem;
}

namespace host::sdl2 {

class SdlGamepad : public InputDevice {
 public:
  SdlGamepad(std::string name, SDL_GameController* controller)
      : InputDevice("Gamepad", std::move(name)), controller_(controller) {}

  bool Rumble(float lowFrequency, float highFrequency, std::uint32_t durationMs) override;
  bool canRumble() const override;

  SDL_GameController* controller() const { return controller_; }
  void SetController(SDL_GameController* controller) { controller_ = controller; }

  Vec2 leftStick, rightStick;  // last axis values, y up

 private:
  SDL_GameController* controller_;  // owned by the SDL input state; null while unplugged
};

// Opens the game-controller subsystem and adds the keyboard, mouse and touch devices to
// `input` (not owned; it must outlive ShutdownInput). False when the subsystem could not start
// (keyboard and mouse still work).
bool InitInput(InputSystem& input);
void ShutdownInput();
// True when `event` was an input event that was translated.
bool HandleInputEvent(const SDL_Event& event);

// The control name of a key ("escape", "a", "upArrow"), or null for a key without one.
const char* KeyControlName(SDL_Scancode scancode);
// The control name of a controller button, or null.
const char* ButtonControlName(SDL_GameControllerButton button);

}  // namespace host::sdl2
