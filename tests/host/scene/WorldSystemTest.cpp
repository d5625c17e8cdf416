// Systems are looked up by a slot number that every world shares; each world still makes and
// owns its own, once, and runs them in the order they were first asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/scene/World.h"
#include "tests/support/TestWorld.h"

namespace {

std::vector<std::string>* g_ran = nullptr;

struct First : host::WorldSystem {
  void Advance(host::World&) override { g_ran->push_back("first"); }
};
struct Second : host::WorldSystem {
  void Advance(host::World&) override { g_ran->push_back("second"); }
};

class WorldSystems : public qvtest::WorldTest {};

TEST_F(WorldSystems, EachWorldMakesItsOwnOnceAndRunsThemInTheOrderAskedFor) {
  std::vector<std::string> ran;
  g_ran = &ran;
  EXPECT_EQ(world.FindSystem<Second>(), nullptr);
  Second& second = world.System<Second>();
  First& first = world.System<First>();
  EXPECT_EQ(&world.System<Second>(), &second);
  EXPECT_EQ(world.FindSystem<First>(), &first);
  {
    host::World other;
    EXPECT_EQ(other.FindSystem<First>(), nullptr);
    EXPECT_NE(&other.System<First>(), &first);
    EXPECT_EQ(other.FindSystem<Second>(), nullptr);
  }
  Step();
  EXPECT_EQ(ran, (std::vector<std::string>{"second", "first"}));
  g_ran = nullptr;
}

}  // namespace
