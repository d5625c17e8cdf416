#pragma once
// A fast dynamic_cast from a component to a class or interface (GetComponent<T> and its
// relatives ask this for every component of an object, many times a frame). dynamic_cast
// across a hierarchy compares type names; here the adjustment from Component to T, which is
// fixed per concrete type (no class of ours inherits Component or T twice or virtually), is
// looked up once per concrete type and remembered; the type seen last is checked first.
// Single-threaded, like the rest of the scene.
#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "host/scene/Component.h"

namespace host {

template <class T>
T* ComponentCast(Component* c) {
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else {
    static constexpr std::ptrdiff_t kNone = -0x7fffffff;
    struct Entry {
      const std::type_info* type;
      std::ptrdiff_t offset;
    };
    static std::vector<Entry> known;
    static Entry last{nullptr, kNone};
    if (c == nullptr) return nullptr;
    const std::type_info* type = &typeid(*c);
    auto apply = [c](std::ptrdiff_t offset) {
      return offset == kNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    };
    if (last.type == type) return apply(last.offset);
    for (const Entry& e : known) {
      if (e.type == type) {
        last = e;
        return apply(e.offset);
      }
    }
    T* t = dynamic_cast<T*>(c);
    last = {type, t != nullptr ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNone};
    known.push_back(last);
    return t;
  }
}

template <class T>
const T* ComponentCast(const Component* c) {
  return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace host
