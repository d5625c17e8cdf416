/*
 * Fits a root canvas's rect to the screen and converts between world pixels (y up) and screen
 * pixels (y down). Enabling registers the canvas with the UISystem and runs ApplyScreen; the
 * setters here run it again when a world exists. ApplyScreen keeps its result in appliedScale_,
 * which scaleFactor returns, a nested canvas asking its outermost enabled canvas instead.
 */
#include "host/ui/Canvas.h"

#include <algorithm>

#include "host/scene/GameObject.h"
#include "host/ui/UISystem.h"

namespace host {

void Canvas::SetReferenceResolution(Vec2 r) {
  // At least 1 on each axis, because ApplyScreen divides by these values.
  referenceResolution_ = {std::max(1.0f, r.x), std::max(1.0f, r.y)};
  if (World* w = World::CurrentOrNull()) ApplyScreen(w->System<UISystem>().screenWidth(), w->System<UISystem>().screenHeight());
}

void Canvas::SetScaleMode(ScaleMode m) {
  scaleMode_ = m;
  if (World* w = World::CurrentOrNull()) ApplyScreen(w->System<UISystem>().screenWidth(), w->System<UISystem>().screenHeight());
}

void Canvas::SetConstantScaleFactor(float s) {
  constantScaleFactor_ = std::max(0.01f, s);
  if (World* w = World::CurrentOrNull()) ApplyScreen(w->System<UISystem>().screenWidth(), w->System<UISystem>().screenHeight());
}

float Canvas::scaleFactor() const {
  if (!isRootCanvas()) {
    Canvas* root = RootCanvasOf(gameObject());
    return root != nullptr ? root->scaleFactor() : 1.0f;
  }
  return appliedScale_;
}

bool Canvas::isRootCanvas() const {
  for (const GameObject* p = gameObject()->parent(); p != nullptr; p = p->parent()) {
    if (Canvas* c = p->GetComponent<Canvas>(); c != nullptr && c->enabled()) return false;
  }
  return true;
}

Canvas* Canvas::RootCanvasOf(const GameObject* go) {
  Canvas* found = nullptr;
  for (const GameObject* o = go; o != nullptr; o = o->parent()) {
    // Each match replaces the one below it, so the outermost enabled canvas wins.
    if (Canvas* c = o->GetComponent<Canvas>(); c != nullptr && c->enabled()) found = c;
  }
  return found;
}

Rect Canvas::pixelRect() const {
  const Rect world = transform()->WorldRect();
  const int h = World::CurrentOrNull() != nullptr ? World::Current().System<UISystem>().screenHeight() : 1080;
  // The top edge in y-down pixels is the screen height minus yMax: a rect reaching up to world y
  // 1140 on a screen 1200 high starts at 60.
  return {world.x, static_cast<float>(h) - world.yMax(), world.width, world.height};
}

Vec2 Canvas::WorldToScreenPoint(Vec2 world) {
  const int h = World::Current().System<UISystem>().screenHeight();
  return {world.x, static_cast<float>(h) - world.y};
}

Vec2 Canvas::ScreenToWorldPoint(Vec2 screen) {
  const int h = World::Current().System<UISystem>().screenHeight();
  return {screen.x, static_cast<float>(h) - screen.y};
}

bool Canvas::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screen, Vec2& local) {
  if (rect == nullptr) return false;
  const Affine2 m = rect->LocalToWorld();
  // A determinant near zero, as when an axis is scaled to 0, leaves no usable inverse; `local` is
  // then not written.
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
  local = m.Inverse().Apply(ScreenToWorldPoint(screen));
  return true;
}

bool Canvas::RectangleContainsScreenPoint(const RectTransform* rect, Vec2 screen) {
  Vec2 local;
  return ScreenPointToLocalPointInRectangle(rect, screen, local) && rect->rect().Contains(local);
}

void Canvas::ApplyScreen(int widthPx, int heightPx) {
  if (!isRootCanvas()) return;
  const Vec2 screen{static_cast<float>(widthPx), static_cast<float>(heightPx)};
  float scale = 1;
  Vec2 size = referenceResolution_;
  switch (scaleMode_) {
    case ScaleMode::FitReference:
      scale = std::min(screen.x / referenceResolution_.x, screen.y / referenceResolution_.y);
      break;
    case ScaleMode::ExpandToScreen:
      scale = std::min(screen.x / referenceResolution_.x, screen.y / referenceResolution_.y);
      // Dividing by the scale makes the scaled rect cover the screen: 1280 x 1024 against a 1920 x
      // 1080 reference gives scale 0.667 and size 1920 x 1536.
      size = screen / scale;
      break;
    case ScaleMode::ConstantPixelSize:
      scale = constantScaleFactor_;
      size = screen / scale;
      break;
  }
  appliedScale_ = scale;
  RectTransform* t = transform();
  t->SetPivot({0.5f, 0.5f});
  if (t->anchorMin() != Vec2{0.5f, 0.5f} || t->anchorMax() != Vec2{0.5f, 0.5f}) t->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  t->SetSizeDelta(size);
  t->SetLocalScale({scale, scale});
  t->SetLocalRotation(0);
  // The pivot is the centre, so half the screen size centres the rect.
  t->SetLocalPosition(screen * 0.5f);
}

void Canvas::OnEnable() {
  UISystem& ui = World::Current().System<UISystem>();
  ui.RegisterCanvas(this);
  ApplyScreen(ui.screenWidth(), ui.screenHeight());
}

void Canvas::OnDisable() {
  // Does nothing without a current world, whereas OnEnable needs one.
  if (World* w = World::CurrentOrNull()) w->System<UISystem>().UnregisterCanvas(this);
}

}  // namespace host
