/*
 * Keeps three records of what holds the input focus: a stack of layers, a stack of dialogs and one
 * popup. Awake copies the scene's layer entries into the map and subscribes the private handlers;
 * from then on the bus events change the records, and the queries read them without changing
 * anything. AcceptsPointerOn combines the popup and the layers into one answer for a pointer.
 * Stack entries and the current layer are plain pointers into the map, so the map must stay as it
 * is while they are in use.
 */
#include "game/scenario/InteractableContext.h"

#include "game/core/EventHandler.h"
#include "game/scenario/ContextController.h"
#include "game/scenario/HotspotServices.h"
#include "host/core/Log.h"
#include "host/core/ProcessState.h"
#include "host/scene/GameObject.h"

namespace game {

namespace {

bool IsInside(const host::GameObject& object, const host::GameObject* root) {
  return &object == root || object.IsChildOf(root);
}

}  // namespace

// The reset object is a static beside the reference, so it is registered once, on the first call,
// and empties the slot when the process state is reset.
host::Ref<InteractableContext>& InteractableContext::InstanceSlot() {
  static host::Ref<InteractableContext> instance;
  static const host::ProcessStateReset reset([] { instance.Reset(); });
  return instance;
}

InteractableContext* InteractableContext::Instance() { return InstanceSlot().Get(); }

void InteractableContext::Awake() {
  // The context that wakes last takes the slot, even if another still holds it. OnDestroy
  // therefore clears the slot only when it still names this object, so an older context going away
  // does not remove a newer one.
  InstanceSlot() = this;
  EventHandler& bus = EventHandler::Instance();
  bus.SubscribeTo(this, &InteractableContext::OnActivateLayer);
  bus.SubscribeTo(this, &InteractableContext::OnDeactivateLayer);
  bus.SubscribeTo(this, &InteractableContext::OnPushDialog);
  bus.SubscribeTo(this, &InteractableContext::OnPopDialog);
  bus.SubscribeTo(this, &InteractableContext::OnPushContextPopup);
  bus.SubscribeTo(this, &InteractableContext::OnPopContextPopup);
  if (layers_.empty()) {
    for (const InteractableLayerEntry& entry : InteractableLayerEntries) {
      // The first entry of a key wins: with two entries "A", the second is logged and dropped.
      // Values are copied, so changing InteractableLayerEntries after this has no effect on the
      // layers in use.
      if (!layers_.emplace(entry.Key, entry.Value).second) host::Log::Error("Duplicate entry found, ignoring entry!");
    }
  }
}

// Mirrors the subscriptions of Awake one for one; a handler added there needs its line here as
// well.
void InteractableContext::OnDestroy() {
  EventHandler& bus = EventHandler::Instance();
  bus.UnsubscribeFrom(this, &InteractableContext::OnActivateLayer);
  bus.UnsubscribeFrom(this, &InteractableContext::OnDeactivateLayer);
  bus.UnsubscribeFrom(this, &InteractableContext::OnPushDialog);
  bus.UnsubscribeFrom(this, &InteractableContext::OnPopDialog);
  bus.UnsubscribeFrom(this, &InteractableContext::OnPushContextPopup);
  bus.UnsubscribeFrom(this, &InteractableContext::OnPopContextPopup);
  if (InstanceSlot().Get() == this) InstanceSlot().Reset();
}

InteractableLayer* InteractableContext::FindLayer(const std::string& key) {
  auto it = layers_.find(key);
  return it == layers_.end() ? nullptr : &it->second;
}

void InteractableContext::OnActivateLayer(const ActivateLayerEvent& event) {
  InteractableLayer* layer = FindLayer(event.Data());
  if (layer == nullptr) return;
  // The same layer may be stacked more than once, and each push then needs its own
  // DeactivateLayerEvent.
  layerStack_.emplace_back(event.Data(), layer);
  currentActiveLayer_ = layer;
  currentActiveLayerKey_ = event.Data();
  layer->OnLayerActivate(true);
}

void InteractableContext::OnDeactivateLayer(const DeactivateLayerEvent&) {
  if (layerStack_.empty()) return;
  // With the stack A, B, the first event makes A current again; the second empties the stack and A
  // stays recorded as current.
  layerStack_.pop_back();
  if (!layerStack_.empty()) {
    currentActiveLayerKey_ = layerStack_.back().first;
    currentActiveLayer_ = layerStack_.back().second;
  }
}

void InteractableContext::OnPushDialog(const PushDialogEvent& event) {
  // An entry is added whatever the lookup returns, so pushes and pops stay in step.
  activeDialogs_.emplace_back(HotspotServices::Current().dialogComponent(event.Data()));
}

void InteractableContext::OnPopDialog(const PopDialogEvent&) {
  if (!activeDialogs_.empty()) activeDialogs_.pop_back();
}

void InteractableContext::OnPushContextPopup(const PushContextPopupEvent& event) { activePopup_ = event.Data(); }

void InteractableContext::OnPopContextPopup(const PopContextPopupEvent&) { activePopup_.Reset(); }

host::Component* InteractableContext::CurrentActiveDialog() const {
  return activeDialogs_.empty() ? nullptr : activeDialogs_.back().Get();
}

ContextController* InteractableContext::CurrentActivePopup() const { return activePopup_.Get(); }

bool InteractableContext::IsPopupVisible() const {
  const ContextController* popup = activePopup_.Get();
  return popup != nullptr && popup->gameObject()->activeInHierarchy();
}

bool InteractableContext::AcceptsPointerOn(const host::GameObject& object) const {
  // The popup is asked before the layers: while it shows, even an object of the current layer is
  // refused unless it lies inside the popup.
  if (IsPopupVisible() && !IsInside(object, activePopup_.Get()->gameObject())) return false;
  // With every layer popped, the current layer is only a memory of the last one: it holds
  // the focus for no one, so nothing is refused for it.
  if (layerStack_.empty() || currentActiveLayer_->Contains(object)) return true;
  // The current layer has already been asked, so an object shared with another layer passes. What
  // is left to refuse is an object found in some other layer; one that no layer contains is
  // accepted.
  for (const auto& [key, layer] : layers_) {
    if (&layer != currentActiveLayer_ && layer.Contains(object)) return false;
  }
  return true;
}

void InteractableContext::CloseAllOpenDialogsAndPopups() {
  if (ContextController* popup = activePopup_.Get()) popup->OnBackgroundPressed();
  // Cleared here as well, so the record is empty whatever the popup's own handler did.
  activePopup_.Reset();
  // Each close pops its own entry (PopDialogEvent); one that does not (already closing, or
  // gone) is popped here, so the loop always ends.
  while (!activeDialogs_.empty()) {
    // The size tells whether the close popped its entry. With two dialogs, a close that publishes
    // its pop leaves 1 and the loop goes on; if 2 remain, the top is removed by hand.
    const std::size_t before = activeDialogs_.size();
    if (host::Component* dialog = activeDialogs_.back().Get()) HotspotServices::Current().closeDialog(*dialog);
    if (activeDialogs_.size() == before) activeDialogs_.pop_back();
  }
}

}  // namespace game
