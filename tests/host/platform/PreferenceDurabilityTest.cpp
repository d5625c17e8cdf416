// Crash safety of the preference store: a child process saves numbered values in a loop and
// is killed with SIGKILL at a pseudo-random moment (a seeded number of completed saves plus
// a seeded delay, so kills land inside SQLite's writes as well as between saves). After each
// kill the file must pass SQLite's integrity check and hold every value whose Save()
// returned, and each Save() must be all-or-nothing.
//
// 50 trials by default; QV_LONG_TESTS=1 runs 500.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "host/core/Log.h"
#include "host/platform/SqlitePreferenceStore.h"
#include "tests/host/platform/IntegrityCheck.h"
#include "tests/host/platform/TempDir.h"

namespace {

constexpr int SLOTS = 64;  // the string values cycle through this many keys

std::string SlotKey(std::int64_t n) { return "s_" + std::to_string(n % SLOTS); }
std::string SlotValue(std::int64_t n) { return "value " + std::to_string(n); }

// The child: continue the count from what the file holds, report each completed save.
[[noreturn]] void SaveForever(const std::filesystem::path& file, int reportFd) {
  host::SqlitePreferenceStore store(file);
  if (!store.IsPersistent()) _exit(2);
  for (std::int32_t i = store.GetInt("counter", 0) + 1;; ++i) {
    store.SetInt("counter", i);
    store.SetString(SlotKey(i), SlotValue(i));
    store.SetFloat("half", static_cast<float>(i) / 2);
    if (!store.Save()) _exit(3);
    if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
  }
}

TEST(PreferenceDurability, SigkillNeverCorruptsTheFileOrLosesACompletedSave) {
  host::Log::SetConsoleEnabled(false);
  const char* longRun = std::getenv("QV_LONG_TESTS");
  const int trials = (longRun != nullptr && std::string(longRun) == "1") ? 500 : 50;
  qvtest::TempDir dir;
  const std::filesystem::path file = dir / "prefs.sqlite";
  std::mt19937 random(20240611);
  std::int32_t everReported = 0;

  for (int trial = 0; trial < trials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const int savesBeforeKill = static_cast<int>(random() % 6);
    const auto delay = std::chrono::microseconds(random() % 3000);

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SaveForever(file, fds[1]);
    }
    close(fds[1]);

    std::int32_t lastCompleted = 0, n = 0;
    for (int seen = 0; seen < savesBeforeKill && read(fds[0], &n, sizeof n) == sizeof n; ++seen) lastCompleted = n;
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
    while (read(fds[0], &n, sizeof n) == sizeof n) lastCompleted = n;
    close(fds[0]);
    if (lastCompleted > everReported) everReported = lastCompleted;

    ASSERT_EQ(qvtest::IntegrityCheck(file), "ok");
    host::Log::Capture log;
    host::SqlitePreferenceStore store(file);
    ASSERT_TRUE(store.movedAsidePath().empty());
    const std::int32_t counter = store.GetInt("counter", 0);
    ASSERT_GE(counter, everReported) << "a save that returned was lost";
    // All-or-nothing: the values of the last SLOTS saves are those of the same save.
    for (std::int64_t j = std::max<std::int64_t>(1, counter - SLOTS + 1); j <= counter; ++j) {
      ASSERT_EQ(store.GetString(SlotKey(j)), SlotValue(j));
    }
    if (counter > 0) {
      ASSERT_EQ(store.GetFloat("half"), static_cast<float>(counter) / 2);
    }
    EXPECT_TRUE(log.Entries().empty());
  }
  EXPECT_GT(everReported, trials) << "too few saves completed for the test to mean anything";
}

}  // namespace
