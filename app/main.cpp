// quill-verdict: the game's entry point. Parses the command line, installs the platform
// services, picks the backend and loads the first scene, the logo splash, which makes the
// game's services and leads to the main menu.
//
// --record FILE writes the session's input, seed and frame times to FILE as the game runs;
// --replay FILE plays such a recording again, headless, with the options it was made with and
// in a fresh data folder of its own (removed afterwards) unless --data-dir names one, so a
// replay never touches the player's own progress. See host/backends/SessionRecording.h.
#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <string>

#include "game/progress/ProgressPlatform.h"
#include "game/scenes/GameServices.h"
#include "game/scenes/SplashSceneBuilder.h"
#include "host/anim/UiAnimatedProperties.h"
#include "host/backends/DataFolder.h"
#include "host/backends/RunGame.h"
#include "host/backends/SessionRecorder.h"
#include "host/backends/SessionRecording.h"
#include "host/backends/SessionReplayer.h"
#include "host/core/Log.h"
#include "host/platform/InstanceLock.h"
#include "host/platform/Localization.h"
#include "host/platform/PlatformOptions.h"
#include "host/platform/Random.h"
#include "host/scene/World.h"

namespace {

// A data folder of the replay's own under the temporary folder, removed when the run is over.
class ScratchDataFolder {
 public:
  ScratchDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quill-verdict-replay-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchDataFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDataFolder(const ScratchDataFolder&) = delete;
  ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::string SafeAreaText(const host::SafeAreaInsets& insets) {
  return fmt::format("{0},{1},{2},{3}", insets.left, insets.top, insets.right, insets.bottom);
}

// What the recording says about how the run was started, applied to this one.
bool ApplyRecording(const host::RecordingHeader& header, const std::string& file, bool contentGiven,
                    host::RunOptions& run, host::PlatformOptions& platform, std::string& scenario) {
  if (header.gameVersion != QV_VERSION) {
    host::Log::Warning(fmt::format("{0} was recorded by version {1} of the game; this is version {2}", file,
                                   header.gameVersion, QV_VERSION));
  }
  run.width = header.width;
  run.height = header.height;
  const auto option = [&header](const char* name) {
    auto it = header.options.find(name);
    return it != header.options.end() ? it->second : std::string();
  };
  scenario = option("scenario");
  platform.locale = option("locale");
  platform.account = option("account");
  platform.offline = option("offline") == "true";
  if (const std::string insets = option("safeArea"); !insets.empty()) {
    platform.safeArea = host::ParseSafeArea(insets);
    if (!platform.safeArea) {
      host::Log::Error(file + ", line 1: the safe area '" + insets + "' is not of the form L,T,R,B");
      return false;
    }
  }
  if (!contentGiven && !header.contentDir.empty()) {
    if (std::filesystem::is_directory(header.contentDir)) {
      platform.contentDir = header.contentDir;
    } else {
      host::Log::Warning(fmt::format("{0} was made with the content folder {1}, which is not here; playing with {2}",
                                     file, header.contentDir, platform.contentDir));
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Quill & Verdict: a detective deduction game"};
  host::RunOptions run;
  host::PlatformOptions platformOptions;
  host::AddRunOptions(app, run);
  host::AddPlatformOptions(app, platformOptions);
  std::string scenario;
  app.add_option("--scenario", scenario,
                 "Start straight in this case, such as chapter_01_scenario_02, instead of the title screen "
                 "(for developers)");
  std::string recordFile, replayFile;
  std::uint64_t seed = 0;
  auto* record = app.add_option("--record", recordFile,
                                "Record this session's input, seed and frame times to FILE (to attach to a bug report)")
                     ->type_name("FILE");
  auto* replay = app.add_option("--replay", replayFile,
                                "Play a recorded session again, headless, in a fresh data folder unless --data-dir is "
                                "given; --screenshot writes its last frame")
                     ->type_name("FILE")
                     ->excludes(record);
  app.add_option("--seed", seed, "Seed of the game's random numbers (default: a new one each run)")->excludes(replay);
  CLI11_PARSE(app, argc, argv);
  if (!replayFile.empty() && app.count("--frames") > 0) {
    host::Log::Error("--frames does not go with --replay: the recording says how many frames it has.");
    return 2;
  }
  if (!replayFile.empty() && app.count("--scenario") > 0) {
    host::Log::Error("--scenario does not go with --replay: the recording says where it starts.");
    return 2;
  }

  std::unique_ptr<host::SessionReplayer> replayer;
  std::unique_ptr<ScratchDataFolder> scratch;
  if (!replayFile.empty()) {
    try {
      replayer = std::make_unique<host::SessionReplayer>(host::ReadRecordingFile(replayFile));
    } catch (const host::RecordingError& e) {
      host::Log::Error(e.what());
      return 2;
    }
    const host::RecordingHeader& header = replayer->recording().header;
    if (!ApplyRecording(header, replayFile, app.count("--content") > 0, run, platformOptions, scenario)) return 2;
    seed = header.seed;
    if (platformOptions.dataDir.empty()) {
      scratch = std::make_unique<ScratchDataFolder>();
      if (scratch->path().empty()) {
        host::Log::Error("Cannot make a data folder for the replay in " +
                         std::filesystem::temp_directory_path().string());
        return 1;
      }
      platformOptions.dataDir = scratch->path();
      // The device's identifier goes into saved progress: a fresh folder would draw a new one
      // for every replay. This one follows from the recording.
      std::ofstream(std::filesystem::path(scratch->path()) / "device_id")
          << fmt::format("{:016x}{:016x}", header.seed, ~header.seed);
    }
    run.replayer = replayer.get();
  } else if (app.count("--seed") == 0) {
    seed = host::Random::FreshSeed();
  }
  host::Random::Seed(seed);
  const std::string dataDirGiven = platformOptions.dataDir;
  const std::string contentDirGiven = app.count("--content") > 0 ? platformOptions.contentDir : "";
  // The identifier names a file of the content folder: only the identifier form is taken.
  static const std::regex identifierForm("chapter_[0-9]{2}_scenario_[0-9]{2}");
  if (!scenario.empty() &&
      (!std::regex_match(scenario, identifierForm) ||
       !std::filesystem::is_regular_file(std::filesystem::path(platformOptions.contentDir) / "scenarios" /
                                         (scenario + ".json")))) {
    host::Log::Error("No case '" + scenario + "' in " + platformOptions.contentDir +
                     "/scenarios (a case is named like chapter_01_scenario_01).");
    return 2;
  }
  run.contentDir = platformOptions.contentDir;
  if (platformOptions.dataDir.empty()) {
    platformOptions.dataDir = host::DefaultDataDir();
    platformOptions.dataDirIsDefault = true;
  }
  run.title = "Quill & Verdict";
  run.icon = "art/ui/window_icon.svg";

  // The services outlive the world: they are made before the run and saved after it. The log
  // file opens once the data folder is known; it also gets the lines the services wrote.
  std::optional<host::Platform> platform;
  try {
    platform.emplace(platformOptions);
  } catch (const host::DataFolderInUse& e) {
    host::Log::Error(e.what());
    return 1;
  }
  host::Log::OpenFile(platform->dataDir() + "/quill-verdict.log");
  host::Log::Information(std::string("Quill & Verdict ") + QV_VERSION + ", data in " + platform->dataDir());

  std::unique_ptr<host::SessionRecorder> recorder;
  if (!recordFile.empty()) {
    host::RecordingHeader header;
    header.gameVersion = QV_VERSION;
    header.seed = seed;
    header.clock = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch()).count();
    header.dataDir = dataDirGiven;
    header.contentDir = contentDirGiven;
    // The locale the run plays in, also when it came from the system: a replay elsewhere must not pick another.
    if (const host::Locale* locale = platform->localization().SelectedLocale()) header.options["locale"] = locale->code;
    if (!scenario.empty()) header.options["scenario"] = scenario;
    if (!platformOptions.account.empty()) header.options["account"] = platformOptions.account;
    if (platformOptions.offline) header.options["offline"] = "true";
    if (platformOptions.safeArea) header.options["safeArea"] = SafeAreaText(*platformOptions.safeArea);
    recorder = std::make_unique<host::SessionRecorder>(recordFile, std::move(header));
    if (!recorder->ok()) return 1;
    run.recorder = recorder.get();
    host::Log::Information("Recording this session to " + recordFile);
  }
  if (replayer != nullptr) host::Log::Information("Replaying " + replayFile);

  const std::string contentDir = platformOptions.contentDir;
  const std::int64_t replayClock = replayer != nullptr ? replayer->recording().header.clock : -1;
  const int status = host::RunGame(run, [scenario, contentDir, replayClock] {
    host::RegisterUiAnimatedProperties();
    host::World& world = host::World::Current();
    if (replayClock >= 0) {
      // Progress stores the wall clock: a replay reads it from the recording's start on, at
      // the pace of the replayed frames, so that every replay stores the same times.
      game::ProgressPlatform::Current().unixNow = [replayClock] {
        return replayClock + static_cast<std::int64_t>(host::World::Current().time().unscaledTime);
      };
    }
    if (!scenario.empty()) {
      // A developer's way straight into a case: the services first, as the splash makes them.
      game::GameServices::Start(contentDir);
      world.scenes().LoadScene(scenario);
      return;
    }
    game::GameServices::RegisterScreens(world.scenes());
    world.scenes().LoadScene(game::SplashSceneBuilder::SCENE_NAME);
  });
  if (replayer != nullptr && status == 0) {
    host::Log::Information(fmt::format("Replayed {0}: {1} frames", replayFile, replayer->framesPlayed()));
  }
  recorder.reset();
  platform.reset();
  host::Log::CloseFile();
  return status;
}
