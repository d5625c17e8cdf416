#pragma once
// The game's input actions, "PlayerInputActions": the five maps of the embedded definition
// (content/input/actions.json) with a typed accessor per map and per action.
//
//   PlayerInputActions actions(host::InputSystem::Current());
//   actions.Input.Back->performed += ...;
//   actions.Dpad.Enable();
//
// An action the definition lacks reads as null (its loading error was logged); a map the
// definition lacks enables and disables as nothing. The instance owns its maps; they leave
// the input system when it goes.
#include <memory>

#include "host/input/InputAction.h"
#include "host/input/InputActionAsset.h"

namespace host {
class InputSystem;
}

namespace game {

class PlayerInputActions {
 public:
  static constexpr const char* ASSET_NAME = "PlayerInputActions";

  // The accessor of one map: enable, disable, and its actions.
  class MapActions {
   public:
    host::InputActionMap* Get() const { return map_; }
    void Enable() const;
    void Disable() const;
    bool enabled() const;

   protected:
    host::InputAction* Find(const char* name) const;
    host::InputActionMap* map_ = nullptr;  // owned by the asset
  };

  class VirtualMouseActions : public MapActions {
   public:
    host::InputAction* Select = nullptr;
    host::InputAction* Click = nullptr;
    host::InputAction* CancelVirtualMouse = nullptr;
    host::InputAction* MouseMovement = nullptr;
    host::InputAction* Point = nullptr;

   private:
    friend class PlayerInputActions;
    void Bind(host::InputActionMap* map);
  };

  class DpadActions : public MapActions {
   public:
    host::InputAction* Navigate = nullptr;
    host::InputAction* Select = nullptr;
    host::InputAction* Submit = nullptr;
    host::InputAction* CancelDpad = nullptr;

   private:
    friend class PlayerInputActions;
    void Bind(host::InputActionMap* map);
  };

  class InputActions : public MapActions {
   public:
    host::InputAction* ToggleZoom = nullptr;
    host::InputAction* Back = nullptr;
    host::InputAction* Clear = nullptr;
    host::InputAction* ElementMovement = nullptr;
    host::InputAction* CycleThinkingLeft = nullptr;
    host::InputAction* CycleThinkingRight = nullptr;
    host::InputAction* JumpToScroll = nullptr;
    host::InputAction* ToggleHints = nullptr;
    host::InputAction* QuickTravel = nullptr;
    host::InputAction* MenuToggle = nullptr;
    host::InputAction* DebugButton = nullptr;
    host::InputAction* Help = nullptr;
    host::InputAction* CancelContextDialog = nullptr;

   private:
    friend class PlayerInputActions;
    void Bind(host::InputActionMap* map);
  };

  class UIControllerActions : public MapActions {
   public:
    host::InputAction* Click = nullptr;
    host::InputAction* Navigate = nullptr;
    host::InputAction* Point = nullptr;
    host::InputAction* Submit = nullptr;
    host::InputAction* NextPage = nullptr;
    host::InputAction* PreviousPage = nullptr;
    host::InputAction* Back = nullptr;
    host::InputAction* MenuToggle = nullptr;
    host::InputAction* DebugButton = nullptr;
    host::InputAction* Cancel = nullptr;
    host::InputAction* UINorthButton = nullptr;

   private:
    friend class PlayerInputActions;
    void Bind(host::InputActionMap* map);
  };

  class UIMobileActions : public MapActions {
   public:
    host::InputAction* Navigate = nullptr;
    host::InputAction* Submit = nullptr;
    host::InputAction* Cancel = nullptr;
    host::InputAction* Point = nullptr;
    host::InputAction* Click = nullptr;
    host::InputAction* ScrollWheel = nullptr;
    host::InputAction* MiddleClick = nullptr;
    host::InputAction* RightClick = nullptr;
    host::InputAction* TrackedDevicePosition = nullptr;
    host::InputAction* TrackedDeviceOrientation = nullptr;
    host::InputAction* Back = nullptr;

   private:
    friend class PlayerInputActions;
    void Bind(host::InputActionMap* map);
  };

  explicit PlayerInputActions(host::InputSystem& system);
  PlayerInputActions(const PlayerInputActions&) = delete;
  PlayerInputActions& operator=(const PlayerInputActions&) = delete;

  host::InputActionAsset* asset() const { return asset_.get(); }
  void Enable();   // every map
  void Disable();  // every map

  VirtualMouseActions VirtualMouse;
  DpadActions Dpad;
  InputActions Input;
  UIControllerActions UIController;
  UIMobileActions UIMobile;

 private:
  std::unique_ptr<host::InputActionAsset> asset_;
};

}  // namespace game
