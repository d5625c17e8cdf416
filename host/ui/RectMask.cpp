/*
 * Transforms the four corners of the padded local rectangle to the screen and encloses them, so a
 * rotated mask clips to its bounding box.
 */
#include "host/ui/RectMask.h"

#include "host/scene/RectTransform.h"

namespace host {

Rect RectMask::ScreenClipRect(int screenHeight) const {
  Rect local = transform()->rect();
  local.x += padding_.left;
  local.y += padding_.bottom;
  local.width -= padding_.left + padding_.right;
  local.height -= padding_.bottom + padding_.top;
  const Affine2 m = transform()->LocalToWorld();
  const Vec2 corners[4] = {m.Apply({local.x, local.y}), m.Apply({local.x, local.yMax()}),
                           m.Apply({local.xMax(), local.yMax()}), m.Apply({local.xMax(), local.y})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  // The corners have y up, so the highest one, y1, gives the top: screenHeight 1080 and y1 900
  // give y = 180.
  return {x0, static_cast<float>(screenHeight) - y1, x1 - x0, y1 - y0};
}

}  // namespace host
