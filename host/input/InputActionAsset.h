#pragma once
// A set of action maps built from a JSON definition:
//
//   { "name": "PlayerInputActions",
//     "maps": [ { "name": "UIMobile",
//                 "actions": [ { "name": "Back", "type": "Button",
//                                "controlType": "Button",          // optional, descriptive
//                                "interactions": "press",          // press | release | pressAndRelease
//                                "initialStateCheck": true,        // optional, default false
//                                "processors": "stickDeadzone",    // optional
//                                "bindings": [ "*/{Back}", "<Keyboard>/escape",
//                                              { "composite": "2DVector", "up": "<Keyboard>/w",
//                                                "down": "<Keyboard>/s", "left": "<Keyboard>/a",
//                                                "right": "<Keyboard>/d" } ] } ] } ] }
//
// Types: "Button", "PassThrough", "Value" (see InputAction.h). A composite part may also be a
// list of paths. Reading is strict (host/core/StrictJson.h): a field not shown above is an
// error. Problems are reported with the source name (and the line for a syntax error); a bad
// binding, action or map is left out and the rest still loads.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/input/InputActionMap.h"

namespace host {

class InputSystem;

class InputActionAsset {
 public:
  struct LoadResult {
    std::unique_ptr<InputActionAsset> asset;  // null for a definition that is not JSON or has a bad top level
    std::vector<std::string> errors;          // each also logged as an error
  };

  InputActionAsset(std::string name, InputSystem& system) : name_(std::move(name)), system_(&system) {}

  static LoadResult FromJson(std::string_view json, std::string_view sourceName, InputSystem& system);

  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<InputActionMap>>& maps() const { return maps_; }
  InputActionMap* FindMap(std::string_view name) const;
  // "Map/Action"
  InputAction* FindAction(std::string_view mapSlashAction) const;
  InputActionMap& AddMap(std::string name);

  void Enable();   // every map
  void Disable();  // every map

 private:
  std::string name_;
  InputSystem* system_;  // not owned
  std::vector<std::unique_ptr<InputActionMap>> maps_;
};

// The game's embedded definition (content/input/actions.json, compiled in) and its name for
// messages.
std::string_view EmbeddedInputActionsJson();
inline constexpr std::string_view EMBEDDED_INPUT_ACTIONS_SOURCE = "content/input/actions.json";
// Builds the embedded definition for `system`.
InputActionAsset::LoadResult LoadEmbeddedInputActions(InputSystem& system);

}  // namespace host
