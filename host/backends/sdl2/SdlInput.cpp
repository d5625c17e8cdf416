/*
 * Turns SDL events into state changes queued on an InputSystem, and keeps the link between SDL's
 * ids and that system's devices. One shared state object holds the device ids, the open pads and
 * the unplugged ones; InitInput fills it, HandleInputEvent reads it for each event, and
 * ShutdownInput empties it. Pads enter through AddPad, at start-up or on an added event, and leave
 * through RemovePad, which parks them so that a later AddPad can revive the same device. Outside
 * the span between InitInput and ShutdownInput, HandleInputEvent translates nothing and returns
 * false.
 */
#include "host/backends/sdl2/SdlInput.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/core/Log.h"
#include "host/input/InputSystem.h"

namespace host::sdl2 {
namespace {

// What the free functions below share. A plugged-in pad sits in `pads` and a removed one in
// `unplugged`, never in both; the pointers are not owned here, since AddPad hands the SdlGamepad
// itself to the InputSystem.
struct InputState {
  // Null means not initialised; HandleInputEvent and InitInput both test it.
  InputSystem* input = nullptr;
  // True only after the subsystem started, so that ShutdownInput quits it only when InitInput's
  // own start succeeded.
  bool controllersStarted = false;
  int keyboard = 0;
  int mouse = 0;
  // SDL touch id to InputSystem device id, filled on demand by Touchscreen.
  std::unordered_map<SDL_TouchID, int> touchscreens;
  std::unordered_map<SDL_JoystickID, SdlGamepad*> pads;  // plugged in, by instance id
  struct Unplugged {
    std::string key;
    SdlGamepad* pad;
  };
  std::vector<Unplugged> unplugged;  // pads that may come back
};

// Built on first use and kept for the life of the process, so ShutdownInput has to reset its
// fields by hand.
InputState& State() {
  static InputState state;
  return state;
}

// Maps a raw axis to -1..1. The clamp is for the negative end: -32768 / 32767 is slightly below
// -1, while 32767 gives exactly 1.
float Axis(Sint16 value) { return std::clamp(float(value) / 32767.0f, -1.0f, 1.0f); }

// Identity used to recognise a returning pad: the GUID, a slash, then the serial or nothing. It
// queries the open controller, so it must run before the handle is closed.
std::string PadKey(SDL_GameController* controller) {
  char guid[64] = {};
  SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(SDL_GameControllerGetJoystick(controller)), guid, sizeof guid);
  const char* serial = SDL_GameControllerGetSerial(controller);
  return std::string(guid) + "/" + (serial != nullptr ? serial : "");
}

// Opens the pad at a device index, then either revives a parked device with the same key or
// registers a new one. Joysticks without a game-controller mapping are skipped.
void AddPad(int joystickIndex) {
  InputState& state = State();
  if (!SDL_IsGameController(joystickIndex)) return;
  // The device index can shift as pads come and go; the instance id stays fixed while the pad is
  // plugged in and is what later button, axis and removal events carry.
  const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(joystickIndex);
  if (state.pads.count(instance) != 0) return;  // already open (the start-up enumeration)
  SDL_GameController* controller = SDL_GameControllerOpen(joystickIndex);
  if (controller == nullptr) {
    Log::Warning(fmt::format("Gamepad {0} could not be opened: {1}", joystickIndex, SDL_GetError()));
    return;
  }
  const std::string key = PadKey(controller);
  // Pads with equal keys, such as two of one model without serials, cannot be told apart: the one
  // unplugged first is taken first.
  auto back = std::find_if(state.unplugged.begin(), state.unplugged.end(),
                           [&](const InputState::Unplugged& u) { return u.key == key; });
  if (back != state.unplugged.end()) {
    SdlGamepad* pad = back->pad;
    state.unplugged.erase(back);
    pad->SetController(controller);
    // Clears the sticks because an axis event changes only one coordinate; otherwise the first one
    // after reconnecting would be queued with a stale partner from before the unplug.
    pad->leftStick = pad->rightStick = {};
    state.pads[instance] = pad;
    state.input->ReconnectDevice(pad->id());
    return;
  }
  const char* name = SDL_GameControllerName(controller);
  auto owned = std::make_unique<SdlGamepad>(name != nullptr ? name : "Gamepad", controller);
  // Taken before the move empties `owned`. The maps keep this raw pointer, even while the pad is
  // unplugged, so they depend on the InputSystem keeping the object.
  SdlGamepad* pad = owned.get();
  state.input->AddDevice(std::move(owned));
  state.pads[instance] = pad;
}

// Parks the pad for a later reconnect. An instance id that is not open is ignored.
void RemovePad(SDL_JoystickID instance) {
  InputState& state = State();
  auto it = state.pads.find(instance);
  if (it == state.pads.end()) return;
  SdlGamepad* pad = it->second;
  state.pads.erase(it);
  // The key is read first, as it needs the open controller; then the handle is closed and cleared,
  // so Rumble and canRumble return false while the pad is away.
  state.unplugged.push_back({PadKey(pad->controller()), pad});
  SDL_GameControllerClose(pad->controller());
  pad->SetController(nullptr);
  state.input->RemoveDevice(pad->id());
}

// Gives the InputSystem id for an SDL touch device, adding the device the first time its id is
// seen, so one that was not listed at start-up still works.
int Touchscreen(SDL_TouchID touchId) {
  InputState& state = State();
  auto it = state.touchscreens.find(touchId);
  if (it != state.touchscreens.end()) return it->second;
  const int id = state.input->AddDevice("Touchscreen", "Touchscreen").id();
  state.touchscreens[touchId] = id;
  return id;
}

// SDL gives finger positions as fractions of the window, so they are scaled to window coordinates:
// x 0.25 in an 800 wide window gives 200. If the window is not found, the size stays 1 x 1 and the
// fractions pass through.
Vec2 TouchPosition(const SDL_TouchFingerEvent& finger) {
  int width = 1, height = 1;
  if (SDL_Window* window = SDL_GetWindowFromID(finger.windowID)) SDL_GetWindowSize(window, &width, &height);
  return {finger.x * float(width), finger.y * float(height)};
}

}  // namespace

