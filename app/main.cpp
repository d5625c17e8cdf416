// quill-verdict: the game's entry point. Parses the command line, installs the platform
// services, picks the backend and boots the first scene.
#include <CLI/CLI.hpp>

#include <memory>
#include <optional>
#include <string>

#include "app/demo/DemoScene.h"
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
  CLI11_PARSE(app, argc, argv);
  run.contentDir = platformOptions.contentDir;
  if (platformOptions.dataDir.empty()) {
    platformOptions.dataDir = host::DefaultDataDir();
    platformOptions.dataDirIsDefault = true;
  }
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

  return host::RunGame(run, [] {
    host::RegisterUiAnimatedProperties();
    host::World& world = host::World::Current();
    const int demo = demo::RegisterDemoScene();
    world.scenes().LoadScene(demo);
  });
}
