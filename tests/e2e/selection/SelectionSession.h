#pragma once
// The scenario selection screen in a run of the game (GameSession): opened as the game opens
// it, by its scene name, with the progress a previous run left in the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/scene/Scene.h"
#include "host/scene/World.h"
#include "tests/e2e/playthrough/GameSession.h"

namespace e2e {

inline constexpr const char* SELECTION = "ScenarioSelection";
inline constexpr const char* PAGE = "ScenarioSelection/Page/";

// What a previous run stored for the local player once it had solved the package's cases up to
// `lastCompleted` (their completion records and the package's last completed number), made
// durable as the game makes it.
inline void StoreSolvedUpTo(GameSession& game, const std::string& package, int lastCompleted) {
  host::PreferenceStore& store = game.store();
  for (int n = 1; n <= lastCompleted; ++n) {
    const std::string number = (n < 10 ? "0" : "") + std::to_string(n);
    store.SetString("LOCALUSER_" + package + "_" + number + "_scenariosCompleted", "," + number);
  }
  store.SetInt("LOCALUSER_" + package + "_lastcompletedscenario", lastCompleted);
  ASSERT_TRUE(store.Save());
}

inline std::string ActiveScene(GameSession& game) {
  const host::Scene* scene = game.driver().world().scenes().GetActiveScene();
  return scene != nullptr ? scene->name() : "";
}

// Loads a scene by its name, as the game's own screens do, and lets it settle (the fade
// included).
inline void OpenScene(GameSession& game, const std::string& scene, int frames = 40) {
  game.driver().world().scenes().LoadScene(scene);
  game.driver().Frames(frames);
}

// Frames until the active scene is `scene`, at most `maxFrames`; true when it got there.
inline bool WaitForScene(GameSession& game, const std::string& scene, int maxFrames = 120) {
  for (int i = 0; i < maxFrames; ++i) {
    if (ActiveScene(game) == scene) return true;
    game.driver().Frames(1);
  }
  return ActiveScene(game) == scene;
}

// Draws the frame in view and writes it to QV_GALLERY_DIR (or the temporary folder).
inline void KeepPicture(GameSession& game, const char* name) {
  game.driver().SetDrawing(true);
  game.driver().Frames(1);
  game.driver().SetDrawing(false);
  const char* galleryDir = std::getenv("QV_GALLERY_DIR");
  const std::filesystem::path dir =
      galleryDir != nullptr ? galleryDir : std::filesystem::temp_directory_path();
  const std::filesystem::path file = dir / name;
  ASSERT_TRUE(game.driver().Screenshot(file.string()));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace e2e
