// Action maps over queued device events: enabled maps only, interactions, initial checks,
// device removal, bindings by control path, and the embedded definition.
#include <gtest/gtest.h>

#include "host/input/InputActionAsset.h"
#include "host/input/InputSystem.h"
#include "tests/support/TestWorld.h"

namespace {

using host::InputAction;
using host::InputActionAsset;
using host::InputDeviceChange;
using host::InputSystem;

// Two maps sharing the escape key, and one action of each kind.
constexpr std::string_view DEFINITION = R"({
  "name": "Test",
  "maps": [
    { "name": "Game", "actions": [
      { "name": "Back", "type": "Button", "interactions": "press",
        "bindings": ["<Keyboard>/escape", "<Gamepad>/buttonEast"] } ] },
    { "name": "Menu", "actions": [
      { "name": "Close", "type": "Button", "bindings": ["<Keyboard>/escape"] } ] }
  ]
})";

// Shared set-up for the action tests: a world with its input system, plus helpers to load a
// definition, add a device, record phases and change a control. Queued input reaches the actions
// when Step runs a frame, so a test queues, steps and then looks at the recorded phases.
class InputActionsTest : public qvtest::WorldTest {
 protected:
  InputSystem& input = world.System<InputSystem>();

  // For definitions that must load without errors. The caller owns the returned asset and has to
  // keep it while using maps or actions found in it.
  std::unique_ptr<InputActionAsset> Load(std::string_view json) {
    auto result = InputActionAsset::FromJson(json, "test.json", input);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(result.errors.empty()) << result.errors.front();
    return std::move(result.asset);
  }
  // The layout doubles as the device name. The step delivers the Added notice before the test goes
  // on, so handlers of onDeviceChange have already run when the id is returned.
  int Add(const char* layout) {
    const int id = input.AddDevice(layout, layout).id();
    Step();
    return id;
  }
  // Records the phases an action reports: S(tarted) P(erformed) C(anceled).
  struct Recorder {
    // Letters are appended in the order the callbacks run, so a full press and release of a plain
    // button reads "SPC".
    std::string phases;
    // One entry for each P in phases; S and C add nothing here.
    std::vector<host::Vec2> values;
    // The handlers hold a pointer to this recorder, so it must not be moved after attaching and
    // must still exist whenever the action reports a phase.
    void Attach(InputAction& action) {
      action.started += [this](const InputAction::CallbackContext&) { phases += 'S'; };
      action.performed += [this](const InputAction::CallbackContext& c) {
        phases += 'P';
        values.push_back(c.ReadVector2());
      };
      action.canceled += [this](const InputAction::CallbackContext&) { phases += 'C'; };
    }
  };
  // Queues one change and runs one frame, so successive calls are seen as separate changes. A
  // value of 0 is a release. Tests that need two changes in the same frame, or a two-axis value,
  // call QueueState themselves.
  void Press(int device, const char* control, float value = 1) {
    input.QueueState(device, control, value);
    Step();
  }
};

TEST_F(InputActionsTest, ABindingFiresOnlyWhileItsMapIsEnabled) {
  struct Case {
    const char* name;
    // Maps in enable are switched on first, then those in disable are switched off, all before the
    // key is touched.
    std::vector<const char*> enable, disable;
    const char* game;  // phases of Game/Back for press + release of escape
    const char* menu;  // phases of Menu/Close
  };
  const Case cases[] = {
      {"nothing enabled", {}, {}, "", ""},
      {"game map only", {"Game"}, {}, "SPC", ""},
      {"menu map only", {"Menu"}, {}, "", "SPC"},
      {"both maps see the shared key", {"Game", "Menu"}, {}, "SPC", "SPC"},
      {"enabled then disabled", {"Game", "Menu"}, {"Game"}, "", "SPC"},
  };
  // One keyboard serves all rows. Each row ends with escape released, so the next press is a real
  // change.
  const int keyboard = Add("Keyboard");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh asset per row keeps maps enabled by an earlier row from reporting into this one.
    auto asset = Load(DEFINITION);
    Recorder game, menu;
    game.Attach(*asset->FindAction("Game/Back"));
    menu.Attach(*asset->FindAction("Menu/Close"));
    for (const char* map : c.enable) asset->FindMap(map)->Enable();
    // In the last row Game goes on and off again before any press. Nothing is held at that point,
    // so no cancel is expected and its phases stay empty.
    for (const char* map : c.disable) asset->FindMap(map)->Disable();
    Press(keyboard, "escape", 1);
    Press(keyboard, "escape", 0);
    EXPECT_EQ(game.phases, c.game);
    EXPECT_EQ(menu.phases, c.menu);
  }
}

