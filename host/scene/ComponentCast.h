#pragma once
// A fast dynamic_cast from a component to a class or interface. GetComponent<T>, layout and
// event delivery ask this for every component of an object many times a frame, and
// dynamic_cast across a hierarchy compares type names. The adjustment from Component to T is
// fixed per concrete type (no class of ours inherits Component or T twice or virtually), so
// every concrete component type gets a small number when its first instance is attached, and
// each T keeps a table from that number to the adjustment, filled in by one dynamic_cast per
// concrete type. Single-threaded, like the rest of the scene. Debug and sanitizer builds
// compare every answer with dynamic_cast (QV_VERIFY), so a wrong entry or a wrong type number
// stops at the cast that gets it.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "host/core/Verify.h"
#include "host/scene/Component.h"

namespace host {

namespace cast_detail {

// Table entries: 0 not asked yet for this type, 1 not a T, otherwise the adjustment plus 2
// (adjustments between subobjects are multiples of their alignment, never -1 or -2).
inline constexpr std::size_t kTableSize = 512;  // more types than this are cast the slow way

// The number of a concrete component type; the same type_info always gets the same number.
std::uint32_t NumberOf(const std::type_info& type);

inline std::uint32_t TypeNumber(const Component* c) {
  if (c->castType_ == 0) [[unlikely]] c->castType_ = NumberOf(typeid(*c));
  return c->castType_;
}

template <class T>
inline std::int32_t table[kTableSize];  // by type number; zero-initialised

template <class T>
[[gnu::noinline]] T* Learn(Component* c, std::uint32_t type) {
  T* t = dynamic_cast<T*>(c);
  if (type < kTableSize) {
    table<T>[type] = t != nullptr ? static_cast<std::int32_t>(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c)) + 2 : 1;
  }
  return t;
}

template <class T>
inline T* TableCast(Component* c) {
  if (c == nullptr) return nullptr;
  const std::uint32_t type = TypeNumber(c);
  const std::int32_t entry = type < kTableSize ? table<T>[type] : 0;
  if (entry == 1) return nullptr;
  // (An adjustment may be negative: an interface can come before the component part.)
  if (entry != 0) return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + (entry - 2));
  return Learn<T>(c, type);
}

}  // namespace cast_detail

template <class T>
inline T* ComponentCast(Component* c) {
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else {
    T* t = cast_detail::TableCast<T>(c);
    QV_VERIFY(t == dynamic_cast<T*>(c), "the cast table disagrees with dynamic_cast");
    return t;
  }
}

template <class T>
const T* ComponentCast(const Component* c) {
  return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace host
