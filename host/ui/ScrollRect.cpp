/*
 * Scrolls by shifting the content's anchored position, with all measuring done in the viewport's
 * local space. Drag, wheel, glide and SetNormalizedPosition end in MoveContent, which applies the
 * axis switches and the clamp. A drag stores its starting points in OnBeginDrag, and OnDrag places
 * the content relative to them. LateUpdate then derives velocity from the movement it finds, or
 * spends velocity when no drag is on, and reports a changed normalized position once per frame.
 */
#include "host/ui/ScrollRect.h"

#include <cmath>

#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "host/ui/Canvas.h"

namespace host {

Rect ScrollRect::ViewBounds() const { return viewport()->rect(); }

// Boxes the content's transformed corners, so scaled or rotated content is measured by its extent
// along the viewport's axes. Without content the result is an empty rectangle.
Rect ScrollRect::ContentBounds() const {
  RectTransform* c = content_.Get();
  if (c == nullptr) return {};
  const Affine2 toView = viewport()->WorldToLocal() * c->LocalToWorld();
  const auto corners = c->GetLocalCorners();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vec2 p : corners) {
    const Vec2 q = toView.Apply(p);
    x0 = std::min(x0, q.x);
    y0 = std::min(y0, q.y);
    x1 = std::max(x1, q.x);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// How far the content must move back, after moving by `delta`, to stay clamped.
Vec2 ScrollRect::ClampOffset(Vec2 delta) const {
  const Rect view = ViewBounds();
  Rect content = ContentBounds();
  content.x += delta.x;
  content.y += delta.y;
  Vec2 offset;
  // Works on one axis with the content already moved. View 0..100 and content 20..320 leave a gap
  // of 20 at the low end, so the offset is -20; content that covers the view on both sides needs
  // none.
  auto axis = [](float cMin, float cSize, float vMin, float vSize) {
    const float cMax = cMin + cSize, vMax = vMin + vSize;
    if (cSize <= vSize) return vMax - cMax;  // shorter than the view: pinned to its top/right... adjusted below
    if (cMin > vMin) return vMin - cMin;
    if (cMax < vMax) return vMax - cMax;
    return 0.0f;
  };
  offset.x = axis(content.x, content.width, view.x, view.width);
  if (content.width <= view.width) offset.x = view.x - content.x;  // short content rests at the left
  offset.y = axis(content.y, content.height, view.y, view.height);
  return offset;
}

// The clamp runs after locked axes are zeroed, and its correction is added to the delta. It can
// therefore turn a zero delta into a move, for example when the content has become shorter than
// the view.
void ScrollRect::MoveContent(Vec2 delta) {
  RectTransform* c = content_.Get();
  if (c == nullptr) return;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  if (movementType == MovementType::Clamped) delta += ClampOffset(delta);
  if (delta.x == 0 && delta.y == 0) return;
  // Delta is in the viewport's space; the content's anchored position is in its parent's.
  RectTransform* parent = c->parent();
  Vec2 local = delta;
  if (parent != nullptr) {
    // ApplyVector is used because delta is a displacement: scale and rotation between the two
    // spaces matter, their origins do not.
    const Affine2 m = parent->WorldToLocal() * viewport()->LocalToWorld();
    local = m.ApplyVector(delta);
  }
  c->SetAnchoredPosition(c->anchoredPosition() + local);
}

// Measures how much of the overflow lies before the view's low edge. With view 0..100 and content
// -50..250, x is 50 / 200 = 0.25. Content that fits has no overflow to divide by, so it reports 0
// or 1 by the side it is on.
Vec2 ScrollRect::normalizedPosition() const {
  const Rect view = ViewBounds(), content = ContentBounds();
  Vec2 n;
  n.x = content.width > view.width ? (view.x - content.x) / (content.width - view.width) : (view.x > content.x ? 1.0f : 0.0f);
  n.y = content.height > view.height ? (view.y - content.y) / (content.height - view.height) : (view.y > content.y ? 1.0f : 0.0f);
  return n;
}

// Inverts normalizedPosition: for p.x = 0.25, a view of 100 at 0 and content 300 wide, the
// content's left edge goes to -50. An axis on which the content fits is not moved.
void ScrollRect::SetNormalizedPosition(Vec2 p) {
  const Rect view = ViewBounds(), content = ContentBounds();
  Vec2 delta;
  if (content.width > view.width) delta.x = (view.x - Clamp01(p.x) * (content.width - view.width)) - content.x;
  if (content.height > view.height) delta.y = (view.y - Clamp01(p.y) * (content.height - view.height)) - content.y;
  const MovementType old = movementType;
  // Clamping and axis locks are lifted for this one move, so a locked axis can still be positioned
  // from code, then put back.
  movementType = MovementType::Unrestricted;
  const bool h = horizontal, v = vertical;
  horizontal = vertical = true;
  MoveContent(delta);
  horizontal = h;
  vertical = v;
  movementType = old;
  velocity_ = {};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  // A press stops a running glide at once, even if no drag follows.
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || content_.Get() == nullptr) return;
  // Measured from the press, so the content stays under the finger across the threshold.
  if (!Canvas::ScreenPointToLocalPointInRectangle(viewport(), e.pressPosition, pointerStartLocal_)) return;
  contentStartPosition_ = ContentBounds().min();
  prevPosition_ = contentStartPosition_;
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled()) return;
  Vec2 local;
  if (!Canvas::ScreenPointToLocalPointInRectangle(viewport(), e.position, local)) return;
  // The target is computed from the start of the drag rather than from the last event, so movement
  // refused by the clamp does not build up as an error between pointer and content.
  const Vec2 target = contentStartPosition_ + (local - pointerStartLocal_);
  MoveContent(target - ContentBounds().min());
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled()) return;
  Vec2 delta = e.scrollDelta;
  // A vertical wheel scrolls horizontally in a view that only scrolls sideways.
  if (!vertical && horizontal && delta.x == 0) delta.x = -delta.y;
  // Wheel away from the user shows what is above: the content moves down.
  MoveContent({-delta.x * scrollSensitivity, -delta.y * scrollSensitivity});
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content_.Get();
  if (c == nullptr) return;
  const float dt = World::Current().time().unscaledDeltaTime;
  const Vec2 position = ContentBounds().min();
  if (dragging_) {
    if (inertia && dt > 0) {
      const Vec2 newVelocity = (position - prevPosition_) / dt;
      // Blends towards the newest speed so one uneven frame does not decide the glide: at dt =
      // 0.02 the new value weighs 0.2, and from dt = 0.1 it replaces the old one.
      velocity_ = Vec2::Lerp(velocity_, newVelocity, std::min(1.0f, dt * 10));
    }
  } else if (inertia && velocity_.SqrLength() > 0 && dt > 0) {
    // Raising the rate to the power dt makes the slowdown independent of frame rate: after one
    // second 0.135 of the speed is left. Speeds below 1 unit per second are cut to zero, as decay
    // alone would not end the glide.
    velocity_ *= std::pow(decelerationRate, dt);
    if (std::fabs(velocity_.x) < 1) velocity_.x = 0;
    if (std::fabs(velocity_.y) < 1) velocity_.y = 0;
    const Vec2 before = ContentBounds().min();
    MoveContent(velocity_ * dt);
    // A step is expected to cover velocity times dt. At speed 100 and dt 0.02 that is 2 units, so
    // moving less than 1 counts as blocked.
    const Vec2 moved = ContentBounds().min() - before;
    // Stopped by the clamp on an axis: the glide ends there.
    if (std::fabs(moved.x) < std::fabs(velocity_.x * dt) * 0.5f) velocity_.x = 0;
    if (std::fabs(moved.y) < std::fabs(velocity_.y * dt) * 0.5f) velocity_.y = 0;
  } else if (!inertia) {
    velocity_ = {};
  }
  // Taken after the glide, so the next frame's drag velocity covers only movement made since this
  // point.
  prevPosition_ = ContentBounds().min();
  const Vec2 n = normalizedPosition();
  if (!(n == lastNormalized_)) {
    lastNormalized_ = n;
    onValueChanged.Invoke(n);
  }
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

}  // namespace host
