// Crash safety of the upload: a child process starts the game signed in over a cloud folder
// and uploads again and again, each upload with one more word found, reporting every upload
// that completed. It is killed with SIGKILL at a seeded moment (a seeded number of completed
// uploads plus a seeded delay, so kills land inside the export and the write as well as between
// uploads). After each kill the cloud file must open and read as a whole saved game, and hold
// either the last upload reported or the one after it, never anything in between.
//
// 50 trials by default; QV_LONG_TESTS=1 runs 500.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/game/platform/CloudDevices.h"

namespace {

using game::CloudSaveCompletedEvent;
using game::CloudSaveStatus;
using game::GooglePlayCloudOperationManager;

constexpr const char* ITEMS_KEY = "player-7_MainGame_01_discovereditems";

struct Report {
  std::int64_t version;  // the saved game's commit count after the upload
  std::int32_t item;     // the number of the word the upload was the first to hold
};

std::string Item(std::int32_t n) { return "found_" + std::to_string(n); }

// The child: a device of its own over the shared cloud folder; never returns.
[[noreturn]] void UploadForever(const std::filesystem::path& data, const std::filesystem::path& cloud,
                                std::int64_t clockStart, int reportFd) {
  std::int64_t clock = clockStart;
  cloudtest::CloudDevice device(data, cloud, &clock);
  device.Start();
  if (GooglePlayCloudOperationManager::Instance() == nullptr) _exit(2);
  if (device.manager().IsDecisionPending()) device.Tap("CloudOperationDisplay/ConflictWindow/Sheet/UseLocal");
  std::optional<CloudSaveStatus> status;
  game::EventHandler::Instance().SubscribeTo<CloudSaveCompletedEvent>(game::EventHandler::Callback<CloudSaveCompletedEvent>(
      [&](const CloudSaveCompletedEvent& e) { status = e.Data().status; }));
  const game::ScenarioSetupData* scenario = game::ScenarioDatabase::GetScenarioDataForNumber("01");
  if (scenario == nullptr) _exit(3);
  std::vector<std::string> items;
  for (std::int32_t n = 1, failures = 0;; ++n) {
    items.push_back(Item(n));
    device.profile().SaveDiscoveredItems(*scenario, items);
    status.reset();
    game::EventHandler::Instance().Publish(game::RequestCloudSave());
    for (int frame = 0; frame < 30 && !status; ++frame) device.Frames(1);
    if (status != CloudSaveStatus::Success) {
      if (++failures > 100) _exit(4);
      continue;
    }
    host::GamesService::Metadata meta;
    device.games().OpenWithAutomaticConflictResolution(
        GooglePlayCloudOperationManager::GOOGLEPLAY_CLOUD_SAVENAME, host::GamesService::DataSource::ReadCacheOrNetwork,
        host::GamesService::ConflictResolutionStrategy::UseLongestPlaytime,
        [&](host::GamesService::SavedGameRequestStatus, host::GamesService::Metadata m) { meta = std::move(m); });
    device.Frames(1);
    if (!meta) _exit(5);
    const Report report{static_cast<std::int64_t>(meta->version), n};
    if (write(reportFd, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) _exit(6);
  }
}

// The cloud file as a fresh reader sees it: its commit count and the words its blob holds.
struct Seen {
  bool opened = false;
  bool read = false;
  std::int64_t version = 0;
  std::optional<std::vector<game::KeyData>> blob;
};

Seen ReadCloud(const std::filesystem::path& cloud) {
  Seen seen;
  host::FolderGamesService reader(cloudtest::ACCOUNT, cloud);
  reader.Activate();
  reader.Authenticate({});  // without a world every answer comes at once
  host::GamesService::Metadata meta;
  reader.OpenWithAutomaticConflictResolution(
      GooglePlayCloudOperationManager::GOOGLEPLAY_CLOUD_SAVENAME, host::GamesService::DataSource::ReadCacheOrNetwork,
      host::GamesService::ConflictResolutionStrategy::UseLongestPlaytime,
      [&](host::GamesService::SavedGameRequestStatus status, host::GamesService::Metadata m) {
        seen.opened = status == host::GamesService::SavedGameRequestStatus::Success;
        meta = std::move(m);
      });
  if (!seen.opened || !meta) return seen;
  seen.version = static_cast<std::int64_t>(meta->version);
  reader.ReadBinaryData(meta, [&](host::GamesService::SavedGameRequestStatus status, std::vector<std::uint8_t> bytes) {
    seen.read = status == host::GamesService::SavedGameRequestStatus::Success;
    if (!bytes.empty()) seen.blob = game::PlayerPrefsHelper::TryConvertBytesToKeyData(std::span<const std::uint8_t>(bytes));
  });
  return seen;
}

// The last word the blob's discovered items hold ("found_<n>"), or 0.
std::int32_t LastItem(const std::vector<game::KeyData>& blob) {
  for (const game::KeyData& record : blob) {
    if (!record.keyType || record.keyType->key != ITEMS_KEY || !record.data) continue;
    const std::size_t at = record.data->rfind("found_");
    return at == std::string::npos ? 0 : std::atoi(record.data->c_str() + at + 6);
  }
  return 0;
}

TEST(CloudUploadKill, SigkillDuringAnUploadLeavesTheOldOrTheNewCloudFile) {
  host::Log::SetConsoleEnabled(false);
  const char* longRun = std::getenv("QV_LONG_TESTS");
  const int trials = (longRun != nullptr && std::string(longRun) == "1") ? 500 : 50;
  qvtest::TempDir root;
  const std::filesystem::path cloud = root / "cloud";
  std::mt19937 random(20261224);
  Report everReported{0, 0};
  int uploadsSeen = 0;

  for (int trial = 0; trial < trials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const int uploadsBeforeKill = static_cast<int>(random() % 4);
    const auto delay = std::chrono::microseconds(random() % 4000);
    // Each trial is a device of its own, whose clock runs ahead of every earlier one.
    const std::filesystem::path data = root / ("device" + std::to_string(trial));

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      UploadForever(data, cloud, 1700000000 + std::int64_t{trial} * 1000000, fds[1]);
    }
    close(fds[1]);

    Report last = everReported, report{};
    for (int seen = 0; seen < uploadsBeforeKill && read(fds[0], &report, sizeof report) == sizeof report; ++seen) {
      last = report;
      ++uploadsSeen;
    }
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
    while (read(fds[0], &report, sizeof report) == sizeof report) {
      last = report;
      ++uploadsSeen;
    }
    close(fds[0]);
    everReported = last;

    const Seen seen = ReadCloud(cloud);
    ASSERT_TRUE(seen.opened) << "the cloud file does not open after the kill";
    ASSERT_TRUE(seen.read);
    if (seen.version == 0) {
      ASSERT_EQ(everReported.version, 0) << "a reported upload is gone";
      continue;
    }
    ASSERT_TRUE(seen.blob.has_value() && !seen.blob->empty()) << "the cloud file holds no whole save";
    const std::int32_t item = LastItem(*seen.blob);
    if (seen.version == everReported.version) {
      ASSERT_EQ(item, everReported.item) << "the cloud file is the reported upload's, with other content";
    } else {
      // The kill came after a commit and before its report: the next upload, whole (the
      // length check of the read already refused a partial file).
      ASSERT_EQ(seen.version, everReported.version + 1) << "neither the old nor the new cloud file";
      everReported = Report{seen.version, item};
    }
  }
  EXPECT_GT(uploadsSeen, trials) << "too few uploads completed for the test to mean anything";
}

}  // namespace
