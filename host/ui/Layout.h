#pragma once
// The layout protocol, shared by layout groups, fitters, layout elements and graphics.
//
// A rebuild of a layout root runs four passes (LayoutRebuilder):
//   1. CalculateLayoutInputHorizontal, bottom-up (children before parents), so each element
//      knows its min/preferred/flexible width;
//   2. SetLayoutHorizontal, top-down: controllers size and place their children (or, for a
//      self controller such as ContentSizeFitter, themselves) along x;
//   3. CalculateLayoutInputVertical, bottom-up: heights may depend on the widths just set
//      (a wrapped label grows taller when it gets narrower);
//   4. SetLayoutVertical, top-down.
// The passes descend only through objects that take part (an element or controller); a
// group below a plain object is a layout root of its own.
#include <cstdint>

#include "host/scene/RectTransform.h"

namespace host {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  // A negative value means "not given" for this element.
  virtual float minWidth() const { return 0; }
  virtual float preferredWidth() const { return 0; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return 0; }
  virtual float preferredHeight() const { return 0; }
  virtual float flexibleHeight() const { return -1; }
  // Among the elements of one object the highest priority that gives a value wins.
  virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// Drives its children's rectangles.
class ILayoutGroup : public ILayoutController {};
// Drives its own rectangle; runs before the object's other controllers.
class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

// The size of a rect. Same as rect->rect().size(), but an axis whose anchors meet does not
// depend on the parent, so the parent chain is only walked for stretched axes.
inline Vec2 RectSize(const RectTransform* rect) {
  const Vec2 amin = rect->anchorMin(), amax = rect->anchorMax(), sd = rect->sizeDelta();
  if (amin == amax) return sd;
  return rect->rect().size();
}

// Combined values of every active element on an object.
struct LayoutUtility {
  static float GetMinSize(const RectTransform* rect, int axis);
  static float GetPreferredSize(const RectTransform* rect, int axis);  // never below the min
  static float GetFlexibleSize(const RectTransform* rect, int axis);
  static float GetMinWidth(const RectTransform* r) { return GetMinSize(r, 0); }
  static float GetPreferredWidth(const RectTransform* r) { return GetPreferredSize(r, 0); }
  static float GetFlexibleWidth(const RectTransform* r) { return GetFlexibleSize(r, 0); }
  static float GetMinHeight(const RectTransform* r) { return GetMinSize(r, 1); }
  static float GetPreferredHeight(const RectTransform* r) { return GetPreferredSize(r, 1); }
  static float GetFlexibleHeight(const RectTransform* r) { return GetFlexibleSize(r, 1); }
  // Min, preferred (never below min) and flexible size in one pass over the elements.
  static void GetSizes(const RectTransform* rect, int axis, float& min, float& preferred, float& flexible);
  // The value of `property` that the highest-priority element gives, else `fallback`.
  static float GetLayoutProperty(const RectTransform* rect, float (*property)(const ILayoutElement&),
                                 float fallback);
};

class LayoutRebuilder {
 public:
  // Runs the four passes on `root` now, so the new sizes are visible at once in this frame.
  static void ForceRebuildLayoutImmediate(RectTransform* root);
  // Marks the layout root above `rect` (the topmost ancestor chain of layout groups) dirty;
  // every dirty root is rebuilt once in the frame's layout phase, before drawing.
  static void MarkLayoutForRebuild(RectTransform* rect);
  // True while a rebuild runs: size changes made by the rebuild itself mark nothing.
  static bool IsRebuilding();
  // Names the innermost running rebuild (0 when none runs); each rebuild gets a new number, so
  // a value remembered during one pass can be told apart from one of another rebuild.
  static std::uint64_t CurrentRebuild();

 private:
  friend class UISystem;
  static void Rebuild(RectTransform* root);
};

}  // namespace host
