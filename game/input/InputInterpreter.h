#pragma once
// InputInterpreter: the scene component that turns the player's devices into the game's
// actions. It owns the scene's PlayerInputActions, keeps the input mode, routes the back
// action, tracks which kind of device the player uses and follows the dialog stack.
//
// Modes and the maps they enable (UIMobile, the pointer and the platform back, is on in
// every mode but NONE):
//   INPUT         Input + Dpad          the scene's own controls; a move of the d-pad or the
//                                       arrow keys switches to DPAD
//   DPAD          Input + Dpad          a highlight moves over the topmost screen's items
//   VIRTUALMOUSE  Input + VirtualMouse  the left stick drives a cursor
//   UI            UIController + Dpad   a dialog of the dialog stack is open
//   NONE          nothing               no interpreter in the scene
// The mode is process state shared by every interpreter (the next scene's interpreter starts
// from its defaultMode).
//
// Back: every back control (gamepad east, Escape, Backspace and the definition's own keys)
// makes one back press per frame, however many maps bind it. The press goes to the back
// handlers from the topmost open layer down (game/core/BackHandlers.h); the interpreter's own
// handler, the lowest, is the in-scenario cascade. The menu toggle that shares Escape with
// back opens the scenario menu only when the back press closed nothing.
//
// Devices: a gamepad's face buttons, d-pad and shoulders, or a keyboard navigation key, mean
// the player uses a controller (hasController true); a mouse or touch input means they do not.
// Sticks, triggers, start and select alone change nothing. Unplugging the last gamepad falls
// back to the keyboard and mouse. A removed device switches the maps off only when no device
// is left; otherwise the mode is applied again, so back keeps working on what remains.
//
// Requests to the screen's controller navigation go out on the bus:
// NavigationMoveRequestEvent, NavigationSubmitRequestEvent, NavigationClearRequestEvent.
#include <cstdint>
#include <memory>
#include <string>

#include "game/input/PlayerInputActions.h"
#include "host/core/Math.h"
#include "host/input/InputAction.h"
#include "host/input/InputSystem.h"
#include "host/scene/Component.h"

namespace game {

class InteractableContext;
class ThinkingElement_NewSelectionAndPanelRebuilded;
class UIDialogManagerChangeEvent;

class InputInterpreter : public host::Component {
 public:
  enum class ActionMapMode : std::int32_t {
    ACTION_MAP_MODE_NONE = -1,
    ACTION_MAP_MODE_INPUT = 2,
    ACTION_MAP_MODE_UI = 4,
    ACTION_MAP_MODE_DPAD = 8,
    ACTION_MAP_MODE_VIRTUALMOUSE = 16,
    ALL = 128,
  };
  // Which device the player touched last; it chooses the set of on-screen button pictures.
  enum class DeviceKind { Pointer = 0, Keyboard = 1, Gamepad = 2 };

  static constexpr const char* DEVICE_VIRTUALMOUSE_NAME = "VirtualMouse";
  static constexpr float VIRTUALMOUSE_NO_SPEED_OVERRIDE_SET = -1;
  static constexpr float NAVIGATE_PRESS_POINT = 0.5f;  // a navigate vector this long is a move

  // ---- scene values ----
  ActionMapMode defaultMode = ActionMapMode::ACTION_MAP_MODE_INPUT;
  host::Ref<InteractableContext> interactableContext;  // found by tag "InteractableContext" when unset
  host::Ref<host::GameObject> virtualMouseObject;      // the cursor; may be absent
  float virtualMouseSpeedOverride = VIRTUALMOUSE_NO_SPEED_OVERRIDE_SET;
  float virtualMouseSpeedOverrideFast = VIRTUALMOUSE_NO_SPEED_OVERRIDE_SET;

  // ---- shared state ----
  static ActionMapMode currentActionMap();
  static void SetCurrentActionMap(ActionMapMode mode);
  static ActionMapMode previousActionMap();
  static void SetPreviousActionMap(ActionMapMode mode);
  static bool hasController();
  // Stores a changed value and publishes InputDeviceChangedEvent(value).
  static void SetHasController(bool value);
  static DeviceKind currentDeviceKind();
  // The interpreter of the current scene, or none.
  static InputInterpreter* Instance();

  PlayerInputActions* inputActions() const { return inputActions_.get(); }
  void SetActionMap(ActionMapMode mode);
  void EnabledVirtualMouse(bool enable);
  void ClearCurrentLayerSelectedNavItem();
  // No scenario in the scene, a dialog of the dialog stack open, or the scenario menu open.
  static bool IfMenuOpened();

  // ---- handlers (attached to the actions; public for the tests of the table) ----
  void OnBackUI(const host::InputAction::CallbackContext& context);
  void OnBack(const host::InputAction::CallbackContext& context);
  void OnToggleZoom(const host::InputAction::CallbackContext& context);
  void OnClear(const host::InputAction::CallbackContext& context);
  void OnElementMovement(const host::InputAction::CallbackContext& context);
  void OnCycleThinkingLeft(const host::InputAction::CallbackContext& context);
  void OnCycleThinkingRight(const host::InputAction::CallbackContext& context);
  void OnJumpToScroll(const host::InputAction::CallbackContext& context);
  void OnToggleHints(const host::InputAction::CallbackContext& context);
  void OnQuickTravel(const host::InputAction::CallbackContext& context);
  void OnToggleMenu(const host::InputAction::CallbackContext& context);
  void OnHelp(const host::InputAction::CallbackContext& context);
  void OnCancelContextDialog(const host::InputAction::CallbackContext& context);
  void OnUINextPage(const host::InputAction::CallbackContext& context);
  void OnUIPreviousPage(const host::InputAction::CallbackContext& context);
  void OnUINorthButton(const host::InputAction::CallbackContext& context);
  void OnSelect(const host::InputAction::CallbackContext& context);
  void OnNavigate(const host::InputAction::CallbackContext& context);
  void OnCancelDpad(const host::InputAction::CallbackContext& context);
  void OnCancelVirtualMouse(const host::InputAction::CallbackContext& context);
  void OnMouseMovement(const host::InputAction::CallbackContext& context);
  void OnVirtualMouseSelect(const host::InputAction::CallbackContext& context);

  // The in-scenario back cascade; true when one of its steps applied.
  bool RunBackCascade();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  using Handler = void (InputInterpreter::*)(const host::InputAction::CallbackContext&);
  void Attach(host::InputAction* action, Handler handler, bool attach);
  void AttachAll(bool attach);
  void InputSystemOnEvent(const host::InputEvent& event, host::InputDevice& device);
  void InputSystemOnDeviceChange(host::InputDevice& device, host::InputDeviceChange change);
  void OnDialogStackChange(const UIDialogManagerChangeEvent& event);
  void OnNewSelection(const ThinkingElement_NewSelectionAndPanelRebuilded& event);
  bool OnBackPress();
  void CycleThinking(bool right);
  static void SetDeviceKind(DeviceKind kind);
  // Whether `control` of a device of `layout` is one of the back controls.
  static bool IsBackControl(const host::InputDevice* device, const std::string& control);

  std::unique_ptr<PlayerInputActions> inputActions_;
  host::InputSystem* system_ = nullptr;  // the world's; it outlives the scene's components
  bool started_ = false;
  bool menuToggleAttached_ = false;
  bool navigateHeld_ = false;
  // What this frame's Input phase asked for, resolved once in Update.
  bool backRequested_ = false;
  bool menuToggleRequested_ = false;
  bool menuToggleSharesBack_ = false;
};

}  // namespace game
