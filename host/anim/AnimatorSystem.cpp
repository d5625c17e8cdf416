/*
 * Steps the enabled animators once per Advance, holding ids that are resolved at each use, so a
 * destroyed animator just drops out. Animator adds and removes itself when enabled and disabled,
 * which can happen in the middle of a pass.
 */
#include "host/anim/AnimatorSystem.h"

#include <algorithm>

#include "host/anim/Animator.h"

namespace host {

void AnimatorSystem::Add(Animator* animator) {
  if (animator == nullptr) return;
  if (std::find(animators_.begin(), animators_.end(), animator->Id()) != animators_.end()) return;
  animators_.push_back(animator->Id());
}

void AnimatorSystem::Remove(Animator* animator) {
  if (animator == nullptr) return;
  auto it = std::find(animators_.begin(), animators_.end(), animator->Id());
  if (it == animators_.end()) return;
  // Erasing during a pass would shift later ids down and skip one, so the slot is only zeroed. An
  // animator enabled again is appended and waits for the next pass.
  if (iterating_ > 0) {
    *it = 0;
  } else {
    animators_.erase(it);
  }
}

std::size_t AnimatorSystem::Count() const {
  return static_cast<std::size_t>(std::count_if(animators_.begin(), animators_.end(), [](ObjectId id) {
    return id != 0 && ObjectRegistry::Resolve(id) != nullptr;
  }));
}

void AnimatorSystem::Advance(World& world) {
  const TimeState& time = world.time();
  ++iterating_;
  const std::size_t count = animators_.size();  // animators enabled now start next frame
  for (std::size_t i = 0; i < count; ++i) {
    auto* animator = static_cast<Animator*>(ObjectRegistry::Resolve(animators_[i]));
    if (animator == nullptr || !animator->isActiveAndEnabled()) continue;
    animator->Tick(animator->unscaledTime() ? time.unscaledDeltaTime : time.deltaTime);
  }
  --iterating_;
  // Only the outermost pass drops the emptied slots.
  if (iterating_ == 0) {
    std::erase_if(animators_, [](ObjectId id) { return id == 0 || ObjectRegistry::Resolve(id) == nullptr; });
  }
}

}  // namespace host
