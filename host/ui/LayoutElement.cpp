#include "host/ui/LayoutElement.h"

namespace host {

void LayoutElement::SetIgnoreLayout(bool v) {
  if (v == ignoreLayout_) return;
  ignoreLayout_ = v;
  SetDirty();
}

void LayoutElement::SetLayoutPriority(int p) {
  if (p == priority_) return;
  priority_ = p;
  SetDirty();
}

void LayoutElement::Set(float& field, float v) {
  if (field == v) return;
  field = v;
  SetDirty();
}

void LayoutElement::SetDirty() {
  // Marked even when disabled: switching the override off changes the parent's layout too.
  if (gameObject() != nullptr) LayoutRebuilder::MarkLayoutForRebuild(transform());
}

}  // namespace host
