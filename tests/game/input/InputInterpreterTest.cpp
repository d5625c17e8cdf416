// The input interpreter: which maps each mode switches on, the dialog stack's mode, device
// tracking with its events, the mend for removed devices, and the navigation requests.
#include "game/input/InputInterpreter.h"

#include <gtest/gtest.h>

#include "game/core/BackHandlers.h"
#include "game/core/UIDialog.h"
#include "game/core/UIDialogManager.h"
#include "game/core/events/InputEvents.h"
#include "tests/game/input/InputFixture.h"

namespace inputtest {
namespace {

using game::InputInterpreter;
using Strings = std::vector<std::string>;

// Feeds raw device states into the input system and checks what comes out: bus events, the current
// mode and the enabled maps. MakeInterpreter empties the event list after the start-up frames, and
// Sent() empties it again on every call, so each check sees only what happened since the one
// before. Mode and device state carry over from row to row in the table tests, which makes the
// order of the rows part of what is tested.
class InterpreterTest : public InputFixture {};

TEST_F(InterpreterTest, EachModeSwitchesOnItsMaps) {
  // The flags state which maps are on after the switch. INPUT and DPAD switch on the same maps and
  // differ only in the mode reported.
  struct Case {
    Mode mode;
    bool virtualMouse, dpad, input, uiController, uiMobile;
  };
  const Case cases[] = {
      {Mode::ACTION_MAP_MODE_INPUT, false, true, true, false, true},
      {Mode::ACTION_MAP_MODE_DPAD, false, true, true, false, true},
      {Mode::ACTION_MAP_MODE_VIRTUALMOUSE, true, false, true, false, true},
      {Mode::ACTION_MAP_MODE_UI, false, true, false, true, true},
      {Mode::ACTION_MAP_MODE_NONE, false, false, false, false, false},
  };
  MakeInterpreter(Mode::ACTION_MAP_MODE_INPUT);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // The same interpreter goes through all rows, so each one also checks that the maps of the
    // mode before are switched off: VIRTUALMOUSE turns Dpad off, and UI turns it back on while
    // dropping Input.
    interpreter->SetActionMap(c.mode);
    const game::PlayerInputActions& a = *interpreter->inputActions();
    EXPECT_EQ(a.VirtualMouse.enabled(), c.virtualMouse);
    EXPECT_EQ(a.Dpad.enabled(), c.dpad);
    EXPECT_EQ(a.Input.enabled(), c.input);
    EXPECT_EQ(a.UIController.enabled(), c.uiController);
    EXPECT_EQ(a.UIMobile.enabled(), c.uiMobile);
    EXPECT_EQ(InputInterpreter::currentActionMap(), c.mode);
  }
}

TEST_F(InterpreterTest, ADialogHoldsTheUIModeAndClosingItReturnsToTheModeBefore) {
  host::GameObject::Create("Dialogs")->AddComponent<game::UIDialogManager>();
  host::GameObject* dialogObject = host::GameObject::Create("Dialog");
  auto* dialog = dialogObject->AddComponent<game::UIDialog>();
  // Inactive before the interpreter is made, so the interpreter starts in its default mode with no
  // dialog open.
  dialogObject->SetActive(false);
  MakeInterpreter(Mode::ACTION_MAP_MODE_INPUT);
  dialog->Show();
  Step();
  EXPECT_EQ(InputInterpreter::currentActionMap(), Mode::ACTION_MAP_MODE_UI);
  // Both the reported mode and the real map state are checked, as the mode alone could change
  // without the maps following.
  EXPECT_FALSE(interpreter->inputActions()->Input.enabled());
  dialog->Hide();
  Step();
  EXPECT_EQ(InputInterpreter::currentActionMap(), Mode::ACTION_MAP_MODE_INPUT);
  EXPECT_TRUE(interpreter->inputActions()->Input.enabled());
}

TEST_F(InterpreterTest, DestroyingTheInterpreterLeavesNoModeAndTheNextStartsFromItsDefault) {
  MakeInterpreter(Mode::ACTION_MAP_MODE_DPAD);
  host::Destroy(interpreter->gameObject());
  Step();
  // The mode is static and outlives the object, so destroying the interpreter has to reset it.
  EXPECT_EQ(InputInterpreter::currentActionMap(), Mode::ACTION_MAP_MODE_NONE);
  // A different default than the first one's, so a mode left over from the old interpreter would
  // be noticed.
  MakeInterpreter(Mode::ACTION_MAP_MODE_UI);
  EXPECT_EQ(InputInterpreter::currentActionMap(), Mode::ACTION_MAP_MODE_UI);
}

// What the player touches decides whether a controller is in use; every change is announced
// once, and only a change.
TEST_F(InterpreterTest, TheDeviceInUseFollowsThePlayersHands) {
  // device points to the fixture member holding the id and is resolved with this->*. Buttons are
  // pressed through the x part of value. An empty announced list means that no change of device
  // may be reported.
  struct Touch {
    const char* what;
    int InputFixture::*device;
    const char* control;
    host::Vec2 value;
    bool hasController;
    Strings announced;
  };
  const Touch touches[] = {
      {"the pad's left stick alone", &InputFixture::pad, "leftStick", {0.8f, 0}, false, {}},
      {"the pad's trigger alone", &InputFixture::pad, "rightTrigger", {1, 0}, false, {}},
      {"the pad's start alone", &InputFixture::pad, "start", {1, 0}, false, {}},
      {"the pad's south button", &InputFixture::pad, "buttonSouth", {1, 0}, true, {"device:1"}},
      {"the pad's d-pad", &InputFixture::pad, "dpad/left", {1, 0}, true, {}},
      {"a touch", &InputFixture::touch, "press", {1, 0}, false, {"device:0"}},
      {"a keyboard letter that steers nothing", &InputFixture::keyboard, "x", {1, 0}, false, {}},
      {"the down arrow", &InputFixture::keyboard, "downArrow", {1, 0}, true, {"device:1"}},
      {"the mouse moving", &InputFixture::mouse, "position", {300, 200}, false, {"device:0"}},
      {"the pad's shoulder", &InputFixture::pad, "leftShoulder", {1, 0}, true, {"device:1"}},
  };
  MakeInterpreter(Mode::ACTION_MAP_MODE_INPUT);
  for (const Touch& t : touches) {
    SCOPED_TRACE(t.what);
    Set(this->*t.device, t.control, t.value);
    // Not tied to gamepads alone: the down arrow counts as well, since it steers the highlight,
    // while the letter x does not. A stick, trigger or start on the pad is not enough.
    EXPECT_EQ(InputInterpreter::hasController(), t.hasController);
    Strings announced;
    for (const std::string& s : Sent()) {
      // Keeps only the device events, because the d-pad and the arrow also send moves. rfind with
      // position 0 tests for the prefix.
      if (s.rfind("device:", 0) == 0) announced.push_back(s);
    }
    EXPECT_EQ(announced, t.announced);
    // Let go again without a word.
    if (std::string(t.control) != "position") Set(this->*t.device, t.control, {});
    // The mouse position was left alone above, as setting it to zero would be another mouse
    // movement. Whatever the releases sent is dropped here so that the next row starts with an
    // empty list.
    Sent();
  }
}

TEST_F(InterpreterTest, UnpluggingTheLastPadFallsBackToTheKeyboardAndMouse) {
  MakeInterpreter(Mode::ACTION_MAP_MODE_INPUT);
  Press(pad, "dpad/down");
  ASSERT_TRUE(InputInterpreter::hasController());
  ASSERT_EQ(InputInterpreter::currentDeviceKind(), InputInterpreter::DeviceKind::Gamepad);
  // Drops the events of the press, so the removal alone accounts for the list checked below.
  Sent();
  input.RemoveDevice(pad);
  Step();
  EXPECT_FALSE(InputInterpreter::hasController());
  EXPECT_EQ(InputInterpreter::currentDeviceKind(), InputInterpreter::DeviceKind::Keyboard);
  EXPECT_EQ(Sent(), Strings{"device:0"});
  // The keyboard goes on steering.
  Press(keyboard, "rightArrow");
  // The removal ended the controller state, so the arrow first announces it again and then moves
  // right, in that order. The extra parentheses keep the comma inside the braces from splitting
  // the macro's arguments.
  EXPECT_EQ(Sent(), (Strings{"device:1", "move:1"}));
}

// A removed device used to switch every map off, so with the pad unplugged Escape no longer
// went back. Only when no device at all is left do the maps go off, until one comes.
TEST_F(InterpreterTest, RemovingOneDeviceKeepsBackWorkingOnTheOthers) {
  MakeInterpreter(Mode::ACTION_MAP_MODE_UI);
  int backs = 0;
  // Kept in a variable because the same handler is needed again to remove it.
  auto handler = game::BackHandlers::Handler([&] {
    ++backs;
    return true;
  });
  game::BackHandlers::Add(handler, game::BackHandlers::SCREEN);
  input.RemoveDevice(pad);
  Step();
  Press(keyboard, "escape");
  EXPECT_EQ(backs, 1);

  // The pad is already gone, so this leaves no device at all; removing only some of them must not
  // switch the maps off.
  for (int device : {keyboard, mouse, touch}) input.RemoveDevice(device);
  Step();
  EXPECT_FALSE(interpreter->inputActions()->UIMobile.enabled());
  // Brings the keyboard back under its old id, so the later press can use the same variable.
  input.ReconnectDevice(keyboard);
  Step();
  EXPECT_TRUE(interpreter->inputActions()->UIMobile.enabled());
  Press(keyboard, "escape");
  EXPECT_EQ(backs, 2);
  // The handler refers to the local counter and is held outside this test, so it must be taken off
  // before the counter goes away.
  game::BackHandlers::Remove(handler);
}

// Escape and the east button are bound in two or three maps at once; each press is one back.
TEST_F(InterpreterTest, OneBackControlPressIsOneBackPress) {
  // The same controls are tried in both modes, because different sets of maps are on in each.
  struct Case {
    Mode mode;
    int InputFixture::*device;
    const char* control;
  };
  const Case cases[] = {
      {Mode::ACTION_MAP_MODE_UI, &InputFixture::keyboard, "escape"},
      {Mode::ACTION_MAP_MODE_UI, &InputFixture::keyboard, "backspace"},
      {Mode::ACTION_MAP_MODE_UI, &InputFixture::pad, "buttonEast"},
      {Mode::ACTION_MAP_MODE_INPUT, &InputFixture::keyboard, "escape"},
      {Mode::ACTION_MAP_MODE_INPUT, &InputFixture::pad, "buttonEast"},
  };
  MakeInterpreter(Mode::ACTION_MAP_MODE_INPUT);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.control) + " in mode " + std::to_string(static_cast<int>(c.mode)));
    interpreter->SetActionMap(c.mode);
    Step();
    // Drops whatever the mode switch itself sent, so only the press is judged.
    Sent();
    Press(this->*c.device, c.control);
    Strings backs;
    for (const std::string& s : Sent()) {
      // Start is collected too, so an Escape that also opened the menu would show up as a second
      // entry.
      if (s == "back" || s == "start") backs.push_back(s);
    }
    // Outside a scenario the menu key that Escape also is opens nothing.
    EXPECT_EQ(backs, Strings{"back"});
  }
}

