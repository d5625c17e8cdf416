#pragma once
// The flight of a collected word into the inventory.
//
// Every HintFoundAnimationEvent queues a word. One at a time, a queued word waits
// delay_QueToStart, appears as a drop-in label where it was tapped, waits
// delay_AfterCreationBeforeMovement and flies to its destination: the event's destination,
// else predefinedDestinationObj (the inventory's open button), else the top-right corner of
// the screen's safe area. The flight takes its distance's share of screenWideTravelDuration
// (a full safe-area width takes all of it), at least 0.2 s. Only when the word lands is
// HintFoundEvent published, so the inventory rebuilds and its open button counts up and
// shakes then; the word is hidden and back in the pool. The next word may start as soon as
// the previous one is in the air, so several can fly at once.
//
// The inventory itself never waits for this: the word is stored when it is collected.
// The pool is made at start and never grows (a word launches at most every 0.3 s and flies at
// most 0.9 s, so four copies are enough); a word with no free copy does not fly, but its
// HintFoundEvent is still published, once, at once.
#include <deque>
#include <string>
#include <vector>

#include "game/core/events/DynamicTextEvents.h"
#include "host/routine/Routine.h"
#include "host/scene/Component.h"
#include "host/scene/GameObject.h"
#include "host/scene/Prefab.h"
#include "host/scene/RectTransform.h"
#include "host/tween/Ease.h"

namespace game {

class HintCollectAnimationController : public host::Component {
 public:
  // ---- scene-set ----
  host::Ref<host::GameObject> predefinedDestinationObj;
  float animationDuration = 1;
  float delay_AfterCreationBeforeMovement = 0.1f;
  float delay_QueToStart = 0.2f;
  float screenWideTravelDuration = 0.9f;
  host::Ref<host::RectTransform> pooledObjParentTransform;  // this object when unset
  host::Prefab pooledObjTemplate;                           // a drop-in label
  int amountToPool = 4;
  host::Ease ease = host::Ease::Linear;

  static constexpr float MIN_FLIGHT_SECONDS = 0.2f;

  // A queued word. The destination is kept by reference: it may be gone when the word flies.
  struct QueuedHint {
    std::string textKey;
    host::Vec3 clickPos;
    host::Ref<host::RectTransform> destination;  // none: the default destination
  };

  // ---- state ----
  std::vector<host::Ref<host::GameObject>> pooledHintObjectsForAnimation;
  std::deque<QueuedHint> actionQueue;
  host::RoutineHandle hintCollectionAnimation;  // the word being launched; none between words

  // How long a flight from `from` to `to` (world points) takes.
  float FlightSeconds(host::Vec2 from, host::Vec2 to) const;
  // Where a word without a destination of its own lands (world point).
  host::Vec2 DefaultDestination() const;
  bool IsLaunching() const { return launching_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void QueAnimation(const HintFoundAnimationEvent& e);
  void EnqueueAction(const HintFoundAnimationEventData& data);
  host::GameObject* GetPooledObject();
  static void ReturnObjectToPool(host::GameObject* word);
  host::Routine DelayedStartHintAnimation(QueuedHint data, float delay);
  host::Routine AnimateHint(host::Ref<host::GameObject> word, QueuedHint data);

  bool launching_ = false;
};

}  // namespace game
