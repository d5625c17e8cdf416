#pragma once
// The world's tweens. Made on first use through World::System<TweenSystem>() and advanced in
// the world's tween phase (after routines and delayed calls, before LateUpdate). Tweens are
// stepped in the order they were made; a tween made during the tween phase (in a callback)
// first moves in the next frame.
//
// Records live in slots addressed by index and generation, so a handle to a finished tween
// never reaches a newer tween in the same slot. A finished or killed tween's slot is freed at
// the end of the next tween phase, never while one of its steps is running.
#include <cstdint>
#include <memory>
#include <vector>

#include "host/scene/World.h"
#include "host/tween/Tween.h"
#include "host/tween/TweenCore.h"

namespace host {

class TweenSystem final : public WorldSystem {
 public:
  TweenSystem();
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The system of World::Current().
  static TweenSystem& Current();

  void Advance(World& world) override;

  // A tween of `duration` seconds changing values through `plugin`.
  Tween Create(std::unique_ptr<TweenPlugin> plugin, float duration);
  Sequence CreateSequence();

  // Top-level tweens (sequences count once) that are still active.
  std::size_t ActiveCount() const;
  // Kills the top-level tweens whose target is `target`; returns how many.
  int KillTweensOf(ObjectId target, bool complete = false);
  void KillAll(bool complete = false);

  // ---- used by the handles ----
  TweenCore* Resolve(const TweenId& id);
  static TweenSystem* Live(TweenSystem* system);  // the system if it still exists, else null
  void Kill(TweenCore& core, bool complete);
  void Rewind(TweenCore& core);
  bool AddToSequence(TweenCore& sequence, const TweenId& child, int where, float at);

 private:
  TweenId Allocate(std::unique_ptr<TweenCore> core);
  void Goto(TweenCore& core, double position);
  void StepSequence(TweenCore& sequence, double local);
  bool StepSequenceTo(TweenCore& sequence, double local);
  void RewindCore(TweenCore& core);
  bool TargetGone(const TweenCore& core) const;
  void Free(std::uint32_t index);
  void Compact();
  TweenCore* At(std::uint32_t index) { return slots_[index].get(); }

  std::vector<std::unique_ptr<TweenCore>> slots_;
  std::vector<std::uint32_t> generations_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> active_;  // top-level tweens in the order made
  int advancing_ = 0;
  std::int64_t frame_ = 0;  // frame of the world, kept for tweens made outside a step
};

}  // namespace host
