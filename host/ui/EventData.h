#pragma once
// Pointer event data and the handler interfaces a component implements to hear pointer,
// drag, drop, selection and scroll notices. An event goes to the nearest object, from the
// one under the pointer up through its parents, that has an active handler for it; every
// active handler component on that object gets it.
#include <vector>

#include "host/core/Math.h"
#include "host/core/Object.h"
#include "host/scene/GameObject.h"
#include "host/ui/InterfaceCast.h"

namespace host {

class Graphic;

struct RaycastResult {
  Ref<GameObject> gameObject;  // the object whose graphic was hit
  Ref<Graphic> graphic;
  Vec2 screenPosition;
  int depth = 0;               // draw order; higher is nearer the viewer
  bool isValid() const { return gameObject.IsAlive(); }
};

struct BaseEventData {
  bool used = false;
  void Use() { used = true; }
  Ref<GameObject> selectedObject;
};

struct PointerEventData : BaseEventData {
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };

  Vec2 position;         // screen pixels, y down
  Vec2 delta;            // since the last event, screen pixels, y down
  Vec2 pressPosition;
  Vec2 scrollDelta;      // wheel notches, y positive away from the user
  InputButton button = InputButton::Left;
  int clickCount = 0;
  double clickTime = 0;

  Ref<GameObject> pointerEnter;    // the object the pointer is over (the enter handler)
  Ref<GameObject> pointerPress;    // the object that got the pointer down (or would get the click)
  Ref<GameObject> rawPointerPress; // the object under the pointer at the press
  Ref<GameObject> lastPress;
  Ref<GameObject> pointerDrag;     // the object that gets drag notices
  std::vector<Ref<GameObject>> hovered;  // every object that got an enter and no exit yet

  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;  // an IInitializePotentialDragHandler may clear it

  bool IsPointerMoving() const { return delta.SqrLength() > 0; }
};

class IPointerEnterHandler { public: virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData&) = 0; };
class IPointerExitHandler { public: virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData&) = 0; };
class IPointerDownHandler { public: virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData&) = 0; };
class IPointerUpHandler { public: virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData&) = 0; };
class IPointerClickHandler { public: virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData&) = 0; };
class IInitializePotentialDragHandler { public: virtual ~IInitializePotentialDragHandler() = default; virtual void OnInitializePotentialDrag(PointerEventData&) = 0; };
class IBeginDragHandler { public: virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData&) = 0; };
class IDragHandler { public: virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData&) = 0; };
class IEndDragHandler { public: virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData&) = 0; };
class IDropHandler { public: virtual ~IDropHandler() = default; virtual void OnDrop(PointerEventData&) = 0; };
class IScrollHandler { public: virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData&) = 0; };
class ISelectHandler { public: virtual ~ISelectHandler() = default; virtual void OnSelect(BaseEventData&) = 0; };
class IDeselectHandler { public: virtual ~IDeselectHandler() = default; virtual void OnDeselect(BaseEventData&) = 0; };

// Delivery helpers.
struct ExecuteEvents {
  // Calls `call(handler)` on every active component of `target` implementing H; true if any.
  template <class H, class F>
  static bool Execute(GameObject* target, F&& call) {
    if (target == nullptr || !target->activeInHierarchy()) return false;
    // Collected first: a handler may add or remove components while others run.
    std::vector<Ref<Component>> found;
    for (const auto& c : target->components()) {
      if (c->isActiveAndEnabled() && InterfaceCast<H>(c.get()) != nullptr) found.emplace_back(c.get());
    }
    for (const Ref<Component>& ref : found) {
      Component* c = ref.Get();
      if (c == nullptr || !c->isActiveAndEnabled()) continue;
      call(*InterfaceCast<H>(c));
    }
    return !found.empty();
  }
  template <class H>
  static bool CanHandle(const GameObject* go) {
    if (go == nullptr || !go->activeInHierarchy()) return false;
    for (const auto& c : go->components()) {
      if (c->isActiveAndEnabled() && InterfaceCast<H>(c.get()) != nullptr) return true;
    }
    return false;
  }
  // The nearest object from `root` up that handles H.
  template <class H>
  static GameObject* GetEventHandler(GameObject* root) {
    for (GameObject* go = root; go != nullptr; go = go->parent()) {
      if (CanHandle<H>(go)) return go;
    }
    return nullptr;
  }
  // Delivers to the nearest handler from `root` up; returns the object that handled it.
  template <class H, class F>
  static GameObject* ExecuteHierarchy(GameObject* root, F&& call) {
    GameObject* target = GetEventHandler<H>(root);
    if (target != nullptr) Execute<H>(target, std::forward<F>(call));
    return target;
  }
};

}  // namespace host
