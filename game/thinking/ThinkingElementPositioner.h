#pragma once
// ThinkingElementPositioner: the screen spots where focused thinking elements are placed, and
// the place kept free for the hint selection panel.
//
// The spots and the place holder are children of a layout row, so activating or deactivating
// one moves the others: with the place holder active, the first spot sits beside the panel
// instead of in the middle of the screen. Which spots exist is their active state. At start
// only the first spot is active and the place holder inactive. After every change the layout
// change listeners (the selector, which moves the focused elements to their new spots) run
// once, LAYOUT_CHANGE_DELAY seconds of real time later, when the row has been laid out anew.
#include <vector>

#include "host/core/Math.h"
#include "host/core/Signal.h"
#include "host/scene/Component.h"
#include "host/scene/GameObject.h"

namespace game {

class ThinkingElementPositioner : public host::Component {
 public:
  static constexpr float LAYOUT_CHANGE_DELAY = 0.15f;

  // ---- scene values ----
  std::vector<host::Ref<host::GameObject>> spots;  // their active state says which spots exist
  host::Ref<host::GameObject> hintSelectorPlaceHolder;  // active while the hint selection panel is open
  int totalSpotsWithHintSelector = 1;
  int totalSpots = 1;
  host::Signal<> onLayoutChange;

  // Only the first spot active, the place holder inactive (also done at start).
  void Initialize();
  // Called when the hint selection panel is shown or hidden: the place holder follows it and
  // every spot but the first is deactivated.
  void EnableHintSelection(bool enable);
  // Activates or deactivates spot `index`; nothing for an index outside the spots.
  void EnableHintSpot(bool enable, int index);
  // How many elements may be focused at once: totalSpotsWithHintSelector while the place
  // holder is active, else totalSpots.
  int GetAvailableSpotsCount() const;
  // The world positions (rectangle centres) of the active spots, in spot order.
  std::vector<host::Vec2> GetActiveTransformPositions() const;

  void RegisterLayoutChangeEvent(host::Signal<>::Listener listener) { onLayoutChange.Add(std::move(listener)); }
  void UnregisterLayoutChangeEvent(const host::Signal<>::Listener& listener) { onLayoutChange.Remove(listener); }

 protected:
  void Start() override;

 private:
  void LayoutChange();
};

}  // namespace game
