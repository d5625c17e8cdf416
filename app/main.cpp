// quill-verdict: the game's entry point. Parses the command line, installs the platform
// services, picks the backend and loads the first scene, the logo splash, which makes the
// game's services and leads to the main menu.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>

#include "game/scenes/GameServices.h"
#include "game/scenes/SplashSceneBuilder.h"
#include "host/anim/UiAnimatedProperties.h"
#include "host/backends/DataFolder.h"
#include "host/backends/RunGame.h"
#include "host/core/Log.h"
#include "host/platform/InstanceLock.h"
#include "host/platform/PlatformOptions.h"
#include "host/scene/World.h"

int main(int argc, char** argv) {
  CLI::App app{"Quill & Verdict: a detective deduction game"};
  host::RunOptions run;
  host::PlatformOptions platformOptions;
  host::AddRunOptions(app, run);
  host::AddPlatformOptions(app, platformOptions);
  std::string scenario;
  app.add_option("--scenario", scenario,
                 "Start straight in this case, such as chapter_01_scenario_02, instead of the title screen "
                 "(for developers)");
  CLI11_PARSE(app, argc, argv);
  // The identifier names a file of the content folder: only the identifier form is taken.
  static const std::regex identifierForm("chapter_[0-9]{2}_scenario_[0-9]{2}");
  if (!scenario.empty() &&
      (!std::regex_match(scenario, identifierForm) ||
       !std::filesystem::is_regular_file(std::filesystem::path(platformOptions.contentDir) / "scenarios" /
                                         (scenario + ".json")))) {
    host::Log::Error("No case '" + scenario + "' in " + platformOptions.contentDir +
                     "/scenarios (a case is named like chapter_01_scenario_01).");
    return 2;
  }
  run.contentDir = platformOptions.contentDir;
  if (platformOptions.dataDir.empty()) {
    platformOptions.dataDir = host::DefaultDataDir();
    platformOptions.dataDirIsDefault = true;
  }
  run.title = "Quill & Verdict";
  run.icon = "art/ui/window_icon.svg";

  // The services outlive the world: they are made before the run and saved after it. The log
  // file opens once the data folder is known; it also gets the lines the services wrote.
  std::optional<host::Platform> platform;
  try {
    platform.emplace(platformOptions);
  } catch (const host::DataFolderInUse& e) {
    host::Log::Error(e.what());
    return 1;
  }
  host::Log::OpenFile(platform->dataDir() + "/quill-verdict.log");
  host::Log::Information(std::string("Quill & Verdict ") + QV_VERSION + ", data in " + platform->dataDir());

  const std::string contentDir = platformOptions.contentDir;
  return host::RunGame(run, [scenario, contentDir] {
    host::RegisterUiAnimatedProperties();
    host::World& world = host::World::Current();
    if (!scenario.empty()) {
      // A developer's way straight into a case: the services first, as the splash makes them.
      game::GameServices::Start(contentDir);
      world.scenes().LoadScene(scenario);
      return;
    }
    game::GameServices::RegisterScreens(world.scenes());
    world.scenes().LoadScene(game::SplashSceneBuilder::SCENE_NAME);
  });
}
