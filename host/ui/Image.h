#pragma once
// A picture: a sprite tinted by the colour (a plain rectangle without one). Simple draws the
// sprite over the rect, Sliced keeps the sprite's borders unscaled, Filled shows only part of
// it (fillAmount) along a horizontal, vertical or radial sweep. preserveAspect fits the
// sprite inside the rect without distortion (Simple and Filled). `grayscale` draws it in
// the black-and-white material.
#include "host/ui/Graphic.h"
#include "host/ui/Layout.h"
#include "host/ui/Sprite.h"

namespace host {

class Image : public Graphic, public ILayoutElement {
 public:
  using Type = DrawCommand::ImageType;
  using FillMethod = DrawCommand::FillMethod;
  enum class OriginHorizontal { Left = 0, Right = 1 };
  enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite);
  // Loads through the installed SpriteLoader.
  void SetSprite(const std::string& contentPath);
  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float a) { fillAmount_ = Clamp01(a); }
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int o) { fillOrigin_ = o; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool v) { fillClockwise_ = v; }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool v) { preserveAspect_ = v; }
  bool grayscale() const { return grayscale_; }
  void SetGrayscale(bool v) { grayscale_ = v; }
  // Sizes the rect to the sprite's native size.
  void SetNativeSize();

  void Populate(const GraphicDrawContext& context, std::vector<DrawCommand>& out) override;

  float preferredWidth() const override;
  float preferredHeight() const override;
  float minWidth() const override;
  float minHeight() const override;

  // The rect the sprite is drawn in (the whole rect, or the aspect-fitted part of it).
  Rect DrawRect() const;

 private:
  SpritePtr sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
  bool grayscale_ = false;
};

}  // namespace host
