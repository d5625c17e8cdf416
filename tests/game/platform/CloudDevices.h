#pragma once
// Two devices of one player: each is a data folder of its own (its preference file and its
// device id) over one shared cloud folder. A device "starts" as the game does: the start-up
// services over the shipped content, the sign-in, the read of the cloud save and its decision;
// "ending" it drops the world and every piece of process state, keeping only what the data
// folder and the cloud folder hold, as a quit (or a kill) would.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "game/content/ScenarioDatabase.h"
#include "game/platform/CloudOperationDisplay.h"
#include "game/platform/GooglePlayCloudOperationManager.h"
#include "game/progress/PlayerPrefsHelper.h"
#include "game/progress/PlayerProfileController.h"
#include "game/progress/ProgressPlatform.h"
#include "game/core/EventHandler.h"
#include "game/scenes/GameServices.h"
#include "host/core/Log.h"
#include "host/core/ProcessState.h"
#include "host/platform/Analytics.h"
#include "host/platform/Device.h"
#include "host/platform/GamesService.h"
#include "host/platform/Localization.h"
#include "host/platform/ResourceStore.h"
#include "host/platform/SqlitePreferenceStore.h"
#include "tests/host/platform/TempDir.h"
#include "tests/support/Driver.h"

namespace cloudtest {

constexpr const char* ACCOUNT = "player-7";

class CloudDevice {
 public:
  CloudDevice(const std::filesystem::path& dataDir, const std::filesystem::path& cloudDir,
              std::int64_t* clock, std::string account = ACCOUNT, bool offline = false)
      : resources_(QV_CONTENT_DIR), localization_(resources_), dataDir_(dataDir), cloudDir_(cloudDir),
        account_(std::move(account)), offline_(offline), clock_(clock) {}
  ~CloudDevice() { End(); }

  // Starts the game on this device and steps until the cloud decision is taken or asked.
  void Start(int frames = 20) {
    host::Log::SetConsoleEnabled(false);
    std::filesystem::create_directories(dataDir_);
    std::filesystem::create_directories(cloudDir_);
    host::ResourceStore::SetCurrent(&resources_);
    localization_.SelectLocale("en");
    host::Localization::SetCurrent(&localization_);
    store_ = std::make_unique<host::SqlitePreferenceStore>(dataDir_ / "preferences.sqlite");
    ASSERT_TRUE(store_->IsPersistent());
    host::PreferenceStore::SetCurrent(store_.get());
    device_ = std::make_unique<host::Device>(dataDir_, offline_);
    host::Device::SetCurrent(device_.get());
    games_ = std::make_unique<host::FolderGamesService>(account_, cloudDir_);
    host::GamesService::SetCurrent(games_.get());
    events_ = std::make_unique<host::EventLogFile>(dataDir_ / "analytics.jsonl");
    events_->clock = [] { return std::int64_t{1700000000}; };
    analytics_ = std::make_unique<host::Analytics>(events_.get());
    attribution_ = std::make_unique<host::Attribution>(events_.get());
    host::Analytics::SetCurrent(analytics_.get());
    host::Attribution::SetCurrent(attribution_.get());
    // A clock that moves on with every reading, so every save of the run has its own second.
    std::int64_t* clock = clock_;
    game::ProgressPlatform::Current().unixNow = [clock] { return (*clock)++; };
    driver_ = std::make_unique<qvtest::Driver>(1280, 720);
    driver_->SetDrawing(false);
    game::GameServices::Start(QV_CONTENT_DIR);
    Frames(frames);
  }

  // Ends the run without a flush: the next start sees what the game had made durable.
  void End() {
    if (driver_ == nullptr) return;
    driver_.reset();
    host::GamesService::SetCurrent(nullptr);
    host::Device::SetCurrent(nullptr);
    host::Analytics::SetCurrent(nullptr);
    host::Attribution::SetCurrent(nullptr);
    host::PreferenceStore::SetCurrent(nullptr);
    host::Localization::SetCurrent(nullptr);
    host::ResourceStore::SetCurrent(nullptr);
    store_.reset();
    games_.reset();
    device_.reset();
    analytics_.reset();
    attribution_.reset();
    events_.reset();
    host::ResetProcessState();
    host::Log::SetConsoleEnabled(false);
  }

  void Frames(int n) { driver_->Frames(n); }
  qvtest::Driver& driver() { return *driver_; }
  host::Device& device() { return *device_; }
  host::FolderGamesService& games() { return *games_; }
  host::SqlitePreferenceStore& store() { return *store_; }
  game::GooglePlayCloudOperationManager& manager() { return *game::GooglePlayCloudOperationManager::Instance(); }
  game::PlayerProfileController& profile() { return *game::PlayerProfileController::Instance(); }
  game::CloudOperationDisplay& display() { return *manager().cloudOperationDisplay.Get(); }

  // Completes a case as the scenario does (records, then the upload request) and lets the
  // upload finish.
  void Complete(const std::string& scenarioNumber) {
    const game::ScenarioSetupData* scenario = game::ScenarioDatabase::GetScenarioDataForNumber(scenarioNumber);
    ASSERT_NE(scenario, nullptr) << scenarioNumber;
    profile().SaveDiscoveredItems(*scenario, {"item_" + scenarioNumber});
    profile().SaveScenarioCompletion(*scenario, std::stoi(scenarioNumber));
    game::EventHandler::Instance().Publish(game::RequestCloudSave());
    Frames(6);
  }
  // Progress made while the cloud is out of reach (not uploaded).
  void PlayOffline(const std::string& scenarioNumber, const std::string& item) {
    const game::ScenarioSetupData* scenario = game::ScenarioDatabase::GetScenarioDataForNumber(scenarioNumber);
    ASSERT_NE(scenario, nullptr);
    profile().SaveDiscoveredItems(*scenario, {item});
  }

  // The player's whole registered progress: every registered key with its value, without the
  // bookkeeping that each device stamps for itself.
  std::map<std::string, std::string> Progress() {
    std::map<std::string, std::string> values;
    const std::string player = game::PlayerPrefsHelper::GetCurrentPlayerId();
    for (const std::string& entry : game::PlayerPrefsHelper::GetAllKeys()) {
      const auto keyType = game::KeyType::FromJson(entry);
      if (!keyType || !keyType->key || !keyType->type) continue;
      const std::string& key = *keyType->key;
      if (key.rfind(player + "_", 0) != 0 || key.find("Time") != std::string::npos ||
          key.find("timesSaved") != std::string::npos || !store_->HasKey(key)) {
        continue;
      }
      values[key] = *keyType->type == "Int32" ? std::to_string(store_->GetInt(key, -1)) : store_->GetString(key, "");
    }
    return values;
  }

  void Tap(const std::string& path) {
    driver_->Tap(driver_->CentreOf(path));
    Frames(6);
  }

 private:
  host::ResourceStore resources_;
  host::Localization localization_;
  std::filesystem::path dataDir_;
  std::filesystem::path cloudDir_;
  std::string account_;
  bool offline_;
  std::int64_t* clock_;  // owned by the test
  std::unique_ptr<host::SqlitePreferenceStore> store_;
  std::unique_ptr<host::Device> device_;
  std::unique_ptr<host::FolderGamesService> games_;
  std::unique_ptr<host::EventLogFile> events_;
  std::unique_ptr<host::Analytics> analytics_;
  std::unique_ptr<host::Attribution> attribution_;
  std::unique_ptr<qvtest::Driver> driver_;
};

}  // namespace cloudtest
