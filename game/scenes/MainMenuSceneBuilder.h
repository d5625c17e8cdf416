#pragma once
// The title screen, "MainMenu": a detective's study at dusk, the game's title at the left and
// under it one button per content package that has chapters in the scenario database, the
// settings button (only when a "Settings" scene is registered), exit, and the version line.
//
//   "MainMenu"                          the canvas, with the MainMenu component
//     "MainMenu/Background", "MainMenu/Shade", "MainMenu/Title"
//     "MainMenu/Packages/<package>"     a PackageSelectionButton ("MainGame", "DLC1", "DLC2"),
//                                       with ".../Title", ".../NewGame", ".../Continue"
//     "MainMenu/Settings", "MainMenu/Exit"
//     "MainMenu/Version"
//     "MainMenu/StartPackagePopup"      the start question of a further package (hidden),
//                                       with ".../Sheet/HeaderDLC1", ".../Sheet/HeaderDLC2",
//                                       ".../Sheet/Start", ".../Sheet/Cancel"
//   "Dialogs"                           the dialog stack of the screen
#include <string>
#include <vector>

#include "game/core/PackageName.h"

namespace host {
class SceneManager;
}

namespace game {

class MainMenu;

class MainMenuSceneBuilder {
 public:
  static constexpr const char* SCENE_NAME = "MainMenu";

  // The packages that get a button: those with chapters in the running database, in order.
  static std::vector<PackageName> PackagesWithContent();
  // Builds the scene as roots of the scene being built; returns its menu.
  static MainMenu* Build();
  // Registers "MainMenu" unless it is; returns its build index.
  static int Register(host::SceneManager& scenes);
};

}  // namespace game
