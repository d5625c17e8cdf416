#pragma once
// Marks the root of one screen layer for controller navigation: a room, a dialog, a popup, a
// panel. Open layers are stacked by their root canvas's sorting order, then priority, then
// the one enabled last on top (a popup opened over a dialog over a room). ControllerNavigation
// moves the highlight among the nodes of the topmost blocking layer that has nodes (or is
// modal), together with the nodes of the non-blocking layers above it: a screen's bar of
// buttons drawn over its rooms stays in reach, as it does for a tap.
//
// With collectButtons on, every interactable clickable element in the layer's tree becomes a
// navigation node (a ButtonNavigationItem is added where there is none) and the nodes are
// wired into a ring and grid by ConfigureNavigation whenever the set changes. With it off,
// only the nodes already in the tree count and their owner wires them. Elements inside a
// nested active layer belong to that layer, never to this one. An element covering the whole
// screen (a dialog's backdrop) is a node only when the layer has no other.
#include <cstdint>
#include <functional>
#include <vector>

#include "host/core/Object.h"
#include "game/input/ButtonNavigationItem.h"
#include "host/scene/Component.h"

namespace game {

class NavigationLayer : public host::Component {
 public:
  bool collectButtons = true;
  bool blocksBelow = true;   // off: shares the highlight with the layers under it
  std::function<bool()> blocksWhile;  // when set, decides blocksBelow (a panel while slid in)
  bool modal = false;        // blocks the layers under it even while it has no node
  int priority = 0;
  std::vector<host::Ref<host::GameObject>> excluded;  // never nodes (a full-screen backdrop)
  host::Ref<host::GameObject> defaultItem;             // highlighted first; else the first node
  // The context of the nodes the layer adds (hint words have smaller grid cells).
  ButtonNavigationItem::NavContextType collectedContext = ButtonNavigationItem::NavContextType::None;

  NavigationLayer() { receivesFrameCalls_ = false; }

  // Makes `root` a layer (once) and returns it; `defaultItem`, when given, is highlighted first.
  static NavigationLayer* Mark(host::GameObject* root, host::GameObject* defaultItem = nullptr);
  // The open layers of the running world, topmost first.
  static std::vector<NavigationLayer*> OpenLayers();
  // The topmost open layer of the running world, or null.
  static NavigationLayer* Topmost();
  // The layer's nodes in tree order (see the file comment); adds missing nodes when collecting.
  std::vector<ButtonNavigationItem*> CollectItems();
  std::uint64_t enabledSequence() const { return enabledSequence_; }
  bool Blocks() const { return blocksWhile ? blocksWhile() : blocksBelow; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint64_t enabledSequence_ = 0;
};

}  // namespace game
