// The service slot and the process reset behind every Current()/SetCurrent() service.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/core/Log.h"
#include "host/core/ProcessState.h"
#include "host/core/ServiceSlot.h"

namespace {

using host::Log;
using host::ServiceSlot;

struct Counter {
  virtual ~Counter() = default;
  int value = 0;
};
struct StandInCounter final : Counter {
  StandInCounter() { value = 100; }
};

constinit ServiceSlot<Counter, StandInCounter> counterSlot;

TEST(ServiceSlot, InstallingNullPutsBackTheSameStandInWithItsState) {
  Counter& standIn = counterSlot.Current();
  EXPECT_EQ(standIn.value, 100);
  standIn.value = 7;
  Counter installed;
  counterSlot.Install(&installed);
  EXPECT_EQ(&counterSlot.Current(), &installed);
  EXPECT_TRUE(counterSlot.IsInstalled());
  counterSlot.Install(nullptr);
  EXPECT_FALSE(counterSlot.IsInstalled());
  EXPECT_EQ(&counterSlot.Current(), &standIn);
  EXPECT_EQ(counterSlot.Current().value, 7);
}

TEST(ServiceSlot, ProcessResetUninstallsAndGivesAFreshStandIn) {
  counterSlot.Current().value = 7;
  Counter installed;
  counterSlot.Install(&installed);
  host::ResetProcessState();
  EXPECT_FALSE(counterSlot.IsInstalled());
  EXPECT_NE(&counterSlot.Current(), &installed);
  EXPECT_EQ(counterSlot.Current().value, 100);
  // Registered once, so a second reset and a later install still work.
  counterSlot.Install(&installed);
  host::ResetProcessState();
  EXPECT_NE(&counterSlot.Current(), &installed);
}

TEST(ServiceSlot, AnInstallAloneIsUndoneByTheReset) {
  // A slot used only through Install (its stand-in never made) must still be reset.
  static constinit ServiceSlot<Counter, StandInCounter> onlyInstalled;
  Counter installed;
  onlyInstalled.Install(&installed);
  host::ResetProcessState();
  EXPECT_FALSE(onlyInstalled.IsInstalled());
}

TEST(ProcessState, AResetMayRegisterMoreResetsWhileTheResetsRun) {
  struct Counts {
    int runs = 0;
    int added = 0;
  };
  // One per run of this test, for the rest of the process (the resets stay registered). A
  // capture of one pointer lives inside the std::function itself, so it moves whenever the
  // list of resets does.
  static std::deque<Counts> perRun;
  Counts* counts = &perRun.emplace_back();
  host::AddProcessStateReset([counts] {
    if (counts->runs == 0) {
      // Enough to move the list in memory while this reset is running.
      for (int i = 0; i < 100; ++i) host::AddProcessStateReset([counts] { ++counts->added; });
    }
    ++counts->runs;  // reads this reset's capture after the list moved
  });
  host::ResetProcessState();
  EXPECT_EQ(counts->runs, 1);
  EXPECT_EQ(counts->added, 0);  // added during that reset: they run from the next one on
  host::ResetProcessState();
  EXPECT_EQ(counts->runs, 2);
  EXPECT_EQ(counts->added, 100);
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Log, ClosedFileTakesNoMoreLinesAndTheResetClosesIt) {
  Log::SetConsoleEnabled(false);
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "qv-log-close";
  std::filesystem::create_directories(dir);
  const std::filesystem::path first = dir / "first.log", second = dir / "second.log";
  std::filesystem::remove(first);
  std::filesystem::remove(second);

  ASSERT_TRUE(Log::OpenFile(first.string()));
  Log::Information("kept");
  Log::CloseFile();
  EXPECT_FALSE(Log::Enabled(Log::Level::Error));
  Log::Error("after closing");
  EXPECT_NE(ReadFile(first).find("kept"), std::string::npos);  // flushed when closed
  EXPECT_EQ(ReadFile(first).find("after closing"), std::string::npos);

  ASSERT_TRUE(Log::OpenFile(second.string()));
  host::ResetProcessState();
  Log::SetConsoleEnabled(false);
  EXPECT_FALSE(Log::Enabled(Log::Level::Error));
  Log::Error("after the reset");
  EXPECT_EQ(ReadFile(second).find("after the reset"), std::string::npos);
}

}  // namespace