TEST_F(InputActionsTest, DisablingAMapCancelsWhatIsHeld) {
  const int keyboard = Add("Keyboard");
  auto asset = Load(DEFINITION);
  Recorder game;
  game.Attach(*asset->FindAction("Game/Back"));
  asset->Enable();
  Press(keyboard, "escape", 1);
  // The cancel is raised inside Disable itself: no Step runs between this call and the check for
  // "SPC".
  asset->FindMap("Game")->Disable();
  EXPECT_EQ(game.phases, "SPC");
  // The real release comes after the cancel and must not add a second C.
  Press(keyboard, "escape", 0);
  EXPECT_EQ(game.phases, "SPC");
}

TEST_F(InputActionsTest, KindsAndInteractions) {
  struct Case {
    const char* name;
    const char* type;
    const char* interactions;
    std::vector<float> values;  // successive values of the bound trigger
    const char* phases;
  };
  // In the hysteresis row 0.6 passes the press point and gives S and P, 0.45 is still above the
  // release point, 0.55 is therefore no new press, and 0.3 gives C. A release action starts on the
  // press and performs on the way up, with no C. A value action performs on each non-zero change
  // and cancels at 0, so 0.2, 0.7, 0 gives S P, P, C. In the last row 0.2 stays below the press
  // point, so the second 0 performs nothing.
  const Case cases[] = {
      {"button", "Button", "", {1, 0}, "SPC"},
      {"press", "Button", "press", {1, 0}, "SPC"},
      {"release", "Button", "release", {1, 0}, "SP"},
      {"press and release", "Button", "pressAndRelease", {1, 0}, "SPP"},
      {"pass-through reports every change", "PassThrough", "", {0.2f, 1, 0}, "PPP"},
      {"pass-through with press", "PassThrough", "press", {0.2f, 1, 0}, "SPC"},
      {"value", "Value", "", {0.2f, 0.7f, 0}, "SPPC"},
      // Between the release point (0.375) and the press point (0.5) nothing changes.
      {"analog hysteresis", "Button", "", {0.6f, 0.45f, 0.55f, 0.3f}, "SPC"},
      {"below the press point", "Button", "press", {0.4f, 0}, ""},
      {"release twice needs a press between", "Button", "release", {1, 0, 0.2f, 0}, "SP"},
  };
  const int pad = Add("Gamepad");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows without an interaction still write the field, as an empty string, which the loader has
    // to accept without an error.
    const std::string json = std::string(R"({"maps":[{"name":"M","actions":[{"name":"A","type":")") + c.type +
                             R"(","interactions":")" + c.interactions +
                             R"(","bindings":["<Gamepad>/rightTrigger"]}]}]})";
    auto asset = Load(json);
    Recorder r;
    r.Attach(*asset->FindAction("M/A"));
    asset->Enable();
    for (float v : c.values) Press(pad, "rightTrigger", v);
    EXPECT_EQ(r.phases, c.phases);
    // The asset goes before the trigger is reset, so the reset cannot reach its action. The reset
    // itself matters for a row such as the hysteresis one, which leaves the trigger at 0.3.
    asset.reset();
    Press(pad, "rightTrigger", 0);
  }
}

TEST_F(InputActionsTest, TheStrongestOfSeveralControlsDrivesAButton) {
  const int keyboard = Add("Keyboard");
  const int pad = Add("Gamepad");
  auto asset = Load(DEFINITION);
  Recorder r;
  r.Attach(*asset->FindAction("Game/Back"));
  asset->Enable();
  // Escape gives S and P. The pad button then adds nothing, because the action is already pressed,
  // and lifting escape leaves the pad's 1 as the strongest value. C comes when the pad button goes
  // up too.
  Press(keyboard, "escape", 1);
  Press(pad, "buttonEast", 1);
  Press(keyboard, "escape", 0);  // the pad still holds it
  EXPECT_EQ(r.phases, "SP");
  Press(pad, "buttonEast", 0);
  EXPECT_EQ(r.phases, "SPC");
}