bool SdlGamepad::Rumble(float lowFrequency, float highFrequency, std::uint32_t durationMs) {
  if (controller_ == nullptr) return false;
  // Clamping before the cast keeps the strength within 16 bits: 0.5 gives 32767, and 1.5 gives
  // 65535 instead of overflowing.
  auto motor = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 0xFFFF); };
  return SDL_GameControllerRumble(controller_, motor(lowFrequency), motor(highFrequency), durationMs) == 0;
}

bool SdlGamepad::canRumble() const {
  return controller_ != nullptr && SDL_GameControllerHasRumble(controller_) == SDL_TRUE;
}

const char* KeyControlName(SDL_Scancode scancode) {
  // Built once, on the first call, and indexed by scancode. Entries not filled in below stay null,
  // which is how a key without a name is reported.
  static const std::array<const char*, SDL_NUM_SCANCODES> names = [] {
    std::array<const char*, SDL_NUM_SCANCODES> table{};
    static const char* const letters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                          "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
    // Scancodes stand for physical positions on a US layout, so "a" is the key in that place
    // whatever letter the user's layout prints on it.
    for (int i = 0; i < 26; ++i) table[SDL_SCANCODE_A + i] = letters[i];
    // SDL numbers the digit row and the keypad 1..9, 0.
    static const char* const digits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    static const char* const keypad[] = {"numpad1", "numpad2", "numpad3", "numpad4", "numpad5",
                                         "numpad6", "numpad7", "numpad8", "numpad9", "numpad0"};
    for (int i = 0; i < 10; ++i) {
      table[SDL_SCANCODE_1 + i] = digits[i];
      table[SDL_SCANCODE_KP_1 + i] = keypad[i];
    }
    static const char* const functionKeys[] = {"f1", "f2", "f3", "f4", "f5", "f6",
                                               "f7", "f8", "f9", "f10", "f11", "f12"};
    for (int i = 0; i < 12; ++i) table[SDL_SCANCODE_F1 + i] = functionKeys[i];
    // Return and keypad Enter share the name "enter", so both drive one control.
    const std::pair<SDL_Scancode, const char*> named[] = {
        {SDL_SCANCODE_ESCAPE, "escape"},       {SDL_SCANCODE_RETURN, "enter"},
        {SDL_SCANCODE_KP_ENTER, "enter"},      {SDL_SCANCODE_SPACE, "space"},
        {SDL_SCANCODE_TAB, "tab"},             {SDL_SCANCODE_BACKSPACE, "backspace"},
        {SDL_SCANCODE_DELETE, "delete"},       {SDL_SCANCODE_INSERT, "insert"},
        {SDL_SCANCODE_UP, "upArrow"},          {SDL_SCANCODE_DOWN, "downArrow"},
        {SDL_SCANCODE_LEFT, "leftArrow"},      {SDL_SCANCODE_RIGHT, "rightArrow"},
        {SDL_SCANCODE_PAGEUP, "pageUp"},       {SDL_SCANCODE_PAGEDOWN, "pageDown"},
        {SDL_SCANCODE_HOME, "home"},           {SDL_SCANCODE_END, "end"},
        {SDL_SCANCODE_LSHIFT, "leftShift"},    {SDL_SCANCODE_RSHIFT, "rightShift"},
        {SDL_SCANCODE_LCTRL, "leftCtrl"},      {SDL_SCANCODE_RCTRL, "rightCtrl"},
        {SDL_SCANCODE_LALT, "leftAlt"},        {SDL_SCANCODE_RALT, "rightAlt"},
        {SDL_SCANCODE_MINUS, "minus"},         {SDL_SCANCODE_EQUALS, "equals"},
        {SDL_SCANCODE_GRAVE, "backquote"},     {SDL_SCANCODE_COMMA, "comma"},
        {SDL_SCANCODE_PERIOD, "period"},       {SDL_SCANCODE_SLASH, "slash"},
        {SDL_SCANCODE_SEMICOLON, "semicolon"}, {SDL_SCANCODE_APOSTROPHE, "quote"},
        {SDL_SCANCODE_LEFTBRACKET, "leftBracket"}, {SDL_SCANCODE_RIGHTBRACKET, "rightBracket"},
        {SDL_SCANCODE_BACKSLASH, "backslash"},
    };
    for (const auto& [code, name] : named) table[code] = name;
    return table;
  }();
  return scancode >= 0 && scancode < SDL_NUM_SCANCODES ? names[scancode] : nullptr;
}

