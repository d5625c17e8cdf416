#pragma once
// A headless world for tests, stepped with a fixed dt. The console log is off; a capture
// records every line for assertions.
#include <gtest/gtest.h>

#include "host/core/Log.h"
#include "host/scene/World.h"

namespace qvtest {

constexpr float kDt = 1.0f / 60.0f;

class WorldTest : public ::testing::Test {
 protected:
  WorldTest() { host::Log::SetConsoleEnabled(false); }

  void Step(int frames = 1, float dt = kDt) {
    for (int i = 0; i < frames; ++i) world.Step(dt);
  }

  host::Log::Capture log;
  host::World world;
};

}  // namespace qvtest
