#pragma once
// Layout groups: components that size and place their children (the horizontal, vertical and
// grid groups derive from LayoutGroup). The children taken into account are the active ones
// without an active LayoutElement that ignores layout. A group marks itself for the coalesced
// rebuild when enabled or disabled, when a property changes, when its own size changes, and
// when its set of active children changes (checked once a frame before the rebuild).
#include <cstdint>
#include <vector>

#include "host/scene/Component.h"
#include "host/ui/Layout.h"

namespace host {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
};

// Nine-way alignment, in reading order.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
 public:
  RectOffset padding() const { return padding_; }
  void SetPadding(RectOffset p);
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor a);

  void CalculateLayoutInputHorizontal() override;
  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }

  void SetDirty();
  // Hash of the active children taken into account; the UI system compares it once a frame.
  std::uint64_t ChildSignature() const;

 protected:
  LayoutGroup() { receivesFrameCalls_ = false; }
  void OnEnable() override;
  void OnDisable() override;
  void OnRectTransformDimensionsChange() override;
  void OnTransformChildrenChanged() override { SetDirty(); }

  float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
  float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
  float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
  float GetAlignmentOnAxis(int axis) const;
  // Offset of the first child so that content of this size sits as childAlignment asks.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  // Places a child at `pos` from the left (x) or top (y) edge; with a size also sizes it.
  static void SetChildAlongAxis(RectTransform* rect, int axis, float pos);
  static void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size);

  // Gathered at the start of each rebuild; valid only during it (no child is freed then).
  std::vector<RectTransform*> rectChildren_;

 private:
  friend class UISystem;
  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  float totalMin_[2] = {0, 0};
  float totalPreferred_[2] = {0, 0};
  float totalFlexible_[2] = {0, 0};
  std::uint64_t lastSignature_ = 0;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float s);
  bool childControlWidth() const { return childControl_[0]; }
  bool childControlHeight() const { return childControl_[1]; }
  void SetChildControlWidth(bool v);
  void SetChildControlHeight(bool v);
  bool childForceExpandWidth() const { return forceExpand_[0]; }
  bool childForceExpandHeight() const { return forceExpand_[1]; }
  void SetChildForceExpandWidth(bool v);
  void SetChildForceExpandHeight(bool v);
  bool reverseArrangement() const { return reverse_; }
  void SetReverseArrangement(bool v);

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  void CalcAlongAxis(int axis);
  void SetChildrenAlongAxis(int axis);

 public:
  void CalculateLayoutInputHorizontal() override {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0);
  }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

 private:
  void GetChildSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;
  struct ChildSizes {
    float min, preferred, flexible;
  };
  // The sizes CalcAlongAxis read from each of rectChildren_, by axis, and the rebuild that
  // read them: the placing pass of the same rebuild uses them instead of asking again.
  std::vector<ChildSizes> childSizes_[2];
  std::uint64_t childSizesRebuild_[2] = {0, 0};
  bool vertical_;
  float spacing_ = 0;
  bool childControl_[2] = {true, true};
  bool forceExpand_[2] = {true, true};
  bool reverse_ = false;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace host
