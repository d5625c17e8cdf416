/*
 * Keeps a clamped value and expresses it as anchors on the fill and handle. Pointer input becomes
 * a fraction of the track in UpdateDrag, then passes through SetNormalizedValue and SetValue to
 * Set, which clamps, redraws and notifies. Direction matters only in UpdateVisuals and UpdateDrag,
 * which must mirror the fraction alike.
 */
#include "host/ui/Slider.h"

#include <cmath>

#include "host/scene/GameObject.h"
#include "host/ui/Canvas.h"

namespace host {

float Slider::ClampValue(float v) const {
  // std::clamp needs its lower bound first, so the ends are ordered here and minValue may be
  // greater than maxValue.
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  if (wholeNumbers_) v = std::round(v);
  return v;
}

void Slider::SetMinValue(float v) {
  min_ = v;
  Set(value_, true);
  // Set returns early when the value itself is unchanged, yet its place on the track may move:
  // value 5 in 0..10 sits at 0.5, in 0..20 at 0.25.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
  wholeNumbers_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
  fill_ = r;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
  handle_ = r;
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero, so it reads as 0.
  if (Approximately(min_, max_)) return 0;
  return Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float t) { SetValue(Lerp(min_, max_, Clamp01(t))); }

void Slider::Set(float v, bool notify) {
  const float clamped = ClampValue(v);
  // Stops repeated signals, for instance while a whole-number slider is dragged within the same
  // number. Below, the value and visuals are updated before listeners run.
  if (clamped == value_) return;
  value_ = clamped;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  value_ = ClampValue(value_);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const int a = axis();
  const float t = normalizedValue();
  if (RectTransform* fill = fill_.Get()) {
    Vec2 amin{0, 0}, amax{1, 1};
    // The fill spans from the starting end to the value: t = 0.25 gives 0..0.25, or 0.75..1 when
    // reversed. The other axis stays stretched.
    if (reversed()) (a == 0 ? amin.x : amin.y) = 1 - t;
    else (a == 0 ? amax.x : amax.y) = t;
    fill->SetAnchors(amin, amax);
  }
  if (RectTransform* handle = handle_.Get()) {
    Vec2 amin{0, 0}, amax{1, 1};
    // Both anchors meet at one point along the axis, so the handle keeps its own length there.
    const float at = reversed() ? 1 - t : t;
    (a == 0 ? amin.x : amin.y) = at;
    (a == 0 ? amax.x : amax.y) = at;
    handle->SetAnchors(amin, amax);
  }
}

void Slider::UpdateDrag(const PointerEventData& e) {
  // The handle's travel is the slider's own rect (or the handle's parent when it has one).
  RectTransform* area = transform();
  if (RectTransform* h = handle_.Get(); h != nullptr && h->parent() != nullptr) area = h->parent();
  Vec2 local;
  if (!Canvas::ScreenPointToLocalPointInRectangle(area, e.position, local)) return;
  const Rect r = area->rect();
  const float size = axis() == 0 ? r.width : r.height;
  if (size <= 0) return;
  // The rect's origin is subtracted because local coordinates start at the pivot: width 200 with
  // r.x = -100 and local.x = -50 gives 0.25.
  float t = axis() == 0 ? (local.x - r.x) / size : (local.y - r.y) / size;
  t = Clamp01(t);
  SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  // The base records the press and selects the widget before the value jumps.
  Selectable::OnPointerDown(e);
  if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  UpdateDrag(e);
}

}  // namespace host
