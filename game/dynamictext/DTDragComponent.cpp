/*
 * Moves a dragged object with the pointer and puts it back afterwards. A drag runs through
 * OnBeginDrag, which saves the position and makes the object see-through to pointer hits, then
 * OnDrag for each motion, then OnEndDrag, which undoes the visual changes and calls the owner. The
 * isDragging_ flag ties these together: the last two ignore events when no drag is under way.
 */
#include "game/dynamictext/DTDragComponent.h"

#include <fmt/format.h>

#include "game/dynamictext/DTCollaborators.h"
#include "host/core/Log.h"
#include "host/scene/GameObject.h"
#include "host/ui/Canvas.h"

namespace game {

void DTDragComponent::Awake() {
  originalParent_ = gameObject()->parent();
  SaveInitPosition();
}

// Besides taking the current parent as the new home, this undoes the look that OnBeginDrag gave
// the handle, since a drag cut off here gets no OnEndDrag work to do it.
void DTDragComponent::ResetForReuse() {
  originalParent_ = gameObject()->parent();
  isDragging_ = false;
  dragTransform.Reset();
  if (host::CanvasGroup* group = canvasGroup.Get()) {
    group->SetBlocksRaycasts(true);
    group->SetAlpha(1.0f);
  }
}

void DTDragComponent::Configure(DragEvent start, DragEvent end, DragEvent drag) {
  onStartDrag = std::move(start);
  onEndDrag = std::move(end);
  onDrag = std::move(drag);
}

void DTDragComponent::SaveInitPosition() { initPosition = transform()->anchoredPosition(); }

float DTDragComponent::ScaleFactor() const {
  if (const auto& hook = DTCollaborators::Get().interfaceScaleFactor) return hook();
  host::Canvas* canvas = host::Canvas::RootCanvasOf(gameObject());
  // Without a hook or a root canvas, one screen pixel counts as one unit.
  return canvas != nullptr ? canvas->scaleFactor() : 1.0f;
}

void DTDragComponent::OnBeginDrag(host::PointerEventData& e) {
  if (host::RectTransform* layer = dragTransform.Get()) gameObject()->SetParent(layer->gameObject(), true);
  SaveInitPosition();
  host::Log::Information(fmt::format("DTDragComponent::OnBeginDrag {0}", static_cast<bool>(onStartDrag)));
  if (host::CanvasGroup* group = canvasGroup.Get()) {
    group->SetAlpha(0.6f);
    // The dragged object lies under the pointer, so it has to let hits through for anything
    // beneath it to receive them.
    group->SetBlocksRaycasts(false);
  }
  isDragging_ = true;
  // Called last, so the owner already sees isDragging() as true and initPosition saved.
  if (onStartDrag) onStartDrag(this, e);
}

// A handle reset while its drag went on (its label went back to a pool and came out again)
// takes no part in the rest of that drag.
void DTDragComponent::OnDrag(host::PointerEventData& e) {
  if (!isDragging_) return;
  // The owner is called before this event's motion is applied, so it sees the position the
  // previous event left.
  if (onDrag) onDrag(this, e);
  const float scale = ScaleFactor();
  // Pointer motion is in screen pixels, y down; the rectangle's space is y up.
  const host::Vec2 delta{e.delta.x, -e.delta.y};
  // For example, a pointer delta of (10, 4) at scale 2 moves the object by (5, -2). A zero or
  // negative scale is taken as 1 to avoid dividing by zero or reversing the motion.
  transform()->SetAnchoredPosition(transform()->anchoredPosition() + delta * (1.0f / (scale > 0 ? scale : 1.0f)));
}

void DTDragComponent::OnEndDrag(host::PointerEventData& e) {
  if (!isDragging_) return;
  host::Log::Information("DTDragComponent::OnEndDrag");
  if (host::RectTransform* layer = dragTransform.Get()) {
    // The object has to leave the layer before the loop below, which destroys whatever children
    // the layer still holds.
    if (host::GameObject* parent = originalParent_.Get()) gameObject()->SetParent(parent, true);
    for (const auto& left : layer->gameObject()->children()) host::Destroy(left.get());
  }
  if (host::CanvasGroup* group = canvasGroup.Get()) {
    group->SetBlocksRaycasts(true);
    group->SetAlpha(1.0f);
  }
  transform()->SetAnchoredPosition(initPosition);
  // Cleared before the owner is told, so CanBeDragged() is true again inside the callback.
  isDragging_ = false;
  if (onEndDrag) onEndDrag(this, e);
}

void DTDragComponent::OnPointerDown(host::PointerEventData&) { host::Log::Information("DTDragComponent::OnPointerDown"); }

}  // namespace game
