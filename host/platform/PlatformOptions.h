#pragma once
// The platform's command-line options and the Platform object that makes every service from
// them.
//
//   host::PlatformOptions platformOptions;
//   host::AddPlatformOptions(app, platformOptions);
//   CLI11_PARSE(app, argc, argv);
//   if (platformOptions.dataDir.empty()) {
//     platformOptions.dataDir = host::DefaultDataDir();
//     platformOptions.dataDirIsDefault = true;
//   }
//   host::Platform platform(platformOptions);   // installs every service as Current()
//
// Without --data-dir the app fills in the per-user data folder (~/.local/share/QuillVerdict/ on
// Linux), which comes from the backends (host/backends/DataFolder.h) because only they talk to
// SDL. Platform holds the folder for its lifetime: while it lives, a second Platform on the same
// folder, in this process or another, throws DataFolderInUse (see InstanceLock.h).
#include <memory>
#include <optional>
#include <string>

#include "host/platform/Screen.h"

namespace CLI {
class App;
}

namespace host {

struct PlatformOptions {
  std::string dataDir;                       // empty after parsing: fill in the per-user folder
  bool dataDirIsDefault = false;             // dataDir is that per-user folder: an earlier build's
                                             // nested folder in it moves up one level
  std::string contentDir = QV_CONTENT_DIR;
  std::string locale;                        // empty: from the system, else "en"
  std::string account;                       // empty: sign-in fails, play as the local player
  std::string cloudDir;                      // empty: <data dir>/cloud
  bool offline = false;
  std::optional<SafeAreaInsets> safeArea;
};

void AddPlatformOptions(CLI::App& app, PlatformOptions& options);
// "L,T,R,B" in pixels, each a whole number >= 0; nothing when the text is not of that form.
std::optional<SafeAreaInsets> ParseSafeArea(const std::string& text);

class PreferenceStore;
class SqlitePreferenceStore;
class ResourceStore;
class Localization;
class Device;
class FolderGamesService;
class EventLogFile;
class Analytics;
class Attribution;
class InstanceLock;

// Makes and installs every platform service; uninstalls them when destroyed. Destroy it after
// the World, so no posted answer outlives its service. Throws std::invalid_argument when
// options.dataDir is empty (the services would otherwise write into the working folder), and
// DataFolderInUse, before any service starts, when another running game holds the data folder.
class Platform {
 public:
  explicit Platform(const PlatformOptions& options);
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  const std::string& dataDir() const { return dataDir_; }
  SqlitePreferenceStore& preferences() { return *preferences_; }
  ResourceStore& resources() { return *resources_; }
  Localization& localization() { return *localization_; }
  Screen& screen() { return screen_; }
  Device& device() { return *device_; }
  FolderGamesService& games() { return *games_; }
  Analytics& analytics() { return *analytics_; }
  Attribution& attribution() { return *attribution_; }

 private:
  std::string dataDir_;
  std::unique_ptr<InstanceLock> instanceLock_;  // first made, last released: it guards all below
  std::unique_ptr<SqlitePreferenceStore> preferences_;
  std::unique_ptr<ResourceStore> resources_;
  std::unique_ptr<Localization> localization_;
  Screen screen_;
  std::unique_ptr<Device> device_;
  std::unique_ptr<FolderGamesService> games_;
  std::unique_ptr<EventLogFile> eventLog_;
  std::unique_ptr<Analytics> analytics_;
  std::unique_ptr<Attribution> attribution_;
};

}  // namespace host
