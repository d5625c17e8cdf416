// Device, screen, analytics lines and the Platform made from command-line options.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/core/Log.h"
#include "host/platform/Analytics.h"
#include "host/platform/AtomicFile.h"
#include "host/platform/Device.h"
#include "host/platform/GamesService.h"
#include "host/platform/Localization.h"
#include "host/platform/PlatformOptions.h"
#include "host/platform/ResourceStore.h"
#include "host/platform/SqlitePreferenceStore.h"
#include "tests/host/platform/TempDir.h"

namespace {

using host::Log;

class PlatformServices : public ::testing::Test {
 protected:
  PlatformServices() { Log::SetConsoleEnabled(false); }
  qvtest::TempDir dir;
  Log::Capture log;
};

TEST_F(PlatformServices, DeviceIdIsMadeOnceAndKeptInTheDataFolder) {
  const std::string id = host::Device(dir.path()).uniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(host::Device(dir.path()).uniqueIdentifier(), id);
  qvtest::TempDir other;
  EXPECT_NE(host::Device(other.path()).uniqueIdentifier(), id);  // another installation

  std::ofstream(dir / "device_id") << "garbage";
  const std::string replaced = host::Device(dir.path()).uniqueIdentifier();
  EXPECT_NE(replaced, id);
  EXPECT_EQ(host::Device(dir.path()).uniqueIdentifier(), replaced);
  EXPECT_EQ(log.Count(Log::Level::Warning), 1);
}

// A folder where a data file should be opens like a file and throws at its first read.
TEST_F(PlatformServices, AFolderInPlaceOfTheDeviceIdIsReportedNotFatal) {
  std::filesystem::create_directory(dir / "device_id");
  const std::string id = host::Device(dir.path()).uniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  ASSERT_EQ(log.Count(Log::Level::Error), 1);
  EXPECT_NE(log.Entries().back().text.find("cannot store the device identifier"), std::string::npos)
      << log.Entries().back().text;
  EXPECT_EQ(host::ReadWholeFile(dir / "device_id"), std::nullopt);
}

TEST_F(PlatformServices, DeviceModelIsNeverEmpty) {
  std::ofstream(dir / "named") << "ThinkPad X1 Carbon\n";
  std::ofstream(dir / "unnamed") << "To Be Filled By O.E.M.\n";
  EXPECT_EQ(host::Device::SystemModel(dir / "named"), "ThinkPad X1 Carbon");
  EXPECT_FALSE(host::Device::SystemModel(dir / "unnamed").empty());
  EXPECT_NE(host::Device::SystemModel(dir / "unnamed"), "To Be Filled By O.E.M.");
  EXPECT_FALSE(host::Device::SystemModel(dir / "missing").empty());
  EXPECT_TRUE(host::Device(dir.path()).IsNetworkReachable());
  EXPECT_FALSE(host::Device(dir.path(), true).IsNetworkReachable());
}

TEST_F(PlatformServices, SafeAreaFromInsets) {
  struct Case {
    const char* text;
    bool valid;
    host::Rect area;  // on a 1000 x 500 screen, y up
  };
  const Case cases[] = {
      {"0,0,0,0", true, {0, 0, 1000, 500}},
      {"10,20,30,40", true, {10, 40, 960, 440}},
      {"600,0,600,0", true, {600, 0, 0, 500}},  // insets wider than the screen: empty, never negative
      {"1,2,3", false, {}},
      {"1,2,3,4,5", false, {}},
      {"-1,0,0,0", false, {}},
      {"a,b,c,d", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto insets = host::ParseSafeArea(c.text);
    ASSERT_EQ(insets.has_value(), c.valid);
    if (!insets) continue;
    host::Screen screen;
    screen.SetSize(1000, 500);
    screen.SetSafeAreaInsets(*insets);
    host::Rect r = screen.SafeArea();
    EXPECT_EQ(r.x, c.area.x);
    EXPECT_EQ(r.y, c.area.y);
    EXPECT_EQ(r.width, c.area.width);
    EXPECT_EQ(r.height, c.area.height);
  }
}

TEST_F(PlatformServices, AnalyticsAndAttributionAppendTypedJsonLines) {
  host::EventLogFile file(dir / "analytics.jsonl");
  file.clock = [] { return std::int64_t{1700000000}; };
  host::Analytics analytics(&file);
  host::Attribution attribution(&file);

  EXPECT_FALSE(analytics.RecordEvent("dropped", {}));  // not collecting yet
  analytics.StartDataCollection("TE9DQUxVU0VS");
  attribution.SetCustomUserId("TE9DQUxVU0VS");
  const host::AnalyticsParams params = {{"profile_id", "p"}, {"chapter_number", 3}, {"scenario_completed", true}, {"ratio", 0.5}};
  EXPECT_TRUE(analytics.RecordEvent("scenario_enter", params));
  attribution.RecordEvent("scenario_enter", params);
  attribution.ClearCustomUserId();
  analytics.StopDataCollection();
  EXPECT_FALSE(analytics.RecordEvent("after_stop", {}));

  std::ifstream in(dir / "analytics.jsonl");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const std::vector<std::string> expected = {
      R"({"time":1700000000,"service":"analytics","type":"start","user":"TE9DQUxVU0VS"})",
      R"({"time":1700000000,"service":"attribution","type":"user","user":"TE9DQUxVU0VS"})",
      R"({"time":1700000000,"service":"analytics","type":"event","user":"TE9DQUxVU0VS","event":"scenario_enter","params":{"profile_id":"p","chapter_number":3,"scenario_completed":true,"ratio":0.5}})",
      R"({"time":1700000000,"service":"attribution","type":"event","user":"TE9DQUxVU0VS","event":"scenario_enter","params":{"profile_id":"p","chapter_number":3,"scenario_completed":true,"ratio":0.5}})",
      R"({"time":1700000000,"service":"attribution","type":"user","user":null})",
      R"({"time":1700000000,"service":"analytics","type":"stop"})",
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(PlatformServices, PlatformFromOptionsInstallsAndUninstallsEveryService) {
  CLI::App app;
  host::PlatformOptions options;
  host::AddPlatformOptions(app, options);
  const std::string data = (dir / "data").string(), shared = (dir / "shared-cloud").string();
  std::vector<std::string> args = {"game",        "--data-dir", data, "--content", QV_FIXTURES_DIR "/platform/content",
                                   "--locale",    "de",         "--account", "acct-9", "--cloud-dir", shared,
                                   "--offline",   "--safe-area", "1,2,3,4"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  ASSERT_NO_THROW(app.parse(static_cast<int>(argv.size()), argv.data()));
  EXPECT_EQ(options.safeArea, (host::SafeAreaInsets{1, 2, 3, 4}));

  {
    host::Platform platform(options);
    EXPECT_EQ(&host::PreferenceStore::Current(), &platform.preferences());
    EXPECT_EQ(platform.preferences().file(), std::filesystem::path(data) / "preferences.sqlite");
    EXPECT_EQ(host::Localization::Current().SelectedLocale()->code, "de");
    EXPECT_EQ(host::Localization::Current().GetLocalizedString("General", "GREETING"), "Hallo");
    EXPECT_EQ(host::ResourceStore::Current().root(), std::filesystem::path(QV_FIXTURES_DIR "/platform/content"));
    EXPECT_FALSE(host::Device::Current().IsNetworkReachable());
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(data) / "device_id"));
    EXPECT_EQ(host::Screen::Current().safeAreaInsets(), (host::SafeAreaInsets{1, 2, 3, 4}));
    host::GamesService::Current().Activate();
    host::GamesService::Current().Authenticate({});  // no World: answered at once
    EXPECT_EQ(host::GamesService::Current().PlayerId(), "acct-9");
    host::Analytics::Current().StartDataCollection("u");
    host::PreferenceStore::Current().SetInt("unsaved at exit", 5);
  }
  EXPECT_NE(host::PreferenceStore::Current().GetInt("unsaved at exit", -1), 5);  // the stand-in again
  EXPECT_FALSE(host::GamesService::Current().IsAuthenticated());
  EXPECT_FALSE(host::Analytics::Current().IsCollecting());
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(data) / "analytics.jsonl"));
  // Quitting saved what was written.
  host::SqlitePreferenceStore reopened(std::filesystem::path(data) / "preferences.sqlite");
  EXPECT_EQ(reopened.GetInt("unsaved at exit"), 5);

  CLI::App bad;
  host::PlatformOptions badOptions;
  host::AddPlatformOptions(bad, badOptions);
  std::vector<std::string> badArgs = {"game", "--safe-area", "1,2"};
  std::vector<char*> badArgv;
  for (auto& a : badArgs) badArgv.push_back(a.data());
  EXPECT_THROW(bad.parse(static_cast<int>(badArgv.size()), badArgv.data()), CLI::ParseError);
}

// The app fills in the per-user folder when --data-dir is not given; a Platform without one
// would put the player's files in whatever folder the process was started from.
TEST_F(PlatformServices, PlatformWithoutADataFolderIsRefused) {
  host::PlatformOptions options;
  options.contentDir = QV_FIXTURES_DIR "/platform/content";
  host::PreferenceStore* const before = &host::PreferenceStore::Current();
  EXPECT_THROW(host::Platform{options}, std::invalid_argument);
  EXPECT_EQ(&host::PreferenceStore::Current(), before);  // nothing was installed
}

// Folders given on the command line that cannot serve are reported, not silently ignored.
TEST_F(PlatformServices, UnusableContentAndCloudFoldersAreReported) {
  std::ofstream(dir / "a-file") << "not a folder";
  auto parseError = [](std::vector<std::string> args) -> std::string {
    CLI::App app;
    host::PlatformOptions options;
    host::AddPlatformOptions(app, options);
    args.insert(args.begin(), "game");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    try {
      app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& e) {
      return e.what();
    }
    return "";
  };
  const std::string file = (dir / "a-file").string(), missing = (dir / "missing").string();
  EXPECT_EQ(parseError({"--content", file}), "--content: " + file + " is not a folder");
  EXPECT_EQ(parseError({"--content", missing}), "--content: " + missing + " does not exist");
  EXPECT_NE(parseError({"--content", (dir / std::string(300, 'x')).string()}).find("File name too long"),
            std::string::npos);
  EXPECT_EQ(parseError({"--content", QV_FIXTURES_DIR "/platform/content"}), "");

  for (const std::string& cloud : {file, file + "/inside"}) {
    SCOPED_TRACE(cloud);
    host::PlatformOptions options;
    options.dataDir = (dir / "data").string();
    options.contentDir = QV_FIXTURES_DIR "/platform/content";
    options.cloudDir = cloud;
    log.Clear();
    host::Platform platform(options);
    std::vector<std::string> lines;  // the fixture's content has a broken table of its own
    for (const Log::Entry& e : log.Entries()) {
      if (e.level == Log::Level::Error && e.text.find("cloud") != std::string::npos) lines.push_back(e.text);
    }
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines.front();
    EXPECT_EQ(line.rfind("Platform: the cloud folder " + cloud + " cannot be used (", 0), 0u) << line;
    EXPECT_NE(line.find("will not be kept"), std::string::npos) << line;
  }
}

}  // namespace
