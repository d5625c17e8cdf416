/*
 * Routes raw pointer input, one item at a time, through a single shared PointerEventData. Process
 * updates the position and raycast first, then passes the object under the pointer to the hover,
 * press, drag and release steps. A press records the press and drag targets, a drag may cancel the
 * press, and the release sends the closing notices and clears the targets, so each step relies on
 * pressed_ and on fields left by earlier inputs. Handlers run in the middle of these steps, so the
 * press and drag targets are read again through Get() after a notice.
 */
#include "host/ui/EventSystem.h"

#include <algorithm>

#include "host/core/Log.h"
#include "host/scene/World.h"
#include "host/ui/UISystem.h"

namespace host {

namespace {

// Measured from press to press, because clickTime is set in ProcessPress.
constexpr double kDoubleClickSeconds = 0.3;

// Tries each ancestor of a, nearest first, against the whole parent chain of b, so the result is
// the deepest shared object. It may be a or b itself, and is null when they share no root.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
  if (a == nullptr || b == nullptr) return nullptr;
  for (GameObject* x = a; x != nullptr; x = x->parent()) {
    for (GameObject* y = b; y != nullptr; y = y->parent()) {
      if (x == y) return x;
    }
  }
  return nullptr;
}

// Unscaled time keeps the double-click window the same when game time is slowed or paused.
double Now() { return World::Current().time().unscaledTime; }

}  // namespace

EventSystem* EventSystem::current() {
  World* w = World::CurrentOrNull();
  return w != nullptr ? &w->System<UISystem>().eventSystem() : nullptr;
}

// With a setting of 10, a screen scale of 1.5 gives 15, while a scale of 0.5 still gives 10.
float EventSystem::EffectiveDragThreshold() const {
  return static_cast<float>(dragThreshold_) * std::max(1.0f, ui_.ScreenScale());
}

// The old object is told while selected_ still holds it, the new one after selected_ has changed.
// selecting_ is set around both notices, so a handler that tries to select something else is
// refused with an error instead of recursing.
void EventSystem::SetSelectedGameObject(GameObject* go) {
  if (selecting_) {
    Log::Error("Attempting to select " + (go != nullptr ? go->name() : std::string("nothing")) +
               " while already selecting an object.");
    return;
  }
  if (go == selected_.Get()) return;
  selecting_ = true;
  BaseEventData data;
  data.selectedObject = go;
  if (GameObject* old = selected_.Get()) {
    ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
  }
  selected_ = go;
  if (go != nullptr) {
    ExecuteEvents::Execute<ISelectHandler>(go, [&](ISelectHandler& h) { h.OnSelect(data); });
  }
  selecting_ = false;
}

// Objects from the old target up to the common root get an exit, and those from the new target up
// to it get an enter. Moving from child A to child B of panel P notifies A and B but not P, which
// stays hovered.
void EventSystem::HandlePointerExitAndEnter(GameObject* newEnter) {
  PointerEventData& p = pointer_;
  if (newEnter == nullptr || p.pointerEnter.Get() == nullptr) {
    // Everything hovered gets its exit, nearest first.
    std::vector<Ref<GameObject>> hovered;
    // The list is moved out before any handler runs, so the loop does not depend on p.hovered and
    // the enter step below starts from an empty list.
    hovered.swap(p.hovered);
    for (const Ref<GameObject>& h : hovered) {
      if (GameObject* go = h.Get()) ExecuteEvents::Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& x) { x.OnPointerExit(p); });
    }
    if (newEnter == nullptr) {
      p.pointerEnter = nullptr;
      return;
    }
  }
  if (p.pointerEnter.Get() == newEnter && newEnter != nullptr && !p.hovered.empty()) return;
  GameObject* oldEnter = p.pointerEnter.Get();
  GameObject* commonRoot = FindCommonRoot(oldEnter, newEnter);
  if (oldEnter != nullptr) {
    for (GameObject* t = oldEnter; t != nullptr && t != commonRoot; t = t->parent()) {
      ExecuteEvents::Execute<IPointerExitHandler>(t, [&](IPointerExitHandler& x) { x.OnPointerExit(p); });
      std::erase_if(p.hovered, [t](const Ref<GameObject>& r) { return r.Get() == t || r.Get() == nullptr; });
    }
  }
  p.pointerEnter = newEnter;
  // The chain is collected before the first notice, so a handler that changes parents does not
  // alter which objects are entered.
  std::vector<GameObject*> entered;
  for (GameObject* t = newEnter; t != nullptr && t != commonRoot; t = t->parent()) entered.push_back(t);
  for (GameObject* t : entered) {
    p.hovered.emplace_back(t);
    ExecuteEvents::Execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& x) { x.OnPointerEnter(p); });
  }
}

// Only clears the selection and never makes a new one. Pressing something whose select handler is
// already selected leaves it alone.
void EventSystem::DeselectIfSelectionChanged(GameObject* over) {
  GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
  if (selectHandler != selected_.Get()) SetSelectedGameObject(nullptr);
}

