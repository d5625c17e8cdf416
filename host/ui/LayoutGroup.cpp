/*
 * Measures the children of a layout group and then divides the group's own size among them, one
 * axis at a time. The horizontal calculation pass collects the participating children, and the
 * later passes reuse that list. CalcAlongAxis turns their sizes into the totals the group reports
 * and keeps each child's sizes; SetChildrenAlongAxis reads both, so it must follow the calculation
 * for the same axis.
 */
#include "host/ui/LayoutGroup.h"

#include <algorithm>

#include "host/scene/GameObject.h"
#include "host/ui/InterfaceCast.h"
#include "host/ui/UISystem.h"

namespace host {

namespace {

bool IgnoresLayout(const GameObject* go) {
  if (!go->MayHave<ILayoutIgnorer>()) return false;
  for (const auto& c : go->components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* ig = InterfaceCast<ILayoutIgnorer>(c.get()); ig != nullptr && ig->ignoreLayout()) return true;
  }
  return false;
}

float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

// ---- LayoutGroup ----

void LayoutGroup::SetPadding(RectOffset p) {
  if (p == padding_) return;
  padding_ = p;
  SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
  if (a == childAlignment_) return;
  childAlignment_ = a;
  SetDirty();
}

void LayoutGroup::SetDirty() {
  if (!isActiveAndEnabled()) return;
  LayoutRebuilder::MarkLayoutForRebuild(transform());
}

void LayoutGroup::OnEnable() {
  if (World* w = World::CurrentOrNull()) w->System<UISystem>().RegisterLayoutGroup(this);
  lastSignature_ = ChildSignature();
  SetDirty();
}

void LayoutGroup::OnDisable() {
  if (World* w = World::CurrentOrNull()) w->System<UISystem>().UnregisterLayoutGroup(this);
  // Not through SetDirty, which marks nothing for a group that is not active and enabled; a parent
  // group still has to react to this one dropping out.
  LayoutRebuilder::MarkLayoutForRebuild(transform());
}

void LayoutGroup::OnRectTransformDimensionsChange() { SetDirty(); }

// Each id is mixed in before a multiplication, so sibling order counts as well as membership. The
// filter must match the one in CalculateLayoutInputHorizontal, or a change in the collected
// children could go unnoticed.
std::uint64_t LayoutGroup::ChildSignature() const {
  std::uint64_t h = 1469598103934665603ull;
  for (const auto& child : gameObject()->children()) {
    if (!child->activeInHierarchy() || IgnoresLayout(child.get())) continue;
    h = (h ^ child->Id()) * 1099511628211ull;
  }
  return h;
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren_.clear();
  for (const auto& child : gameObject()->children()) {
    if (!child->activeInHierarchy() || IgnoresLayout(child.get())) continue;
    rectChildren_.push_back(child->transform());
  }
}

// The enum order carries both axes: the remainder by 3 is the column and the quotient the row.
// LowerCenter is 7, giving 0.5 for x and 1 for y.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  const int a = static_cast<int>(childAlignment_);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// With width 200, padding 10 on both sides and content 100, the surplus is 80 and centring starts
// at 10 + 40 = 50. Content that is too large gives a negative surplus and, unless aligned to the
// start, begins before the padding ends.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
  const float available = Axis(RectSize(transform()), axis);
  const float surplus = available - required;
  return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = totalPreferred;
  totalFlexible_[axis] = totalFlexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) {
  if (rect == nullptr) return;
  Vec2 amin = rect->anchorMin(), amax = rect->anchorMax(), ap = rect->anchoredPosition();
  const Vec2 sd = rect->sizeDelta(), pivot = rect->pivot();
  // Both anchors move to the left or top edge, so on this axis sizeDelta is the size itself.
  if (axis == 0) {
    amin.x = amax.x = 0;
    ap.x = pos + sd.x * pivot.x;
  } else {
    amin.y = amax.y = 1;
    // y grows upward from the top anchor, hence the signs: pos 10, height 20 and pivot 0.5 give
    // -20, which puts the top edge at -10.
    ap.y = -pos - sd.y * (1 - pivot.y);
  }
  rect->SetAnchors(amin, amax);
  rect->SetAnchoredPosition(ap);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) {
  if (rect == nullptr) return;
  rect->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

// ---- HorizontalOrVerticalLayoutGroup ----

void HorizontalOrVerticalLayoutGroup::SetSpacing(float s) {
  if (s == spacing_) return;
  spacing_ = s;
  SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool v) {
  if (v == childControl_[0]) return;
  childControl_[0] = v;
  SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool v) {
  if (v == childControl_[1]) return;
  childControl_[1] = v;
  SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool v) {
  if (v == forceExpand_[0]) return;
  forceExpand_[0] = v;
  SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool v) {
  if (v == forceExpand_[1]) return;
  forceExpand_[1] = v;
  SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetReverseArrangement(bool v) {
  if (v == reverse_) return;
  reverse_ = v;
  SetDirty();
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                                                   float& flexible) const {
  if (!childControl_[axis]) {
    min = Axis(child->sizeDelta(), axis);
    preferred = min;
    flexible = 0;
  } else {
    LayoutUtility::GetSizes(child, axis, min, preferred, flexible);
  }
  if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
  const float combinedPadding = axis == 0 ? padding().horizontal() : padding().vertical();
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
  const bool alongOtherAxis = vertical_ != (axis == 1);
  std::vector<ChildSizes>& sizes = childSizes_[axis];
  sizes.clear();
  childSizesRebuild_[axis] = LayoutRebuilder::CurrentRebuild();
  for (RectTransform* child : rectChildren_) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, min, preferred, flexible);
    sizes.push_back({min, preferred, flexible});
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing_;
      totalPreferred += preferred + spacing_;
      totalFlexible += flexible;
    }
  }
  // The loop adds spacing after each child, so the last one is taken back. Two children of minimum
  // 50 with spacing 10 and padding 20 give 20 + 60 + 60 - 10 = 130.
  if (!alongOtherAxis && !rectChildren_.empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  // SetChildrenAlongAxis divides by preferred minus minimum when they differ, which this keeps
  // positive.
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
  const float size = Axis(RectSize(transform()), axis);
  const bool controlSize = childControl_[axis];
  const float alignment = GetAlignmentOnAxis(axis);
  const bool alongOtherAxis = vertical_ != (axis == 1);
  const int count = static_cast<int>(rectChildren_.size());
  auto indexAt = [&](int i) { return static_cast<std::size_t>(reverse_ ? count - 1 - i : i); };
  auto childAt = [&](int i) { return rectChildren_[indexAt(i)]; };
  // Within one rebuild the sizes read by CalcAlongAxis still hold; outside one, ask again.
  const bool reuseSizes = LayoutRebuilder::CurrentRebuild() != 0 &&
                          childSizesRebuild_[axis] == LayoutRebuilder::CurrentRebuild() &&
                          childSizes_[axis].size() == rectChildren_.size();
  auto sizesAt = [&](int i, float& min, float& preferred, float& flexible) {
    if (reuseSizes) {
      const ChildSizes& s = childSizes_[axis][indexAt(i)];
      min = s.min;
      preferred = s.preferred;
      flexible = s.flexible;
    } else {
      GetChildSizes(childAt(i), axis, min, preferred, flexible);
    }
  };

  if (alongOtherAxis) {
    const float innerSize = size - (axis == 0 ? padding().horizontal() : padding().vertical());
    for (int i = 0; i < count; ++i) {
      RectTransform* child = childAt(i);
      float min, preferred, flexible;
      sizesAt(i, min, preferred, flexible);
      // The upper bound is at least min because std::clamp needs ordered bounds. With size 200 and
      // 20 of padding, a child of minimum 50 and preferred 100 gets 100, or the inner 180 if
      // flexible. An inner size of 30 still gives 50.
      const float required = std::clamp(innerSize, min, flexible > 0 ? std::max(min, size) : std::max(min, preferred));
      const float startOffset = GetStartOffset(axis, required);
      if (controlSize) {
        SetChildAlongAxis(child, axis, startOffset, required);
      } else {
        const float offsetInCell = (required - Axis(child->sizeDelta(), axis)) * alignment;
        SetChildAlongAxis(child, axis, startOffset + offsetInCell);
      }
    }
    return;
  }

  float pos = axis == 0 ? padding().left : padding().top;
  float itemFlexibleMultiplier = 0;
  const float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0) {
    if (GetTotalFlexibleSize(axis) == 0) {
      // No child can grow, so the whole block is shifted instead. The total already contains the
      // padding and GetStartOffset adds it again, so it is removed first.
      pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - (axis == 0 ? padding().horizontal() : padding().vertical()));
    } else if (GetTotalFlexibleSize(axis) > 0) {
      // A surplus of 60 over a flexible total of 3 gives 20 per unit, so a child with 2 grows by
      // 40.
      itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
  }
  float minMaxLerp = 0;
  // Equal totals would divide by zero. Otherwise minimum 100, preferred 300 and size 150 give
  // 0.25, so a child of 40 to 80 gets 50; below the total minimum the factor stays 0 and children
  // keep their minimum.
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
    minMaxLerp = Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
  }
  for (int i = 0; i < count; ++i) {
    RectTransform* child = childAt(i);
    float min, preferred, flexible;
    sizesAt(i, min, preferred, flexible);
    float childSize = Lerp(min, preferred, minMaxLerp);
    childSize += flexible * itemFlexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      const float offsetInCell = (childSize - Axis(child->sizeDelta(), axis)) * alignment;
      SetChildAlongAxis(child, axis, pos + offsetInCell);
    }
    // Advances by the cell rather than the child's own size, so an uncontrolled child that is
    // smaller or larger does not shift the ones after it.
    pos += childSize + spacing_;
  }
}

}  // namespace host