TEST_F(InputActionsTest, InitialCheckReportsWhatIsHeldWhenEnabled) {
  struct Case {
    const char* name;
    const char* type;
    const char* interactions;
    bool initialCheck;
    const char* afterEnable;   // phases in the first frame after enabling
    const char* afterRelease;  // phases after the held key is released
  };
  // With the check, a held key counts as a press: a release action starts in the first frame and
  // performs when the key goes up. A pass-through action without it has no press state to miss, so
  // the release alone is a change and gives one P.
  const Case cases[] = {
      {"button with initial check", "Button", "press", true, "SP", "SPC"},
      {"button without", "Button", "press", false, "", ""},
      // Without the check, the release of a press it never saw does not perform.
      {"release without", "Button", "release", false, "", ""},
      {"release with initial check", "Button", "release", true, "S", "SP"},
      {"pass-through with initial check", "PassThrough", "", true, "P", "PP"},
      {"pass-through without still sees the change", "PassThrough", "", false, "", "P"},
  };
  const int keyboard = Add("Keyboard");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The key goes down, and its frame passes, before the asset exists. The action can therefore
    // learn of the press only through the initial check, not from an event.
    Press(keyboard, "space", 1);
    const std::string json = std::string(R"({"maps":[{"name":"M","actions":[{"name":"A","type":")") + c.type +
                             R"(","interactions":")" + c.interactions + R"(","initialStateCheck":)" +
                             (c.initialCheck ? "true" : "false") + R"(,"bindings":["<Keyboard>/space"]}]}]})";
    auto asset = Load(json);
    Recorder r;
    r.Attach(*asset->FindAction("M/A"));
    asset->Enable();
    EXPECT_EQ(r.phases, "") << "the initial check waits for the Input phase";
    Step();
    EXPECT_EQ(r.phases, c.afterEnable);
    // This also leaves space up for the next row, where pressing a key that is already down would
    // be no change.
    Press(keyboard, "space", 0);
    EXPECT_EQ(r.phases, c.afterRelease);
  }
}

TEST_F(InputActionsTest, ARemovedDevicesActionsStopUntilTheNextEnable) {
  // What the game's interpreter does: every map off when a device goes, on again when one comes.
  auto asset = Load(DEFINITION);
  // Registered before the devices are added, so it also runs for their Added notices. Whatever is
  // not a removal, a reconnect included, turns Game on.
  input.onDeviceChange += [&](host::InputDevice&, InputDeviceChange change) {
    if (change == InputDeviceChange::Removed) asset->Disable();
    else asset->FindMap("Game")->Enable();
  };
  const int keyboard = Add("Keyboard");
  const int pad = Add("Gamepad");
  Recorder r;
  r.Attach(*asset->FindAction("Game/Back"));
  // The handler has already enabled this map when the devices were added. Enabling it again must
  // not disturb the phases that follow.
  asset->FindMap("Game")->Enable();
  Press(pad, "buttonEast", 1);
  EXPECT_EQ(r.phases, "SP");
  input.RemoveDevice(pad);
  // The Removed notice arrives in this step, and the handler then disables all maps. The held
  // button must yield one C, even though both the loss of the device and the disabling end it.
  Step();
  EXPECT_EQ(r.phases, "SPC") << "the held button is released with its device";
  // The keyboard is still connected, but its map is off, so these two changes go unheard.
  Press(keyboard, "escape", 1);
  Press(keyboard, "escape", 0);
  Press(pad, "buttonEast", 1);  // a removed device sends nothing
  EXPECT_EQ(r.phases, "SPC");
  // The device keeps its id across the reconnect. The notice in the next step turns Game on again
  // through the handler.
  input.ReconnectDevice(pad);
  Step();
  // This is a condition for the last press: had the pad kept buttonEast at 1, queueing 1 again
  // would be no change and no S and P would follow.
  EXPECT_FALSE(input.FindDevice(pad)->IsPressed("buttonEast")) << "a reconnected pad starts released";
  Press(pad, "buttonEast", 1);
  EXPECT_EQ(r.phases, "SPCSP");
}

