/*
 * Drives the frame and owns what it needs: time, routines, systems, scenes and the delayed and
 * posted calls. Step, the constructor and the destructor switch the current world and the current
 * routine scheduler together, so code that uses the statics reaches the world being run. Delayed
 * and posted calls are moved out of their queues before they run, because a callback may queue
 * more.
 */
#include "host/scene/World.h"

#include <algorithm>

#include "host/core/Verify.h"
#include "host/scene/Guarded.h"

namespace host {

std::size_t World::NewSystemSlot() {
  static std::size_t next = 0;
  return next++;
}

World::World() : previous_(current_) {
  current_ = this;
  RoutineScheduler::SetCurrent(&routines_);
  scenes_ = std::make_unique<SceneManager>(*this);
}

World::~World() {
  // Objects destroyed below run callbacks that may use World::Current(), so this world must be
  // current even if another was made later.
  current_ = this;
  RoutineScheduler::SetCurrent(&routines_);
  // Objects go first, while the systems and the scene manager still exist for their OnDisable and
  // OnDestroy to use.
  scenes_->UnloadAll();
  FlushDestroyed();
  routines_.StopAll();
  systems_.clear();
  systemSlots_.clear();
  scenes_.reset();
  // Puts back the world that was current at construction, so nested worlds must be destroyed in
  // reverse order of creation.
  current_ = previous_;
  RoutineScheduler::SetCurrent(previous_ != nullptr ? &previous_->routines_ : nullptr);
}

World& World::Current() {
  QV_VERIFY(current_ != nullptr, "no World exists");
  return *current_;
}

// ---- delayed calls ----

World::DelayedCallId World::DelayedCall(float seconds, std::function<void()> fn, bool realtime,
                                        ObjectId owner) {
  const DelayedCallId id = nextDelayedId_++;
  delayed_.push_back({id, (realtime ? time_.unscaledTime : time_.time) + seconds, realtime, owner,
                      time_.frameCount, std::move(fn)});
  return id;
}

void World::CancelDelayedCall(DelayedCallId id) {
  std::erase_if(delayed_, [id](const Delayed& d) { return d.id == id; });
}

void World::RunDelayedCalls() {
  if (delayed_.empty()) return;
  constexpr double kTolerance = 1e-6;
  std::vector<Delayed> due;
  for (auto it = delayed_.begin(); it != delayed_.end();) {
    const double now = it->realtime ? time_.unscaledTime : time_.time;
    // A call waits for a later frame even with zero seconds: made during the Update of frame 10,
    // it runs in frame 11. The tolerance absorbs rounding in the summed times, so a call due at
    // 1.0 runs when the clock reads 0.9999995.
    if (it->startFrame < time_.frameCount && now + kTolerance >= it->due) {
      due.push_back(std::move(*it));
      it = delayed_.erase(it);
    } else {
      ++it;
    }
  }
  for (Delayed& d : due) {
    // Resolved just before each call, so an owner freed by an earlier call in this batch counts as
    // gone.
    if (d.owner != 0 && ObjectRegistry::Resolve(d.owner) == nullptr) continue;
    Guarded("delayed call", d.fn);
  }
}

void World::Post(std::function<void()> fn, int framesLater) {
  // Zero or negative framesLater becomes 1: posted in frame 10, the callback runs in frame 11 at
  // the earliest.
  posted_.push_back({time_.frameCount + std::max(1, framesLater), std::move(fn)});
}

void World::RunPosted() {
  if (posted_.empty()) return;
  std::vector<Posted> due;
  for (auto it = posted_.begin(); it != posted_.end();) {
    if (it->frame <= time_.frameCount) {
      due.push_back(std::move(*it));
      it = posted_.erase(it);
    } else {
      ++it;
    }
  }
  for (Posted& p : due) Guarded("posted callback", p.fn);
}

// ---- the frame ----

void World::Step(float dt) {
  World* outer = current_;
  current_ = this;
  RoutineScheduler::SetCurrent(&routines_);
  inFrame_ = true;

  time_.frameCount += 1;
  time_.unscaledDeltaTime = dt;
  // With dt 0.02 and a scale of 0.5, game time advances 0.01 and real time 0.02. A scale of 0
  // stops game time only.
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += dt;
  // routines_ was constructed on clock_, so the clock must be up to date before any routine
  // resumes.
  clock_.frame = time_.frameCount;
  clock_.time = time_.time;
  clock_.unscaledTime = time_.unscaledTime;
  clock_.inEndOfFrame = false;

  scenes_->ProcessPending();
  RunPosted();
  lifecycle_.RunStartPhase();
  // Looped by index because a system may create another through System<T>(), which can reallocate
  // systems_. One added during the loop is still reached in this phase.
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Input(*this);
  lifecycle_.RunUpdate();
  routines_.ResumeFrame();
  RunDelayedCalls();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Advance(*this);
  lifecycle_.RunLateUpdate();
  lifecycle_.FlushDestroyed();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Layout(*this);
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render(*this);
  // Until the next frame begins it counts as this frame's end: an EndOfFrame wait begun
  // between frames resumes at the end of the next one.
  clock_.inEndOfFrame = true;
  routines_.ResumeEndOfFrame();

  inFrame_ = false;
  current_ = outer;
  RoutineScheduler::SetCurrent(outer != nullptr ? &outer->routines_ : nullptr);
}

}  // namespace host
