#pragma once
// The world: scenes, time, routines, systems and the frame loop. The component lifecycle
// (Awake, OnEnable, Start, the Update lists, OnDisable, OnDestroy, the destroy phase) belongs to
// its Lifecycle (Lifecycle.h), which the frame loop drives.
//
// World::Step(dt) runs one frame, in this order:
//   1. pending scene loads and unloads complete; callbacks posted for this frame run
//   2. Start for components enabled since the last frame
//   3. input events are dispatched (systems' Input)
//   4. Update
//   5. routines resume
//   6. delayed calls and tweens advance (systems' Advance)
//   7. LateUpdate
//   8. destroy phase: objects passed to Destroy are freed, children first
//   9. dirty layouts are rebuilt (systems' Layout)
//  10. render (systems' Render)
//  11. end-of-frame routines resume
// `dt` is real elapsed time; game time advances by dt times the time scale.
// One world is current at a time (the last one made); the game's statics reach it that way.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "host/routine/Routine.h"
#include "host/scene/GameObject.h"
#include "host/scene/Lifecycle.h"
#include "host/scene/SceneManager.h"

namespace host {

class World;

// A host subsystem driven by the frame loop (events, tweens, layout, drawing).
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void Input(World&) {}
  virtual void Advance(World&) {}
  virtual void Layout(World&) {}
  virtual void Render(World&) {}
};

struct TimeState {
  float deltaTime = 0;           // scaled duration of the current frame
  float unscaledDeltaTime = 0;   // real duration of the current frame
  float timeScale = 1;
  double time = 0;               // scaled time at the start of the current frame
  double unscaledTime = 0;       // real time at the start of the current frame
  std::int64_t frameCount = 0;   // frames begun; 0 before the first Step
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* CurrentOrNull() { return current_; }

  void Step(float dt);
  bool InFrame() const { return inFrame_; }
  // The game asks to end the run (the menu's exit): the frame loop ends after the frame in
  // which it was asked, saving the progress as closing the window does.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  const TimeState& time() const { return time_; }
  void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  SceneManager& scenes() { return *scenes_; }
  RoutineScheduler& routines() { return routines_; }
  // The scene module's own (GameObject, Component and Destroy report to it); game code goes
  // through SetActive, SetEnabled and Destroy.
  Lifecycle& lifecycle() { return lifecycle_; }

  // Calls `fn` once `seconds` have passed (game time, or real time with `realtime`), in the
  // delayed-call phase. With an owner, the call is dropped if the owner is gone by then.
  using DelayedCallId = std::uint64_t;
  DelayedCallId DelayedCall(float seconds, std::function<void()> fn, bool realtime = false,
                            ObjectId owner = 0);
  void CancelDelayedCall(DelayedCallId id);
  // Runs `fn` at the start of a later frame (at least the next one): the way host services
  // deliver asynchronous answers on the game thread.
  void Post(std::function<void()> fn, int framesLater = 1);

  // Systems, made on first use and kept for the world's life, run in the order first used.
  // (Layout asks for its system many times a rebuild: every system type has a slot number,
  // the same in every world, so a lookup is an index.)
  template <class T>
  T& System() {
    const std::size_t slot = SystemSlot<T>();
    if (slot < systemSlots_.size() && systemSlots_[slot] != nullptr) return static_cast<T&>(*systemSlots_[slot]);
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    if (systemSlots_.size() <= slot) systemSlots_.resize(slot + 1, nullptr);
    systemSlots_[slot] = owned.get();
    systems_.push_back(std::move(owned));
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    const std::size_t slot = SystemSlot<T>();
    return slot < systemSlots_.size() ? static_cast<T*>(systemSlots_[slot]) : nullptr;
  }

  // Component searches over every loaded scene, hierarchy order.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Scene* scene : scenes_->LoadedScenes()) {
      for (GameObject* root : scene->GetRootGameObjects()) {
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
      }
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Scene* scene : scenes_->LoadedScenes()) {
      for (GameObject* root : scene->GetRootGameObjects()) {
        for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
      }
    }
    return out;
  }

  // Destroy phase outside a frame (tests, shutdown).
  void FlushDestroyed() { lifecycle_.FlushDestroyed(); }
  // Frees an object and its subtree now, with OnDisable/OnDestroy (scene unloads).
  void DestroyImmediate(GameObject* object) {
    if (object != nullptr) lifecycle_.DestroyImmediate(object);
  }

 private:
  void RunDelayedCalls();
  void RunPosted();

  static inline World* current_ = nullptr;
  World* previous_ = nullptr;

  TimeState time_;
  RoutineClock clock_;
  RoutineScheduler routines_{clock_};
  Lifecycle lifecycle_{routines_};
  std::unique_ptr<SceneManager> scenes_;
  bool inFrame_ = false;
  bool quitRequested_ = false;

  struct Delayed {
    DelayedCallId id;
    double due;
    bool realtime;
    ObjectId owner;
    std::int64_t startFrame;
    std::function<void()> fn;
  };
  std::vector<Delayed> delayed_;
  DelayedCallId nextDelayedId_ = 1;
  struct Posted {
    std::int64_t frame;
    std::function<void()> fn;
  };
  std::vector<Posted> posted_;

  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::vector<WorldSystem*> systemSlots_;  // by SystemSlot<T>(); null where not made yet
  static std::size_t NewSystemSlot();
  template <class T>
  static std::size_t SystemSlot() {
    static const std::size_t slot = NewSystemSlot();
    return slot;
  }
};

// Time of the current world, read the way the game's components read it.
struct Time {
  static float deltaTime() { return World::Current().time().deltaTime; }
  static float unscaledDeltaTime() { return World::Current().time().unscaledDeltaTime; }
  static float timeScale() { return World::Current().time().timeScale; }
  static void SetTimeScale(float s) { World::Current().SetTimeScale(s); }
  static double time() { return World::Current().time().time; }
  static double unscaledTime() { return World::Current().time().unscaledTime; }
  static double realtimeSinceStartup() { return World::Current().time().unscaledTime; }
  static std::int64_t frameCount() { return World::Current().time().frameCount; }
};

}  // namespace host
