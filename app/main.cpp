// quill-verdict: the game's entry point.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "host/core/Log.h"
#include "host/scene/World.h"

int main(int argc, char** argv) {
  CLI::App app{"Quill & Verdict: a detective deduction game"};
  bool headless = false;
  int frames = -1;
  app.add_flag("--headless", headless, "Run without a window or audio device");
  app.add_option("--frames", frames, "Step this many frames, then exit (default: run until closed)");
  CLI11_PARSE(app, argc, argv);

  host::World world;
  if (frames < 0) frames = headless ? 1 : 1;
  for (int i = 0; i < frames; ++i) world.Step(1.0f / 60.0f);
  host::Log::Information("Stepped " + std::to_string(frames) + " frames");
  return 0;
}