TEST_F(InterpreterTest, ArrowsWasdAndTheDpadMoveTheHighlightOncePerPress) {
  MakeInterpreter(Mode::ACTION_MAP_MODE_INPUT);
  // The number after move: is the direction's enum value: 0 left, 1 right, 2 up, 3 down.
  struct Case {
    int InputFixture::*device;
    const char* control;
    const char* sent;
  };
  const Case cases[] = {
      {&InputFixture::keyboard, "upArrow", "move:2"},   {&InputFixture::keyboard, "downArrow", "move:3"},
      {&InputFixture::keyboard, "leftArrow", "move:0"}, {&InputFixture::keyboard, "rightArrow", "move:1"},
      {&InputFixture::keyboard, "w", "move:2"},         {&InputFixture::keyboard, "s", "move:3"},
      {&InputFixture::keyboard, "a", "move:0"},         {&InputFixture::keyboard, "d", "move:1"},
      {&InputFixture::pad, "dpad/up", "move:2"},        {&InputFixture::pad, "dpad/right", "move:1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    Press(this->*c.device, c.control);
    Strings moves;
    for (const std::string& s : Sent()) {
      if (s.rfind("move:", 0) == 0) moves.push_back(s);
    }
    // Press includes the release and the list must match exactly, so a second move on letting go
    // would fail.
    EXPECT_EQ(moves, Strings{c.sent});
    // The first row takes the mode from INPUT to DPAD; the later rows start in DPAD and show that
    // it stays there.
    EXPECT_EQ(InputInterpreter::currentActionMap(), Mode::ACTION_MAP_MODE_DPAD) << "a move leaves the plain mode";
  }
}

TEST_F(InterpreterTest, ConfirmKeysAndTheSouthButtonPressTheHighlightOnce) {
  for (Mode mode : {Mode::ACTION_MAP_MODE_INPUT, Mode::ACTION_MAP_MODE_UI}) {
    MakeInterpreter(mode);
    // std::pair turns the literals into const char*, so the entries share one type despite their
    // different lengths, as a braced list in a for loop requires.
    for (auto [device, control] : {std::pair{keyboard, "enter"}, std::pair{keyboard, "space"}, std::pair{pad, "buttonSouth"}}) {
      SCOPED_TRACE(control);
      Press(device, control);
      Strings submits;
      for (const std::string& s : Sent()) {
        if (s == "submit") submits.push_back(s);
      }
      EXPECT_EQ(submits, Strings{"submit"});
    }
    // A tap presses what it lands on, not the highlight as well.
    input.QueueTouch(touch, 1, host::InputSystem::TouchPhase::Began, {10, 10});
    Step();
    input.QueueTouch(touch, 1, host::InputSystem::TouchPhase::Ended, {10, 10});
    Step();
    for (const std::string& s : Sent()) EXPECT_NE(s, "submit");
    // The next pass makes another interpreter; were the old one still alive, both could answer the
    // same press and send two submits.
    host::Destroy(interpreter->gameObject());
    Step();
  }
}

TEST_F(InterpreterTest, TheLeftStickClearsTheHighlight) {
  MakeInterpreter(Mode::ACTION_MAP_MODE_DPAD);
  // The exact match also rules out a move and a device event: the stick alone neither steers the
  // highlight nor puts the controller in use.
  Set(pad, "leftStick", {0, 0.9f});
  EXPECT_EQ(Sent(), Strings{"clear"});
}

}  // namespace
}  // namespace inputtest
