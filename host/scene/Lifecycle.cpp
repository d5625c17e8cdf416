/*
 * Turns news about components and objects into ordered callbacks. A component is awoken, then
 * enabled, which queues it for Start or, if already started, puts it in the frame lists; the start
 * phase moves queued components into those lists, and the two update passes walk them. Destroy
 * requests wait in a queue until the destroy phase calls OnDestroy and frees them. The queues hold
 * ids, resolved on use, so freed entries drop out, but the frame lists hold raw pointers that must
 * be cleared before a component is freed. Flags are written before the matching callback runs,
 * because callbacks can re-enter.
 */
#include "host/scene/Lifecycle.h"

#include <memory>

#include "host/core/Verify.h"
#include "host/routine/Routine.h"
#include "host/scene/GameObject.h"
#include "host/scene/Guarded.h"

namespace host {

// ---- what happened ----

void Lifecycle::Activate(Component* c) {
  // A component whose OnDestroy ran stays out of it even if an OnDestroy moves its object
  // out of the dying tree and so makes it active again.
  if (c->destroyed_) return;
  // Awake runs game code that may disable the component or deactivate its object, so CanGoLive
  // reads the state only afterwards.
  Awake(c);
  if (CanGoLive(c)) Enable(c);
}

void Lifecycle::Deactivate(Component* c) {
  if (c->live_) Disable(c);
  // Stopped even if the component was not live. Disabling a component through EnabledChanged
  // leaves its routines alone.
  routines_.StopAllOf(c->Id());
}

void Lifecycle::EnabledChanged(Component* c) {
  GameObject* object = c->gameObject();
  // On an inactive object only the flag changes; CanGoLive reads it when the object becomes
  // active.
  if (object == nullptr || !object->activeInHierarchy() || c->destroyPending_ || c->destroyed_) return;
  if (c->enabled_ && !c->live_) {
    // Enabled from the Awake of a component before it on the same object: its own Awake
    // has not run yet, and comes first.
    Activate(c);
  } else if (!c->enabled_ && c->live_) {
    Disable(c);
  }
}

void Lifecycle::RequestDestroy(Component* c) {
  if (c->destroyPending_) return;
  if (c->live_) Disable(c);
  c->destroyPending_ = true;
  // Comes after Disable, so routines that OnDisable started for this component end too.
  routines_.StopAllOf(c->Id());
  destroyQueue_.push_back(c->Id());
}

void Lifecycle::RequestDestroy(GameObject* object) {
  if (object->destroying_) return;
  // Set before the refresh, so a second request made from an OnDisable returns at the top and the
  // id is queued once.
  object->destroying_ = true;
  object->RefreshActivation();
  destroyQueue_.push_back(object->Id());
}

void Lifecycle::DestroyImmediate(GameObject* object) {
  object->destroying_ = true;
  object->RefreshActivation();
  CallOnDestroyTree(object);
  Ref<GameObject> ref(object);
  if (GameObject* still = ref.Get()) {
    std::unique_ptr<GameObject> dying = still->DetachFromOwner();
  }
}

// ---- the transitions ----

bool Lifecycle::CanGoLive(const Component* c) {
  return c->enabled_ && !c->live_ && !c->destroyPending_ && !c->destroyed_ && c->gameObject()->activeInHierarchy();
}

void Lifecycle::Awake(Component* c) {
  if (c->awoken_) return;
  QV_VERIFY(!c->destroyed_, "Awake after OnDestroy");
  QV_VERIFY(c->gameObject() != nullptr && c->gameObject()->activeInHierarchy(), "Awake on an inactive object");
  // Set before the callback. If Awake switches the component off and on, the nested EnabledChanged
  // gets through Activate without a second Awake and goes live there; the outer CanGoLive then
  // sees live_ and stops. A throwing Awake still counts as done.
  c->awoken_ = true;
  Guarded("Awake", [c] { c->Awake(); });
}

void Lifecycle::Enable(Component* c) {
  QV_VERIFY(c->awoken_, "OnEnable before Awake");
  QV_VERIFY(!c->live_, "OnEnable twice without OnDisable");
  QV_VERIFY(!c->destroyPending_ && !c->destroyed_, "OnEnable on a destroyed component");
  QV_VERIFY(c->enabled_ && c->gameObject()->activeInHierarchy(), "OnEnable on a disabled component or an inactive object");
  // Set first so that an OnEnable which disables its own component finds it live, and Disable can
  // take back the listing made below.
  c->live_ = true;
  if (c->receivesFrameCalls_) {
    if (!c->started_) {
      // Disable does not dequeue, so enabling, disabling and enabling again before the start phase
      // must not add a second entry.
      if (!c->queuedForStart_) {
        c->queuedForStart_ = true;
        startQueue_.push_back(c->Id());
      }
    } else {
      // Appended at the end, so a component that is switched off and on moves behind the others in
      // update order.
      AddToFrameLists(c);
    }
  }
  Guarded("OnEnable", [c] { c->OnEnable(); });
}

void Lifecycle::Disable(Component* c) {
  QV_VERIFY(c->live_, "OnDisable without OnEnable");
  c->live_ = false;
  // Emptying the slots before OnDisable also means that a running pass skips a component disabled
  // by an earlier one.
  RemoveFromFrameLists(c);
  Guarded("OnDisable", [c] { c->OnDisable(); });
}

void Lifecycle::CallOnDestroy(Component* c) {
  // A component can be reached both through its object's tree and through its own queue entry;
  // only the first visit counts.
  if (c->destroyed_) return;
  QV_VERIFY(!c->live_, "OnDestroy before OnDisable");
  c->destroyed_ = true;
  RemoveFromFrameLists(c);
  // A component that was never awoken gets no OnDestroy.
  if (c->awoken_) Guarded("OnDestroy", [c] { c->OnDestroy(); });
}

void Lifecycle::CallOnDestroyTree(GameObject* object) {
  // Children first. Snapshot: OnDestroy may reparent or create.
  std::vector<Ref<GameObject>> kids;
  for (const auto& child : object->children()) kids.emplace_back(child.get());
  for (const Ref<GameObject>& k : kids) {
    GameObject* child = k.Get();
    // A child that an earlier sibling's OnDestroy moved to another parent is passed over and is
    // not destroyed with this tree.
    if (child != nullptr && child->parent() == object) CallOnDestroyTree(child);
  }
  // Taken after the children are done, so it reflects components their OnDestroy calls added or
  // removed here.
  std::vector<Ref<Component>> comps;
  for (const auto& c : object->components()) comps.emplace_back(c.get());
  for (const Ref<Component>& r : comps) {
    if (Component* c = r.Get()) CallOnDestroy(c);
  }
}

// ---- frame lists ----

void Lifecycle::AddToFrameLists(Component* c) {
  QV_VERIFY(c->started_ && c->updateSlot_ < 0 && c->lateUpdateSlot_ < 0, "a component updated before Start, or listed twice");
  c->updateSlot_ = static_cast<int>(updates_.size());
  updates_.push_back(c);
  c->lateUpdateSlot_ = static_cast<int>(lateUpdates_.size());
  lateUpdates_.push_back(c);
}

void Lifecycle::RemoveFromFrameLists(Component* c) {
  if (c->updateSlot_ >= 0) {
    // Nulled rather than erased, so other slots and a running pass keep their indices: removing B
    // from [A, B, C] leaves [A, null, C] with C still at 2, until compaction moves it to 1.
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

void Lifecycle::CompactFrameLists() {
  // Moving entries under a running pass would make it miss some, so holes wait until the pass
  // count is back to zero.
  if (!frameListsHaveHoles_ || iteratingFrameLists_ != 0) return;
  auto compact = [](std::vector<Component*>& list, int Component::*slot) {
    std::size_t out = 0;
    for (Component* c : list) {
      if (c == nullptr) continue;
      c->*slot = static_cast<int>(out);
      // out never gets ahead of the read position, so no unread entry is overwritten, and update
      // order is kept.
      list[out++] = c;
    }
    list.resize(out);
  };
  compact(updates_, &Component::updateSlot_);
  compact(lateUpdates_, &Component::lateUpdateSlot_);
  frameListsHaveHoles_ = false;
}

// ---- the phases ----

void Lifecycle::RunStartPhase() {
  if (startQueue_.empty()) return;
  std::vector<ObjectId> batch;
  batch.swap(startQueue_);  // components enabled during this phase start next frame
  for (ObjectId id : batch) {
    auto* c = static_cast<Component*>(ObjectRegistry::Resolve(id));
    if (c == nullptr) continue;
    // Cleared even if the entry is skipped below, so that a later Enable can queue the component
    // again.
    c->queuedForStart_ = false;
    if (!c->live_ || c->started_) {
      continue;  // disabled before it could start: it starts when next enabled
    }
    QV_VERIFY(c->awoken_ && !c->destroyed_, "Start before Awake or after OnDestroy");
    // Set before the callback: if Start disables and re-enables its component, Enable lists it
    // directly, and the slot test below prevents a second listing.
    c->started_ = true;
    Guarded("Start", [c] { c->Start(); });
    if (c->live_ && c->updateSlot_ < 0) AddToFrameLists(c);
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

template <bool kLate>
void Lifecycle::RunFrameList() {
  std::vector<Component*>& list = kLate ? lateUpdates_ : updates_;
  ++iteratingFrameLists_;
  const std::size_t count = list.size();  // components added now begin next frame
  // Walks by index because a callback may append to the list and reallocate it.
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (c == nullptr) continue;
    QV_VERIFY(c->live_ && c->started_, "Update for a component that is not live or not started");
    if constexpr (kLate) {
      Guarded("LateUpdate", [c] { c->LateUpdate(); });
    } else {
      Guarded("Update", [c] { c->Update(); });
    }
  }
  --iteratingFrameLists_;
  CompactFrameLists();
}

void Lifecycle::RunUpdate() { RunFrameList<false>(); }

void Lifecycle::RunLateUpdate() { RunFrameList<true>(); }

void Lifecycle::FlushDestroyed() {
  // Objects destroyed by an OnDestroy are freed in this same phase.
  while (!destroyQueue_.empty()) {
    std::vector<ObjectId> batch;
    // OnDestroy may queue more requests, so the loop works on its own batch and goes round again
    // until a round adds none.
    batch.swap(destroyQueue_);
    for (ObjectId id : batch) {
      Object* o = ObjectRegistry::Resolve(id);
      if (o == nullptr) continue;  // already freed with its parent
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        CallOnDestroyTree(go);
        // An OnDestroy may itself have freed the object, so the id is resolved again before go is
        // touched.
        if (ObjectRegistry::Resolve(id) != nullptr) {
          std::unique_ptr<GameObject> dying = go->DetachFromOwner();
        }
      } else if (auto* c = static_cast<Component*>(o); c->gameObject() != nullptr) {
        CallOnDestroy(c);
        if (ObjectRegistry::Resolve(id) == nullptr) continue;
        std::unique_ptr<Component> dying = c->gameObject()->DetachComponent(c);
      }
    }
  }
  CompactFrameLists();
}

}  // namespace host
