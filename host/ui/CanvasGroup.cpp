/*
 * Climbs from an object through its parents and folds the active groups it meets into one answer:
 * 0.5 inside 0.5 gives alpha 0.25, and one refusing switch refuses. With no group the results are
 * 1 and true.
 */
#include "host/ui/CanvasGroup.h"

#include "host/scene/GameObject.h"

namespace host {

namespace {

template <class F>
void ForEachGroup(const GameObject* go, F&& f) {
  for (const GameObject* o = go; o != nullptr; o = o->parent()) {
    bool stop = false;
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!g->isActiveAndEnabled()) continue;
      f(*g);
      // Ends the climb only after the other groups on this object are applied too.
      if (g->ignoreParentGroups()) stop = true;
    }
    if (stop) return;
  }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
  float alpha = 1;
  ForEachGroup(go, [&](const CanvasGroup& g) { alpha *= g.alpha(); });
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
  bool allowed = true;
  ForEachGroup(go, [&](const CanvasGroup& g) { allowed = allowed && g.interactable(); });
  return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
  bool allowed = true;
  ForEachGroup(go, [&](const CanvasGroup& g) { allowed = allowed && g.blocksRaycasts(); });
  return allowed;
}

}  // namespace host
