/*
 * Turns a JSON definition into maps, actions and bindings, keeping the parts that are sound and
 * gathering messages about the rest. Loading works from the outside in: syntax, top level, map,
 * action, binding, control path. A failure in the syntax or at the top level returns no asset,
 * while later ones drop one part or fall back to a default and go on. The later stages share one
 * error list, which is logged and handed to the caller at the end. Once loaded, maps and actions
 * are found by name with a linear search.
 */
#include "host/input/InputActionAsset.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <algorithm>

#include "host/core/Log.h"
#include "host/core/StrictJson.h"

namespace host {
namespace {

using json = nlohmann::json;

// Turns the parser's byte offset into a line number, starting at 1, by counting the newlines up to
// it. For the text "{\n x" and byte 4, the first four characters hold one newline, so the result
// is 2. The clamp keeps the end iterator inside the view when the offset lies past the last
// character.
int LineOf(std::string_view text, std::size_t byte) {
  byte = std::min(byte, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(byte), '\n'));
}

// Errors are placed at the map or action ("map 'UI', action 'Back'") and name the field.
constexpr StrictJson READER{StrictJsonWording{.aString = "a text",
                                              .aBoolean = "true or false",
                                              .anArray = "a list",
                                              .wrongFieldType = "\"{2}\" must be {0}",
                                              .unknownField = "unknown field \"{2}\"",
                                              .placeAtField = false,
                                              .rootPlace = ""}};

// Carries the state of one load: the name put in front of messages and the messages so far.
// `source` is a view, so the text behind it has to outlive the reader.
struct Reader {
  std::string_view source;
  std::vector<std::string> errors;

  void Error(const std::string& where, const std::string& what) {
    errors.push_back(where.empty() ? fmt::format("{0}: {1}", source, what)
                                   : fmt::format("{0}: {1}: {2}", source, where, what));
  }

  // Runs `read`; a fault it throws is reported and the part it reads is left out.
  template <class F>
  bool Try(F&& read) {
    // StrictJsonError alone becomes a message; other exceptions pass through. Calls nest, and a
    // fault caught by an inner Try leaves the outer one running.
    try {
      read();
      return true;
    } catch (const StrictJsonError& e) {
      Error(e.place(), e.reason());
      return false;
    }
  }

  // Accepts one path or a list and appends the controls they name to `out`. The texts are gathered
  // first, so a list with a non-text entry resolves nothing. A path that fails to resolve stops
  // the loop after earlier ones were already appended, so on false the caller has to discard
  // `out`; Binding does so by dropping the whole binding. An empty list gives true and no
  // controls.
  bool Paths(const json& value, const std::string& where, std::vector<InputControls::Ref>& out) {
    std::vector<std::string> paths;
    if (value.is_string()) {
      paths.push_back(value.get<std::string>());
    } else if (value.is_array()) {
      for (const json& p : value) {
        if (!p.is_string()) {
          Error(where, "a binding path must be a text");
          return false;
        }
        paths.push_back(p.get<std::string>());
      }
    } else {
      Error(where, "a binding path must be a text or a list of texts");
      return false;
    }
    for (const std::string& path : paths) {
      std::string error;
      if (!InputControls::Resolve(path, out, error)) {
        Error(where, error);
        return false;
      }
    }
    return true;
  }

