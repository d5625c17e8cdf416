#pragma once
// One part of the screen that can own the input focus: an exploration element (a background
// or a dialog) with its hotspots, or a zoomed-in thinking element. A plain record the scene
// configures; InteractableContext keeps the layers by key and stacks the active ones.
//
// The elements are held as components: the exploration element controller and the thinking
// element, whose objects hold everything that belongs to the layer.
#include <string>
#include <vector>

#include "host/core/Object.h"
#include "host/scene/Component.h"

namespace game {

class HotspotController;

class InteractableLayer {
 public:
  enum class LayerType { None = 0, Exploration = 1, Thinking = 2 };

  LayerType layerType = LayerType::None;
  host::Ref<host::Component> interactableReference;                 // the exploration element, or none
  host::Ref<host::Component> interactableThinkingElementReference;  // the thinking element, or none
  std::vector<host::Ref<HotspotController>> InteractableItems;       // the hotspots of an exploration layer

  // The configured type; when None, Thinking for a thinking element, else Exploration for an
  // exploration element (remembered from then on), else None.
  LayerType GetLayerType();
  // Whether `object` belongs to this layer: it is one of its hotspots or sits inside one, or
  // it sits inside the layer's element.
  bool Contains(const host::GameObject& object) const;
  // Nothing happens on activation; kept for the controller navigation that hooks in here.
  void OnLayerActivate(bool) {}
};

// A layer with the key it is activated by (the name of its element's object).
struct InteractableLayerEntry {
  std::string Key;
  InteractableLayer Value;
};

}  // namespace game
