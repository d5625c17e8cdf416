/*
 * Looks up each named map and action once, at construction, and keeps raw pointers so that callers
 * reach them as plain fields. The constructor obtains the asset, then hands one map to each
 * accessor's Bind, which stores the map and resolves its fields through Find. The maps belong to
 * asset_, so the map pointers held here must not be used after this object is gone. A missing map
 * is passed along as null, and Enable, Disable, enabled and Find each test for it.
 */
#include "game/input/PlayerInputActions.h"

#include "host/input/InputActionMap.h"
#include "host/input/InputSystem.h"

namespace game {

void PlayerInputActions::MapActions::Enable() const {
  if (map_ != nullptr) map_->Enable();
}

void PlayerInputActions::MapActions::Disable() const {
  if (map_ != nullptr) map_->Disable();
}

bool PlayerInputActions::MapActions::enabled() const { return map_ != nullptr && map_->enabled(); }

// Without a map each lookup yields null, so Bind can run on a missing map and leaves its action
// fields null.
host::InputAction* PlayerInputActions::MapActions::Find(const char* name) const {
  return map_ != nullptr ? map_->FindAction(name) : nullptr;
}

void PlayerInputActions::VirtualMouseActions::Bind(host::InputActionMap* map) {
  // map_ has to be set before the first Find, which searches this map and no other; the other Bind
  // methods keep the same order.
  map_ = map;
  Select = Find("Select");
  Click = Find("Click");
  CancelVirtualMouse = Find("CancelVirtualMouse");
  MouseMovement = Find("MouseMovement");
  Point = Find("Point");
}

void PlayerInputActions::DpadActions::Bind(host::InputActionMap* map) {
  map_ = map;
  Navigate = Find("Navigate");
  Select = Find("Select");
  Submit = Find("Submit");
  CancelDpad = Find("CancelDpad");
}

void PlayerInputActions::InputActions::Bind(host::InputActionMap* map) {
  map_ = map;
  ToggleZoom = Find("ToggleZoom");
  Back = Find("Back");
  Clear = Find("Clear");
  ElementMovement = Find("ElementMovement");
  CycleThinkingLeft = Find("CycleThinkingLeft");
  CycleThinkingRight = Find("CycleThinkingRight");
  JumpToScroll = Find("JumpToScroll");
  ToggleHints = Find("ToggleHints");
  QuickTravel = Find("QuickTravel");
  MenuToggle = Find("MenuToggle");
  DebugButton = Find("DebugButton");
  Help = Find("Help");
  CancelContextDialog = Find("CancelContextDialog");
}

void PlayerInputActions::UIControllerActions::Bind(host::InputActionMap* map) {
  map_ = map;
  Click = Find("Click");
  Navigate = Find("Navigate");
  Point = Find("Point");
  Submit = Find("Submit");
  NextPage = Find("NextPage");
  PreviousPage = Find("PreviousPage");
  Back = Find("Back");
  MenuToggle = Find("MenuToggle");
  DebugButton = Find("DebugButton");
  Cancel = Find("Cancel");
  UINorthButton = Find("UINorthButton");
}

void PlayerInputActions::UIMobileActions::Bind(host::InputActionMap* map) {
  map_ = map;
  Navigate = Find("Navigate");
  Submit = Find("Submit");
  Cancel = Find("Cancel");
  Point = Find("Point");
  Click = Find("Click");
  ScrollWheel = Find("ScrollWheel");
  MiddleClick = Find("MiddleClick");
  RightClick = Find("RightClick");
  TrackedDevicePosition = Find("TrackedDevicePosition");
  TrackedDeviceOrientation = Find("TrackedDeviceOrientation");
  Back = Find("Back");
}

PlayerInputActions::PlayerInputActions(host::InputSystem& system) {
  host::InputActionAsset::LoadResult loaded = host::LoadEmbeddedInputActions(system);
  asset_ = std::move(loaded.asset);
  // The fallback keeps asset_ non-null, which the FindMap calls below and the unguarded Enable and
  // Disable rely on.
  if (asset_ == nullptr) asset_ = std::make_unique<host::InputActionAsset>(ASSET_NAME, system);
  VirtualMouse.Bind(asset_->FindMap("VirtualMouse"));
  Dpad.Bind(asset_->FindMap("Dpad"));
  Input.Bind(asset_->FindMap("Input"));
  UIController.Bind(asset_->FindMap("UIController"));
  UIMobile.Bind(asset_->FindMap("UIMobile"));
}

void PlayerInputActions::Enable() { asset_->Enable(); }

void PlayerInputActions::Disable() { asset_->Disable(); }

}  // namespace game
