#pragma once
// A pop-up picture with text that opens out of the hotspot pressed and closes back into it.
//
// The dialog's object (inactive while closed) holds a full-screen dimming backdrop,
// CloseDialogImage, that closes the dialog when pressed, and the body, DialogTransform, whose
// rest is the anchored position (0, 0), holding the zoomable viewport.
//
//   ActivateDialog(p)     PushDialogEvent; the body starts at p at a tenth of its size and,
//                         over animDuration, moves to rest at full size while the backdrop
//                         darkens to BACKDROP_ALPHA
//   OnBackgroundPressed   PopDialogEvent, DeactivateLayerEvent, the "closeDialog" cue; the body
//                         shrinks back into p while the backdrop clears, then the object is
//                         switched off (which re-checks whether it is fully explored)
//
// A close asked for while the dialog is already closing (or is closed) is ignored, so the
// dialog stack is popped once per dialog. A zoom in progress is undone on the way out; the
// zoom panel resets itself when the object is switched off.
#include <string>

#include "game/scenario/ExplorationElementController.h"
#include "host/core/Math.h"
#include "host/tween/Tween.h"

namespace host {
class Image;
class RectTransform;
}  // namespace host

namespace game {

class ZoomPanel;

class ExplorationDialog : public ExplorationElementController {
 public:
  static constexpr float BACKDROP_ALPHA = 0.55f;

  float animDuration = 0.1f;
  host::Ref<host::RectTransform> DialogTransform;    // the body; moved and scaled
  host::Ref<host::RectTransform> ViewportTransform;  // the zoomable viewport inside the body
  host::Ref<host::Image> CloseDialogImage;           // the backdrop
  host::Vec2 anchoredHotspotPosition;                // the opening hotspot, in the body's anchored space

  ZoomPanel* zoomPanel() const;  // the first zoom panel inside the dialog, found when it wakes
  bool IsClosing() const { return closing_; }
  bool IsAnimating() const { return mySequence.IsActive(); }

  void ActivateDialog(host::Vec2 hotspotWorldPosition);
  // Bound to the backdrop; also the back / cancel action.
  void OnBackgroundPressed();

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void CloseBackgroundAfterAnimation();
  void SetBackdropAlpha(float alpha);

  host::Ref<ZoomPanel> zoomPanel_;
  host::Tween mySequence;
  bool closing_ = false;
};

}  // namespace game
