/*
 * Answers two questions about a layer record: which type it is, and whether an object lies within
 * its hotspots or elements. InteractableContext uses the second to accept or refuse a pointer.
 */
#include "game/scenario/InteractableLayer.h"

#include "game/scenario/HotspotController.h"
#include "host/scene/GameObject.h"

namespace game {

namespace {

bool IsInside(const host::GameObject& object, const host::GameObject* root) {
  return &object == root || object.IsChildOf(root);
}

}  // namespace

InteractableLayer::LayerType InteractableLayer::GetLayerType() {
  if (layerType != LayerType::None) return layerType;
  // This answer is not stored, so it follows the reference: if the thinking element goes away, the
  // next call looks at the exploration element.
  if (interactableThinkingElementReference) return LayerType::Thinking;
  if (interactableReference) layerType = LayerType::Exploration;
  return layerType;
}

bool InteractableLayer::Contains(const host::GameObject& object) const {
  for (const auto& item : InteractableItems) {
    // A hotspot that no longer exists is skipped.
    if (const HotspotController* hotspot = item.Get(); hotspot != nullptr && IsInside(object, hotspot->gameObject())) {
      return true;
    }
  }
  for (const host::Component* element : {interactableReference.Get(), interactableThinkingElementReference.Get()}) {
    if (element != nullptr && IsInside(object, element->gameObject())) return true;
  }
  return false;
}

}  // namespace game
