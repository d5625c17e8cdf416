/*
 * Knows which controls the device layouts have and turns binding paths into concrete pairs of
 * layout and control. The tables are built on first use and not changed afterwards, so all lookups
 * read the same constant data. Paths are checked against them while being resolved, which makes a
 * misspelled control fail with a message instead of silently never matching. The relation test
 * works on the names alone, without the tables.
 */
#include "host/input/InputControls.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>

namespace host {
namespace {

// `vectors` marks the controls whose value is 2D. A name in it has to be in `controls` too, or
// IsKnownControl would reject a control that IsVectorControl accepts.
struct Layout {
  std::unordered_set<std::string> controls;
  std::unordered_set<std::string> vectors;
};

// For "dpad" this adds the vector "dpad" and the plain controls "dpad/up", "dpad/down",
// "dpad/left" and "dpad/right".
void AddStick(Layout& layout, const std::string& name) {
  layout.controls.insert(name);
  layout.vectors.insert(name);
  for (const char* part : {"up", "down", "left", "right"}) layout.controls.insert(name + "/" + part);
}

const std::unordered_map<std::string, Layout>& Layouts() {
  static const std::unordered_map<std::string, Layout> layouts = [] {
    std::unordered_map<std::string, Layout> all;
    Layout& keyboard = all["Keyboard"];
    for (char c = 'a'; c <= 'z'; ++c) keyboard.controls.insert(std::string(1, c));
    for (char c = '0'; c <= '9'; ++c) {
      keyboard.controls.insert(std::string(1, c));
      keyboard.controls.insert(std::string("numpad") + c);
    }
    for (int f = 1; f <= 12; ++f) keyboard.controls.insert(fmt::format("f{0}", f));
    for (const char* key :
         {"escape", "enter", "space", "tab", "backspace", "delete", "insert", "upArrow", "downArrow",
          "leftArrow", "rightArrow", "pageUp", "pageDown", "home", "end", "leftShift", "rightShift",
          "leftCtrl", "rightCtrl", "leftAlt", "rightAlt", "minus", "equals", "backquote", "comma",
          "period", "slash", "semicolon", "quote", "leftBracket", "rightBracket", "backslash"}) {
      keyboard.controls.insert(key);
    }
    Layout& mouse = all["Mouse"];
    mouse.controls = {"leftButton", "rightButton", "middleButton", "position", "scroll"};
    mouse.vectors = {"position", "scroll"};
    Layout& touch = all["Touchscreen"];
    touch.controls = {"press", "position"};
    touch.vectors = {"position"};
    // These names have to match the ones InputSystem builds when it delivers a touch: touch0 to
    // touch9 for ten slots.
    for (int i = 0; i < InputControls::MAX_TOUCHES; ++i) {
      const std::string t = fmt::format("touch{0}", i);
      touch.controls.insert(t + "/press");
      touch.controls.insert(t + "/position");
      touch.vectors.insert(t + "/position");
    }
    Layout& pad = all["Gamepad"];
    for (const char* button : {"buttonSouth", "buttonEast", "buttonWest", "buttonNorth", "leftShoulder",
                               "rightShoulder", "leftTrigger", "rightTrigger", "start", "select",
                               "leftStickPress", "rightStickPress", "touchpadButton"}) {
      pad.controls.insert(button);
    }
    AddStick(pad, "dpad");
    AddStick(pad, "leftStick");
    AddStick(pad, "rightStick");
    Layout& virtualMouse = all["VirtualMouse"];
    virtualMouse.controls = {"leftButton", "position"};
    virtualMouse.vectors = {"position"};
    return all;
  }();
  return layouts;
}

// The order within a usage is the order in which Resolve appends its controls. The names here are
// not checked against Layouts(), so a new entry must use a layout and control that exist there.
const std::unordered_map<std::string, std::vector<InputControls::Ref>>& Usages() {
  static const std::unordered_map<std::string, std::vector<InputControls::Ref>> usages = {
      {"Submit", {{"Gamepad", "buttonSouth"}, {"Keyboard", "enter"}}},
      {"Cancel", {{"Gamepad", "buttonEast"}, {"Keyboard", "escape"}}},
      {"Back", {{"Gamepad", "buttonEast"}, {"Keyboard", "escape"}}},
  };
  return usages;
}

}  // namespace

bool InputControls::IsKnownLayout(std::string_view layout) { return Layouts().count(std::string(layout)) != 0; }

bool InputControls::IsKnownControl(std::string_view layout, std::string_view control) {
  auto it = Layouts().find(std::string(layout));
  return it != Layouts().end() && it->second.controls.count(std::string(control)) != 0;
}

bool InputControls::IsVectorControl(std::string_view layout, std::string_view control) {
  auto it = Layouts().find(std::string(layout));
  return it != Layouts().end() && it->second.vectors.count(std::string(control)) != 0;
}

// Appends to `out` without clearing it, so several paths can be gathered in one list. Nothing is
// appended when the result is false.
bool InputControls::Resolve(std::string_view path, std::vector<Ref>& out, std::string& error) {
  std::string layout;
  std::string_view rest;
  if (path.starts_with("*/")) {
    layout = "*";
    rest = path.substr(2);
  } else if (path.starts_with("<")) {
    // For "<Gamepad>/dpad/up" `close` is 8, so the layout is the 7 characters from index 1,
    // "Gamepad", and the rest starts at index 10, "dpad/up".
    const auto close = path.find(">/");
    if (close == std::string_view::npos) {
      error = "malformed control path '" + std::string(path) + "' (expected <Layout>/control)";
      return false;
    }
    layout = std::string(path.substr(1, close - 1));
    rest = path.substr(close + 2);
    if (!IsKnownLayout(layout)) {
      error = "unknown device layout '" + layout + "' in control path '" + std::string(path) + "'";
      return false;
    }
  } else {
    error = "malformed control path '" + std::string(path) + "' (expected <Layout>/control)";
    return false;
  }
  // At least one character is needed between the braces; "{}" falls through and fails in one of
  // the checks below.
  if (rest.size() > 2 && rest.front() == '{' && rest.back() == '}') {
    const std::string usage(rest.substr(1, rest.size() - 2));
    auto it = Usages().find(usage);
    if (it == Usages().end()) {
      error = "unknown usage '" + usage + "' in control path '" + std::string(path) + "'";
      return false;
    }
    bool any = false;
    for (const Ref& ref : it->second) {
      if (layout == "*" || ref.layout == layout) {
        out.push_back(ref);
        any = true;
      }
    }
    if (!any) {
      error = "no control of layout '" + layout + "' has the usage '" + usage + "'";
      return false;
    }
    return true;
  }
  if (layout == "*") {
    error = "control path '" + std::string(path) + "' needs a layout (only usages may use *)";
    return false;
  }
  if (!IsKnownControl(layout, rest)) {
    error = "unknown control '" + std::string(rest) + "' of layout '" + layout + "' in control path '" +
            std::string(path) + "'";
    return false;
  }
  out.push_back({layout, std::string(rest)});
  return true;
}

// Works in both directions: a change of "dpad/up" affects a binding to "dpad", and a change of
// "leftStick" one to "leftStick/up". Siblings such as "dpad/up" and "dpad/down" are unrelated.
// Checking for the slash keeps "leftStick" apart from "leftStickPress", which merely begins with
// the same letters.
bool InputControls::Related(std::string_view changed, std::string_view bound) {
  if (changed == bound) return true;
  auto isPrefixPath = [](std::string_view parent, std::string_view child) {
    return child.size() > parent.size() && child.starts_with(parent) && child[parent.size()] == '/';
  };
  return isPrefixPath(changed, bound) || isPrefixPath(bound, changed);
}

}  // namespace host
