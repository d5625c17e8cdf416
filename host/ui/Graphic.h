#pragma once
// Graphic: the base of everything drawn (Image, Label). It has a colour, a tint that
// selectables set for their transitions (multiplied with the colour when drawn, so the
// colour itself is left alone), and whether pointer hits may land on it.
#include <vector>

#include "host/core/Math.h"
#include "host/scene/Component.h"
#include "host/ui/DrawList.h"

namespace host {

class Canvas;

// What the walk of a canvas hands to each graphic.
struct GraphicDrawContext {
  float alpha = 1;         // product of the enclosing groups' alpha
  ScreenClip clip;         // intersection of the enclosing masks
  int screenHeight = 0;    // for the y flip from world to screen
};

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  // Alpha of the colour only, the way fades use it.
  void SetAlpha(float a) { color_.a = a; }
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool v) { raycastTarget_ = v; }

  Canvas* canvas() const;
  // Appends this graphic's commands.
  virtual void Populate(const GraphicDrawContext& context, std::vector<DrawCommand>& out) = 0;
  // Whether a pointer at `screen` (pixels, y down) hits this graphic; masks are checked by
  // the caller. Default: inside the rectangle.
  virtual bool IsRaycastLocationValid(Vec2 screen) const;

  // Marks the layout around this graphic for the coalesced rebuild.
  void SetLayoutDirty();

 protected:
  Graphic() { receivesFrameCalls_ = false; }
  void OnEnable() override { SetLayoutDirty(); }
  void OnDisable() override { SetLayoutDirty(); }

  // The quad of a local rectangle in screen pixels: top-left, top-right, bottom-right, bottom-left.
  std::array<Vec2, 4> ScreenQuad(const Rect& local, int screenHeight) const;

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace host
