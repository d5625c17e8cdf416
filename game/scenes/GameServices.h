#pragma once
// The services every scene of the game runs on, made once and kept across scene loads: the
// definition tables, localized text, the scenario database (read from the content folder
// here, at once), the player profile, scene loading with the screen fader, sound and
// analytics. Each sits on its own persistent object. The first scene ("SplashScene") makes
// them when they do not run yet, so the app only registers the screens and loads that scene.
//
// Build order of the scenes: "SplashScene", "MainMenu", then the screens other parts add
// ("Settings", "ScenarioSelection", when they exist), then one scene per scenario.
#include <filesystem>

namespace host {
class SceneManager;
}

namespace game {

struct GameServices {
  // Makes the services (a second call makes none), registers the fixed screens and a scene for
  // every scenario with the current world's scene manager. Returns the number of content
  // errors found while reading the scenarios (each one logged with its file and field).
  // Called while a scene is being built (the splash does), the scenario scenes are registered
  // at the start of the next frame instead: the scene manager's list must not grow under the
  // builder that runs.
  static int Start(const std::filesystem::path& contentRoot);

  // Registers the fixed screens in build order, each unless registered already.
  static void RegisterScreens(host::SceneManager& scenes);
  // Registers the fixed screens and every scenario of the running database not registered
  // yet; returns how many scenario scenes were added.
  static int RegisterScenes(host::SceneManager& scenes);
};

}  // namespace game