TEST_F(InputActionsTest, BindingsByControlPath) {
  struct Case {
    const char* name;
    std::string binding;  // a JSON binding
    const char* layout;
    const char* control;
    // Both axes of the raw control; a button or key uses x and leaves y at 0.
    host::Vec2 value;
    host::Vec2 expected;  // the action's value after the change
  };
  // Four keys joined into one two-axis value. As the row with d shows, right is positive x.
  const std::string wasd =
      R"({"composite":"2DVector","up":"<Keyboard>/w","down":"<Keyboard>/s","left":"<Keyboard>/a","right":"<Keyboard>/d"})";
  // A binding can reshape the value. Pressing dpad/left with 1 makes the whole d-pad read (-1, 0).
  // The half-axis leftStick/down turns a stick at (0.3, -0.8) into 0.8 on x, dropping the sideways
  // part and the sign. A usage such as {Cancel} matches by role: escape on a keyboard, buttonEast
  // on a gamepad, and not buttonSouth.
  const Case cases[] = {
      {"a key", R"("<Keyboard>/q")", "Keyboard", "q", {1, 0}, {1, 0}},
      {"another key does nothing", R"("<Keyboard>/q")", "Keyboard", "w", {1, 0}, {0, 0}},
      {"same control of another layout", R"("<Mouse>/leftButton")", "VirtualMouse", "leftButton", {1, 0}, {0, 0}},
      {"mouse button", R"("<Mouse>/leftButton")", "Mouse", "leftButton", {1, 0}, {1, 0}},
      {"d-pad from its direction", R"("<Gamepad>/dpad")", "Gamepad", "dpad/left", {1, 0}, {-1, 0}},
      {"half-axis of a stick", R"("<Gamepad>/leftStick/down")", "Gamepad", "leftStick", {0.3f, -0.8f}, {0.8f, 0}},
      {"composite key", wasd, "Keyboard", "d", {1, 0}, {1, 0}},
      {"usage on a keyboard", R"("*/{Cancel}")", "Keyboard", "escape", {1, 0}, {1, 0}},
      {"usage on a gamepad", R"("*/{Cancel}")", "Gamepad", "buttonEast", {1, 0}, {1, 0}},
      {"usage elsewhere", R"("*/{Cancel}")", "Gamepad", "buttonSouth", {1, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int device = Add(c.layout);
    // The binding is spliced in as it stands: a plain path brings its own quotes, while the
    // composite is a JSON object.
    auto asset = Load(R"({"maps":[{"name":"M","actions":[{"name":"A","type":"PassThrough","bindings":[)" +
                      c.binding + "]}]}]}");
    asset->Enable();
    input.QueueState(device, c.control, c.value);
    Step();
    const host::Vec2 value = asset->FindAction("M/A")->ReadVector2();
    EXPECT_FLOAT_EQ(value.x, c.expected.x);
    EXPECT_FLOAT_EQ(value.y, c.expected.y);
    // The row leaves its control held, so the device is removed to keep that state and the extra
    // keyboard or pad out of the next row.
    input.RemoveDevice(device);
    Step();
  }
}

TEST_F(InputActionsTest, DiagonalOfTwoKeysIsAsLongAsOneKey) {
  const int keyboard = Add("Keyboard");
  auto asset = Load(R"({"maps":[{"name":"M","actions":[{"name":"Move","type":"Value","bindings":[
      {"composite":"2DVector","up":"<Keyboard>/w","down":"<Keyboard>/s","left":"<Keyboard>/a","right":"<Keyboard>/d"}]}]}]})");
  asset->Enable();
  // Both keys are queued before one step, so the action sees them together. The raw sum (1, 1) is
  // about 1.414 long; scaled to length 1 it becomes 0.7071 on each axis.
  input.QueueState(keyboard, "w", 1.0f);
  input.QueueState(keyboard, "d", 1.0f);
  Step();
  const host::Vec2 v = asset->FindAction("M/Move")->ReadVector2();
  EXPECT_NEAR(v.x, 0.7071f, 1e-3);
  EXPECT_NEAR(v.y, 0.7071f, 1e-3);
}

