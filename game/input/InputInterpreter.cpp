/*
 * Translates device events and input action callbacks into game events, back presses and changes
 * of input mode. Start attaches the handlers, and SetActionMap decides which action maps can reach
 * them. Back and menu presses are merely noted by their callbacks; Update settles them together,
 * so that one Escape cannot close something and open the menu as well. Mode and device kind live
 * in state shared by all interpreters. Awake must run first, because it creates the actions and
 * the input system pointer the other steps use.
 */
#include "game/input/InputInterpreter.h"

#include <algorithm>
#include <cmath>

#include "game/core/BackHandlers.h"
#include "game/core/EventHandler.h"
#include "game/core/UIDialogManager.h"
#include "game/core/events/DynamicTextEvents.h"
#include "game/dynamictext/DTDropinLabel.h"
#include "game/core/events/InputEvents.h"
#include "game/core/events/NavigationEvents.h"
#include "game/core/events/ScenarioEvents.h"
#include "game/core/events/ThinkingEvents.h"
#include "game/inventory/HintSelectionPanel.h"
#include "game/inventory/InventoryScenarioHooks.h"
#include "game/navigation/QuickTravelManager.h"
#include "game/scenario/ExplorationDialog.h"
#include "game/scenario/HotspotServices.h"
#include "game/scenario/InteractableContext.h"
#include "game/scenario/ScenarioController.h"
#include "game/scenario/ScenarioMenu.h"
#include "game/scenario/TextIntroScreen.h"
#include "game/scenario/ZoomPanel.h"
#include "game/thinking/CollectedThinkingElementsSelector.h"
#include "game/thinking/CollectedThinkingElementsSelectorButton.h"
#include "game/thinking/ThinkingController.h"
#include "game/thinking/ThinkingElement.h"
#include "game/thinking/ThinkingElementHelp.h"
#include "host/core/Log.h"
#include "host/core/ProcessState.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "host/ui/Button.h"

