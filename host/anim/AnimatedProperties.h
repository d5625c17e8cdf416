#pragma once
// The properties an animation clip can drive, by name. A property is a few floats read and
// written on a game object (usually on one of its components). A track names a property
// ("localScale") or one of its parts with a suffix: .x .y .z .w, or .r .g .b .a, for parts 0
// to 3 ("anchoredPosition.x", "color.a").
//
// Registered here: "active" (on/off, stepped), "anchoredPosition", "localPosition",
// "localScale", "localRotation", "sizeDelta", "pivot", "anchorMin", "anchorMax" of the
// object's rect transform. Other modules register their own (a picture's "color", a group's
// "alpha") before clips that use them are played.
#include <functional>
#include <string>
#include <string_view>

namespace host {

class GameObject;

struct AnimatedProperty {
  int size = 1;           // floats, 1 to 4
  bool discrete = false;  // stepped between keys, never blended (on/off values)
  // Both return false when the object lacks what the property lives on.
  std::function<bool(GameObject&, float* out)> get;
  std::function<bool(GameObject&, const float* in)> set;
};

class AnimatedProperties {
 public:
  // Adds or replaces a property.
  static void Register(std::string name, AnimatedProperty property);
  // The property for `path`; `part` is the index of the suffix, or -1 for the whole value.
  // Null when the name is unknown or the suffix is past the property's size.
  static const AnimatedProperty* Find(std::string_view path, int& part);
};

}  // namespace host
