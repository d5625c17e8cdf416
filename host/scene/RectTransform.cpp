/*
 * Derives rectangles, positions and matrices on demand from the anchors, pivot, size delta and
 * local placement. Nothing derived is stored, so a query may walk up the parents, and a change to
 * a parent shows at the next query. Setters that can alter the size end in DimensionsChanged,
 * which tells active components and passes on to stretched children; moving, rotating or scaling
 * notifies nobody.
 */
#include "host/scene/RectTransform.h"

#include "host/scene/GameObject.h"

namespace host {

RectTransform* RectTransform::parent() const {
  GameObject* p = gameObject()->parent();
  return p != nullptr ? p->transform() : nullptr;
}

int RectTransform::childCount() const { return gameObject()->childCount(); }

RectTransform* RectTransform::GetChild(int index) const {
  GameObject* child = gameObject()->GetChild(index);
  return child != nullptr ? child->transform() : nullptr;
}

void RectTransform::SetParent(RectTransform* parent, bool worldPositionStays) {
  gameObject()->SetParent(parent != nullptr ? parent->gameObject() : nullptr, worldPositionStays);
}

Rect RectTransform::ParentRect() const {
  const RectTransform* p = parent();
  return p != nullptr ? p->rect() : Rect{};
}

Rect RectTransform::rect() const {
  // The parent's size counts only along a stretched axis; layout asks this of every child
  // several times a rebuild, and most children have fixed anchors.
  Vec2 stretch{anchorMax_.x - anchorMin_.x, anchorMax_.y - anchorMin_.y};
  Vec2 parentSize{};
  if (stretch.x != 0 || stretch.y != 0) {
    const Rect pr = ParentRect();
    parentSize = {pr.width, pr.height};
  }
  // With a parent 800 wide, anchors 0.25 to 0.75 and a size delta of -20, the width is 800 * 0.5 -
  // 20 = 380; a pivot of 0.5 then puts the left edge at -190.
  const Vec2 size{parentSize.x * stretch.x + sizeDelta_.x, parentSize.y * stretch.y + sizeDelta_.y};
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const {
  const Rect pr = ParentRect();
  // The pivot picks the point between the two anchors: with anchors 0 and 1, pivot 0.25 and a
  // parent rect from -400 with width 800, the reference is -200.
  const Vec2 a{Lerp(anchorMin_.x, anchorMax_.x, pivot_.x), Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
  return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

void RectTransform::DimensionsChanged() {
  GameObject* go = gameObject();
  // Values may be set before the transform is attached to an object; then there is nobody to tell.
  if (go == nullptr) return;
  for (const auto& c : go->components()) {
    if (c->isActiveAndEnabled()) c->OnRectTransformDimensionsChange();
  }
  // Children whose size follows ours (stretched anchors) change too.
  for (const auto& child : go->children()) {
    RectTransform* t = child->transform();
    // A child with fixed anchors keeps its size, so the walk stops there and its subtree is not
    // visited.
    if (t->anchorMin_.x != t->anchorMax_.x || t->anchorMin_.y != t->anchorMax_.y) t->DimensionsChanged();
  }
}

void RectTransform::SetAnchorMin(Vec2 v) {
  if (v == anchorMin_) return;
  anchorMin_ = v;
  DimensionsChanged();
}

void RectTransform::SetAnchorMax(Vec2 v) {
  if (v == anchorMax_) return;
  anchorMax_ = v;
  DimensionsChanged();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  anchorMin_ = min;
  anchorMax_ = max;
  DimensionsChanged();
}

// The size does not depend on the pivot, so no notice is sent. The anchored position is not
// adjusted: with fixed anchors and width 100, going from pivot 0.5 to 0 shifts the rectangle right
// by 50.
void RectTransform::SetPivot(Vec2 v) { pivot_ = v; }

void RectTransform::SetSizeDelta(Vec2 v) {
  if (v == sizeDelta_) return;
  sizeDelta_ = v;
  DimensionsChanged();
}

void RectTransform::StretchToParent() {
  anchoredPosition_ = {};
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {};
  DimensionsChanged();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Rect pr = ParentRect();
  Vec2 sd = sizeDelta_;
  if (axis == Axis::Horizontal) {
    // Solves the formula in rect() for the size delta: a size of 300 in a parent 800 wide with
    // anchors 0 to 1 gives -500.
    sd.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
  } else {
    sd.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
  }
  SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const bool horizontal = edge == Edge::Left || edge == Edge::Right;
  const bool fromMax = edge == Edge::Right || edge == Edge::Top;
  const float anchor = fromMax ? 1.0f : 0.0f;
  Vec2 amin = anchorMin_, amax = anchorMax_, ap = anchoredPosition_, sd = sizeDelta_;
  if (horizontal) {
    // Both anchors collapse onto the edge, so the size delta is the whole size on this axis. The
    // other axis is untouched.
    amin.x = amax.x = anchor;
    sd.x = size;
    // From the right edge with inset 10, size 100 and pivot 0.5, the pivot lands at -60 and the
    // right side at -10.
    ap.x = fromMax ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
  } else {
    amin.y = amax.y = anchor;
    sd.y = size;
    ap.y = fromMax ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
  }
  // Adding zero turns a negative zero into plain zero and leaves other values as they are.
  sd = {sd.x + 0.0f, sd.y + 0.0f};
  // Layout groups place every child again on each rebuild; most land where they were.
  if (ap == anchoredPosition_ && amin == anchorMin_ && amax == anchorMax_ && sd == sizeDelta_) return;
  anchoredPosition_ = ap;
  anchorMin_ = amin;
  anchorMax_ = amax;
  sizeDelta_ = sd;
  DimensionsChanged();
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition_ - Vec2::Scale(sizeDelta_, pivot_); }

Vec2 RectTransform::offsetMax() const {
  return anchoredPosition_ + Vec2::Scale(sizeDelta_, Vec2{1, 1} - pivot_);
}

void RectTransform::SetOffsetMin(Vec2 v) {
  // Moves the lower-left corner and keeps the upper-right one. At position 10, size 100, pivot 0.5
  // the offsets are -40 and 60; setting the minimum to -20 gives size 80 and position 20, so the
  // maximum stays 60.
  const Vec2 offset = v - offsetMin();
  sizeDelta_ = sizeDelta_ - offset;
  anchoredPosition_ = anchoredPosition_ + Vec2::Scale(offset, Vec2{1, 1} - pivot_);
  DimensionsChanged();
}

void RectTransform::SetOffsetMax(Vec2 v) {
  const Vec2 offset = v - offsetMax();
  sizeDelta_ = sizeDelta_ + offset;
  // The pivot's share of the growth moves the position, which keeps offsetMin where it was.
  anchoredPosition_ = anchoredPosition_ + Vec2::Scale(offset, pivot_);
  DimensionsChanged();
}

Vec2 RectTransform::localPosition() const { return AnchorReference() + anchoredPosition_; }

void RectTransform::SetLocalPosition(Vec2 p) { anchoredPosition_ = p - AnchorReference(); }

Affine2 RectTransform::LocalToWorld() const {
  const Affine2 local = Affine2::TRS(localPosition(), rotation_, scale_);
  const RectTransform* p = parent();
  // The parent's matrix goes on the left, so a point passes through this transform first and the
  // root's last.
  return p != nullptr ? p->LocalToWorld() * local : local;
}

Vec2 RectTransform::position() const {
  const RectTransform* p = parent();
  const Vec2 local = localPosition();
  // The pivot is the origin of local space, so its own rotation and scale do not move it and the
  // parent's matrix is enough.
  return p != nullptr ? p->LocalToWorld().Apply(local) : local;
}

void RectTransform::SetPosition(Vec2 p) {
  const RectTransform* par = parent();
  SetLocalPosition(par != nullptr ? par->WorldToLocal().Apply(p) : p);
}

float RectTransform::rotation() const {
  const RectTransform* p = parent();
  return p != nullptr ? p->rotation() + rotation_ : rotation_;
}

void RectTransform::SetRotation(float degrees) {
  const RectTransform* p = parent();
  rotation_ = p != nullptr ? degrees - p->rotation() : degrees;
}

Vec2 RectTransform::lossyScale() const {
  const RectTransform* p = parent();
  // Multiplies the scales axis by axis up to the root; rotation does not enter into it.
  return p != nullptr ? Vec2::Scale(p->lossyScale(), scale_) : scale_;
}

std::array<Vec2, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {Vec2{r.x, r.y}, Vec2{r.x, r.yMax()}, Vec2{r.xMax(), r.yMax()}, Vec2{r.xMax(), r.y}};
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
  const Affine2 m = LocalToWorld();
  std::array<Vec2, 4> corners = GetLocalCorners();
  for (Vec2& c : corners) c = m.Apply(c);
  return corners;
}

Rect RectTransform::WorldRect() const {
  const auto c = GetWorldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  // After rotation or a negative scale the first corner need not be the lowest or leftmost, so all
  // four are compared. A 100 by 100 square turned 45 degrees gives bounds about 141 wide.
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace host
