// Every test program runs without a window or a sound device, however it is started, and every
// test starts from the state of a fresh process: the process state is reset before the first
// test of each repetition and after every test, so neither the order of the tests
// (--gtest_shuffle) nor running them again in the same process (--gtest_repeat) changes what
// they see. Tests run with the console quiet and read the log through captures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/core/Log.h"
#include "host/core/ProcessState.h"

namespace {

struct HeadlessEnvironment {
  HeadlessEnvironment() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
};

const HeadlessEnvironment headlessEnvironment;

void ResetForNextTest() {
  host::ResetProcessState();
  host::Log::SetConsoleEnabled(false);
}

class ProcessStateEnvironment : public testing::Environment {
 public:
  void SetUp() override { ResetForNextTest(); }
  void TearDown() override { ResetForNextTest(); }
};

// After the test's fixture is gone, so nothing still holds what the reset drops.
class ResetAfterEveryTest : public testing::EmptyTestEventListener {
 public:
  void OnTestEnd(const testing::TestInfo&) override { ResetForNextTest(); }
};

const auto* const processStateEnvironment = testing::AddGlobalTestEnvironment(new ProcessStateEnvironment);
const bool resetAfterEveryTest = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new ResetAfterEveryTest);
  return true;
}();

}  // namespace
