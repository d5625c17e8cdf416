/*
 * Combines the sizes reported by an object's active layout elements and drives rebuilds of
 * RectTransform subtrees. A change enters through MarkLayoutForRebuild, which climbs to the
 * topmost connected layout group and hands that root to the UISystem. Rebuild then walks the
 * subtree with two recursive helpers, one calculating and one controlling, first for x and then
 * for y. File-level state remembers the running rebuild, so that marks raised inside it can be
 * dropped and groups can recognise sizes cached by it.
 */
#include "host/ui/Layout.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "host/ui/InterfaceCast.h"
#include "host/ui/UISystem.h"

namespace host {

namespace {

// A depth rather than a flag, because a pass may call ForceRebuildLayoutImmediate and start a
// rebuild inside another.
int g_rebuilding = 0;
RectTransform* g_rebuildRoot = nullptr;  // the root being rebuilt; valid during the rebuild only
// Only ever grows, so an outer rebuild that resumes after a nested one keeps its own number and no
// later rebuild shares it.
std::uint64_t g_rebuildCount = 0;
std::uint64_t g_currentRebuild = 0;

template <class T, class F>
void ForEachActive(const RectTransform* rect, F&& f) {
  const GameObject* go = rect->gameObject();
  if (!go->MayHave<T>()) return;
  for (const auto& c : go->components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* t = InterfaceCast<T>(c.get())) f(*t);
  }
}

template <class T>
bool HasActive(const RectTransform* rect) {
  if (rect == nullptr) return false;
  const GameObject* go = rect->gameObject();
  if (!go->MayHave<T>()) return false;
  for (const auto& c : go->components()) {
    if (c->isActiveAndEnabled() && InterfaceCast<T>(c.get()) != nullptr) return true;
  }
  return false;
}

// A few pointers on the stack; objects rarely carry more than a handful of layout components
// (the rest go to the heap, which a rebuild visiting every object should not pay for).
template <class T>
struct SmallList {
  T* items[8];
  std::unique_ptr<std::vector<T*>> more;
  int count = 0;
  void Add(T* t) {
    if (count < 8) {
      items[count] = t;
    } else {
      if (!more) more = std::make_unique<std::vector<T*>>();
      more->push_back(t);
    }
    ++count;
  }
  // Only valid for i below count: index 8 reads element 0 of the vector, which does not exist
  // before the ninth Add.
  T* operator[](int i) const { return i < 8 ? items[i] : (*more)[static_cast<std::size_t>(i - 8)]; }
};

void PerformLayoutCalculation(RectTransform* rect, bool horizontal) {
  // Gathered before descending, so the pointers must stay valid while the children calculate: no
  // component of this object may be removed meanwhile.
  SmallList<ILayoutElement> elements;
  ForEachActive<ILayoutElement>(rect, [&](ILayoutElement& e) { elements.Add(&e); });
  // Without an element here the subtree has its own roots; it is not ours to calculate.
  if (elements.count == 0) return;
  GameObject* go = rect->gameObject();
  for (const auto& child : go->children()) {
    // (A child without an element would return at once.)
    if (child->activeInHierarchy() && child->MayHave<ILayoutElement>()) PerformLayoutCalculation(child->transform(), horizontal);
  }
  for (int i = 0; i < elements.count; ++i) {
    if (horizontal) elements[i]->CalculateLayoutInputHorizontal();
    else elements[i]->CalculateLayoutInputVertical();
  }
}

void PerformLayoutControl(RectTransform* rect, bool horizontal) {
  SmallList<ILayoutController> selfControllers, controllers;
  GameObject* go = rect->gameObject();
  if (go->MayHave<ILayoutController>()) {
    for (const auto& c : go->components()) {
      if (!c->isActiveAndEnabled()) continue;
      ILayoutController* controller = InterfaceCast<ILayoutController>(c.get());
      if (controller == nullptr) continue;
      // Each controller goes into just one list, since a self controller is also an
      // ILayoutController and would otherwise run twice.
      if (InterfaceCast<ILayoutSelfController>(c.get()) != nullptr) selfControllers.Add(controller);
      else controllers.Add(controller);
    }
  }
  if (selfControllers.count + controllers.count == 0) return;
  // Self controllers size the object before its group arranges the children in it.
  for (const SmallList<ILayoutController>* list : {&selfControllers, &controllers}) {
    for (int i = 0; i < list->count; ++i) {
      if (horizontal) (*list)[i]->SetLayoutHorizontal();
      else (*list)[i]->SetLayoutVertical();
    }
  }
  for (const auto& child : go->children()) {
    // (A child without a controller would return at once.)
    if (child->activeInHierarchy() && child->MayHave<ILayoutController>()) PerformLayoutControl(child->transform(), horizontal);
  }
}

// True when the running rebuild reaches `candidate` anyway: it lies under the root being
// rebuilt and every object between them controls its children.
bool CoveredByRunningRebuild(RectTransform* candidate) {
  if (g_rebuildRoot == nullptr) return false;
  if (candidate == g_rebuildRoot) return true;
  // Starts at the parent, so the candidate itself needs no controller, but the root does. With
  // root A, child B and candidate C, both B and A must have an active controller; running out of
  // parents means C lies outside the root.
  for (RectTransform* p = candidate->parent(); p != nullptr; p = p->parent()) {
    if (!HasActive<ILayoutController>(p)) return false;
    if (p == g_rebuildRoot) return true;
  }
  return false;
}

}  // namespace

