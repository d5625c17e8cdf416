#include "host/scene/World.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <string>

#include "host/core/Log.h"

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
  current_ = this;
  RoutineScheduler::SetCurrent(&routines_);
  scenes_->UnloadAll();
  FlushDestroyed();
  routines_.StopAll();
  systems_.clear();
  systemSlots_.clear();
  scenes_.reset();
  current_ = previous_;
  RoutineScheduler::SetCurrent(previous_ != nullptr ? &previous_->routines_ : nullptr);
}

World& World::Current() {
  assert(current_ != nullptr && "no World exists");
  return *current_;
}

template <class F>
void World::Guarded(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string("Exception in ") + what + ": " + e.what());
  } catch (...) {
    Log::Error(std::string("Unknown exception in ") + what);
  }
}

// ---- lifecycle plumbing ----

void World::AwakeComponent(Component* c) {
  if (c->awoken_) return;
  c->awoken_ = true;
  Guarded("Awake", [c] { c->Awake(); });
}

void World::EnableComponent(Component* c) {
  c->live_ = true;
  if (c->receivesFrameCalls_) {
    if (!c->started_) {
      if (!c->queuedForStart_) {
        c->queuedForStart_ = true;
        startQueue_.push_back(c->Id());
      }
    } else {
      c->updateSlot_ = static_cast<int>(updates_.size());
      updates_.push_back(c);
      c->lateUpdateSlot_ = static_cast<int>(lateUpdates_.size());
      lateUpdates_.push_back(c);
    }
  }
  Guarded("OnEnable", [c] { c->OnEnable(); });
}

void World::DisableComponent(Component* c) {
  c->live_ = false;
  RemoveFromFrameLists(c);
  Guarded("OnDisable", [c] { c->OnDisable(); });
}

void World::RemoveFromFrameLists(Component* c) {
  if (c->updateSlot_ >= 0) {
    updates_[static_cast<std::size_t>(c->updateSlot_)] = nullptr;
    c->updateSlot_ = -1;
    frameListsHaveHoles_ = true;
  }
  if (c->lateUpdateSlot_ >= 0) {
    lateUpdates_[static_cast<std::size_t>(c->lateUpdateSlot_)] = nullptr;
    c->lateUpdateSlot_ = -1;
    frameListsHaveHoles_ = true;
  }
  // A queued Start stays queued by id; it is skipped while the component is not live.
}

void World::CompactFrameLists() {
  if (!frameListsHaveHoles_ || iteratingFrameLists_ != 0) return;
  auto compact = [](std::vector<Component*>& list, int Component::*slot) {
    std::size_t out = 0;
    for (Component* c : list) {
      if (c == nullptr) continue;
      c->*slot = static_cast<int>(out);
      list[out++] = c;
    }
    list.resize(out);
  };
  compact(updates_, &Component::updateSlot_);
  compact(lateUpdates_, &Component::lateUpdateSlot_);
  frameListsHaveHoles_ = false;
}

void World::RunStartPhase() {
  if (startQueue_.empty()) return;
  std::vector<ObjectId> batch;
  batch.swap(startQueue_);  // components enabled during this phase start next frame
  for (ObjectId id : batch) {
    auto* c = static_cast<Component*>(ObjectRegistry::Resolve(id));
    if (c == nullptr) continue;
    c->queuedForStart_ = false;
    if (!c->live_ || c->started_) {
      continue;  // disabled before it could start: it starts when next enabled
    }
    c->started_ = true;
    Guarded("Start", [c] { c->Start(); });
    if (c->live_ && c->updateSlot_ < 0) {
      c->updateSlot_ = static_cast<int>(updates_.size());
      updates_.push_back(c);
      c->lateUpdateSlot_ = static_cast<int>(lateUpdates_.size());
      lateUpdates_.push_back(c);
    }
  }
  // Re-queue those that were disabled before starting, so they start when next enabled.
  for (ObjectId id : batch) {
    auto* c = static_cast<Component*>(ObjectRegistry::Resolve(id));
    if (c != nullptr && !c->started_ && !c->queuedForStart_ && c->live_) {
      c->queuedForStart_ = true;
      startQueue_.push_back(id);
    }
  }
}

