#pragma once
// One run of the game as the app makes it, over a data folder: a headless 1280 x 720 window,
// the player's preference store (a real SQLite file in the data folder, as the app keeps it),
// localized text in English over a content folder, the start-up services and a scenario scene
// loaded by its identifier. Ending the session ends that run as the process would: the world
// and every object of the game go, and so does every piece of process state (the service
// slots, the bus, the hooks), so a session made afterwards on the same data folder is the game
// started again. Frames are stepped but not drawn (Driver::SetDrawing). Nothing is flushed on the way out: what the next session finds is exactly
// what the game had made durable while it ran, as after a kill.
//
//   e2e::GameSession game(folder);
//   ASSERT_TRUE(game.Open("chapter_01_scenario_01"));
//   ...
//   game.End();                       // or let it go out of scope
//
// Boot() starts the run the way the app does instead: the logo splash, then the main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/content/ScenarioDatabase.h"
#include "game/core/Theme.h"
#include "game/navigation/MainMenu.h"
#include "game/navigation/ScreenFader.h"
#include "game/navigation/SplashSceneManager.h"
#include "game/progress/PlayerProfileController.h"
#include "game/scenario/ExplorationController.h"
#include "game/scenario/ScenarioController.h"
#include "game/scenes/GameServices.h"
#include "game/scenes/SplashSceneBuilder.h"
#include "host/core/Log.h"
#include "host/core/ProcessState.h"
#include "host/platform/Localization.h"
#include "host/platform/ResourceStore.h"
#include "host/platform/SqlitePreferenceStore.h"
#include "host/scene/World.h"
#include "host/ui/Image.h"
#include "host/ui/UISystem.h"
#include "tests/host/platform/TempDir.h"
#include "tests/support/Driver.h"

namespace e2e {

// The preference file of a data folder, named as the app names it.
inline std::filesystem::path PreferenceFile(const std::filesystem::path& dataFolder) {
  return dataFolder / "preferences.sqlite";
}

class GameSession {
 public:
  // Most frames the game is given to restore a scenario before a test gives up on it.
  static constexpr int MAX_START_FRAMES = 120;
  // Most frames from launch to the interactive main menu (the splash takes about 150).
  static constexpr int MAX_BOOT_FRAMES = 600;
  enum class Splash { Wait, Press };

  // `pictures`: the picture loader to draw with (not owned; see qvtest::Driver), or null for
  // one of the session's own.
  explicit GameSession(const std::filesystem::path& dataFolder,
                       const std::filesystem::path& contentRoot = QV_CONTENT_DIR,
                       host::sdl2::SdlSpriteLoader* pictures = nullptr)
      : resources_(contentRoot), localization_(resources_), contentRoot_(contentRoot) {
    host::ResourceStore::SetCurrent(&resources_);
    localization_.SelectLocale("en");
    host::Localization::SetCurrent(&localization_);
    store_ = std::make_unique<host::SqlitePreferenceStore>(PreferenceFile(dataFolder));
    host::PreferenceStore::SetCurrent(store_.get());
    driver_ = std::make_unique<qvtest::Driver>(1280, 720, pictures);
    // Nothing here reads pixels: frames are stepped and laid out, not drawn.
    driver_->SetDrawing(false);
    driver_->world().System<host::UISystem>().clearColor = game::Theme::Current().backdrop;
    contentErrors_ = game::GameServices::Start(contentRoot);
  }
  ~GameSession() { End(); }
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Loads the scene of `scenario` and waits until the scenario and its rooms have restored what
  // the data folder holds. False when it never gets there.
  bool Open(const std::string& scenario) {
    if (driver_ == nullptr) return false;
    driver_->world().scenes().LoadScene(scenario);
    for (int i = 0; i < MAX_START_FRAMES; ++i) {
      driver_->Frames(1);
      if (Started()) {
        driver_->Frames(2);  // the hotspots and texts apply the records on the frame after
        TapTutorialsAway();
        return true;
      }
    }
    return false;
  }
  // Loads the first scene as the app does and steps frames until the main menu can be
  // pressed: the splash is waited through, or pressed through (a tap on it as soon as its
  // logos show). False when the menu never gets there within `maxFrames`.
  bool Boot(Splash splash = Splash::Wait, int maxFrames = MAX_BOOT_FRAMES) {
    if (driver_ == nullptr) return false;
    driver_->world().scenes().LoadScene(game::SplashSceneBuilder::SCENE_NAME);
    bool pressed = false;
    for (int i = 0; i < maxFrames; ++i) {
      driver_->Frames(1);
      if (MenuInteractive()) return true;
      if (splash == Splash::Press && !pressed && LogosShown()) {
        driver_->Tap(driver_->CentreOf("Splash/Skip"));
        pressed = true;
      }
    }
    return false;
  }
  // The logo splash shows its logos.
  static bool LogosShown() {
    const host::GameObject* logo = host::GameObject::Find("Splash/Logos/StudioLogo");
    return logo != nullptr && logo->activeInHierarchy();
  }
  // The main menu is up, started and not under the fade.
  static bool MenuInteractive() {
    const game::MainMenu* menu = game::MainMenu::Instance();
    if (menu == nullptr || !menu->IsStarted() || game::ScreenFader::isAnimating()) return false;
    const game::ScreenFader* fader = game::ScreenFader::Instance();
    const host::Image* black = fader != nullptr ? fader->blackImage.Get() : nullptr;
    return black == nullptr || !black->gameObject()->activeInHierarchy();
  }

