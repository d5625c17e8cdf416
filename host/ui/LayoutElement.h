#pragma once
// Overrides the layout sizes of its object: any value of 0 or more replaces what the other
// elements (a label, an image) report; a negative value leaves them. With ignoreLayout the
// object is left out of its parent group altogether.
#include "host/scene/Component.h"
#include "host/ui/Layout.h"

namespace host {

class LayoutElement final : public Component, public ILayoutElement, public ILayoutIgnorer {
 public:
  LayoutElement() { receivesFrameCalls_ = false; }

  bool ignoreLayout() const override { return ignoreLayout_; }
  void SetIgnoreLayout(bool v);
  float minWidth() const override { return min_[0]; }
  float minHeight() const override { return min_[1]; }
  float preferredWidth() const override { return preferred_[0]; }
  float preferredHeight() const override { return preferred_[1]; }
  float flexibleWidth() const override { return flexible_[0]; }
  float flexibleHeight() const override { return flexible_[1]; }
  int layoutPriority() const override { return priority_; }
  void SetMinWidth(float v) { Set(min_[0], v); }
  void SetMinHeight(float v) { Set(min_[1], v); }
  void SetPreferredWidth(float v) { Set(preferred_[0], v); }
  void SetPreferredHeight(float v) { Set(preferred_[1], v); }
  void SetFlexibleWidth(float v) { Set(flexible_[0], v); }
  void SetFlexibleHeight(float v) { Set(flexible_[1], v); }
  void SetLayoutPriority(int p);

 protected:
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  void OnTransformParentChanged() override { SetDirty(); }

 private:
  void Set(float& field, float v);
  void SetDirty();
  bool ignoreLayout_ = false;
  float min_[2] = {-1, -1};
  float preferred_[2] = {-1, -1};
  float flexible_[2] = {-1, -1};
  int priority_ = 1;
};

}  // namespace host
