#pragma once
// A fast dynamic_cast from a component to a class or interface. GetComponent<T>, layout and
// event delivery ask this for every component of an object many times a frame, and
// dynamic_cast across a hierarchy compares type names. The adjustment from Component to T is
// fixed per concrete type (no class of ours inherits Component or T twice or virtually), so
// every concrete component type gets a small number when its first instance is attached, and
// each T keeps a table from that number to the adjustment, filled in by one dynamic_cast per
// concrete type. Single-threaded, like the rest of the scene.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "host/scene/Component.h"

namespace host {

namespace cast_detail {

inline constexpr std::ptrdiff_t kUnknown = -0x7ffffffe;  // not asked yet for this type
inline constexpr std::ptrdiff_t kNone = -0x7fffffff;     // the type is not a T

// The number of a concrete component type; the same type_info always gets the same number.
std::uint32_t NumberOf(const std::type_info& type);

inline std::uint32_t TypeNumber(const Component* c) {
  if (c->castType_ == 0) c->castType_ = NumberOf(typeid(*c));
  return c->castType_;
}

template <class T>
inline std::vector<std::ptrdiff_t> offsets;  // by type number

template <class T>
[[gnu::noinline]] T* Learn(Component* c, std::uint32_t type) {
  auto& table = offsets<T>;
  if (table.size() <= type) table.resize(type + 1, kUnknown);
  T* t = dynamic_cast<T*>(c);
  table[type] = t != nullptr ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNone;
  return t;
}

}  // namespace cast_detail

template <class T>
T* ComponentCast(Component* c) {
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else {
    if (c == nullptr) return nullptr;
    const std::uint32_t type = cast_detail::TypeNumber(c);
    const auto& table = cast_detail::offsets<T>;
    if (type < table.size()) {
      const std::ptrdiff_t offset = table[type];
      if (offset == cast_detail::kNone) return nullptr;
      if (offset != cast_detail::kUnknown) return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    }
    return cast_detail::Learn<T>(c, type);
  }
}

template <class T>
const T* ComponentCast(const Component* c) {
  return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace host
