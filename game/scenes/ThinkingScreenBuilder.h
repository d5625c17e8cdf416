#pragma once
// Builds a scenario's thinking screen from its description: a desk, one postcard per thinking
// element of the scenario file (game/thinking's prefabs), the darkened background and the
// holder a focused card moves to, the focus spots, the selector row, the solution's judge and
// the inventory beside it.
//
// Laid out on the 1920 x 1080 reference canvas. Unfocused cards wait below the bottom edge,
// out of view; a focused card flies to its spot, which moves aside while the inventory is
// open. Names a player or a test finds:
//   "Thinking"                    the screen's root (ThinkingScreen, ThinkingController,
//                                 ThinkingElementPositioner sit on it)
//   "Thinking/Prompt"             what to do, shown on the desk while no card is in focus
//   "Thinking/Cards"              where unfocused cards wait
//   "Thinking/Backdrop"           the darkened background; a press releases the focused card
//   "Thinking/Focus"              the holder of focused cards
//   "Thinking/Spots/Spot<i>"      the focus spots, "Thinking/Spots/HintSelectorPlaceHolder"
//   "Thinking/Selector/Buttons/<element name>"   an element's button
//   a card by its element name ("Postcard_Story"), with the parts ThinkingPrefabs names
//   "SolutionController"          the judge, a root of its own
//   "Inventory/..."               the inventory (InventoryPrefabs)
// The services a scenario screen needs (definition tables, localized text, the player
// profile, the label pools) are expected to run already, as the game's start-up leaves them.
#include <memory>

#include "game/content/ScenarioRecords.h"
#include "game/thinking/ThinkingPrefabs.h"

namespace host {
class GameObject;
}

namespace game {

class ThinkingScreen;

class ThinkingScreenBuilder {
 public:
  static constexpr const char* ROOT = "Thinking";
  static constexpr int SORTING_ORDER = 10;  // below the inventory's canvas
  static constexpr int SPOT_COUNT = 2;

  // Builds the screen of `scenario` as roots of the active scene and returns it; its parts
  // wake once it is complete. With a `parent`, the screen's root is a child stretched over it
  // (the parent's canvas draws it) instead of a canvas of its own.
  static ThinkingScreen* Build(std::shared_ptr<ScenarioSetupData> scenario, host::GameObject* parent = nullptr);

  // What the card of `element` is made of.
  static PostcardSpec SpecOf(const ScenarioSetupData& scenario, const ThinkingElementSetupData& element);
};

}  // namespace game
