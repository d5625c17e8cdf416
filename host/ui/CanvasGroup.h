#pragma once
// Group opacity and pointer blocking for a subtree. Nested groups multiply their alpha and
// combine their switches (all must allow), up to a group that ignores its parents.
#include "host/core/Math.h"
#include "host/scene/Component.h"

namespace host {

class CanvasGroup final : public Component {
 public:
  CanvasGroup() { receivesFrameCalls_ = false; }

  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = Clamp01(a); }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

  // The combined values for `go` from every enabled group on it and above it.
  static float EffectiveAlpha(const GameObject* go);
  static bool AllowsInteraction(const GameObject* go);
  static bool AllowsRaycasts(const GameObject* go);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace host
