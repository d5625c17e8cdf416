#pragma once
// Canvas: the root of a drawn interface tree, on a root game object.
//
// World space is screen space: one world unit is one screen pixel, x right, y up, origin at
// the bottom-left of the drawable. The canvas's own rectangle is the reference resolution
// (1920 x 1080 unless set), scaled by the scale factor and centred on the screen, so its
// world corners are where it is drawn. Scale modes:
//   FitReference       scale = min(w / refW, h / refH); the reference rect is letterboxed;
//   ExpandToScreen     the same scale, but the rect grows to cover the whole screen;
//   ConstantPixelSize  scale = constantScaleFactor; the rect covers the whole screen.
// Canvases draw in ascending sortingOrder, ties in scene and sibling order. A Canvas below
// another one is an ordinary part of its parent's tree.
#include "host/scene/Component.h"
#include "host/core/Math.h"

namespace host {

class Canvas final : public Component {
 public:
  enum class ScaleMode { FitReference, ExpandToScreen, ConstantPixelSize };

  Canvas() { receivesFrameCalls_ = false; }

  Vec2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vec2 r);
  ScaleMode scaleMode() const { return scaleMode_; }
  void SetScaleMode(ScaleMode m);
  float constantScaleFactor() const { return constantScaleFactor_; }
  void SetConstantScaleFactor(float s);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas rectangle on screen, in pixels, y down (x, y = its top-left).
  Rect pixelRect() const;
  bool isRootCanvas() const;
  // The root canvas of `go`'s tree, or null.
  static Canvas* RootCanvasOf(const GameObject* go);

  // World (y up) and screen (y down) pixels of the current UI system's screen.
  static Vec2 WorldToScreenPoint(Vec2 world);
  static Vec2 ScreenToWorldPoint(Vec2 screen);
  // The screen point in `rect`'s local space; false when its transform cannot be inverted.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screen, Vec2& local);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vec2 screen);

  // Sizes and places its rect for the screen (the UI system calls this when needed).
  void ApplyScreen(int widthPx, int heightPx);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec2 referenceResolution_{1920, 1080};
  ScaleMode scaleMode_ = ScaleMode::FitReference;
  float constantScaleFactor_ = 1;
  int sortingOrder_ = 0;
  float appliedScale_ = 1;
};

}  // namespace host