  void Action(InputActionMap& map, const json& a, const std::string& mapWhere) {
    // The name is checked by hand before READER is used because it becomes part of the place shown
    // in later messages. `contains` has to come before the lookup, since indexing a const json
    // object with a missing key is undefined.
    if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) {
      Error(mapWhere, "every action needs a \"name\"");
      return;
    }
    const std::string name = a["name"].get<std::string>();
    const std::string where = mapWhere + ", action '" + name + "'";
    // The first action with a name wins. A rejected action was not added to the map, so it does
    // not block a later one with the same name.
    if (map.FindAction(name) != nullptr) {
      Error(where, "duplicate action name");
      return;
    }
    Try([&] {
      const auto o = READER.ReadObject(
          a, where, {"name", "type", "controlType", "interactions", "initialStateCheck", "processors", "bindings"});
      const std::string type = o.String("type", "Value");
      InputAction::Type kind;
      if (type == "Button") kind = InputAction::Type::Button;
      else if (type == "PassThrough") kind = InputAction::Type::PassThrough;
      else if (type == "Value") kind = InputAction::Type::Value;
      else {
        // This return leaves the lambda before AddAction is reached, so the action is left out
        // although Try itself returns true.
        Error(where, "unknown type '" + type + "' (expected Button, PassThrough or Value)");
        return;
      }
      const std::string interactions = o.String("interactions");
      InputAction::Interaction interaction;
      // The whole text is compared, so a combination such as "press,release" is rejected as
      // unknown.
      if (interactions.empty()) interaction = InputAction::Interaction::None;
      else if (interactions == "press") interaction = InputAction::Interaction::Press;
      else if (interactions == "release") interaction = InputAction::Interaction::Release;
      else if (interactions == "pressAndRelease") interaction = InputAction::Interaction::PressAndRelease;
      else {
        Error(where, "unknown interaction '" + interactions + "' (expected press, release or pressAndRelease)");
        return;
      }
      const std::string processors = o.String("processors");
      // Unlike an unknown type or interaction, an unknown processor does not drop the action: the
      // error is recorded and the value stays None.
      InputAction::Processor processor = InputAction::Processor::None;
      if (processors == "stickDeadzone") processor = InputAction::Processor::StickDeadzone;
      else if (!processors.empty()) Error(where, "unknown processor '" + processors + "' (ignored)");
      bool check = false;
      Try([&] { check = o.Bool("initialStateCheck"); });  // reported; the action still loads
      auto action = std::make_unique<InputAction>(name, kind, interaction, check, o.String("controlType"), processor);
      Try([&] {  // reported; the action still loads, without bindings
        // Binding records its own faults and returns, so one bad path does not stop the entries
        // after it.
        o.Array("bindings", [&](const json& b, const std::string&) { Binding(*action, b, where); });
      });
      map.AddAction(std::move(action));
    });
  }

  // Builds the binding locally and hands it to the action in the last statement, so an early
  // return leaves no half-filled binding behind. A plain path fills `controls`; a composite fills
  // the four direction lists instead.
  void Binding(InputAction& action, const json& b, const std::string& where) {
    InputAction::Binding binding;
    if (b.is_string()) {
      binding.path = b.get<std::string>();
      if (!Paths(b, where, binding.controls)) return;
    } else if (b.is_object() && b.contains("composite")) {
      // The object returned is not kept: the call is made for its check of the fields, and the
      // values are read straight from `b` afterwards.
      if (!Try([&] { READER.ReadObject(b, where, {"composite", "up", "down", "left", "right"}); })) return;
      binding.composite = true;
      // A composite name that is not a text becomes empty here and is then reported as unknown.
      binding.path = b["composite"].is_string() ? b["composite"].get<std::string>() : "";
      if (binding.path != "2DVector") {
        Error(where, "unknown composite '" + binding.path + "' (expected 2DVector)");
        return;
      }
      // Points into the local `binding` so that Paths fills it in place. All four parts are
      // required, and the first missing or bad one drops the composite.
      const std::pair<const char*, std::vector<InputControls::Ref>*> parts[] = {
          {"up", &binding.up}, {"down", &binding.down}, {"left", &binding.left}, {"right", &binding.right}};
      for (const auto& [part, refs] : parts) {
        if (!b.contains(part)) {
          Error(where, std::string("the 2DVector composite has no \"") + part + "\" part");
          return;
        }
        if (!Paths(b[part], where + ", part '" + part + "'", *refs)) return;
      }
    } else {
      Error(where, "a binding must be a control path or a composite");
      return;
    }
    action.AddBinding(std::move(binding));
  }
};

}  // namespace