TEST_F(InputActionsTest, StickDeadzoneSilencesADriftingStick) {
  const int pad = Add("Gamepad");
  auto asset = Load(R"({"maps":[{"name":"M","actions":[{"name":"Nav","type":"PassThrough",
      "processors":"stickDeadzone","bindings":["<Gamepad>/leftStick"]}]}]})");
  Recorder r;
  r.Attach(*asset->FindAction("M/Nav"));
  asset->Enable();
  // Both values fall inside the deadzone and are processed to 0. The action's value does not
  // change, so even a pass-through action reports nothing.
  Press(pad, "leftStick", 0.05f);
  Press(pad, "leftStick", 0.1f);
  EXPECT_EQ(r.phases, "");
  input.QueueState(pad, "leftStick", host::Vec2{0, 1});
  Step();
  // An assertion, not an expectation: back() on the next line needs at least one recorded value.
  ASSERT_EQ(r.phases, "P");
  EXPECT_FLOAT_EQ(r.values.back().y, 1.0f);
}

TEST_F(InputActionsTest, DefinitionErrorsNameTheSourceAndTheRestLoads) {
  // The text goes wrong on its third line, where the value after "name" is missing. A syntax error
  // leaves nothing to salvage, so there is no asset and a single error.
  auto broken = InputActionAsset::FromJson("{\n  \"maps\": [\n    { \"name\": ,\n", "bad.json", input);
  EXPECT_EQ(broken.asset, nullptr);
  ASSERT_EQ(broken.errors.size(), 1u);
  EXPECT_EQ(broken.errors[0].rfind("bad.json:3: not valid JSON", 0), 0u) << broken.errors[0];

  // How much is lost depends on where the fault sits. An unknown control drops its binding and
  // keeps the action, so Typo is left with escape, while an unknown type drops the whole action.
  // Fine is untouched by its neighbours.
  auto partial = InputActionAsset::FromJson(R"({"maps":[{"name":"M","actions":[
      {"name":"Typo","type":"Button","bindings":["<Gamepad>/buttonEst","<Keyboard>/escape"]},
      {"name":"Odd","type":"Buttn"},
      {"name":"Fine","type":"Button","bindings":["<Keyboard>/enter"]}]}]})",
                                            "partial.json", input);
  ASSERT_NE(partial.asset, nullptr);
  ASSERT_EQ(partial.errors.size(), 2u);
  EXPECT_EQ(partial.errors[0],
            "partial.json: map 'M', action 'Typo': unknown control 'buttonEst' of layout 'Gamepad' in control path "
            "'<Gamepad>/buttonEst'");
  EXPECT_EQ(partial.errors[1], "partial.json: map 'M', action 'Odd': unknown type 'Buttn' (expected Button, "
                               "PassThrough or Value)");
  // Errors are returned to the caller and also written to the log with the same text.
  EXPECT_TRUE(log.Contains(host::Log::Level::Error, partial.errors[0]));
  EXPECT_EQ(partial.asset->FindAction("M/Typo")->bindings().size(), 1u);
  EXPECT_EQ(partial.asset->FindAction("M/Odd"), nullptr);
  EXPECT_NE(partial.asset->FindAction("M/Fine"), nullptr);
}

// An unknown field is an error and leaves out the part that holds it, like any other fault of
// that part; a field of the wrong type is reported instead of stopping the whole load.
TEST_F(InputActionsTest, UnknownFieldsAndWrongTypesAreReportedAndTheirPartLeftOut) {
  // One stray field at each level: in an action it drops the action, in a composite just that
  // binding, in a map the map. The number for "type" drops its action in the same way.
  auto result = InputActionAsset::FromJson(R"({"maps":[
      {"name":"M","actions":[
        {"name":"Typo","type":"Button","interaction":"press","bindings":["<Keyboard>/escape"]},
        {"name":"Number","type":3},
        {"name":"Pad","type":"Value","bindings":[
          {"composite":"2DVector","up":"<Keyboard>/w","down":"<Keyboard>/s","left":"<Keyboard>/a",
           "right":"<Keyboard>/d","diagonal":"<Keyboard>/q"},
          "<Keyboard>/enter"]},
        {"name":"Fine","type":"Button","bindings":["<Keyboard>/enter"]}]},
      {"name":"Extra","actions":[],"enabled":true}]})",
                                           "strict.json", input);
  ASSERT_NE(result.asset, nullptr);
  // The whole list is compared, so the errors must come in document order with nothing extra.
  EXPECT_EQ(result.errors, (std::vector<std::string>{
                               "strict.json: map 'M', action 'Typo': unknown field \"interaction\"",
                               "strict.json: map 'M', action 'Number': \"type\" must be a text",
                               "strict.json: map 'M', action 'Pad': unknown field \"diagonal\"",
                               "strict.json: map 'Extra': unknown field \"enabled\"",
                           }));
  EXPECT_EQ(result.asset->FindAction("M/Typo"), nullptr);
  EXPECT_EQ(result.asset->FindAction("M/Number"), nullptr);
  ASSERT_NE(result.asset->FindAction("M/Pad"), nullptr);
  EXPECT_EQ(result.asset->FindAction("M/Pad")->bindings().size(), 1u);  // only the plain one
  EXPECT_NE(result.asset->FindAction("M/Fine"), nullptr);
  EXPECT_EQ(result.asset->FindMap("Extra"), nullptr);

  // At the top level the part that holds the unknown field is the entire document, so no asset is
  // returned although "maps" itself is valid.
  auto top = InputActionAsset::FromJson(R"({"name":"T","map":[],"maps":[]})", "top.json", input);
  EXPECT_EQ(top.asset, nullptr);
  EXPECT_EQ(top.errors, (std::vector<std::string>{"top.json: unknown field \"map\""}));
}

