/*
 * Resizes its own rect to the measured min or preferred size, one axis at a time. Changing a fit
 * mode only marks the layout for rebuild; the sizing happens when SetLayoutHorizontal or
 * SetLayoutVertical is called.
 */
#include "host/ui/ContentSizeFitter.h"

namespace host {

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
  if (m == fit_[0]) return;
  fit_[0] = m;
  SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
  if (m == fit_[1]) return;
  fit_[1] = m;
  SetDirty();
}

void ContentSizeFitter::SetDirty() {
  if (!isActiveAndEnabled()) return;
  LayoutRebuilder::MarkLayoutForRebuild(transform());
}

void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
  const FitMode fit = fit_[axis];
  // An unconstrained axis keeps whatever size it has.
  if (fit == FitMode::Unconstrained) return;
  RectTransform* rect = transform();
  const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis) : LayoutUtility::GetPreferredSize(rect, axis);
  rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace host
