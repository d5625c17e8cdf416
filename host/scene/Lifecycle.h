#pragma once
// Lifecycle: the one owner of a world's component lifecycle. Only it makes the transitions
// (Awake, OnEnable, Start, OnDisable, OnDestroy), writes each component's lifecycle flags and
// keeps the start queue, the Update and LateUpdate lists and the destroy queue. The order of
// calls is the one Component.h and World.h describe.
//
// GameObject, Component and Destroy tell it what happened (a component was added, an object
// became active or inactive, a component was enabled or disabled, destroy was asked for);
// World::Step runs its phases. Game code goes through SetActive, SetEnabled and Destroy.
//
// What the transitions rely on is checked with QV_VERIFY (debug and sanitizer builds):
//   - Awake runs once, on an active object, before any other callback;
//   - OnEnable only on an awake, enabled component of an active object, and not twice
//     without an OnDisable between;
//   - Start once, on a live component, after its Awake and OnEnable;
//   - Update and LateUpdate only on a live, started component;
//   - OnDisable only on a live component (after its OnEnable);
//   - OnDestroy once, never on a live component (OnDisable comes first), and nothing at all
//     after it.
#include <vector>

#include "host/core/Object.h"

namespace host {

class Component;
class GameObject;
class RoutineScheduler;

class Lifecycle {
 public:
  explicit Lifecycle(RoutineScheduler& routines) : routines_(routines) {}
  Lifecycle(const Lifecycle&) = delete;
  Lifecycle& operator=(const Lifecycle&) = delete;

  // ---- what happened ----
  // `c` is on an active object (it was just added, or its object became active): Awake the
  // first time, then OnEnable if it is enabled and its object is still active.
  void Activate(Component* c);
  // Its object stopped being active: OnDisable if it was live; its routines stop.
  void Deactivate(Component* c);
  // Its enabled flag changed: OnEnable or OnDisable to match, when its object is active.
  void EnabledChanged(Component* c);
  // Destroy(c): OnDisable and the end of its routines at once; OnDestroy and freeing in the
  // destroy phase.
  void RequestDestroy(Component* c);
  // Destroy(object): it is deactivated at once and freed with its subtree, children first, in
  // the destroy phase.
  void RequestDestroy(GameObject* object);
  // Frees an object and its subtree now, with OnDisable and OnDestroy (scene unloads).
  void DestroyImmediate(GameObject* object);

  // ---- the phases of World::Step ----
  void RunStartPhase();
  void RunUpdate();
  void RunLateUpdate();
  void FlushDestroyed();

 private:
  void Awake(Component* c);
  void Enable(Component* c);
  void Disable(Component* c);
  void CallOnDestroy(Component* c);
  void CallOnDestroyTree(GameObject* object);
  static bool CanGoLive(const Component* c);
  void AddToFrameLists(Component* c);
  void RemoveFromFrameLists(Component* c);
  void CompactFrameLists();
  template <bool kLate>
  void RunFrameList();

  RoutineScheduler& routines_;  // the world's, which outlives this

  std::vector<ObjectId> startQueue_;
  std::vector<Component*> updates_;  // holes (null) until compacted
  std::vector<Component*> lateUpdates_;
  int iteratingFrameLists_ = 0;
  bool frameListsHaveHoles_ = false;
  std::vector<ObjectId> destroyQueue_;  // game objects and components, by id
};

}  // namespace host
