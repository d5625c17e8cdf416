// quill-verdict: the game's entry point. Parses the command line, installs the platform
// services, picks the backend and boots the first scene.
#include <CLI/CLI.hpp>

#include <memory>
#include <string>

#include "app/demo/DemoScene.h"
#include "host/anim/UiAnimatedProperties.h"
#include "host/backends/DataFolder.h"
#include "host/backends/RunGame.h"
#include "host/core/Log.h"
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
  if (platformOptions.dataDir.empty()) platformOptions.dataDir = host::DefaultDataDir();
  run.icon = "art/ui/window_icon.svg";

  // The services outlive the world: they are made before the run and saved after it.
  host::Platform platform(platformOptions);
  host::Log::OpenFile(platform.dataDir() + "/quill-verdict.log");
  host::Log::Information(std::string("Quill & Verdict ") + QV_VERSION + ", data in " + platform.dataDir());

  return host::RunGame(run, [] {
    host::RegisterUiAnimatedProperties();
    host::World& world = host::World::Current();
    const int demo = demo::RegisterDemoScene();
    world.scenes().LoadScene(demo);
  });
}
