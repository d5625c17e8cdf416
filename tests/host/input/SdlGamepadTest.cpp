// Real devices through SDL with no hardware: a virtual gamepad (SDL_JoystickAttachVirtualEx)
// that SDL's game-controller API maps like a real pad, and keyboard events pushed into SDL's
// queue. Both reach the input system through the headless backend's input pump, the same
// translation the window's events take.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/backends/headless/HeadlessBackend.h"
#include "host/backends/sdl2/SdlSpriteLoader.h"
#include "host/input/InputSystem.h"
#include "tests/support/TestWorld.h"

namespace {

using host::InputDeviceChange;

// The rumble requests the virtual pad received: (low, high) motor strengths.
std::vector<std::pair<Uint16, Uint16>>& Rumbles() {
  // SDL calls the rumble callback as a plain function with no fixture to hand, so the requests sit
  // in a static that outlives each test; SetUp empties it so one test cannot see another's.
  static std::vector<std::pair<Uint16, Uint16>> rumbles;
  return rumbles;
}

// Zero tells SDL the rumble request succeeded.
int VirtualRumble(void*, Uint16 low, Uint16 high) {
  Rumbles().emplace_back(low, high);
  return 0;
}

class SdlDevicesTest : public qvtest::WorldTest {
 protected:
  // The handler is attached before the first frame, so no device change is missed. Keyboard and
  // mouse arrive in that frame and are filtered out, which leaves changes holding gamepad entries
  // only, such as "Gamepad Added".
  void SetUp() override {
    Rumbles().clear();
    backend.Attach(world);
    ASSERT_TRUE(backend.OpenInput(world)) << SDL_GetError();
    input.onDeviceChange += [this](host::InputDevice& device, InputDeviceChange change) {
      if (device.isGamepad()) changes.push_back(device.layout() + " " + host::ToString(change));
    };
    Frames(1);  // the keyboard and the mouse are connected from here on
  }
  void TearDown() override {
    // The handle is closed before its device is detached, and the device before the backend closes
    // input. UnplugPad resets both members, so a pad already removed is not released twice.
    if (joystick != nullptr) SDL_JoystickClose(joystick);
    if (virtualIndex >= 0) SDL_JoystickDetachVirtual(virtualIndex);
    backend.CloseInput();
  }

  // Plugs in a generic pad with every standard button and axis.
  void PlugPad() {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    // SDL refuses a description whose version does not match, so this is set after the struct is
    // zeroed.
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    desc.Rumble = &VirtualRumble;
    virtualIndex = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(virtualIndex, 0) << SDL_GetError();
    // The test needs an open handle of its own, because SDL's virtual button and axis setters take
    // a joystick rather than an index.
    joystick = SDL_JoystickOpen(virtualIndex);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    Frames(2);
  }
  void UnplugPad() {
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    SDL_JoystickDetachVirtual(virtualIndex);
    virtualIndex = -1;
    Frames(2);
  }
  // SDL applies a virtual button's new state at its next joystick update, so the pad shows it only
  // after the frame that follows.
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
    Frames(1);
  }
  // Only the scancode identifies the key; the keycode stays zero, so the translation has to work
  // from the scancode.
  void Key(SDL_Scancode code, bool down) {
    SDL_Event event;
    SDL_zero(event);
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = code;
    SDL_PushEvent(&event);
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Pumping comes before the step, so the world sees input in the same frame it was queued.
      backend.PumpInput();
      world.Step(qvtest::kDt);
    }
  }
  // Gives the first connected gamepad, or null once it is unplugged; the device itself can still
  // be found by its id.
  host::InputDevice* Pad() const {
    for (host::InputDevice* device : input.connectedDevices()) {
      if (device->isGamepad()) return device;
    }
    return nullptr;
  }

  // Declared before the backend, which is constructed with it; members are initialized in
  // declaration order.
  host::sdl2::SdlSpriteLoader pictures;
  host::headless::HeadlessBackend backend{64, 64, pictures};
  host::InputSystem& input = world.System<host::InputSystem>();
  std::vector<std::string> changes;
  int virtualIndex = -1;
  SDL_Joystick* joystick = nullptr;
};

TEST_F(SdlDevicesTest, AVirtualPadIsAGamepadWhoseButtonsAndStickArriveByTheirNames) {
  PlugPad();
  host::InputDevice* pad = Pad();
  ASSERT_NE(pad, nullptr) << "SDL maps the virtual pad as a game controller";
  EXPECT_EQ(changes, std::vector<std::string>{"Gamepad Added"});
  Button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_TRUE(pad->IsPressed("buttonSouth"));
  Button(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_FALSE(pad->IsPressed("buttonSouth"));
  Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  EXPECT_EQ(pad->ReadVector("dpad"), (host::Vec2{-1, 0}));
  // SDL's vertical axis is negative upwards while the stick vector is positive upwards, so a value
  // near -32767 must read as a y close to 1.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed away: up
  Frames(1);
  EXPECT_GT(pad->ReadVector("leftStick").y, 0.9f);
}

TEST_F(SdlDevicesTest, UnpluggingAndPluggingThePadAgainIsTheSameDevice) {
  PlugPad();
  const int id = Pad()->id();
  // The button is still down when the pad goes, and the test sends no release for it, so the
  // removal itself has to clear the state.
  Button(SDL_CONTROLLER_BUTTON_B, true);
  UnplugPad();
  EXPECT_EQ(Pad(), nullptr);
  EXPECT_FALSE(input.FindDevice(id)->IsPressed("buttonEast")) << "an unplugged pad holds no button";
  PlugPad();
  ASSERT_NE(Pad(), nullptr);
  EXPECT_EQ(Pad()->id(), id);
  EXPECT_EQ(changes, (std::vector<std::string>{"Gamepad Added", "Gamepad Removed", "Gamepad Reconnected"}));
}

TEST_F(SdlDevicesTest, HapticsRumbleThePadThatHasMotors) {
  PlugPad();
  Button(SDL_CONTROLLER_BUTTON_A, true);  // the pad in use
  ASSERT_TRUE(Pad()->canRumble());
  input.haptics().Pop();
  ASSERT_FALSE(Rumbles().empty());
  EXPECT_GT(Rumbles().front().first, 0);
}

TEST_F(SdlDevicesTest, PushedKeyEventsReachTheKeyboard) {
  host::InputDevice* keyboard = nullptr;
  for (host::InputDevice* device : input.connectedDevices()) {
    if (device->layout() == "Keyboard") keyboard = device;
  }
  ASSERT_NE(keyboard, nullptr);
  // Building std::pair from a literal decays it to const char*, which gives the four entries one
  // common type despite their different name lengths.
  for (auto [code, name] : {std::pair{SDL_SCANCODE_TAB, "tab"}, std::pair{SDL_SCANCODE_PAGEDOWN, "pageDown"},
                            std::pair{SDL_SCANCODE_BACKSPACE, "backspace"}, std::pair{SDL_SCANCODE_W, "w"}}) {
    Key(code, true);
    EXPECT_TRUE(keyboard->IsPressed(name)) << name;
    Key(code, false);
    EXPECT_FALSE(keyboard->IsPressed(name)) << name;
  }
}

}  // namespace
