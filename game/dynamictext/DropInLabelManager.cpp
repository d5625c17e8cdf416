/*
 * Keeps a list of labels in step with register and deregister events, from Awake, which empties it
 * and subscribes, until OnDestroy, which unsubscribes.
 */
#include "game/dynamictext/DropInLabelManager.h"

#include <algorithm>

#include "game/core/EventHandler.h"
#include "game/dynamictext/DTDropinLabel.h"

namespace game {

void DropInLabelManager::Awake() {
  instance_ = this;
  labels.clear();
  EventHandler::Instance().SubscribeTo(this, &DropInLabelManager::OnRegister);
  EventHandler::Instance().SubscribeTo(this, &DropInLabelManager::OnDeRegister);
}

void DropInLabelManager::OnDestroy() {
  labels.clear();
  EventHandler::Instance().UnsubscribeFrom(this, &DropInLabelManager::OnRegister);
  EventHandler::Instance().UnsubscribeFrom(this, &DropInLabelManager::OnDeRegister);
  // If another manager has already taken over as the instance, it stays in place.
  if (instance_.Get() == this) instance_.Reset();
}

void DropInLabelManager::OnRegister(const RegisterLabelEvent& e) {
  DTDropinLabel* label = e.Data();
  if (label == nullptr) return;
  // A label registered twice is listed once, so a single erase in OnDeRegister removes it
  // completely; new labels go to the end.
  if (std::find(labels.begin(), labels.end(), host::Ref<DTDropinLabel>(label)) == labels.end()) labels.emplace_back(label);
}

void DropInLabelManager::OnDeRegister(const DeRegisterLabelEvent& e) {
  DTDropinLabel* label = e.Data();
  if (label == nullptr) return;
  auto it = std::find(labels.begin(), labels.end(), host::Ref<DTDropinLabel>(label));
  if (it != labels.end()) labels.erase(it);
}

}  // namespace game