const char* ButtonControlName(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "buttonSouth";
    case SDL_CONTROLLER_BUTTON_B: return "buttonEast";
    case SDL_CONTROLLER_BUTTON_X: return "buttonWest";
    case SDL_CONTROLLER_BUTTON_Y: return "buttonNorth";
    case SDL_CONTROLLER_BUTTON_BACK: return "select";
    case SDL_CONTROLLER_BUTTON_START: return "start";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "leftStickPress";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "rightStickPress";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "leftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "rightShoulder";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "dpad/up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "dpad/down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "dpad/left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "dpad/right";
    case SDL_CONTROLLER_BUTTON_TOUCHPAD: return "touchpadButton";
    default: return nullptr;
  }
}

// Calling it again shuts the earlier session down first. Keyboard, mouse and touch are added
// before the controller subsystem is tried, so a false return still leaves `state.input` set and
// their events translated.
bool InitInput(InputSystem& input) {
  InputState& state = State();
  if (state.input != nullptr) ShutdownInput();
  state.input = &input;
  state.keyboard = input.AddDevice("Keyboard", "Keyboard").id();
  state.mouse = input.AddDevice("Mouse", "Mouse").id();
  for (int i = 0; i < SDL_GetNumTouchDevices(); ++i) Touchscreen(SDL_GetTouchDevice(i));
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning(fmt::format("Gamepads are not available: {0}", SDL_GetError()));
    return false;
  }
  state.controllersStarted = true;
  // SDL also queues an added event for each of these; AddPad ignores pads already open.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) AddPad(i);
  return true;
}

