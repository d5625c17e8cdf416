/*
 * Switches an item slot from its empty frame to its picture and labels, once, when its item is
 * found. Discoveries arrive through the signal that Awake subscribes to, or through
 * RestoreDiscovered, which sets the flag directly. The flag isItemDiscovered guards both ways, so
 * a second report of the same item changes nothing.
 */
#include "game/scenario/ItemDiscoveryController.h"

#include <algorithm>

#include "game/dynamictext/DTCollaborators.h"
#include "game/scenario/ContextController.h"
#include "game/scenario/HotspotServices.h"
#include "host/scene/GameObject.h"
#include "host/ui/Image.h"

namespace game {

namespace {

using Listener = HotspotServices::ItemDiscoveredSignal::Listener;

}  // namespace

void ItemDiscoveryController::Awake() {
  awoken_ = true;
  HotspotServices::OnItemDiscovered().Add(Listener(this, &ItemDiscoveryController::OnItemDiscovered));
  // Covers a slot preset by the scene and one that RestoreDiscovered marked before it woke.
  if (isItemDiscovered) Reveal();
}

void ItemDiscoveryController::OnDestroy() {
  HotspotServices::OnItemDiscovered().Remove(Listener(this, &ItemDiscoveryController::OnItemDiscovered));
}

void ItemDiscoveryController::Reveal() {
  ShowHideClue(true);
  HotspotServices::Current().markThinkingElementDiscovered(*gameObject(), false);
}

void ItemDiscoveryController::OnItemDiscovered(const ActionData& action, host::Vec2 position) {
  // The signal goes to all listening slots, so each picks out its own item here.
  if (isItemDiscovered || action.actionType != ActionData::ActionType::DiscoverItem || action.actionValue != itemId) {
    return;
  }
  // Set before any feedback, so a repeated signal stops at the test above.
  isItemDiscovered = true;
  if (position == host::Vec2{}) {  // restored from the save: no live feedback
    Reveal();
    return;
  }
  ShowHideClue(true);
  HotspotServices::Current().markThinkingElementDiscovered(*gameObject(), true);
  DTCollaborators::Vibrate("peek");
  if (ContextController* popup = HotspotServices::Current().contextController()) {
    popup->PrepareContext(std::string(itemDiscoveryTextKey), position);
  }
}

void ItemDiscoveryController::ShowHideClue(bool show) {
  if (host::Image* image = itemImage.Get()) image->gameObject()->SetActive(show);
  // Frame and picture take opposite states, so a slot with both shows one of them.
  if (host::GameObject* frame = emptyFrame.Get()) frame->SetActive(!show);
  for (const auto& label : itemLabels) {
    if (host::GameObject* go = label.Get()) go->SetActive(show);
  }
}

void ItemDiscoveryController::RestoreDiscovered(const host::GameObject& root, const std::vector<std::string>& itemIds) {
  // The true asks for inactive objects too; their slots have not subscribed and would miss the
  // signal.
  for (ItemDiscoveryController* slot : root.GetComponentsInChildren<ItemDiscoveryController>(true)) {
    if (slot->isItemDiscovered) continue;
    if (std::find(itemIds.begin(), itemIds.end(), slot->itemId) == itemIds.end()) continue;
    slot->isItemDiscovered = true;
    if (slot->awoken_) slot->Reveal();  // otherwise its Awake reveals it
  }
}

}  // namespace game
