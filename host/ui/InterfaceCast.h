#pragma once
// A fast cross-cast from a component to an interface it may implement (ILayoutElement,
// IPointerDownHandler, ...). Layout and event delivery ask this for every component of every
// object many times a frame; dynamic_cast across classes compares type names and dominated
// the layout rebuild. The adjustment from Component to the interface is fixed per concrete
// type (none of our interfaces is inherited virtually), so it is looked up once per type and
// remembered. Single-threaded, like the rest of the UI.
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "host/scene/Component.h"

namespace host {

namespace detail {

// Open-addressed table from a concrete type to its adjustment; a full table (more concrete
// types than slots) falls back to a list.
struct InterfaceOffsets {
  static constexpr std::ptrdiff_t kNone = -0x7fffffff;
  static constexpr std::size_t kSlots = 256;  // a power of two
  struct Entry {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = kNone;
  };
  Entry slots[kSlots];
  std::size_t used = 0;
  std::vector<Entry> overflow;

  static std::size_t Hash(const std::type_info* t) {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(t) >> 3) * 0x9E3779B97F4A7C15ull >> 56);
  }
  // The slot of `t`, or nullptr when it is not known yet.
  const Entry* Find(const std::type_info* t) const {
    for (std::size_t i = Hash(t), n = 0; n < kSlots; i = (i + 1) & (kSlots - 1), ++n) {
      if (slots[i].type == t) return &slots[i];
      if (slots[i].type == nullptr) break;
    }
    for (const Entry& e : overflow) {
      if (e.type == t) return &e;
    }
    return nullptr;
  }
  void Add(const std::type_info* t, std::ptrdiff_t offset) {
    if (used * 2 < kSlots) {
      std::size_t i = Hash(t);
      while (slots[i].type != nullptr) i = (i + 1) & (kSlots - 1);
      slots[i] = {t, offset};
      ++used;
    } else {
      overflow.push_back({t, offset});
    }
  }
};

}  // namespace detail

template <class I>
I* InterfaceCast(Component* c) {
  static detail::InterfaceOffsets offsets;
  if (c == nullptr) return nullptr;
  const std::type_info* type = &typeid(*c);
  if (const auto* e = offsets.Find(type)) {
    return e->offset == detail::InterfaceOffsets::kNone ? nullptr
                                                        : reinterpret_cast<I*>(reinterpret_cast<char*>(c) + e->offset);
  }
  I* i = dynamic_cast<I*>(c);
  offsets.Add(type, i != nullptr ? reinterpret_cast<char*>(i) - reinterpret_cast<char*>(c) : detail::InterfaceOffsets::kNone);
  return i;
}

template <class I>
const I* InterfaceCast(const Component* c) {
  return InterfaceCast<I>(const_cast<Component*>(c));
}

}  // namespace host
