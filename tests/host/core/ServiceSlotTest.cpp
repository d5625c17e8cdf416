// The service slot and the process reset behind every Current()/SetCurrent() service.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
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
  auto runs = std::make_shared<int>(0);
  auto added = std::make_shared<int>(0);
  host::AddProcessStateReset([runs, added] {
    if (*runs == 0) {
      // Enough to move the list in memory while this reset is running.
      for (int i = 0; i < 100; ++i) host::AddProcessStateReset([added] { ++*added; });
    }
    ++*runs;  // this reset's own state, after the list moved
  });
  host::ResetProcessState();
  EXPECT_EQ(*runs, 1);
  EXPECT_EQ(*added, 0);  // added during that reset: they run from the next one on
  host::ResetProcessState();
  EXPECT_EQ(*runs, 2);
  EXPECT_EQ(*added, 100);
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