InputActionAsset::LoadResult InputActionAsset::FromJson(std::string_view text, std::string_view sourceName,
                                                        InputSystem& system) {
  LoadResult result;
  Reader reader{sourceName, {}};
  json root;
  try {
    root = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    result.errors.push_back(fmt::format("{0}:{1}: not valid JSON: {2}", sourceName, LineOf(text, e.byte), e.what()));
    Log::Error(result.errors.back());
    return result;
  }
  // `contains` comes first because indexing a non-const json object with a missing key would
  // insert a null entry.
  if (!root.is_object() || !root.contains("maps") || !root["maps"].is_array()) {
    result.errors.push_back(fmt::format("{0}: the definition needs a \"maps\" list", sourceName));
    Log::Error(result.errors.back());
    return result;
  }
  std::string name;
  // Runs before the asset is made, so a fault here, such as an unknown top-level field, returns a
  // null asset along with the message.
  if (!reader.Try([&] {
        const auto top = READER.ReadObject(root, "", {"name", "maps"});
        name = top.String("name", "InputActions");
      })) {
    result.errors = std::move(reader.errors);
    Log::Error(result.errors.back());
    return result;
  }
  result.asset = std::make_unique<InputActionAsset>(name, system);
  for (const json& m : root["maps"]) {
    if (!m.is_object() || !m.contains("name") || !m["name"].is_string()) {
      reader.Error("maps", "every map needs a \"name\"");
      continue;
    }
    const std::string mapName = m["name"].get<std::string>();
    const std::string where = "map '" + mapName + "'";
    if (result.asset->FindMap(mapName) != nullptr) {
      reader.Error(where, "duplicate map name");
      continue;
    }
    if (!reader.Try([&] { READER.ReadObject(m, where, {"name", "actions"}); })) continue;
    // The map joins the asset before its actions are read. One without an "actions" list therefore
    // stays as an empty map and still claims its name against later duplicates.
    InputActionMap& map = result.asset->AddMap(mapName);
    if (!m.contains("actions") || !m["actions"].is_array()) {
      reader.Error(where, "the map needs an \"actions\" list");
      continue;
    }
    for (const json& a : m["actions"]) reader.Action(map, a, where);
  }
  for (const std::string& error : reader.errors) Log::Error(error);
  result.errors = std::move(reader.errors);
  return result;
}

InputActionMap* InputActionAsset::FindMap(std::string_view name) const {
  for (const auto& map : maps_) {
    if (map->name() == name) return map.get();
  }
  return nullptr;
}

// Splits at the first slash: "UI/Back" looks for action "Back" in map "UI", and "UI/a/b" for
// action "a/b". Text without a slash and an unknown map both give null.
InputAction* InputActionAsset::FindAction(std::string_view mapSlashAction) const {
  const auto slash = mapSlashAction.find('/');
  if (slash == std::string_view::npos) return nullptr;
  InputActionMap* map = FindMap(mapSlashAction.substr(0, slash));
  return map != nullptr ? map->FindAction(mapSlashAction.substr(slash + 1)) : nullptr;
}

// Does not check for duplicates; FromJson does that beforehand, and FindMap would return the first
// of two maps sharing a name. The reference survives later additions because the vector holds
// pointers to the maps.
InputActionMap& InputActionAsset::AddMap(std::string name) {
  maps_.push_back(std::make_unique<InputActionMap>(std::move(name), system_));
  return *maps_.back();
}

void InputActionAsset::Enable() {
  for (const auto& map : maps_) map->Enable();
}

void InputActionAsset::Disable() {
  for (const auto& map : maps_) map->Disable();
}

InputActionAsset::LoadResult LoadEmbeddedInputActions(InputSystem& system) {
  return InputActionAsset::FromJson(EmbeddedInputActionsJson(), EMBEDDED_INPUT_ACTIONS_SOURCE, system);
}

}  // namespace host
