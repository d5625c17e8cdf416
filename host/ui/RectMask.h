#pragma once
// Clips the drawing and the pointer hits of its descendants to its rectangle (axis-aligned
// bounds on screen, shrunk by the padding). Nested masks intersect.
#include "host/scene/Component.h"
#include "host/core/Math.h"

namespace host {

class RectMask final : public Component {
 public:
  RectMask() { receivesFrameCalls_ = false; }
  // Insets in canvas units: left, bottom, right, top.
  struct Padding {
    float left = 0, bottom = 0, right = 0, top = 0;
  };
  Padding padding() const { return padding_; }
  void SetPadding(Padding p) { padding_ = p; }
  // The clip rectangle on screen, pixels, y down.
  Rect ScreenClipRect(int screenHeight) const;

 private:
  Padding padding_;
};

}  // namespace host
