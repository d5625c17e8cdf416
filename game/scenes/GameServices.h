#pragma once
// The services every scene of the game runs on, made once at start-up and kept across scene
// loads: the definition tables, localized text, the scenario database (read from the content
// folder here, at once), the player profile, scene loading with the screen fader, and sound.
// Each sits on its own persistent object.
#include <filesystem>

namespace game {

struct GameServices {
  // Makes the services (a second call makes none) and registers a scene for every scenario
  // with the current world's scene manager. Returns the number of content errors found while
  // reading the scenarios (each one logged with its file and field).
  static int Start(const std::filesystem::path& contentRoot);
};

}  // namespace game
