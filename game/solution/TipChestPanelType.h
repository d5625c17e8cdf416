#pragma once
// What a page of tip chests shows.
namespace game {

enum class TipChestPanelType {
  Selection = 0,  // the chests whose tips are not earned yet
  Earned = 1,     // the chests already opened, and the progress toward the next one
};

}  // namespace game
