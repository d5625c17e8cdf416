#pragma once
// The inventory's screens, built by code as prefabs from the theme (game/core/Theme.h): a
// paper panel that slides in from the right edge of the screen over a darkened background,
// a grid of word cells (two columns, six rows) tinted by kind, numbered page tabs along its
// bottom, and the open button on the panel's left edge (it travels with the panel like the
// handle of a drawer) with its counter, progress ring and unseen-words marker.
//
// Laid out on the 1920 x 1080 reference canvas. Names a player or a test finds:
//   "Inventory"                      the root (a canvas drawn over the scenario screen)
//   "Inventory/Backdrop"             the darkened background; a press closes the panel
//   "Inventory/Panel"                the sliding body (HintSelectionPanel sits on the root)
//   "Inventory/Panel/Page<n>"        the grid, named after the page in view (from 1)
//   "Inventory/Panel/Page<n>/Slot<i>"  the cell of slot i (from 0, as saved)
//   "Inventory/Panel/NoHintsFound"   shown when the page has no entry
//   "Inventory/Panel/Tabs/Tab<n>"    the tab of page n (from 1)
//   "Inventory/Panel/InventoryButton"  the open button (found by its name alone too)
//   "Inventory/Drag"                 the layer a dragged cell travels on
//   "Inventory/Pool"                 where idle cells wait
#include "host/scene/Prefab.h"

namespace host {
class GameObject;
}

namespace game {

class HintSelectionPanel;

class InventoryPrefabs {
 public:
  static constexpr const char* INVENTORY = "Inventory";
  static constexpr const char* CELL = "InventoryCell";
  static constexpr const char* TAB = "InventoryTab";
  static constexpr const char* OPEN_BUTTON = "InventoryButton";

  static constexpr int TAB_COUNT = 6;            // 66 slots at 12 cells a page
  static constexpr int INVENTORY_SORTING_ORDER = 20;
  static constexpr float PANEL_WIDTH = 700;

  // A word cell: the dynamic text engine's inventory label, in the look of a card.
  static host::Prefab Cell();
  // A numbered page tab.
  static host::Prefab Tab();
  // The open button (its panel is set by whoever places it).
  static host::Prefab OpenButton();
  // The whole inventory: canvas, backdrop, panel, grid, tabs, pool, drag layer and button.
  static host::Prefab Inventory();

  // Registers the prefabs above by name (idempotent).
  static void RegisterAll();
  // Builds the inventory as a root of the active scene; returns its panel.
  static HintSelectionPanel* Create();
};

}  // namespace game
