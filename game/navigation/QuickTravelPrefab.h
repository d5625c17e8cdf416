#pragma once
// The quick travel panel of a scenario scene, in the look of the game's menus: a sheet of paper
// along the bottom of the screen with a heading and one leather button per case of the package
// being played (its number and its title), in the package's order, and a back button last.
//   "QuickTravel"                         a canvas root
//   "QuickTravel/Panel"                   the sheet (hidden until the menu button opens it)
//   "QuickTravel/Panel/Case<NN>"          the button of case NN ("Case02"), with "Selected"
//   "QuickTravel/Panel/Back"              closes the panel
// A case not unlocked hides its button each time the panel opens (QuickTravelButton).
#include "game/content/ScenarioRecords.h"

namespace host {
class GameObject;
}

namespace game {

class QuickTravelPanel;

class QuickTravelPrefab {
 public:
  static constexpr const char* ROOT = "QuickTravel";
  static constexpr const char* PANEL = "Panel";
  static constexpr const char* BACK = "Back";
  static constexpr int MAX_COLUMNS = 5;

  // Builds the panel for the package of `current` as a root of the scene being built.
  static QuickTravelPanel* Create(const ScenarioSetupData& current, int sortingOrder);
  // Places the buttons shown in rows of at most MAX_COLUMNS, centred, and fits the sheet to them.
  static void Arrange(host::GameObject& panel);
  // "Case02": the name of a case's button.
  static std::string ButtonName(int scenarioNumber);
};

}  // namespace game
