#pragma once
// A scroll view: drags (and the wheel) move `content` inside the viewport (the viewport rect,
// or this object's rect). Clamped movement keeps the content from leaving the viewport;
// Unrestricted lets it go anywhere. With inertia the content glides on after a drag and slows
// by decelerationRate per second. normalizedPosition is (0, 0) at the bottom-left end of the
// content and (1, 1) at the top-right.
#include "host/core/Signal.h"
#include "host/scene/Component.h"
#include "host/ui/EventData.h"

namespace host {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Clamped };

  RectTransform* content() const { return content_.Get(); }
  void SetContent(RectTransform* c) { content_ = c; }
  RectTransform* viewport() const { return viewport_.Get() != nullptr ? viewport_.Get() : transform(); }
  void SetViewport(RectTransform* v) { viewport_ = v; }
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 30;  // canvas units per wheel notch

  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  bool isDragging() const { return dragging_; }

  Signal<Vec2> onValueChanged;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  // Content bounds and viewport bounds in the viewport's local space.
  Rect ContentBounds() const;
  Rect ViewBounds() const;
  Vec2 ClampOffset(Vec2 delta) const;
  void MoveContent(Vec2 delta);

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  Vec2 velocity_;
  bool dragging_ = false;
  Vec2 pointerStartLocal_;
  Vec2 contentStartPosition_;
  Vec2 prevPosition_;
  Vec2 lastNormalized_{-1, -1};
};

}  // namespace host