void EventSystem::Process(const PointerInput& input) {
  PointerEventData& p = pointer_;
  p.used = false;
  // A leave carries no usable movement, so the delta is zero and the last position is kept.
  p.delta = input.type == PointerInput::Type::Leave ? Vec2{} : input.position - p.position;
  if (input.type != PointerInput::Type::Leave) p.position = input.position;
  p.button = static_cast<PointerEventData::InputButton>(std::clamp(input.button, 0, 2));

  if (input.type == PointerInput::Type::Leave) {
    // During a press the leave is ignored, so hover, press and drag state survive until the
    // pointer returns or is released.
    if (!pressed_) {
      p.pointerCurrentRaycast = {};
      HandlePointerExitAndEnter(nullptr);
    }
    return;
  }

  p.pointerCurrentRaycast = ui_.Raycast(p.position);
  GameObject* over = p.pointerCurrentRaycast.gameObject.Get();

  switch (input.type) {
    case PointerInput::Type::Down:
      if (input.button != 0) return;  // only the primary button presses
      ProcessMove(over);
      ProcessPress(over);
      break;
    case PointerInput::Type::Up:
      if (input.button != 0) return;
      // The release may carry movement of its own. Handling it first lets that last step start or
      // continue a drag before the drag is closed.
      ProcessDrag();
      ProcessRelease(over);
      break;
    case PointerInput::Type::Move:
      ProcessMove(over);
      ProcessDrag();
      break;
    case PointerInput::Type::Wheel:
      ProcessMove(over);
      p.scrollDelta = input.wheelDelta;
      if (p.scrollDelta.SqrLength() > 0) {
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, [&](IScrollHandler& h) { h.OnScroll(p); });
      }
      // Cleared so that later notices do not carry an old wheel movement.
      p.scrollDelta = {};
      break;
    case PointerInput::Type::Leave: break;
  }
}

void EventSystem::ProcessMove(GameObject* over) {
  // While pressed, hover follows the pointer as well: the mouse behaves like a touch that
  // is also seen between presses.
  HandlePointerExitAndEnter(over);
}

void EventSystem::ProcessPress(GameObject* over) {
  PointerEventData& p = pointer_;
  pressed_ = true;
  p.eligibleForClick = true;
  p.delta = {};
  p.dragging = false;
  p.useDragThreshold = true;
  p.pressPosition = p.position;
  p.pointerPressRaycast = p.pointerCurrentRaycast;

  // Runs before the down notice, so a selection made inside OnPointerDown is not cleared again
  // here.
  DeselectIfSelectionChanged(over);

  GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
  // Without a down handler the click handler becomes the press target, so objects that only handle
  // clicks can still be clicked.
  if (newPressed == nullptr) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

  const double time = Now();
  // Presses on one object at 10.0 and 10.2 seconds count 1 and 2; a third at 10.6 comes 0.4
  // seconds later and starts again at 1.
  if (newPressed != nullptr && newPressed == p.lastPress.Get() && time - p.clickTime < kDoubleClickSeconds) {
    ++p.clickCount;
  } else {
    p.clickCount = 1;
  }
  p.clickTime = time;
  p.pointerPress = newPressed;
  p.rawPointerPress = over;

  p.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
  if (GameObject* drag = p.pointerDrag.Get()) {
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
  }
}

// Notices go out in the order up, then click or drop, then end drag. pointerDrag and dragging are
// cleared only after the last one, so drop and end-drag handlers can still read them.
void EventSystem::ProcessRelease(GameObject* over) {
  PointerEventData& p = pointer_;
  if (!pressed_) return;
  pressed_ = false;
  if (GameObject* pressedGo = p.pointerPress.Get()) {
    ExecuteEvents::Execute<IPointerUpHandler>(pressedGo, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
  }
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  // Read again because the up handler may have destroyed the object.
  GameObject* pressedGo = p.pointerPress.Get();
  if (pressedGo != nullptr && pressedGo == clickHandler && p.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(pressedGo, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
  } else if (p.pointerDrag.Get() != nullptr && p.dragging) {
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(p); });
  }
  p.eligibleForClick = false;
  // Must come before pointerPress is cleared, as the next press compares against it to count
  // clicks. A press cancelled by a drag leaves null here.
  p.lastPress = p.pointerPress;
  p.pointerPress = nullptr;
  p.rawPointerPress = nullptr;
  if (GameObject* drag = p.pointerDrag.Get(); drag != nullptr && p.dragging) {
    ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(p); });
  }
  p.dragging = false;
  p.pointerDrag = nullptr;
  // A drag may have moved things: hover is worked out again for where the pointer is now.
  p.pointerCurrentRaycast = ui_.Raycast(p.position);
  HandlePointerExitAndEnter(p.pointerCurrentRaycast.gameObject.Get());
}

void EventSystem::ProcessDrag() {
  PointerEventData& p = pointer_;
  if (!pressed_ || !p.IsPointerMoving() || p.pointerDrag.Get() == nullptr) return;
  if (!p.dragging) {
    const float threshold = EffectiveDragThreshold();
    // Squared lengths avoid a square root. With a threshold of 15, a move of (9, 12) gives 81 +
    // 144 = 225, which equals 15 * 15 and starts the drag.
    if (!p.useDragThreshold || (p.pressPosition - p.position).SqrLength() >= threshold * threshold) {
      ExecuteEvents::Execute<IBeginDragHandler>(p.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
      p.dragging = true;
    }
  }
  // Not an else branch: the input that begins a drag also sends its first OnDrag.
  if (p.dragging) {
    // When another object takes the drag, for example a parent of the pressed one, the pressed
    // object gets its up notice now and loses the click.
    if (p.pointerPress.Get() != p.pointerDrag.Get()) {
      if (GameObject* pressedGo = p.pointerPress.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(pressedGo, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
      }
      p.eligibleForClick = false;
      p.pointerPress = nullptr;
      p.rawPointerPress = nullptr;
    }
    if (GameObject* drag = p.pointerDrag.Get()) {
      ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(p); });
    }
  }
}

}  // namespace host
