#pragma once
// Which part of the scenario screen owns the input focus: the stack of activated layers
// (exploration elements, zoomed-in thinking elements), the stack of open dialogs and the
// context popup shown last. One per scene; it follows the bus events of the layers, dialogs
// and popups, and it is what the input routing and the hotspots ask before they act.
//
//   ActivateLayerEvent(key)    pushes the layer registered under key (an unknown key: nothing)
//   DeactivateLayerEvent(key)  pops the top, whatever its key; the new top becomes current, and
//                              with nothing left the current layer stays as it was
//   PushDialogEvent / PopDialogEvent, PushContextPopupEvent / PopContextPopupEvent, likewise
//
// A pointer on an object is accepted unless an open popup covers it (the object is not part
// of the popup) or, while a layer is active, the object belongs to a registered layer other
// than the current one.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/core/events/ScenarioEvents.h"
#include "game/scenario/InteractableLayer.h"
#include "host/scene/Component.h"

namespace game {

class ContextController;

class InteractableContext : public host::Component {
 public:
  static InteractableContext* Instance();

  // The scene's layers; built into InteractableLayers when the context is created.
  std::vector<InteractableLayerEntry> InteractableLayerEntries;

  InteractableLayer* CurrentActiveLayer() const { return currentActiveLayer_; }
  // The key of the current layer; "" when none.
  const std::string& CurrentActiveLayerKey() const { return currentActiveLayerKey_; }
  InteractableLayer* FindLayer(const std::string& key);
  const std::vector<std::pair<std::string, InteractableLayer*>>& LayerStack() const { return layerStack_; }

  // The top open dialog (its component), or none; OpenDialogCount counts also dialogs whose
  // component could not be told.
  host::Component* CurrentActiveDialog() const;
  std::size_t OpenDialogCount() const { return activeDialogs_.size(); }
  ContextController* CurrentActivePopup() const;
  // The remembered popup is on screen.
  bool IsPopupVisible() const;

  bool AcceptsPointerOn(const host::GameObject& object) const;

  // Closes the popup, then every open dialog from the top until none is left.
  void CloseAllOpenDialogsAndPopups();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnActivateLayer(const ActivateLayerEvent& event);
  void OnDeactivateLayer(const DeactivateLayerEvent& event);
  void OnPushDialog(const PushDialogEvent& event);
  void OnPopDialog(const PopDialogEvent& event);
  void OnPushContextPopup(const PushContextPopupEvent& event);
  void OnPopContextPopup(const PopContextPopupEvent& event);

  static host::Ref<InteractableContext>& InstanceSlot();

  // The layers by key. The stack and the current layer point into this map, which this
  // component owns and never changes after creation.
  std::map<std::string, InteractableLayer> layers_;
  std::vector<std::pair<std::string, InteractableLayer*>> layerStack_;
  InteractableLayer* currentActiveLayer_ = nullptr;
  std::string currentActiveLayerKey_;
  std::vector<host::Ref<host::Component>> activeDialogs_;  // back() is the top
  host::Ref<ContextController> activePopup_;
};

}  // namespace game
