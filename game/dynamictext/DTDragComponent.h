#pragma once
// The drag handle of a label: while dragged it moves with the pointer (optionally on a drag
// layer above everything), goes half transparent and lets pointer hits through; when the
// drag ends it returns to where it was and tells its owner.
#include <functional>

#include "host/core/Math.h"
#include "host/scene/Component.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/EventData.h"

namespace game {

class DTDragComponent : public host::Component,
                        public host::IBeginDragHandler,
                        public host::IDragHandler,
                        public host::IEndDragHandler,
                        public host::IPointerDownHandler {
 public:
  using DragEvent = std::function<void(DTDragComponent*, host::PointerEventData&)>;

  host::Ref<host::CanvasGroup> canvasGroup;  // editor-set
  host::Vec2 initPosition;                   // anchored position at the last save
  host::Ref<host::RectTransform> dragTransform;  // optional drag layer
  DragEvent onStartDrag, onEndDrag, onDrag;

  DTDragComponent() { receivesFrameCalls_ = false; }

  void Configure(DragEvent start, DragEvent end, DragEvent drag);
  void SetDragTransform(host::RectTransform* layer) { dragTransform = layer; }
  void SaveInitPosition();
  bool CanBeDragged() const { return !isDragging_; }
  bool isDragging() const { return isDragging_; }
  // Back to how a fresh handle is under its current parent (its label is reused by a panel).
  void ResetForReuse();

  void OnBeginDrag(host::PointerEventData& e) override;
  void OnDrag(host::PointerEventData& e) override;
  void OnEndDrag(host::PointerEventData& e) override;
  void OnPointerDown(host::PointerEventData& e) override;

 protected:
  void Awake() override;

 private:
  float ScaleFactor() const;
  host::Ref<host::GameObject> originalParent_;  // the parent it had when created
  bool isDragging_ = false;
};

}  // namespace game
