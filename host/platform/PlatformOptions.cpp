/*
 * Turns command-line options into running services in two steps. Parsing fills a PlatformOptions,
 * and the Platform constructor then locks the data folder, builds the services on top of it, picks
 * a starting locale and installs the services as Current(). The destructor saves the preferences
 * and empties the slots that still point at its own services. Some services are handed others by
 * reference or raw pointer, so the order of construction matters.
 */
#include "host/platform/PlatformOptions.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "host/core/Log.h"
#include "host/platform/Analytics.h"
#include "host/platform/DataFolder.h"
#include "host/platform/Device.h"
#include "host/platform/GamesService.h"
#include "host/platform/InstanceLock.h"
#include "host/platform/Localization.h"
#include "host/platform/ResourceStore.h"
#include "host/platform/SqlitePreferenceStore.h"

namespace host {

std::optional<SafeAreaInsets> ParseSafeArea(const std::string& text) {
  int values[4];
  std::size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    std::size_t end = text.find(',', at);
    // The first three parts must end at a comma and the fourth must not: "1,2,3" fails at i = 2,
    // "1,2,3,4,5" at i = 3.
    if ((i < 3) != (end != std::string::npos)) return std::nullopt;
    std::string part = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // Six digits at most keep a value within 999999, so std::stoi cannot overflow and throw.
    // Allowing digits alone also refuses signs and spaces, such as "-1" or " 4".
    if (part.empty() || part.size() > 6 || part.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    values[i] = std::stoi(part);
    // After the fourth part end is npos and this wraps to 0, but the loop is over and at is not
    // read again.
    at = end + 1;
  }
  return SafeAreaInsets{values[0], values[1], values[2], values[3]};
}

// The options are bound by reference, so `options` has to stay alive until `app` has finished
// parsing.
void AddPlatformOptions(CLI::App& app, PlatformOptions& options) {
  app.add_option("--data-dir", options.dataDir,
                 "Folder for preferences, the device id, analytics and the default cloud folder "
                 "(default: the per-user data folder)");
  // CLI11 takes an empty string from a validator as success and other text as the error, which
  // fits what ContentFolderProblem returns. A bad folder on the command line thus fails the parse,
  // while ResourceStore would only log it.
  app.add_option("--content", options.contentDir, "The content folder")
      ->capture_default_str()
      ->check(CLI::Validator([](std::string& dir) { return ContentFolderProblem(dir); }, ""))
      ->type_name("DIR");
  app.add_option("--locale", options.locale, "Locale to start with, such as en or de (default: the system's)");
  app.add_option("--account", options.account,
                 "Sign in to the games service as this account id (default: no account, play as the local player)");
  app.add_option("--cloud-dir", options.cloudDir,
                 "Folder holding the saved games and achievements of every account (default: <data dir>/cloud)");
  app.add_flag("--offline", options.offline, "Report the network as unreachable");
  // Goes through a callback because the four numbers are parsed as one text; the thrown
  // ValidationError makes malformed text fail the parse like any other bad option value.
  app.add_option_function<std::string>(
         "--safe-area",
         [&options](const std::string& text) {
           options.safeArea = ParseSafeArea(text);
           if (!options.safeArea) throw CLI::ValidationError("--safe-area", "expected L,T,R,B in whole pixels");
         },
         "Insets of the safe area from the left, top, right and bottom edges, in pixels (L,T,R,B)")
      ->type_name("L,T,R,B");
}

Platform::Platform(const PlatformOptions& options) {
  if (options.dataDir.empty()) throw std::invalid_argument("Platform: no data folder given");
  dataDir_ = options.dataDir;
  const std::filesystem::path data = dataDir_;
  // With an error code the call does not throw: a folder that cannot be created is logged and
  // start-up goes on. A folder that already exists is no error.
  std::error_code ec;
  std::filesystem::create_directories(data, ec);
  if (ec) Log::Error(fmt::format("Platform: cannot create the data folder {0}: {1}", dataDir_, ec.message()));

  // One running game per data folder, taken before anything in it is read or written.
  instanceLock_ = std::make_unique<InstanceLock>(data);
  // A throw from the constructor skips ~Platform, so this has to come before anything is installed
  // as Current(). The lock object made so far is released by its unique_ptr.
  if (instanceLock_->state() == InstanceLock::State::Busy) {
    const std::string holder =
        instanceLock_->holder() > 0 ? fmt::format(" (process {0})", instanceLock_->holder()) : std::string();
    throw DataFolderInUse(fmt::format("The data folder {0} is in use by another running game{1}; quit that one "
                                      "first, or start this one with another --data-dir",
                                      dataDir_, holder));
  }
  // Failing to get a lock for a reason other than another game does not stop start-up; it is worth
  // a warning unless the folder is read-only.
  if (instanceLock_->state() == InstanceLock::State::Unavailable && !instanceLock_->FolderIsReadOnly()) {
    Log::Warning(fmt::format("Platform: cannot lock the data folder ({0}: {1}); a second game on it would not be "
                             "noticed",
                             instanceLock_->file().string(), instanceLock_->error()));
  }
  // Done under the lock and before the first store opens, so that the stores below find their
  // files in the final place.
  if (options.dataDirIsDefault) MoveNestedDataFolderUp(data);

  preferences_ = std::make_unique<SqlitePreferenceStore>(data / "preferences.sqlite");
  resources_ = std::make_unique<ResourceStore>(options.contentDir);
  // Is handed the resource store by reference, so resources_ has to be made first.
  localization_ = std::make_unique<Localization>(*resources_);
  device_ = std::make_unique<Device>(data, options.offline);
  const std::filesystem::path cloud = options.cloudDir.empty() ? data / "cloud" : std::filesystem::path(options.cloudDir);
  std::filesystem::create_directories(cloud, ec);
  // is_directory runs only when creation reported no error, and it sets ec anew for the message.
  // The games service is made in either case.
  if (ec || !std::filesystem::is_directory(cloud, ec)) {
    Log::Error(fmt::format("Platform: the cloud folder {0} cannot be used ({1}): saved games and achievements "
                           "will not be kept",
                           cloud.string(), ec ? ec.message() : "it is not a folder"));
  }
  games_ = std::make_unique<FolderGamesService>(options.account, cloud);
  // Analytics and Attribution share this log through a raw pointer. It is declared before both in
  // Platform, so it is destroyed after them.
  eventLog_ = std::make_unique<EventLogFile>(data / "analytics.jsonl");
  analytics_ = std::make_unique<Analytics>(eventLog_.get());
  attribution_ = std::make_unique<Attribution>(eventLog_.get());
  if (options.safeArea) screen_.SetSafeAreaInsets(*options.safeArea);

  // The starting locale: --locale, else the system's, else the fallback, else the first.
  std::string code = options.locale;
  // A --locale that cannot be selected is dropped, and the choice goes on as if none had been
  // given.
  if (!code.empty() && !localization_->SelectLocale(code)) code.clear();
  if (code.empty()) {
    // The first variable that is set and not empty decides alone. If LC_ALL names a locale the
    // game lacks, LANG is not tried and the fallback comes next.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* value = std::getenv(variable);
      if (value == nullptr || *value == '\0') continue;
      code = Localization::CodeFromSystemLocale(value);
      break;
    }
    bool available = false;
    for (const Locale& l : localization_->AvailableLocales()) available = available || l.code == code;
    if (!available) code = Localization::FALLBACK_LOCALE;
    // The emptiness test guards front(), which is undefined on an empty list. With no locales at
    // all, none is selected and construction still completes.
    if (!localization_->SelectLocale(code) && !localization_->AvailableLocales().empty()) {
      localization_->SelectLocale(localization_->AvailableLocales().front().code);
    }
  }