  // A player new to the game meets the how-to-play sheet on entering the first case, a note on
  // the desk when it first slides up and one on the first card found wrong; the session closes
  // them with their buttons, as a player who has read them would. Nothing happens (and no
  // frame passes) while it is not shown. True when something was tapped away.
  bool TapTutorialsAway() {
    bool tapped = false;
    for (const char* close : {HOW_TO_PLAY_CLOSE, TUTORIAL_DESK_CLOSE, TUTORIAL_INCORRECT_CLOSE}) {
      const host::GameObject* button = host::GameObject::Find(close);
      if (driver_ == nullptr || button == nullptr || !button->activeInHierarchy()) continue;
      driver_->Tap(driver_->CentreOf(close));
      driver_->Frames(2);
      tapped = true;
    }
    return tapped;
  }
  static constexpr const char* HOW_TO_PLAY_CLOSE = "HowToPlay/Panel/Sheet/Close";
  static constexpr const char* TUTORIAL_DESK_CLOSE = "TutorialDesk/Panel/Sheet/Close";
  static constexpr const char* TUTORIAL_INCORRECT_CLOSE = "TutorialIncorrect/Panel/Sheet/Close";

  bool Started() const {
    const game::ScenarioController* scenario = game::ScenarioController::Instance();
    const game::ExplorationController* rooms = game::ExplorationController::Instance();
    return scenario != nullptr && scenario->IsStarted() && rooms != nullptr && rooms->isAllLoaded &&
           game::PlayerProfileController::Instance() != nullptr;
  }

  // Ends the run (see the top of the file). Idempotent.
  void End() {
    if (driver_ == nullptr) return;
    driver_.reset();
    host::PreferenceStore::SetCurrent(nullptr);
    host::Localization::SetCurrent(nullptr);
    host::ResourceStore::SetCurrent(nullptr);
    store_.reset();
    host::ResetProcessState();
    host::Log::SetConsoleEnabled(false);
  }

  qvtest::Driver& driver() { return *driver_; }
  host::SqlitePreferenceStore& store() { return *store_; }
  int contentErrors() const { return contentErrors_; }
  const std::filesystem::path& contentRoot() const { return contentRoot_; }

 private:
  host::ResourceStore resources_;
  host::Localization localization_;
  std::filesystem::path contentRoot_;
  std::unique_ptr<host::SqlitePreferenceStore> store_;
  std::unique_ptr<qvtest::Driver> driver_;
  int contentErrors_ = 0;
};

// A data folder of its own for a test, removed with it.
class TempFolder : public qvtest::TempDir {
 public:
  explicit TempFolder(const char* stem = "qv-e2e-play") : TempDir(stem) {}
};

}  // namespace e2e
