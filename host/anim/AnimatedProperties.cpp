/*
 * Maps property names to get/set function pairs and resolves a track's path against them. The
 * table is filled with the rect transform properties and "active" on first use, and Register
 * writes into the same table, so a later registration under an existing name replaces the built-in
 * entry. Find returns a pointer into that table together with the index of the float meant.
 */
#include "host/anim/AnimatedProperties.h"

#include <map>

#include "host/scene/GameObject.h"

namespace host {

namespace {

using Vec2Get = Vec2 (RectTransform::*)() const;
using Vec2Set = void (RectTransform::*)(Vec2);

// Both lambdas copy the member pointers, so the property stays usable after this call returns.
// They dereference the transform unchecked, so they rely on the object having one.
AnimatedProperty RectVec2(Vec2Get get, Vec2Set set) {
  AnimatedProperty p;
  p.size = 2;
  p.get = [get](GameObject& go, float* out) {
    const Vec2 v = (go.transform()->*get)();
    out[0] = v.x;
    out[1] = v.y;
    return true;
  };
  p.set = [set](GameObject& go, const float* in) {
    (go.transform()->*set)(Vec2{in[0], in[1]});
    return true;
  };
  return p;
}

// Being a function-local static, the table is complete before the first Register or Find sees it,
// whatever the initialisation order of other modules. std::less<> allows lookup by string_view
// without building a string.
std::map<std::string, AnimatedProperty, std::less<>>& Table() {
  static std::map<std::string, AnimatedProperty, std::less<>> table = [] {
    std::map<std::string, AnimatedProperty, std::less<>> t;
    AnimatedProperty active;
    active.discrete = true;
    active.get = [](GameObject& go, float* out) {
      out[0] = go.activeSelf() ? 1.0f : 0.0f;
      return true;
    };
    active.set = [](GameObject& go, const float* in) {
      go.SetActive(in[0] >= 0.5f);
      return true;
    };
    t.emplace("active", std::move(active));
    t.emplace("anchoredPosition", RectVec2(&RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition));
    t.emplace("localPosition", RectVec2(&RectTransform::localPosition, &RectTransform::SetLocalPosition));
    t.emplace("localScale", RectVec2(&RectTransform::localScale, &RectTransform::SetLocalScale));
    t.emplace("sizeDelta", RectVec2(&RectTransform::sizeDelta, &RectTransform::SetSizeDelta));
    t.emplace("pivot", RectVec2(&RectTransform::pivot, &RectTransform::SetPivot));
    t.emplace("anchorMin", RectVec2(&RectTransform::anchorMin, &RectTransform::SetAnchorMin));
    t.emplace("anchorMax", RectVec2(&RectTransform::anchorMax, &RectTransform::SetAnchorMax));
    AnimatedProperty rotation;
    rotation.get = [](GameObject& go, float* out) {
      out[0] = go.transform()->localRotation();
      return true;
    };
    rotation.set = [](GameObject& go, const float* in) {
      go.transform()->SetLocalRotation(in[0]);
      return true;
    };
    t.emplace("localRotation", std::move(rotation));
    return t;
  }();
  return table;
}

int PartIndex(std::string_view suffix) {
  if (suffix.size() != 1) return -1;
  switch (suffix[0]) {
    case 'x': case 'r': return 0;
    case 'y': case 'g': return 1;
    case 'z': case 'b': return 2;
    case 'w': case 'a': return 3;
    default: return -1;
  }
}

}  // namespace

// Replacing assigns into the existing map node, so a pointer Find returned earlier stays valid and
// sees the new property.
void AnimatedProperties::Register(std::string name, AnimatedProperty property) {
  Table().insert_or_assign(std::move(name), std::move(property));
}

// For "anchoredPosition.y" the whole path is unknown, so it splits at the last dot and yields part
// 1; "anchoredPosition.z" gives index 2, past size 2, hence null with part still -1.
const AnimatedProperty* AnimatedProperties::Find(std::string_view path, int& part) {
  auto& table = Table();
  part = -1;
  // Trying the whole path first lets a registered name contain a dot itself.
  if (auto it = table.find(path); it != table.end()) return &it->second;
  const auto dot = path.rfind('.');
  if (dot == std::string_view::npos) return nullptr;
  auto it = table.find(path.substr(0, dot));
  if (it == table.end()) return nullptr;
  const int index = PartIndex(path.substr(dot + 1));
  if (index < 0 || index >= it->second.size) return nullptr;
  part = index;
  return &it->second;
}

}  // namespace host