float LayoutUtility::GetLayoutProperty(const RectTransform* rect, float (*property)(const ILayoutElement&),
                                       float fallback) {
  if (rect == nullptr) return 0;
  float value = fallback;
  int maxPriority = INT_MIN;
  ForEachActive<ILayoutElement>(rect, [&](ILayoutElement& e) {
    const int priority = e.layoutPriority();
    if (priority < maxPriority) return;
    const float v = property(e);
    // Leaves maxPriority alone, so an element that gives no value does not hide lower ones. A
    // label of priority 0 with 120 and an element of priority 1 with 80 give 80; if the latter
    // reports -1, the result is 120.
    if (v < 0) return;
    if (priority > maxPriority) {
      value = v;
      maxPriority = priority;
    } else if (v > value) {
      value = v;
    }
  });
  return value;
}

void LayoutUtility::GetSizes(const RectTransform* rect, int axis, float& min, float& preferred, float& flexible) {
  min = preferred = flexible = 0;
  if (rect == nullptr) return;
  // One priority for each value, so an element may win the minimum and leave the preferred size to
  // another.
  int minPriority = INT_MIN, preferredPriority = INT_MIN, flexiblePriority = INT_MIN;
  ForEachActive<ILayoutElement>(rect, [&](ILayoutElement& e) {
    const int p = e.layoutPriority();
    // The highest priority with a value (not negative) wins; among equals, the largest.
    auto take = [p](float v, int& best, float& out) {
      if (p < best || v < 0) return;
      if (p > best) {
        out = v;
        best = p;
      } else if (v > out) {
        out = v;
      }
    };
    if (axis == 0) {
      take(e.minWidth(), minPriority, min);
      take(e.preferredWidth(), preferredPriority, preferred);
      take(e.flexibleWidth(), flexiblePriority, flexible);
    } else {
      take(e.minHeight(), minPriority, min);
      take(e.preferredHeight(), preferredPriority, preferred);
      take(e.flexibleHeight(), flexiblePriority, flexible);
    }
  });
  preferred = std::max(min, preferred);
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
  return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                   : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
  const float preferred =
      axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
  return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
  return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                   : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

bool LayoutRebuilder::IsRebuilding() { return g_rebuilding > 0; }

std::uint64_t LayoutRebuilder::CurrentRebuild() { return g_currentRebuild; }

// Saves the outer root and number and puts them back at the end, so a nested rebuild leaves the
// outer one's state intact. A null or inactive root is skipped without using up a number.
void LayoutRebuilder::Rebuild(RectTransform* root) {
  if (root == nullptr || !root->gameObject()->activeInHierarchy()) return;
  RectTransform* outerRoot = g_rebuildRoot;
  const std::uint64_t outerRebuild = g_currentRebuild;
  ++g_rebuilding;
  g_rebuildRoot = root;
  g_currentRebuild = ++g_rebuildCount;
  PerformLayoutCalculation(root, true);
  PerformLayoutControl(root, true);
  PerformLayoutCalculation(root, false);
  PerformLayoutControl(root, false);
  g_currentRebuild = outerRebuild;
  g_rebuildRoot = outerRoot;
  --g_rebuilding;
}

// Starts exactly at the given rect and does not climb to its layout root, so parent groups are not
// rearranged.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) { Rebuild(root); }

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
  if (rect == nullptr || World::CurrentOrNull() == nullptr) return;
  if (rect->gameObject()->IsDestroyPending()) return;
  RectTransform* root = rect;
  // Climbs only while the direct parent has an active group; a parent with just a self controller
  // ends the climb.
  for (RectTransform* p = root->parent(); p != nullptr && HasActive<ILayoutGroup>(p); p = p->parent()) root = p;
  // With neither a group above nor a controller here, the control pass would return at once.
  if (root == rect && !HasActive<ILayoutController>(rect)) return;
  // Setting sizes during a rebuild raises marks itself; without this test they would queue the
  // same root again. Roots outside the running rebuild are still queued.
  if (IsRebuilding() && CoveredByRunningRebuild(root)) return;
  World::Current().System<UISystem>().MarkLayoutRoot(root);
}

}  // namespace host
