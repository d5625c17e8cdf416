#pragma once
// A fast cross-cast from a component to an interface it may implement (ILayoutElement,
// IPointerDownHandler, ...). Layout and event delivery ask this for every component of every
// object many times a frame; dynamic_cast across classes compares type names and dominated
// the layout rebuild. The adjustment from Component to the interface is fixed per concrete
// type (none of our interfaces is inherited virtually), so it is looked up once per type and
// remembered. Single-threaded, like the rest of the UI.
#include <cstddef>
#include <typeinfo>
#include <utility>
#include <vector>

#include "host/scene/Component.h"

namespace host {

template <class I>
I* InterfaceCast(Component* c) {
  static constexpr std::ptrdiff_t kNone = -0x7fffffff;
  static std::vector<std::pair<const std::type_info*, std::ptrdiff_t>> offsets;
  if (c == nullptr) return nullptr;
  const std::type_info* type = &typeid(*c);
  for (const auto& [t, offset] : offsets) {
    if (t == type) return offset == kNone ? nullptr : reinterpret_cast<I*>(reinterpret_cast<char*>(c) + offset);
  }
  I* i = dynamic_cast<I*>(c);
  offsets.emplace_back(type, i != nullptr ? reinterpret_cast<char*>(i) - reinterpret_cast<char*>(c) : kNone);
  return i;
}

template <class I>
const I* InterfaceCast(const Component* c) {
  return InterfaceCast<I>(const_cast<Component*>(c));
}

}  // namespace host
