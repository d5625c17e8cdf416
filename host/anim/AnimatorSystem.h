#pragma once
// Steps every enabled Animator in the world's tween phase, in the order they were enabled.
#include <vector>

#include "host/core/Object.h"
#include "host/scene/World.h"

namespace host {

class Animator;

class AnimatorSystem final : public WorldSystem {
 public:
  void Advance(World& world) override;
  void Add(Animator* animator);
  void Remove(Animator* animator);
  std::size_t Count() const;

 private:
  std::vector<ObjectId> animators_;  // 0 marks a removed entry until compacted
  int iterating_ = 0;
};

}  // namespace host
