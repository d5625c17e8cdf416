/*
 * Turns queued found-word events into launches, one at a time, and publishes HintFoundEvent for a
 * flying word when its tween completes. Update takes the front entry and starts
 * DelayedStartHintAnimation, which claims a pooled object and awaits AnimateHint. launching_ holds
 * Update back from that moment until the tween has been started, not until it ends. An object's
 * active flag is the pool's only bookkeeping: inactive means free.
 */
#include "game/inventory/HintCollectAnimationController.h"

#include <algorithm>

#include "game/core/EventHandler.h"
#include "game/core/GameGlobals.h"
#include "game/dynamictext/DTDropinLabel.h"
#include "game/inventory/InventoryScenarioHooks.h"
#include "host/core/Log.h"
#include "host/platform/Screen.h"
#include "host/scene/RectTransform.h"
#include "host/tween/Tweens.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasGroup.h"

namespace game {

void HintCollectAnimationController::Awake() {
  EventHandler::Instance().SubscribeTo(this, &HintCollectAnimationController::QueAnimation);
}

void HintCollectAnimationController::OnDestroy() {
  EventHandler::Instance().UnsubscribeFrom(this, &HintCollectAnimationController::QueAnimation);
}

void HintCollectAnimationController::Start() {
  // Without a template the pool stays empty, so each queued word takes the branch that publishes
  // HintFoundEvent without a flight.
  if (!pooledObjTemplate.IsValid()) {
    host::Log::Error("HintCollectAnimationController: no template for the flying words");
    return;
  }
  host::RectTransform* parent = pooledObjParentTransform.Get();
  host::GameObject* holder = parent != nullptr ? parent->gameObject() : gameObject();
  for (int i = 0; i < amountToPool; ++i) {
    host::GameObject* word = host::Instantiate(pooledObjTemplate, holder);
    word->transform()->SetLocalPosition({0, 0});
    word->transform()->SetLocalRotation(0);
    // A word in the air is only shown: taps and drags go to what lies beneath it.
    host::CanvasGroup* group = word->GetComponent<host::CanvasGroup>();
    if (group == nullptr) group = word->AddComponent<host::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    word->SetActive(false);
    pooledHintObjectsForAnimation.emplace_back(word);
  }
}

void HintCollectAnimationController::QueAnimation(const HintFoundAnimationEvent& e) { EnqueueAction(e.Data()); }

void HintCollectAnimationController::EnqueueAction(const HintFoundAnimationEventData& data) {
  actionQueue.push_back(QueuedHint{data.textKey, data.clickPos, host::Ref<host::RectTransform>(data.destinationObjTransform)});
}

void HintCollectAnimationController::Update() {
  if (actionQueue.empty() || launching_) return;
  QueuedHint next = std::move(actionQueue.front());
  actionQueue.pop_front();
  launching_ = true;
  hintCollectionAnimation = StartRoutine(DelayedStartHintAnimation(std::move(next), delay_QueToStart));
}

void HintCollectAnimationController::OnDisable() {
  // Deactivation stops the launch routine; the queue goes on when the controller is back.
  launching_ = false;
  hintCollectionAnimation = {};
}

host::GameObject* HintCollectAnimationController::GetPooledObject() {
  for (const host::Ref<host::GameObject>& ref : pooledHintObjectsForAnimation) {
    host::GameObject* word = ref.Get();
    if (word != nullptr && !word->activeSelf()) return word;
  }
  return nullptr;
}

void HintCollectAnimationController::ReturnObjectToPool(host::GameObject* word) {
  if (word != nullptr) word->SetActive(false);
}

// The entry is taken by value because the coroutine lives on after the Update call that started
// it.
host::Routine HintCollectAnimationController::DelayedStartHintAnimation(QueuedHint data, float delay) {
  co_await host::Seconds(delay);
  host::GameObject* word = GetPooledObject();
  if (word == nullptr) {
    // Nothing to show it with: the inventory still learns of the word, once.
    host::Log::Warning("HintCollectAnimationController: no free flying word for " + data.textKey);
    EventHandler::Instance().Publish(HintFoundEvent(data.textKey));
  } else {
    // Activation claims the copy before the next wait; GetPooledObject passes over active ones.
    word->SetActive(true);
    word->transform()->SetPosition(data.clickPos.xy());
    if (auto* label = word->GetComponent<DTDropinLabel>()) {
      label->SetContextType(DTDropinLabel::ContTextType::CollectedHintsPanel);
      label->CanBeReplaced(false);
      label->SetTextKey(std::string(GameGlobals::stringTableHints), data.textKey, false, true);
    }
    co_await AnimateHint(host::Ref<host::GameObject>(word), std::move(data));
  }
  launching_ = false;
  hintCollectionAnimation = {};
}

host::Vec2 HintCollectAnimationController::DefaultDestination() const {
  if (const host::GameObject* target = predefinedDestinationObj.Get()) return target->transform()->position();
  const host::Screen& screen = host::Screen::Current();
  // On a screen 1080 high whose safe area has yMax 1040, the y handed on is 1080 - 1040 = 40.
  const host::Rect safe = screen.SafeArea();
  // The safe area counts y upwards from the bottom; screen points count it downwards.
  return host::Canvas::ScreenToWorldPoint({safe.xMax(), static_cast<float>(screen.height()) - safe.yMax()});
}

float HintCollectAnimationController::FlightSeconds(host::Vec2 from, host::Vec2 to) const {
  const float width = host::Screen::Current().SafeArea().width;
  // The negated comparisons also catch NaN, besides zero and negative values; both numbers are
  // divisors below.
  if (!(width > 0) || !(animationDuration > 0)) return screenWideTravelDuration;
  // With animationDuration 1, screenWideTravelDuration 0.9 and width 1000, a distance of 500 gives
  // 0.45 s, 100 gives 0.09 s, raised to 0.2, and 2000 gives 1.8 s, cut to 0.9.
  const float seconds = host::Vec2::Distance(from, to) / animationDuration * screenWideTravelDuration / width;
  // std::clamp requires a lower bound no greater than the upper one, so a screenWideTravelDuration
  // below 0.2 is lifted to 0.2 here.
  return std::clamp(seconds, MIN_FLIGHT_SECONDS, std::max(MIN_FLIGHT_SECONDS, screenWideTravelDuration));
}

host::Routine HintCollectAnimationController::AnimateHint(host::Ref<host::GameObject> word, QueuedHint data) {
  const host::RectTransform* destination = data.destination.Get();
  // The target is copied as a point before the wait, so a destination that moves or disappears
  // afterwards does not alter the flight.
  const host::Vec2 target = destination != nullptr ? destination->position() : DefaultDestination();
  co_await host::Seconds(delay_AfterCreationBeforeMovement);
  // Resolved only after the wait, since the object may have been destroyed in the meantime.
  host::GameObject* flying = word.Get();
  if (flying == nullptr) co_return;
  InventoryScenarioHooks::Current().playSound("hintCollected");
  const float seconds = FlightSeconds(flying->transform()->position(), target);
  // The landing callback runs after this coroutine has finished, so it captures its own copies of
  // the key and the reference and nothing from the frame or the controller.
  std::string key = std::move(data.textKey);
  host::DoMove(flying->transform(), target, seconds)
      .SetEase(ease)
      .OnComplete([word, key] {
        EventHandler::Instance().Publish(HintFoundEvent(key));
        ReturnObjectToPool(word.Get());
      });
  // The routine ends here, with the word in the air: the next one may launch.
}

}  // namespace game