  // Installed last, when every service exists: an exception further up can then leave no slot
  // pointing at a destroyed object.
  PreferenceStore::SetCurrent(preferences_.get());
  ResourceStore::SetCurrent(resources_.get());
  Localization::SetCurrent(localization_.get());
  Screen::SetCurrent(&screen_);
  Device::SetCurrent(device_.get());
  GamesService::SetCurrent(games_.get());
  Analytics::SetCurrent(analytics_.get());
  Attribution::SetCurrent(attribution_.get());
}

// The body runs before the members are destroyed, so the slots are emptied while the services are
// still alive.
Platform::~Platform() {
  // Quitting keeps what was written, as the host's store always did on a normal exit.
  preferences_->Save();
  // Uninstall only what is still ours: a test may have put its own in between.
  if (&PreferenceStore::Current() == preferences_.get()) PreferenceStore::SetCurrent(nullptr);
  if (&ResourceStore::Current() == resources_.get()) ResourceStore::SetCurrent(nullptr);
  if (&Localization::Current() == localization_.get()) Localization::SetCurrent(nullptr);
  if (&Screen::Current() == &screen_) Screen::SetCurrent(nullptr);
  if (&Device::Current() == device_.get()) Device::SetCurrent(nullptr);
  if (&GamesService::Current() == games_.get()) GamesService::SetCurrent(nullptr);
  if (&Analytics::Current() == analytics_.get()) Analytics::SetCurrent(nullptr);
  if (&Attribution::Current() == attribution_.get()) Attribution::SetCurrent(nullptr);
}

}  // namespace host
