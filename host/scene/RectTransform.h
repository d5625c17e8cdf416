#pragma once
// The rect transform every game object has: a rectangle placed relative to its parent's
// rectangle by anchors (fractions of the parent rect), a pivot (fraction of its own rect),
// an anchored position (pivot relative to the anchor reference point) and a size delta
// (size beyond the anchored span). Rotation is in degrees about the view axis.
// Coordinates: x right, y up. World corners are given bottom-left, top-left, top-right,
// bottom-right.
#include <array>

#include "host/core/Math.h"
#include "host/scene/Component.h"

namespace host {

class RectTransform final : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  RectTransform() { receivesFrameCalls_ = false; }

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  float localRotation() const { return rotation_; }
  Vec2 localScale() const { return scale_; }

  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v) { anchoredPosition_ = v; }
  void SetSizeDelta(Vec2 v);
  void SetLocalRotation(float degrees) { rotation_ = degrees; }
  void SetLocalScale(Vec2 v) { scale_ = v; }
  // Fills the parent: anchors 0..1, zero offsets.
  void StretchToParent();

  // The rectangle in local space, relative to the pivot.
  Rect rect() const;
  Vec2 size() const { return rect().size(); }
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);

  // Position of the pivot in the parent's local space.
  Vec2 localPosition() const;
  void SetLocalPosition(Vec2 p);
  // Position of the pivot in world space.
  Vec2 position() const;
  void SetPosition(Vec2 p);
  float rotation() const;  // world rotation in degrees
  void SetRotation(float degrees);
  Vec2 lossyScale() const;

  Affine2 LocalToWorld() const;
  Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }
  std::array<Vec2, 4> GetLocalCorners() const;
  std::array<Vec2, 4> GetWorldCorners() const;
  // Axis-aligned bounds of the world corners.
  Rect WorldRect() const;

  RectTransform* parent() const;
  int childCount() const;
  RectTransform* GetChild(int index) const;
  void SetParent(RectTransform* parent, bool worldPositionStays = true);

 private:
  Vec2 AnchorReference() const;  // in the parent's local space
  Rect ParentRect() const;
  void DimensionsChanged();

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
  float rotation_ = 0;
  Vec2 scale_{1, 1};
};

}  // namespace host