namespace game {
namespace {

using Mode = InputInterpreter::ActionMapMode;
using Context = host::InputAction::CallbackContext;

// Backs the static accessors, so every interpreter reads and writes the same mode and device. The
// modes start at the value 0, which SetActionMap treats like ACTION_MAP_MODE_NONE.
struct SharedState {
  Mode currentActionMap = Mode{0};
  Mode previousActionMap = Mode{0};
  bool hasController = false;
  InputInterpreter::DeviceKind deviceKind = InputInterpreter::DeviceKind::Pointer;
  // Starting at -1 lets a press in frame 0 count.
  std::int64_t lastBackFrame = -1;  // one back press per frame, whichever interpreter saw it
  host::Ref<InputInterpreter> instance;
};

SharedState& Shared() {
  static SharedState state;
  // A process state reset puts the defaults back, including the empty instance reference.
  static const host::ProcessStateReset reset([] { state = SharedState{}; });
  return state;
}

// The keys a keyboard player moves, confirms and goes back with.
bool IsKeyboardNavigationKey(const std::string& control) {
  static const char* const KEYS[] = {"upArrow", "downArrow", "leftArrow", "rightArrow", "w", "a", "s", "d",
                                     "enter", "space", "escape", "backspace", "tab", "pageUp", "pageDown", "q"};
  return std::any_of(std::begin(KEYS), std::end(KEYS), [&](const char* key) { return control == key; });
}

// The gamepad controls that count as using the pad: the d-pad, the face buttons, the shoulders.
bool IsGamepadActuated(const host::InputDevice& device) {
  static const char* const CONTROLS[] = {"dpad", "buttonSouth", "buttonEast", "buttonWest", "buttonNorth",
                                         "leftShoulder", "rightShoulder"};
  // One listed control at or past the press point is enough. Sticks and triggers are not listed,
  // so moving them alone does not change the device kind.
  return std::any_of(std::begin(CONTROLS), std::end(CONTROLS),
                     [&](const char* control) { return device.Actuation(control) >= host::InputControls::PRESS_POINT; });
}

// The first card in the controller's focus list, or null when the scene has no ThinkingController
// or nothing is in focus.
ThinkingElement* FocusedElement() {
  ThinkingController* controller = host::World::Current().FindObjectOfType<ThinkingController>();
  if (controller == nullptr) return nullptr;
  const std::vector<ThinkingElement*>& focused = controller->GetFoccusedThinkingElements();
  return focused.empty() ? nullptr : focused.front();
}

// The card the player works on: the active thinking layer's, else the card in focus. A scene
// need not register its cards as layers; a card in focus lies over the rooms all the same.
ThinkingElement* WorkedOnCard(InteractableLayer* layer) {
  if (layer != nullptr && layer->GetLayerType() == InteractableLayer::LayerType::Thinking) {
    // A thinking layer whose reference is empty or not a ThinkingElement falls through to the card
    // in focus.
    if (auto* card = dynamic_cast<ThinkingElement*>(layer->interactableThinkingElementReference.Get())) return card;
  }
  return FocusedElement();
}

bool QuickTravelOpen() {
  const QuickTravelManager* manager = QuickTravelManager::Instance();
  return QuickTravelManager::IsQuickTravelAllowed() && manager != nullptr && manager->IsQuickTravelPanelActive();
}

// The scenario and its intro screen may each be absent. A true result means both were found, which
// callers rely on when they use the two without checking again.
bool TextIntroShowing() {
  const ScenarioController* scenario = ScenarioController::Instance();
  const TextIntroScreen* intro = scenario != nullptr ? scenario->textIntroScreen.Get() : nullptr;
  return intro != nullptr && intro->gameObject()->activeSelf() && intro->IsShowing();
}

}  // namespace

// ---- shared state ----

Mode InputInterpreter::currentActionMap() { return Shared().currentActionMap; }
void InputInterpreter::SetCurrentActionMap(Mode mode) { Shared().currentActionMap = mode; }
Mode InputInterpreter::previousActionMap() { return Shared().previousActionMap; }
void InputInterpreter::SetPreviousActionMap(Mode mode) { Shared().previousActionMap = mode; }
bool InputInterpreter::hasController() { return Shared().hasController; }
InputInterpreter::DeviceKind InputInterpreter::currentDeviceKind() { return Shared().deviceKind; }
InputInterpreter* InputInterpreter::Instance() { return Shared().instance.Get(); }

void InputInterpreter::SetHasController(bool value) {
  SharedState& state = Shared();
  // Subscribers hear about real changes only. Going from keyboard to gamepad publishes nothing,
  // since both count as a controller.
  if (state.hasController == value) return;
  // Stored before publishing, so a subscriber that asks hasController already gets the new value.
  state.hasController = value;
  EventHandler::Instance().Publish(InputDeviceChangedEvent(value));
}

// Publishes nothing; a reader that must follow the kind has to poll it, as InputHelpImage does
// each frame through the set suffix.
void InputInterpreter::SetDeviceKind(DeviceKind kind) { Shared().deviceKind = kind; }

bool InputInterpreter::IfMenuOpened() {
  const ScenarioController* scenario = ScenarioController::Instance();
  // Having no scenario counts as an open menu, so OnBack and RunBackCascade then leave the press
  // alone.
  if (scenario == nullptr) return true;
  if (UIDialogManager::Instance() != nullptr && UIDialogManager::HasDialogActive()) return true;
  const ScenarioMenu* menu = scenario->scenarioMenu.Get();
  return menu != nullptr && menu->IsScenarioMenuOpened();
}

// Marks the controls that this class treats as going back. OnToggleMenu uses it to note a press
// that may mean both back and menu, and OnCancelContextDialog uses it to leave the popup to the
// back cascade.
bool InputInterpreter::IsBackControl(const host::InputDevice* device, const std::string& control) {
  if (device == nullptr) return false;
  if (device->layout() == "Keyboard") return control == "escape" || control == "backspace" || control == "6";
  return device->isGamepad() && control == "buttonEast";
}

// ---- lifecycle ----

void InputInterpreter::Awake() {
  system_ = &host::InputSystem::Current();
  inputActions_ = std::make_unique<PlayerInputActions>(*system_);
  // The first interpreter becomes the instance; a later one still works but does not replace it.
  if (Shared().instance.Get() == nullptr) Shared().instance = this;
  SetActionMap(defaultMode);
}

void InputInterpreter::OnEnable() {
  system_->onEvent += host::Delegate<void(const host::InputEvent&, host::InputDevice&)>(
      this, &InputInterpreter::InputSystemOnEvent);
  if (host::GameObject* cursor = virtualMouseObject.Get()) cursor->SetActive(false);
  // Awake has normally made defaultMode current already, and then the next call leaves this
  // previous mode in place. If another mode is current, that call records it as the previous one
  // instead.
  SetPreviousActionMap(defaultMode);
  SetActionMap(defaultMode);
}

// Stops the tracking of devices only. The action callbacks attached in Start stay until OnDestroy.
void InputInterpreter::OnDisable() {
  system_->onEvent -= host::Delegate<void(const host::InputEvent&, host::InputDevice&)>(
      this, &InputInterpreter::InputSystemOnEvent);
}

void InputInterpreter::Start() {
  // A context wired in the scene wins; the search by tag is the fallback. Without either,
  // interactableContext stays empty and the handlers have to cope with null.
  if (interactableContext.Get() == nullptr) {
    if (host::GameObject* tagged = host::GameObject::FindWithTag("InteractableContext")) {
      interactableContext = tagged->GetComponent<InteractableContext>();
    }
  }
  system_->onDeviceChange += host::Delegate<void(host::InputDevice&, host::InputDeviceChange)>(
      this, &InputInterpreter::InputSystemOnDeviceChange);
  AttachAll(true);
  EventHandler& bus = EventHandler::Instance();
  bus.SubscribeTo(this, &InputInterpreter::OnDialogStackChange);
  bus.SubscribeTo(this, &InputInterpreter::OnNewSelection);
  // BackHandlers::Press, called from Update, comes back to this interpreter through OnBackPress.
  BackHandlers::Add(BackHandlers::Handler(this, &InputInterpreter::OnBackPress), BackHandlers::SCENARIO);
  // Tells OnDestroy that there is something to undo, and allows OnDialogStackChange to attach the
  // menu key.
  started_ = true;
  EnabledVirtualMouse(false);
  // A dialog that opened before this start (a scene that opens with one) holds the UI mode.
  if (UIDialogManager::Instance() != nullptr && UIDialogManager::HasDialogActive()) {
    SetActionMap(Mode::ACTION_MAP_MODE_UI);
  }
}

void InputInterpreter::OnDestroy() {
  // An object destroyed before its Start has attached nothing, so this block is skipped.
  if (started_) {
    AttachAll(false);
    system_->onDeviceChange -= host::Delegate<void(host::InputDevice&, host::InputDeviceChange)>(
        this, &InputInterpreter::InputSystemOnDeviceChange);
    EventHandler& bus = EventHandler::Instance();
    bus.UnsubscribeFrom(this, &InputInterpreter::OnDialogStackChange);
    bus.UnsubscribeFrom(this, &InputInterpreter::OnNewSelection);
    BackHandlers::Remove(BackHandlers::Handler(this, &InputInterpreter::OnBackPress));
    started_ = false;
  }
  // An interpreter that is not the instance must not clear another one's registration.
  if (Shared().instance.Get() == this) Shared().instance.Reset();
  SetCurrentActionMap(Mode::ACTION_MAP_MODE_NONE);
  if (inputActions_ != nullptr) inputActions_->Disable();
}

void InputInterpreter::Attach(host::InputAction* action, Handler handler, bool attach) {
  if (action == nullptr) return;
  // Removal works by comparing callbacks, so the one built here must have the same object and
  // handler as the one that was added.
  host::InputAction::Callback callback(this, handler);
  if (attach) action->performed += callback;
  else action->performed -= callback;
}

// Attaching and detaching run through the same list, so a handler added here is also removed on
// destruction.
void InputInterpreter::AttachAll(bool attach) {
  PlayerInputActions& a = *inputActions_;
  Attach(a.UIMobile.Back, &InputInterpreter::OnBackUI, attach);
  Attach(a.UIController.Back, &InputInterpreter::OnBackUI, attach);
  Attach(a.Input.Back, &InputInterpreter::OnBack, attach);
  Attach(a.Input.ToggleZoom, &InputInterpreter::OnToggleZoom, attach);
  Attach(a.Input.Clear, &InputInterpreter::OnClear, attach);
  Attach(a.Input.ElementMovement, &InputInterpreter::OnElementMovement, attach);
  Attach(a.Input.CycleThinkingLeft, &InputInterpreter::OnCycleThinkingLeft, attach);
  Attach(a.Input.CycleThinkingRight, &InputInterpreter::OnCycleThinkingRight, attach);
  Attach(a.Input.JumpToScroll, &InputInterpreter::OnJumpToScroll, attach);
  Attach(a.Input.ToggleHints, &InputInterpreter::OnToggleHints, attach);
  Attach(a.Input.QuickTravel, &InputInterpreter::OnQuickTravel, attach);
  Attach(a.Input.MenuToggle, &InputInterpreter::OnToggleMenu, attach);
  Attach(a.Input.Help, &InputInterpreter::OnHelp, attach);
  Attach(a.Input.CancelContextDialog, &InputInterpreter::OnCancelContextDialog, attach);
  Attach(a.UIController.NextPage, &InputInterpreter::OnUINextPage, attach);
  Attach(a.UIController.PreviousPage, &InputInterpreter::OnUIPreviousPage, attach);
  Attach(a.UIController.UINorthButton, &InputInterpreter::OnUINorthButton, attach);
  Attach(a.Dpad.Select, &InputInterpreter::OnSelect, attach);
  Attach(a.Dpad.Navigate, &InputInterpreter::OnNavigate, attach);
  Attach(a.Dpad.CancelDpad, &InputInterpreter::OnCancelDpad, attach);
  Attach(a.VirtualMouse.CancelVirtualMouse, &InputInterpreter::OnCancelVirtualMouse, attach);
  Attach(a.VirtualMouse.MouseMovement, &InputInterpreter::OnMouseMovement, attach);
  Attach(a.VirtualMouse.Select, &InputInterpreter::OnVirtualMouseSelect, attach);
  // The menu key of the UIController map is live only while no dialog is open. The flag records
  // whether it is attached, so that this method and OnDialogStackChange cannot attach it twice.
  const bool menuToggle = attach && !(UIDialogManager::Instance() != nullptr && UIDialogManager::HasDialogActive());
  if (menuToggle != menuToggleAttached_) {
    Attach(a.UIController.MenuToggle, &InputInterpreter::OnToggleMenu, menuToggle);
    menuToggleAttached_ = menuToggle;
  }
}

void InputInterpreter::Update() {
  const bool back = backRequested_;
  const bool menuToggle = menuToggleRequested_;
  const bool sharesBack = menuToggleSharesBack_;
  // The requests are copied and cleared before anything is handled, so a request raised during the
  // handling is kept for the next Update.
  backRequested_ = menuToggleRequested_ = menuToggleSharesBack_ = false;
  bool taken = false;
  if (back) {
    SharedState& state = Shared();
    const std::int64_t frame = host::Time::frameCount();
    // With two interpreters in frame 120, the first stores 120 and runs the handlers. The second
    // finds 120 already there and just marks the press as taken, so its Escape does not open the
    // menu either.
    if (state.lastBackFrame != frame) {
      state.lastBackFrame = frame;
      if (IfMenuOpened()) host::Log::Information("Back button UI pressed");
      // The result decides whether a press that is both back and menu may still open the menu
      // below.
      taken = BackHandlers::Press();
    } else {
      taken = true;  // another interpreter has spent this frame's press
    }
  }
  // Escape is both back and the menu key: it opens the menu only when there was nothing to close.
  if (menuToggle && !(sharesBack && (taken || IfMenuOpened()))) {
    host::Log::Information("Start pressed");
    EventHandler::Instance().Publish<StartButtonEvent>();
  }
}

// ---- modes ----

void InputInterpreter::SetActionMap(Mode mode) {
  // Setting the current mode again keeps the previous one, so a repeated call does not lose the
  // mode to return to.
  if (mode != currentActionMap()) SetPreviousActionMap(currentActionMap());
  SetCurrentActionMap(mode);
  // The shared mode is recorded even when this object has no actions to switch.
  if (inputActions_ == nullptr) return;
  PlayerInputActions& a = *inputActions_;
  // Mode 0 and NONE turn all the maps below off. UI mode enables UIMobile, UIController and Dpad;
  // the virtual mouse mode enables UIMobile, Input and VirtualMouse. Other modes enable UIMobile,
  // Input and Dpad, so INPUT and DPAD have the same maps and differ only where a handler asks for
  // the current mode.
  const bool none = mode == Mode::ACTION_MAP_MODE_NONE || mode == Mode{0};
  const bool ui = mode == Mode::ACTION_MAP_MODE_UI;
  const bool virtualMouse = mode == Mode::ACTION_MAP_MODE_VIRTUALMOUSE;
  // Compares with the map's real state instead of the last mode, so setting the same mode again
  // also restores maps that were disabled elsewhere.
  auto set = [](const PlayerInputActions::MapActions& map, bool on) {
    if (on && !map.enabled()) map.Enable();
    else if (!on && map.enabled()) map.Disable();
  };
  set(a.UIMobile, !none);
  set(a.UIController, !none && ui);
  set(a.Input, !none && !ui);
  set(a.Dpad, !none && !virtualMouse);
  set(a.VirtualMouse, !none && virtualMouse);
}

// Shows or hides the cursor object and nothing more; whether the VirtualMouse map listens is up to
// SetActionMap.
void InputInterpreter::EnabledVirtualMouse(bool enable) {
  if (host::GameObject* cursor = virtualMouseObject.Get()) cursor->SetActive(enable);
}

// Clears nothing itself: it publishes a request and leaves the highlight to the subscribers.
void InputInterpreter::ClearCurrentLayerSelectedNavItem() { EventHandler::Instance().Publish<NavigationClearRequestEvent>(); }

void InputInterpreter::OnDialogStackChange(const UIDialogManagerChangeEvent&) {
  const bool dialogOpen = UIDialogManager::Instance() != nullptr && UIDialogManager::HasDialogActive();
  // The menu key is detached while a dialog is open and attached again when none is left.
  // Comparing with the flag makes repeated notifications harmless.
  if (menuToggleAttached_ && dialogOpen) {
    Attach(inputActions_->UIController.MenuToggle, &InputInterpreter::OnToggleMenu, false);
    menuToggleAttached_ = false;
  } else if (!menuToggleAttached_ && !dialogOpen && started_) {
    Attach(inputActions_->UIController.MenuToggle, &InputInterpreter::OnToggleMenu, true);
    menuToggleAttached_ = true;
  }
  if (!dialogOpen) {
    // Closing the last dialog returns to the mode before it; from the UI mode itself (a second
    // change with nothing open) to the scene's default.
    const Mode back = previousActionMap() == Mode::ACTION_MAP_MODE_UI ? defaultMode : previousActionMap();
    // If something else has already left the UI mode, that newer choice stands.
    if (currentActionMap() == Mode::ACTION_MAP_MODE_UI) SetActionMap(back);
  } else {
    EnabledVirtualMouse(false);
    // A second dialog sets UI while UI is current, so the previous mode survives: INPUT, then UI,
    // then UI again, and back to INPUT when the last dialog closes.
    SetActionMap(Mode::ACTION_MAP_MODE_UI);
  }
}

void InputInterpreter::OnNewSelection(const ThinkingElement_NewSelectionAndPanelRebuilded&) {
  InteractableContext* context = interactableContext.Get();
  InteractableLayer* layer = context != nullptr ? context->CurrentActiveLayer() : nullptr;
  // A selection made while no card is being worked on moves neither the focus nor the highlight.
  if (WorkedOnCard(layer) == nullptr) return;
  if (HintSelectionPanel* panel = HintSelectionPanel::Instance()) panel->SetNavigationFocus(false);
  // The highlight goes on from the blank just filled to the next one.
  if (currentActionMap() == Mode::ACTION_MAP_MODE_DPAD) {
    EventHandler::Instance().Publish(NavigationMoveRequestEvent(NavigationDirection::Next));
  }
}

// ---- devices ----

void InputInterpreter::InputSystemOnEvent(const host::InputEvent& event, host::InputDevice& device) {
  // The virtual mouse is skipped so that its own events do not count as the player changing
  // device.
  if (!device.enabled() || device.name() == DEVICE_VIRTUALMOUSE_NAME) return;
  if (device.isGamepad()) {
    if (!IsGamepadActuated(device)) return;
    // The kind is set before SetHasController publishes, so subscribers to that event already see
    // the new device.
    SetDeviceKind(DeviceKind::Gamepad);
    SetHasController(true);
  } else if (device.layout() == "Keyboard") {
    // A value below the press point is a release or too light a touch. Keys outside the navigation
    // list leave the device kind as it was, so pressing "k" changes nothing.
    if (event.value.x < host::InputControls::PRESS_POINT || !IsKeyboardNavigationKey(event.control)) return;
    SetDeviceKind(DeviceKind::Keyboard);
    SetHasController(true);
  } else {
    // An event from any other kind of device counts at once, without a threshold.
    SetDeviceKind(DeviceKind::Pointer);
    SetHasController(false);
  }
}

void InputInterpreter::InputSystemOnDeviceChange(host::InputDevice& device, host::InputDeviceChange change) {
  if (device.name() == DEVICE_VIRTUALMOUSE_NAME) return;
  if (device.isGamepad()) {
    // A change that is neither an addition nor a removal is reported as a reconnection.
    const InputDeviceChange kind = change == host::InputDeviceChange::Added     ? InputDeviceChange::Added
                                   : change == host::InputDeviceChange::Removed ? InputDeviceChange::Removed
                                                                                : InputDeviceChange::Reconnected;
    EventHandler::Instance().Publish(ControllerConnectionChangeEvent(kind));
  }
  if (change != host::InputDeviceChange::Removed) {
    // After the last device was removed the actions are disabled; setting the same mode again
    // switches the right maps back on.
    SetActionMap(currentActionMap());
    return;
  }
  const std::vector<host::InputDevice*> left = system_->connectedDevices();
  if (left.empty()) {
    inputActions_->Disable();  // nothing to play with: back comes again with the next device
    return;
  }
  SetActionMap(currentActionMap());
  // The last pad gone: the player goes on with the keyboard and the mouse.
  const bool padLeft = std::any_of(left.begin(), left.end(), [](const host::InputDevice* d) { return d->isGamepad(); });
  // Applies only if the pad was in use; a player already on the mouse or keyboard notices no
  // change. hasController stays false until the next navigation key or pad press.
  if (device.isGamepad() && !padLeft && currentDeviceKind() == DeviceKind::Gamepad) {
    SetDeviceKind(DeviceKind::Keyboard);
    SetHasController(false);
  }
}

// ---- back ----

void InputInterpreter::OnBackUI(const Context& context) {
  // Several actions can report the same press here. They raise one flag, so Update handles a
  // single back.
  if (context.performed()) backRequested_ = true;
}

void InputInterpreter::OnBack(const Context& context) {
  // While a menu is open this map gives way; OnBackUI has no such check and still passes the press
  // on.
  if (context.performed() && !IfMenuOpened()) backRequested_ = true;
}

bool InputInterpreter::OnBackPress() { return RunBackCascade(); }

// Closes one step per press, from the top down: quick travel, the intro, a hint panel with the
// focus, the card, then the room's popup, inventory and dialog. True means the press is spent;
// false means nothing was closed here, and Update may then let a shared Escape open the menu.
bool InputInterpreter::RunBackCascade() {
  if (IfMenuOpened()) return false;
  host::Log::Information("Back button pressed");
  // Comes before the context check, because quick travel can be closed in a scene without an
  // InteractableContext.
  if (QuickTravelOpen()) {
    EventHandler::Instance().Publish(QuickTravelMenuShowEvent(false));
    return true;
  }
  InteractableContext* context = interactableContext.Get();
  if (context == nullptr) return false;
  if (TextIntroShowing()) {
    ScenarioController::Instance()->textIntroScreen->OnBackgroundPress();
    return true;
  }
  InteractableLayer* layer = context->CurrentActiveLayer();
  ThinkingElement* card = WorkedOnCard(layer);
  const bool thinking = card != nullptr;
  // A card in focus is enough to go on; it need not belong to an active layer.
  if (layer == nullptr && !thinking) return false;
  HintSelectionPanel* panel = HintSelectionPanel::Instance();
  // A panel holding the focus gives it up first. Over a card it stays visible and the highlight is
  // cleared; over a room it is hidden in the same press.
  if (panel != nullptr && panel->HasNavigationFocus()) {
    panel->SetNavigationFocus(false);
    if (thinking) {
      // The highlight goes back to the blank being worked on.
      EventHandler::Instance().Publish<NavigationClearRequestEvent>();
    } else {
      panel->Hide();
    }
    return true;
  }
  if (thinking) {
    // A pending swap is cancelled on its own, and the card is zoomed out by the next press.
    if (card->selectecForSwap.Get() != nullptr) {
      card->CancelSwap();
      return true;
    }
    card->OnPanelZoomOut();
    // The inventory opened for the card goes away together with it, without needing a press of its
    // own.
    if (panel != nullptr && panel->isShowing()) panel->Hide();
    return true;
  }
  // A thinking layer without a card ends here too, with the press unspent.
  if (layer == nullptr || layer->GetLayerType() != InteractableLayer::LayerType::Exploration) return false;
  if (context->IsPopupVisible()) {
    EventHandler::Instance().Publish<CancelContextDialogEvent>();
    return true;
  }
  // The inventory over a room closes before the room's dialog.
  if (panel != nullptr && panel->isShowing()) {
    panel->Hide();
    return true;
  }
  if (host::Component* dialog = context->CurrentActiveDialog()) {
    if (auto* exploration = dynamic_cast<ExplorationDialog*>(dialog)) {
      // While the closing runs, further presses are swallowed so that they neither restart it nor
      // open the menu.
      if (exploration->IsClosing()) return true;
      exploration->OnBackgroundPressed();
    } else if (HotspotServices::Current().closeDialog) {
      // Dialogs of other types are closed by the hook that HotspotServices supplies, if one is
      // set.
      HotspotServices::Current().closeDialog(*dialog);
    }
    return true;
  }
  return false;
}

// ---- the Input map ----

void InputInterpreter::OnToggleZoom(const Context& context) {
  if (!context.performed()) return;
  host::Log::Information("North button pressed");
  InteractableContext* interactables = interactableContext.Get();
  // A dynamic_cast of a null dialog gives null, so no dialog and a dialog of another type both end
  // at the next check.
  auto* dialog = interactables != nullptr ? dynamic_cast<ExplorationDialog*>(interactables->CurrentActiveDialog()) : nullptr;
  if (dialog == nullptr) return;
  if (ZoomPanel* zoom = dialog->zoomPanel()) zoom->ToggleZoom();
}

void InputInterpreter::OnClear(const Context& context) {
  if (!context.performed()) return;
  host::Log::Information("West button pressed");
  InteractableContext* interactables = interactableContext.Get();
  // Clearing needs both a card being worked on and a selected label; if either is missing, the
  // press does nothing.
  ThinkingElement* element = WorkedOnCard(interactables != nullptr ? interactables->CurrentActiveLayer() : nullptr);
  if (element == nullptr) return;
  ThinkingController* controller = host::World::Current().FindObjectOfType<ThinkingController>();
  DTDropinLabel* label = controller != nullptr ? controller->GetCurrentlySelectedDropInLabel() : nullptr;
  if (label != nullptr && element != nullptr) label->ClearLabel(element->Info());
}

void InputInterpreter::OnElementMovement(const Context& context) {
  if (context.performed()) EventHandler::Instance().Publish(RightStickMoveEvent(context.ReadVector2()));
}

void InputInterpreter::OnCycleThinkingLeft(const Context& context) {
  if (context.performed()) CycleThinking(false);
}

void InputInterpreter::OnCycleThinkingRight(const Context& context) {
  if (context.performed()) CycleThinking(true);
}

// The same pair of keys has three uses, tried in order: quick travel entries, inventory pages,
// then the discovered cards. The first two return early, so the shoulder events are published in
// the last case alone.
void InputInterpreter::CycleThinking(bool right) {
  EventHandler& bus = EventHandler::Instance();
  if (QuickTravelOpen()) {
    bus.Publish(QuickTravelMenuCycle(right));
    return;
  }
  // With the inventory open the same keys turn its pages.
  if (HintSelectionPanel* panel = HintSelectionPanel::Instance(); panel != nullptr && panel->isShowing()) {
    // At least one page is assumed, because clamp needs an upper bound that is not below zero.
    const int pages = std::max(1, panel->GetTotalPagesRequired());
    // Pages stop at the ends instead of wrapping: with 3 pages and index 2, going right gives 3,
    // clamped to 2, and no event is sent.
    const int page = std::clamp(panel->currentPageIndex + (right ? 1 : -1), 0, pages - 1);
    if (page != panel->currentPageIndex) bus.Publish(HintPanelPageChangedEvent(page));
    return;
  }
  auto* selector = host::World::Current().FindObjectOfType<CollectedThinkingElementsSelector>();
  if (selector != nullptr) {
    std::vector<CollectedThinkingElementsSelectorButton*> discovered;
    int current = -1;
    for (const auto& ref : selector->selectorButtons) {
      CollectedThinkingElementsSelectorButton* button = ref.Get();
      ThinkingElement* element = button != nullptr ? button->GetThinkingElement() : nullptr;
      if (element == nullptr || !element->IsDiscovered()) continue;
      // The index counts positions among the discovered cards, not among all selector buttons,
      // because the step below moves through that shorter list.
      if (element->IsFocussedElement() && current < 0) current = static_cast<int>(discovered.size());
      discovered.push_back(button);
    }
    if (!discovered.empty()) {
      const int count = static_cast<int>(discovered.size());
      // Adding count before the second remainder keeps the result positive when stepping left.
      // With 4 cards, right from 3 gives 0 and left from 0 gives 3. With no card in focus, right
      // starts at 0 and left at 3.
      const int next = current < 0 ? (right ? 0 : count - 1) : ((current + (right ? 1 : -1)) % count + count) % count;
      // A single discovered card that already has the focus steps onto itself and is not pressed
      // again.
      if (next != current) selector->OnButtonPress(discovered[static_cast<std::size_t>(next)]);
    }
  }
  if (right) bus.Publish<RightShoulderButtonEvent>();
  else bus.Publish<LeftShoulderButtonEvent>();
}

void InputInterpreter::OnJumpToScroll(const Context& context) {
  if (!context.performed()) return;
  auto* selector = host::World::Current().FindObjectOfType<CollectedThinkingElementsSelector>();
  if (selector != nullptr && !selector->selectorButtons.empty()) {
    // Takes the first button in the list whether or not its card is discovered, unlike
    // CycleThinking.
    if (CollectedThinkingElementsSelectorButton* first = selector->selectorButtons.front().Get()) selector->OnButtonPress(first);
  }
  // Published even when there is no selector or button to press.
  EventHandler::Instance().Publish<OnJumpToScrollButtonEvent>();
}

void InputInterpreter::OnToggleHints(const Context& context) {
  if (!context.performed() || IfMenuOpened()) return;
  if (ScenarioController* scenario = ScenarioController::Instance()) {
    scenario->ToggleHintSelectionPanel();
  } else if (HintSelectionPanel* panel = HintSelectionPanel::Instance(); panel != nullptr) {
    InventoryScenarioHooks& hooks = InventoryScenarioHooks::Current();
    if (hooks.togglePanel) hooks.togglePanel(*panel);
  }
  EventHandler::Instance().Publish<RightTriggerButtonEvent>();
}

void InputInterpreter::OnQuickTravel(const Context& context) {
  if (!context.performed() || IfMenuOpened() || TextIntroShowing()) return;
  // The mode must be read before the next line changes it; afterwards it would be DPAD and the
  // event would carry true in every case. From the virtual mouse mode it carries false, the value
  // the back cascade uses to close quick travel.
  EventHandler::Instance().Publish(QuickTravelMenuShowEvent(currentActionMap() != Mode::ACTION_MAP_MODE_VIRTUALMOUSE));
  SetActionMap(Mode::ACTION_MAP_MODE_DPAD);
}

void InputInterpreter::OnToggleMenu(const Context& context) {
  if (!context.performed()) return;
  // Only noted here, because the back action may report the same key in the same frame, before or
  // after this callback. Update sees both flags and decides.
  menuToggleRequested_ = true;
  if (IsBackControl(context.device, context.control)) menuToggleSharesBack_ = true;
}

void InputInterpreter::OnHelp(const Context& context) {
  if (!context.performed()) return;
  ThinkingElement* focused = FocusedElement();
  if (focused == nullptr) {
    EventHandler::Instance().Publish<HelpButtonEvent>();
    return;
  }
  // With a card in focus, help concerns that card and goes out under its object's name. If its
  // help button is missing or hidden, the press does nothing and does not fall back to the general
  // help event.
  const ThinkingElementHelp* help = focused->gameObject()->GetComponent<ThinkingElementHelp>();
  const host::GameObject* button = help != nullptr ? help->helpButton.Get() : nullptr;
  if (button != nullptr && button->activeInHierarchy()) {
    EventHandler::Instance().Publish(HelpButtoMistakeCheckerEvent(focused->gameObject()->name()));
  }
}

void InputInterpreter::OnCancelContextDialog(const Context& context) {
  if (!context.performed() || IfMenuOpened()) return;
  // A back control cancels the popup through the back press (the cascade's last step), once.
  if (IsBackControl(context.device, context.control)) return;
  EventHandler::Instance().Publish<CancelContextDialogEvent>();
}

// ---- the UIController map ----

void InputInterpreter::OnUINextPage(const Context& context) {
  if (context.performed()) EventHandler::Instance().Publish<NextPageEvent>();
}

void InputInterpreter::OnUIPreviousPage(const Context& context) {
  if (context.performed()) EventHandler::Instance().Publish<PreviousPageEvent>();
}

void InputInterpreter::OnUINorthButton(const Context& context) {
  if (!context.performed()) return;
  host::Log::Information("UI North pressed");
  EventHandler::Instance().Publish<UINorthButtonEvent>();
}

// ---- the Dpad map ----

void InputInterpreter::OnSelect(const Context& context) {
  if (!context.performed()) return;
  // A tap presses what it lands on through the pointer; it does not press the highlight too.
  if (context.device != nullptr && context.device->layout() == "Touchscreen") return;
  // An open quick travel panel takes the confirmation, so the highlight behind it is not pressed.
  if (QuickTravelOpen()) {
    EventHandler::Instance().Publish(QuickTravelSelect(true));
    return;
  }
  EventHandler::Instance().Publish<NavigationSubmitRequestEvent>();
}

void InputInterpreter::OnNavigate(const Context& context) {
  if (!context.performed()) return;
  const host::Vec2 v = context.ReadVector2();
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  // A reading below the press point counts as a release and allows the next move. Until then a
  // held or turned direction produces no second move.
  if (length < NAVIGATE_PRESS_POINT) {
    navigateHeld_ = false;
    return;
  }
  if (navigateHeld_) return;  // one move per press
  navigateHeld_ = true;
  // The larger component wins and a tie goes to the horizontal: (0.8, -0.3) is Right, (-0.2, -0.9)
  // is Down and (0.6, 0.6) is Right.
  const NavigationDirection direction = std::abs(v.x) >= std::abs(v.y)
                                            ? (v.x > 0 ? NavigationDirection::Right : NavigationDirection::Left)
                                            : (v.y > 0 ? NavigationDirection::Up : NavigationDirection::Down);
  // The first directional press leaves the INPUT mode, so later checks such as the one in
  // OnNewSelection know that the player is using the highlight.
  if (currentActionMap() == Mode::ACTION_MAP_MODE_INPUT) SetActionMap(Mode::ACTION_MAP_MODE_DPAD);
  // Left and Right step through quick travel; Up and Down still go out as ordinary highlight
  // moves.
  if (QuickTravelOpen() && (direction == NavigationDirection::Left || direction == NavigationDirection::Right)) {
    EventHandler::Instance().Publish(QuickTravelMenuCycle(direction == NavigationDirection::Right));
    return;
  }
  EventHandler::Instance().Publish(NavigationMoveRequestEvent(direction));
}

void InputInterpreter::OnCancelDpad(const Context& context) {
  if (!context.performed()) return;
  ClearCurrentLayerSelectedNavItem();
  // Quick travel is sent its own request to drop its selection, in addition to the general one
  // above.
  if (QuickTravelOpen()) EventHandler::Instance().Publish(QuickTravelMenuDeSelectAllButtons(true));
}

// ---- the VirtualMouse map ----

void InputInterpreter::OnCancelVirtualMouse(const Context& context) {
  if (!context.performed()) return;
  // The mode changes before the move request goes out, so a subscriber that asks for the current
  // mode during it finds DPAD.
  SetActionMap(Mode::ACTION_MAP_MODE_DPAD);
  EventHandler::Instance().Publish(NavigationMoveRequestEvent(NavigationDirection::Next));
  EnabledVirtualMouse(false);
}

void InputInterpreter::OnMouseMovement(const Context& context) {
  if (!context.performed()) return;
  const host::Vec2 v = context.ReadVector2();
  // A centred stick reads as (0, 0) and is not published.
  if (v.x != 0 || v.y != 0) EventHandler::Instance().Publish(LeftStickMoveEvent(v));
}

void InputInterpreter::OnVirtualMouseSelect(const Context& context) {
  if (!context.performed()) return;
  // Quick travel goes ahead of the intro, as in the back cascade. With neither showing, this
  // handler does nothing.
  if (QuickTravelOpen()) {
    EventHandler::Instance().Publish(QuickTravelSelect(true));
  } else if (TextIntroShowing()) {
    ScenarioController::Instance()->textIntroScreen->OnBackgroundPress();
  }
}

}  // namespace game
