#include "game/scenario/ZoomPanel.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "game/core/EventHandler.h"
#include "game/core/events/ScenarioEvents.h"
#include "host/core/Log.h"
#include "host/core/ProcessState.h"
#include "host/input/InputControls.h"
#include "host/input/InputDevice.h"
#include "host/input/InputSystem.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/scene/World.h"
#include "host/tween/Tweens.h"
#include "host/ui/Canvas.h"
#include "host/ui/ScrollRect.h"

namespace game {

namespace {
// The finish step runs a little after the tweens so that their end values are in place.
constexpr float FINISH_SLACK_SECONDS = 0.01f;
}  // namespace

void ZoomPanel::SetZoomTarget(host::RectTransform* target) { zoomTarget_ = target; }

void ZoomPanel::SetScrollRect(host::ScrollRect* scrollRect) {
  scrollRect_ = scrollRect;
  scrollTarget_ = scrollRect != nullptr ? scrollRect->content() : nullptr;
  if (scrollRect == nullptr) return;
  // The wheel zooms instead of scrolling, and the panel keeps the content within its own limits.
  scrollRect->scrollSensitivity = 0;
  scrollRect->movementType = host::ScrollRect::MovementType::Unrestricted;
  scrollRect->SetEnabled(isZoomed_);
}

host::Signal<>& ZoomPanel::OnZoomPanelMoved() {
  static host::Signal<> moved;
  static const host::ProcessStateReset clearMoved([] { moved.Clear(); });
  return moved;
}

void ZoomPanel::Awake() {
  if (host::ScrollRect* scroll = scrollRect_.Get()) {
    scrollTarget_ = scroll->content();
    scroll->SetEnabled(false);
  }
  if (showDragTutorial) {
    if (!dragTutorialTemplate.IsValid()) {
      host::Log::Error(fmt::format("ZoomPanel {0}: showDragTutorial is set but the drag hint template is missing",
                                   gameObject()->name()));
    } else {
      host::GameObject* hint = host::Instantiate(dragTutorialTemplate, gameObject());
      hint->SetActive(false);
      dragTutorialInstance = hint;
    }
  }
}

void ZoomPanel::OnEnable() {
  host::InputSystem::Current().onEvent += host::Delegate<void(const host::InputEvent&, host::InputDevice&)>(
      this, &ZoomPanel::OnTouchEvent);
}

void ZoomPanel::OnDisable() {
  host::InputSystem::Current().onEvent -= host::Delegate<void(const host::InputEvent&, host::InputDevice&)>(
      this, &ZoomPanel::OnTouchEvent);
  pinchDistance_ = 0;
  pinchDevice_ = 0;
  SetZoomed(false, INSTANT_TRUE);
}

float ZoomPanel::CurrentScale() const {
  const host::RectTransform* target = zoomTarget_.Get();
  return target != nullptr ? target->localScale().x : 1.0f;
}

void ZoomPanel::KillAnimations() {
  for (const host::Tween& tween : animations_) tween.Kill();
  animations_.clear();
}

void ZoomPanel::SetZoomed(bool zoomed, bool instant) {
  isZoomed_ = zoomed;
  isAnimating_ = true;
  host::ScrollRect* scroll = scrollRect_.Get();
  if (scroll != nullptr) scroll->StopMovement();
  host::RectTransform* content = scrollTarget_.Get();
  host::RectTransform* target = zoomTarget_.Get();

  if (instant) {
    // An animation still running would write its values over these on its next step.
    KillAnimations();
    if (content != nullptr) content->SetAnchoredPosition({0, 0});
    if (target != nullptr) target->SetLocalScale({1, 1});
    Finish();
  } else {
    // A toggle during an animation leaves the running one alone: the one started last writes
    // the final values, and each finish step runs at its own time.
    std::erase_if(animations_, [](const host::Tween& t) { return !t.IsActive(); });
    if (scroll != nullptr) scroll->SetEnabled(false);
    if (content != nullptr) animations_.push_back(host::DoAnchorPos(content, {0, 0}, tweenDuration));
    if (target != nullptr) animations_.push_back(host::DoScale(target, zoomed ? zoomScale : 1.0f, tweenDuration));
    animations_.push_back(host::DoDelayedCall(tweenDuration + FINISH_SLACK_SECONDS, [this] { Finish(); }, true)
                              .SetTarget(this));
  }
  ApplyZoomState(zoomed);
}

void ZoomPanel::ApplyZoomState(bool zoomed) {
  if (zoomed) {
    OnZoomedIn.Invoke();
  } else {
    OnZoomedOut.Invoke();
  }
}

void ZoomPanel::Finish() {
  isAnimating_ = false;
  if (host::ScrollRect* scroll = scrollRect_.Get()) scroll->SetEnabled(isZoomed_);
  ShowDragHint();
}

void ZoomPanel::ShowDragHint() {
  if (host::GameObject* hint = dragTutorialInstance.Get(); showDragTutorial && isZoomed_ && hint != nullptr) {
    hint->SetActive(true);
  }
}

void ZoomPanel::ToggleZoom() {
  SetZoomed(!isZoomed_, INSTANT_FALSE);
  EventHandler::Instance().Publish(PanelZoomToggledEvent(isZoomed_));
}

void ZoomPanel::ZoomBy(float factor, host::Vec2 screenPoint) {
  host::RectTransform* content = scrollTarget_.Get();
  host::RectTransform* target = zoomTarget_.Get();
  if (isAnimating_ || content == nullptr || target == nullptr || !(factor > 0)) return;
  const float before = CurrentScale();
  const float after = std::clamp(before * factor, 1.0f, std::max(1.0f, zoomScale));
  if (after == before) return;

  if (after <= 1.0f) {
    // Back at normal size the picture is centred, as after a toggle.
    target->SetLocalScale({1, 1});
    content->SetAnchoredPosition({0, 0});
  } else {
    // The picture's point under the pointer stays under the pointer.
    const host::Vec2 world = host::Canvas::ScreenToWorldPoint(screenPoint);
    const host::Vec2 picturePoint = target->InverseTransformPoint(world);
    target->SetLocalScale({after, after});
    const host::Vec2 moved = target->TransformPoint(picturePoint);
    host::RectTransform* parent = content->parent();
    const host::Vec2 shift = parent != nullptr
                                 ? parent->InverseTransformPoint(world) - parent->InverseTransformPoint(moved)
                                 : world - moved;
    content->SetAnchoredPosition(content->anchoredPosition() + shift);
    ClampContent();
  }

  const bool zoomed = after > 1.0f;
  if (zoomed != isZoomed_) {
    isZoomed_ = zoomed;
    if (host::ScrollRect* scroll = scrollRect_.Get()) {
      scroll->StopMovement();
      scroll->SetEnabled(zoomed);
    }
    ApplyZoomState(zoomed);
    EventHandler::Instance().Publish(PanelZoomToggledEvent(zoomed));
    // A zoom by the wheel or the fingers has no finish step of its own.
    ShowDragHint();
  }
}

void ZoomPanel::ClampContent() {
  host::RectTransform* content = scrollTarget_.Get();
  if (content == nullptr) return;
  const host::Vec2 size = content->size();
  const float maxX = size.x / 2 + size.x * contentMarginValue;
  const float maxY = size.y / 2 + size.y * contentMarginValue;
  const host::Vec2 at = content->anchoredPosition();
  const host::Vec2 clamped{std::clamp(at.x, -maxX, maxX), std::clamp(at.y, -maxY, maxY)};
  if (clamped.x != at.x || clamped.y != at.y) {
    content->SetAnchoredPosition(clamped);
    if (host::ScrollRect* scroll = scrollRect_.Get()) scroll->StopMovement();
  }
}

void ZoomPanel::OnDrag(host::PointerEventData&) {
  if (isAnimating_ || scrollTarget_.Get() == nullptr) return;
  ClampContent();
  if (showDragTutorial) OnZoomPanelMoved().Invoke();
}

void ZoomPanel::LateUpdate() {
  // The scroll view's glide after a drag stays within the same limits.
  if (isZoomed_ && !isAnimating_) ClampContent();
}

void ZoomPanel::OnScroll(host::PointerEventData& e) {
  if (e.scrollDelta.y == 0) return;
  ZoomBy(std::pow(wheelZoomStep, e.scrollDelta.y), e.position);
  e.Use();
}

bool ZoomPanel::IsOverPanel(host::Vec2 screenPoint) const {
  host::Vec2 local;
  const host::RectTransform* viewport = transform();
  return host::Canvas::ScreenPointToLocalPointInRectangle(viewport, screenPoint, local) &&
         viewport->rect().Contains(local);
}

void ZoomPanel::OnTouchEvent(const host::InputEvent& event, host::InputDevice& device) {
  // Both fingers of a pinch usually move in one frame, one event each: the pinch is measured
  // once per frame, from where the fingers are after all of them.
  if (device.layout() == "Touchscreen" && event.control.rfind("touch", 0) == 0) pinchDevice_ = device.id();
}

void ZoomPanel::Update() {
  if (pinchDevice_ == 0) return;
  host::InputDevice* device = host::InputSystem::Current().FindDevice(pinchDevice_);
  // The first two fingers held make the pinch.
  host::Vec2 fingers[2];
  int held = 0;
  for (int slot = 0; device != nullptr && slot < host::InputControls::MAX_TOUCHES && held < 2; ++slot) {
    if (device->IsPressed(fmt::format("touch{0}/press", slot))) {
      fingers[held++] = device->ReadVector(fmt::format("touch{0}/position", slot));
    }
  }
  if (held < 2) {
    pinchDistance_ = 0;
    pinchDevice_ = 0;
    return;
  }
  const float distance = host::Vec2::Distance(fingers[0], fingers[1]);
  const host::Vec2 middle = (fingers[0] + fingers[1]) * 0.5f;
  if (pinchDistance_ == 0) {
    // A pinch starts only over the panel; once started it follows the fingers anywhere.
    if (distance > 0 && IsOverPanel(middle)) pinchDistance_ = distance;
    return;
  }
  if (distance <= 0) return;
  ZoomBy(distance / pinchDistance_, middle);
  pinchDistance_ = distance;
}

}  // namespace game
