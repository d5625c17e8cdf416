#pragma once
// The zoomable viewport of a dialog's picture.
//
// The panel sits on the viewport object next to its scroll view. Three ways in:
//   - ToggleZoom (the zoom button, the pad's zoom action): animates the content to the centre
//     and the zoom target to zoomScale (or back to 1) over tweenDuration;
//   - the mouse wheel over the panel: each notch multiplies the scale by wheelZoomStep,
//     within 1..zoomScale, keeping the picture's point under the pointer where it is;
//   - a pinch of two fingers on a touchscreen: the scale follows the fingers' spread, around
//     their midpoint, within the same limits.
// While zoomed the scroll view is on and drags move the content, clamped to
// |x| <= w/2 + w * contentMarginValue and |y| <= h/2 + h * contentMarginValue of the content's
// unscaled size w x h. Scale 1 means not zoomed: the content is centred again.
//
// With showDragTutorial set, a drag hint made from its template under the panel shows each time
// a zoom-in finishes (a toggle's animation, or a wheel or pinch that zooms in), and every drag of the content raises the static OnZoomPanelMoved (the
// hint listens and goes away once the player has panned).
//
// Disabling the panel (its dialog closes) returns it to not zoomed at once and kills every
// zoom animation still running, so none of them can write its zoomed values into a closed
// dialog.
#include <cstdint>
#include <vector>

#include "host/core/Math.h"
#include "host/core/Signal.h"
#include "host/scene/Component.h"
#include "host/scene/GameObject.h"
#include "host/scene/Prefab.h"
#include "host/tween/Tween.h"
#include "host/ui/EventData.h"
#include "host/ui/ScrollRect.h"

namespace host {
class InputDevice;
class RectTransform;
struct InputEvent;
}  // namespace host

namespace game {

class ZoomPanel : public host::Component, public host::IDragHandler, public host::IScrollHandler {
 public:
  static constexpr bool INSTANT_TRUE = true;
  static constexpr bool INSTANT_FALSE = false;

  float tweenDuration = 0.2f;
  float zoomScale = 2;
  float contentMarginValue = 0.1f;
  float wheelZoomStep = 1.25f;  // scale factor per wheel notch

  bool showDragTutorial = false;
  host::Prefab dragTutorialTemplate;           // the drag hint; made under the panel at creation
  host::Ref<host::GameObject> dragTutorialInstance;

  host::Signal<> OnZoomedIn;
  host::Signal<> OnZoomedOut;
  // The content was dragged while the drag hint is in use. Process-wide, emptied by
  // ResetProcessState.
  static host::Signal<>& OnZoomPanelMoved();

  // Scene references: the node that is scaled and the scroll view (its content is moved).
  void SetZoomTarget(host::RectTransform* target);
  void SetScrollRect(host::ScrollRect* scrollRect);
  host::RectTransform* ZoomTarget() const { return zoomTarget_.Get(); }
  host::ScrollRect* ScrollRect() const { return scrollRect_.Get(); }
  host::RectTransform* ScrollTarget() const { return scrollTarget_.Get(); }

  bool IsZoomed() const { return isZoomed_; }
  bool IsAnimating() const { return isAnimating_; }
  float CurrentScale() const;

  void ToggleZoom();
  void SetZoomed(bool zoomed, bool instant);
  // Multiplies the scale by `factor` (within 1..zoomScale) around a screen point.
  void ZoomBy(float factor, host::Vec2 screenPoint);

  void OnDrag(host::PointerEventData& e) override;
  void OnScroll(host::PointerEventData& e) override;
  // The touchscreen entry point: every touch event of the input system passes here.
  void OnTouchEvent(const host::InputEvent& event, host::InputDevice& device);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void Finish();
  void ShowDragHint();
  void KillAnimations();
  void ClampContent();
  void ApplyZoomState(bool zoomed);
  bool IsOverPanel(host::Vec2 screenPoint) const;

  host::Ref<host::RectTransform> zoomTarget_;
  host::Ref<host::ScrollRect> scrollRect_;
  host::Ref<host::RectTransform> scrollTarget_;
  bool isZoomed_ = false;
  bool isAnimating_ = false;
  std::vector<host::Tween> animations_;  // moves, scales and finish calls still to run
  int pinchDevice_ = 0;                  // the touchscreen whose fingers moved; 0: none
  float pinchDistance_ = 0;              // the fingers' spread at the last pinch step; 0: none
};

}  // namespace game
