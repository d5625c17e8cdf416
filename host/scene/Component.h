#pragma once
// Component: behaviour attached to a GameObject.
//
// Lifecycle (each with the host's usual meaning):
//   Awake       once, when the object is active in the hierarchy for the first time
//               (at once if it already is when the component is added);
//   OnEnable    each time the component becomes enabled on an active object (after Awake);
//   Start       once, at the start of the first frame after it was first enabled, before
//               its first Update: a component added mid-frame starts next frame;
//   Update, LateUpdate   every frame while enabled and active;
//   OnDisable   when it stops being enabled or its object stops being active;
//   OnDestroy   once, in the destroy phase after Destroy(), if Awake ran.
// Deactivating the object (or a parent) also stops every routine the component started.
// Lifecycle (Lifecycle.h) makes these calls and checks their order in debug builds.
#include <cstdint>
#include <string>

#include "host/core/Object.h"
#include "host/routine/Routine.h"

namespace host {

class GameObject;
class Lifecycle;
class RectTransform;
class Component;
namespace cast_detail {
inline std::uint32_t TypeNumber(const Component* c);
}

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }  // the owner; it owns this component
  RectTransform* transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an active object, and not being destroyed.
  bool isActiveAndEnabled() const { return live_; }
  bool IsDestroyPending() const { return destroyPending_; }

  template <class T>
  T* GetComponent() const;

  // Routines run while this component's object is active. Starting one on an inactive
  // object logs a warning and does nothing.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Notices from the transform hierarchy (used by layout).
  virtual void OnRectTransformDimensionsChange() {}
  virtual void OnTransformChildrenChanged() {}
  virtual void OnTransformParentChanged() {}

  // A component that never needs Start, Update or LateUpdate (a transform, a picture) clears
  // this in its constructor to stay out of the per-frame lists.
  bool receivesFrameCalls_ = true;

 private:
  friend class Lifecycle;      // the lifecycle flags below and the lifecycle callbacks
  friend class GameObject;     // sets the owner, numbers the type; sends the hierarchy notices
  friend class RectTransform;  // sends the dimensions notice to the other components
  friend std::uint32_t cast_detail::TypeNumber(const Component*);

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  // Written by Lifecycle only.
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyPending_ = false;
  bool destroyed_ = false;  // OnDestroy ran
  bool queuedForStart_ = false;
  int updateSlot_ = -1;
  int lateUpdateSlot_ = -1;

  mutable std::uint32_t castType_ = 0;  // see ComponentCast.h; 0 until the first cast
};

}  // namespace host