void World::RunUpdate(bool late) {
  std::vector<Component*>& list = late ? lateUpdates_ : updates_;
  ++iteratingFrameLists_;
  const std::size_t count = list.size();  // components added now begin next frame
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (c == nullptr) continue;
    if (late) {
      Guarded("LateUpdate", [c] { c->LateUpdate(); });
    } else {
      Guarded("Update", [c] { c->Update(); });
    }
  }
  --iteratingFrameLists_;
  CompactFrameLists();
}

// ---- destruction ----

void World::CallOnDestroyTree(GameObject* object) {
  // Children first. Snapshot: OnDestroy may reparent or create.
  std::vector<Ref<GameObject>> kids;
  for (const auto& child : object->children_) kids.emplace_back(child.get());
  for (const Ref<GameObject>& k : kids) {
    GameObject* child = k.Get();
    if (child != nullptr && child->parent_ == object) CallOnDestroyTree(child);
  }
  std::vector<Ref<Component>> comps;
  for (const auto& c : object->components_) comps.emplace_back(c.get());
  for (const Ref<Component>& r : comps) {
    Component* c = r.Get();
    if (c == nullptr || c->destroyed_) continue;
    c->destroyed_ = true;
    RemoveFromFrameLists(c);
    if (c->awoken_) Guarded("OnDestroy", [c] { c->OnDestroy(); });
  }
}

void World::DestroyImmediate(GameObject* object) {
  if (object == nullptr) return;
  object->destroying_ = true;
  object->RefreshActivation();
  CallOnDestroyTree(object);
  Ref<GameObject> ref(object);
  if (GameObject* still = ref.Get()) {
    std::unique_ptr<GameObject> dying = still->DetachFromOwner();
  }
}

void World::FlushDestroyed() {
  // Objects destroyed by an OnDestroy are freed in this same phase.
  while (!destroyQueue_.empty()) {
    std::vector<ObjectId> batch;
    batch.swap(destroyQueue_);
    for (ObjectId id : batch) {
      Object* o = ObjectRegistry::Resolve(id);
      if (o == nullptr) continue;  // already freed with its parent
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        CallOnDestroyTree(go);
        if (ObjectRegistry::Resolve(id) != nullptr) {
          std::unique_ptr<GameObject> dying = go->DetachFromOwner();
        }
      } else if (auto* c = static_cast<Component*>(o); c->gameObject_ != nullptr) {
        if (!c->destroyed_) {
          c->destroyed_ = true;
          RemoveFromFrameLists(c);
          if (c->awoken_) Guarded("OnDestroy", [c] { c->OnDestroy(); });
        }
        if (ObjectRegistry::Resolve(id) == nullptr) continue;
        auto& list = c->gameObject_->components_;
        auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
        if (it != list.end()) {
          std::unique_ptr<Component> dying = std::move(*it);
          list.erase(it);
          c->gameObject_->ComponentsChanged();
        }
      }
    }
  }
  CompactFrameLists();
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
    if (it->startFrame < time_.frameCount && now + kTolerance >= it->due) {
      due.push_back(std::move(*it));
      it = delayed_.erase(it);
    } else {
      ++it;
    }
  }
  for (Delayed& d : due) {
    if (d.owner != 0 && ObjectRegistry::Resolve(d.owner) == nullptr) continue;
    Guarded("delayed call", d.fn);
  }
}

void World::Post(std::function<void()> fn, int framesLater) {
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
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += dt;
  clock_.frame = time_.frameCount;
  clock_.time = time_.time;
  clock_.unscaledTime = time_.unscaledTime;
  clock_.inEndOfFrame = false;

  scenes_->ProcessPending();
  RunPosted();
  RunStartPhase();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Input(*this);
  RunUpdate(false);
  routines_.ResumeFrame();
  RunDelayedCalls();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Advance(*this);
  RunUpdate(true);
  FlushDestroyed();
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
