/*
 * Gives drawn components their shared link to the canvas, the layout rebuild and screen
 * coordinates.
 */
#include "host/ui/Graphic.h"

#include "host/scene/GameObject.h"
#include "host/ui/Canvas.h"
#include "host/ui/Layout.h"

namespace host {

Canvas* Graphic::canvas() const { return Canvas::RootCanvasOf(gameObject()); }

bool Graphic::IsRaycastLocationValid(Vec2 screen) const {
  return Canvas::RectangleContainsScreenPoint(transform(), screen);
}

// Does nothing while the component has no game object, since there is no transform to mark yet.
void Graphic::SetLayoutDirty() {
  if (gameObject() != nullptr) LayoutRebuilder::MarkLayoutForRebuild(transform());
}

std::array<Vec2, 4> Graphic::ScreenQuad(const Rect& local, int screenHeight) const {
  const Affine2 m = transform()->LocalToWorld();
  const float h = static_cast<float>(screenHeight);
  // World y points up and screen y down: at height 1080, world y 1000 becomes 80.
  auto screen = [&](Vec2 p) {
    const Vec2 w = m.Apply(p);
    return Vec2{w.x, h - w.y};
  };
  return {screen({local.x, local.yMax()}), screen({local.xMax(), local.yMax()}), screen({local.xMax(), local.y}),
          screen({local.x, local.y})};
}

}  // namespace host
