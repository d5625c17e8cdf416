#pragma once
// A fast cross-cast from a component to an interface it may implement (ILayoutElement,
// IPointerDownHandler, ...); the same table lookup as ComponentCast, which see.
#include "host/scene/ComponentCast.h"

namespace host {

template <class I>
I* InterfaceCast(Component* c) {
  return ComponentCast<I>(c);
}

template <class I>
const I* InterfaceCast(const Component* c) {
  return ComponentCast<I>(c);
}

}  // namespace host
