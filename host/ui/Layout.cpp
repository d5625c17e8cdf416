#include "host/ui/Layout.h"

#include <climits>
#include <vector>

#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "host/ui/UISystem.h"

namespace host {

namespace {

int g_rebuilding = 0;
RectTransform* g_rebuildRoot = nullptr;  // the root being rebuilt; valid during the rebuild only

template <class T, class F>
void ForEachActive(const RectTransform* rect, F&& f) {
  for (const auto& c : rect->gameObject()->components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) f(*t);
  }
}

template <class T>
bool HasActive(const RectTransform* rect) {
  if (rect == nullptr) return false;
  bool found = false;
  ForEachActive<T>(rect, [&](T&) { found = true; });
  return found;
}

void PerformLayoutCalculation(RectTransform* rect, bool horizontal) {
  std::vector<ILayoutElement*> elements;
  ForEachActive<ILayoutElement>(rect, [&](ILayoutElement& e) { elements.push_back(&e); });
  // Without an element here the subtree has its own roots; it is not ours to calculate.
  if (elements.empty()) return;
  GameObject* go = rect->gameObject();
  for (const auto& child : go->children()) {
    if (child->activeInHierarchy()) PerformLayoutCalculation(child->transform(), horizontal);
  }
  for (ILayoutElement* e : elements) {
    if (horizontal) e->CalculateLayoutInputHorizontal();
    else e->CalculateLayoutInputVertical();
  }
}

void PerformLayoutControl(RectTransform* rect, bool horizontal) {
  std::vector<ILayoutController*> controllers;
  ForEachActive<ILayoutController>(rect, [&](ILayoutController& c) { controllers.push_back(&c); });
  if (controllers.empty()) return;
  // Self controllers size the object before its group arranges the children in it.
  for (int pass = 0; pass < 2; ++pass) {
    for (ILayoutController* c : controllers) {
      const bool self = dynamic_cast<ILayoutSelfController*>(c) != nullptr;
      if (self != (pass == 0)) continue;
      if (horizontal) c->SetLayoutHorizontal();
      else c->SetLayoutVertical();
    }
  }
  for (const auto& child : rect->gameObject()->children()) {
    if (child->activeInHierarchy()) PerformLayoutControl(child->transform(), horizontal);
  }
}

// True when the running rebuild reaches `candidate` anyway: it lies under the root being
// rebuilt and every object between them controls its children.
bool CoveredByRunningRebuild(RectTransform* candidate) {
  if (g_rebuildRoot == nullptr) return false;
  if (candidate == g_rebuildRoot) return true;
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

void LayoutRebuilder::Rebuild(RectTransform* root) {
  if (root == nullptr || !root->gameObject()->activeInHierarchy()) return;
  RectTransform* outerRoot = g_rebuildRoot;
  ++g_rebuilding;
  g_rebuildRoot = root;
  PerformLayoutCalculation(root, true);
  PerformLayoutControl(root, true);
  PerformLayoutCalculation(root, false);
  PerformLayoutControl(root, false);
  g_rebuildRoot = outerRoot;
  --g_rebuilding;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) { Rebuild(root); }

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
  if (rect == nullptr || World::CurrentOrNull() == nullptr) return;
  if (rect->gameObject()->IsDestroyPending()) return;
  RectTransform* root = rect;
  for (RectTransform* p = root->parent(); p != nullptr && HasActive<ILayoutGroup>(p); p = p->parent()) root = p;
  if (root == rect && !HasActive<ILayoutController>(rect)) return;
  if (IsRebuilding() && CoveredByRunningRebuild(root)) return;
  World::Current().System<UISystem>().MarkLayoutRoot(root);
}

}  // namespace host