// Closes the controllers while their subsystem is still running, and clears each pad's handle
// because the pad objects live on in the InputSystem, which must therefore still exist. Unplugged
// pads need no closing: RemovePad did it. Calling it twice does no harm.
void ShutdownInput() {
  InputState& state = State();
  for (auto& [instance, pad] : state.pads) {
    SDL_GameControllerClose(pad->controller());
    pad->SetController(nullptr);
  }
  state.pads.clear();
  state.unplugged.clear();
  state.touchscreens.clear();
  if (state.controllersStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  state.controllersStarted = false;
  state.input = nullptr;
}

bool HandleInputEvent(const SDL_Event& event) {
  InputState& state = State();
  if (state.input == nullptr) return false;
  InputSystem& input = *state.input;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key queues a single 1.0 and then 0.0 on release. Its repeats count as handled but
      // queue nothing.
      if (event.key.repeat != 0) return true;
      const char* name = KeyControlName(event.key.keysym.scancode);
      if (name == nullptr) return false;
      input.QueueState(state.keyboard, name, event.type == SDL_KEYDOWN ? 1.0f : 0.0f);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return false;
      const char* name = event.button.button == SDL_BUTTON_LEFT     ? "leftButton"
                         : event.button.button == SDL_BUTTON_RIGHT  ? "rightButton"
                         : event.button.button == SDL_BUTTON_MIDDLE ? "middleButton"
                                                                    : nullptr;
      if (name == nullptr) return false;
      // Queued before the button, so the press or release is seen at the place where it happened.
      input.QueueState(state.mouse, "position", Vec2{float(event.button.x), float(event.button.y)});
      input.QueueState(state.mouse, name, event.type == SDL_MOUSEBUTTONDOWN ? 1.0f : 0.0f);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      input.QueueState(state.mouse, "position", Vec2{float(event.motion.x), float(event.motion.y)});
      return true;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
      // In flipped mode SDL reports the opposite sign, so a preciseY of 1 is queued as -1.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      // A wheel turn is a delta: it reads for one event and returns to zero.
      input.QueueState(state.mouse, "scroll", Vec2{event.wheel.preciseX * flip, event.wheel.preciseY * flip});
      input.QueueState(state.mouse, "scroll", Vec2{});
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const auto phase = event.type == SDL_FINGERDOWN   ? InputSystem::TouchPhase::Began
                         : event.type == SDL_FINGERUP   ? InputSystem::TouchPhase::Ended
                                                        : InputSystem::TouchPhase::Moved;
      input.QueueTouch(Touchscreen(event.tfinger.touchId), event.tfinger.fingerId, phase,
                       TouchPosition(event.tfinger));
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index, whereas in a removed event it is an instance id; AddPad
      // and RemovePad each expect their own kind.
      AddPad(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      RemovePad(event.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto it = state.pads.find(event.cbutton.which);
      const char* name = ButtonControlName(static_cast<SDL_GameControllerButton>(event.cbutton.button));
      // Also drops events from a pad that was not opened or has already been removed.
      if (it == state.pads.end() || name == nullptr) return false;
      input.QueueState(it->second->id(), name, event.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto it = state.pads.find(event.caxis.which);
      if (it == state.pads.end()) return false;
      // Each event carries one axis, so the pad remembers both coordinates of each stick. With
      // leftStick at (0.5, 0), a raw left y of 32767 stores y = -1 and queues (0.5, -1).
      SdlGamepad& pad = *it->second;
      const float v = Axis(event.caxis.value);
      switch (event.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: pad.leftStick.x = v; break;
        case SDL_CONTROLLER_AXIS_LEFTY: pad.leftStick.y = -v; break;  // SDL's y points down
        case SDL_CONTROLLER_AXIS_RIGHTX: pad.rightStick.x = v; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: pad.rightStick.y = -v; break;
        // Triggers have no partner axis, so they are queued directly and return before the stick
        // code; negative values are raised to 0.
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: input.QueueState(pad.id(), "leftTrigger", std::max(v, 0.0f)); return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: input.QueueState(pad.id(), "rightTrigger", std::max(v, 0.0f)); return true;
        default: return false;
      }
      // Only the four stick axes get this far, so anything that is not left is right.
      const bool left = event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY;
      input.QueueState(pad.id(), left ? "leftStick" : "rightStick", left ? pad.leftStick : pad.rightStick);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace host::sdl2
