/*
 * Turns a sprite and its settings into at most one draw command, and reports the sprite's size to
 * the layout. Changing the sprite therefore marks the layout dirty.
 */
#include "host/ui/Image.h"

#include "host/scene/GameObject.h"

namespace host {

void Image::SetSprite(SpritePtr sprite) {
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  SetLayoutDirty();
}

void Image::SetSprite(const std::string& contentPath) { SetSprite(SpriteLoader::Get(contentPath)); }

void Image::SetNativeSize() {
  if (sprite_ == nullptr) return;
  RectTransform* t = transform();
  // Bringing the anchors together first makes the size delta the whole size, with no stretch from
  // the parent added.
  t->SetAnchorMax(t->anchorMin());
  t->SetSizeDelta(sprite_->nativeSize());
}

float Image::preferredWidth() const {
  if (sprite_ == nullptr) return 0;
  // A sliced sprite can shrink its middle, so only its two borders ask for room.
  if (type_ == Type::Sliced) return sprite_->border().left + sprite_->border().right;
  return sprite_->nativeSize().x;
}

float Image::preferredHeight() const {
  if (sprite_ == nullptr) return 0;
  if (type_ == Type::Sliced) return sprite_->border().bottom + sprite_->border().top;
  return sprite_->nativeSize().y;
}

float Image::minWidth() const { return 0; }
float Image::minHeight() const { return 0; }

// Shrinks one side to keep the sprite's ratio and shares out the freed space by the pivot. A
// square sprite in a 200 by 100 rect becomes 100 wide, and pivot 0.5 moves it right by 50. Sizes
// of zero or less return the full rect, which avoids dividing by zero.
Rect Image::DrawRect() const {
  Rect r = transform()->rect();
  if (!preserveAspect_ || sprite_ == nullptr || type_ == Type::Sliced) return r;
  const Vec2 native = sprite_->nativeSize();
  if (native.x <= 0 || native.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  const float spriteRatio = native.x / native.y;
  const float rectRatio = r.width / r.height;
  const Vec2 pivot = transform()->pivot();
  if (spriteRatio > rectRatio) {
    const float old = r.height;
    r.height = r.width / spriteRatio;
    r.y += (old - r.height) * pivot.y;
  } else {
    const float old = r.width;
    r.width = r.height * spriteRatio;
    r.x += (old - r.width) * pivot.x;
  }
  return r;
}

void Image::Populate(const GraphicDrawContext& context, std::vector<DrawCommand>& out) {
  DrawCommand cmd;
  cmd.kind = DrawCommand::Kind::Sprite;
  cmd.quad = ScreenQuad(DrawRect(), context.screenHeight);
  Color c = color() * tint();
  c.a *= context.alpha;
  if (c.a <= 0) return;
  cmd.color = c;
  cmd.clip = context.clip;
  cmd.sprite = sprite_;
  cmd.imageType = type_;
  const Vec2 scale = transform()->lossyScale();
  // The absolute value keeps the scale positive when the object is mirrored.
  cmd.pixelsPerUnit = std::fabs(scale.x);
  cmd.fillMethod = fillMethod_;
  cmd.fillAmount = type_ == Type::Filled ? fillAmount_ : 1.0f;
  cmd.fillOrigin = fillOrigin_;
  cmd.fillClockwise = fillClockwise_;
  cmd.grayscale = grayscale_;
  if (type_ == Type::Filled && fillAmount_ <= 0) return;
  out.push_back(std::move(cmd));
}

}  // namespace host