TEST_F(InputActionsTest, TheEmbeddedDefinitionHasTheFiveMapsAndLoadsCleanly) {
  auto result = host::LoadEmbeddedInputActions(input);
  ASSERT_NE(result.asset, nullptr);
  EXPECT_TRUE(result.errors.empty()) << result.errors.front();
  // Action names are compared in the order the definition lists them. The maps are looked up by
  // name, so their own order is free.
  const std::map<std::string, std::vector<std::string>> expected = {
      {"VirtualMouse", {"Select", "Click", "CancelVirtualMouse", "MouseMovement", "Point"}},
      {"Dpad", {"Navigate", "Select", "Submit", "CancelDpad"}},
      {"Input", {"ToggleZoom", "Back", "Clear", "ElementMovement", "CycleThinkingLeft", "CycleThinkingRight",
                 "JumpToScroll", "ToggleHints", "QuickTravel", "MenuToggle", "DebugButton", "Help",
                 "CancelContextDialog"}},
      {"UIController", {"Click", "Navigate", "Point", "Submit", "NextPage", "PreviousPage", "Back", "MenuToggle",
                        "DebugButton", "Cancel", "UINorthButton"}},
      {"UIMobile", {"Navigate", "Submit", "Cancel", "Point", "Click", "ScrollWheel", "MiddleClick", "RightClick",
                    "TrackedDevicePosition", "TrackedDeviceOrientation", "Back"}},
  };
  // Without this count an additional map would go unnoticed, since the loop looks up the expected
  // names alone.
  ASSERT_EQ(result.asset->maps().size(), expected.size());
  for (const auto& [map, actions] : expected) {
    SCOPED_TRACE(map);
    const host::InputActionMap* m = result.asset->FindMap(map);
    ASSERT_NE(m, nullptr);
    std::vector<std::string> names;
    for (const auto& a : m->actions()) names.push_back(a->name());
    EXPECT_EQ(names, actions);
  }
  EXPECT_EQ(result.asset->FindAction("Dpad/Submit")->interaction(), InputAction::Interaction::Release);
  EXPECT_TRUE(result.asset->FindAction("UIMobile/Click")->initialStateCheck());
}

TEST_F(InputActionsTest, TheMobileBackActionAnswersEscapeAndTheEastButton) {
  const int keyboard = Add("Keyboard");
  const int pad = Add("Gamepad");
  auto asset = host::LoadEmbeddedInputActions(input).asset;
  asset->FindMap("UIMobile")->Enable();
  // Counts performed callbacks from both devices. Two presses and two releases must give 2, so a
  // release may not perform.
  int backs = 0;
  asset->FindAction("UIMobile/Back")->performed += [&](const InputAction::CallbackContext& c) {
    if (c.performed()) ++backs;
  };
  Press(keyboard, "escape", 1);
  Press(keyboard, "escape", 0);
  Press(pad, "buttonEast", 1);
  Press(pad, "buttonEast", 0);
  EXPECT_EQ(backs, 2);
}

}  // namespace
