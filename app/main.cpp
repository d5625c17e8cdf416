// quill-verdict: the game's entry point. Parses the command line, picks the backend and boots
// the first scene.
#include <CLI/CLI.hpp>

#include <string>

#include "app/DemoScene.h"
#include "host/anim/UiAnimatedProperties.h"
#include "host/backends/RunGame.h"
#include "host/core/Log.h"
#include "host/scene/World.h"

int main(int argc, char** argv) {
  CLI::App app{"Quill & Verdict: a detective deduction game"};
  host::RunOptions run;
  host::AddRunOptions(app, run);
  CLI11_PARSE(app, argc, argv);

  host::Log::Information(std::string("Quill & Verdict ") + QV_VERSION);
  return host::RunGame(run, [] {
    host::RegisterUiAnimatedProperties();
    host::World& world = host::World::Current();
    const int demo = demo::RegisterDemoScene();
    world.scenes().LoadScene(demo);
  });
}
