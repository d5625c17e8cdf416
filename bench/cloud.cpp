// Cloud save: the upload after a completed case with 18 cases of progress, side by side with
// the floor for putting the same bytes on disk safely.
//
//   BM_UploadAfterCompletion   the save blob exported with its upload stamps, then committed
//                              to the saved game through the games service: the account's
//                              lock, the read of the current file for the conflict check, the
//                              atomic write (temporary file, fsync, rename, folder fsync).
//                              Goal: within 3 ms (p99).
//   BM_PlainWriteFsyncRename   the same bytes (header and blob) written to a temporary file,
//                              fsynced and renamed over the target: no export, no lock, no
//                              read, no folder fsync.
//
// Each repetition times one upload; p50 and p99 are over the repetitions. Counter
// "file_bytes": the size of the cloud file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/progress/KeyType.h"
#include "game/progress/PlayerPrefsHelper.h"
#include "game/progress/ProgressPlatform.h"
#include "host/core/Log.h"
#include "host/platform/GamesService.h"
#include "host/platform/PreferenceStore.h"

namespace {

using game::KeyType;
using game::PlayerPrefsHelper;
using Service = host::GamesService;

constexpr int SCENARIOS = 18;
constexpr int REPETITIONS = 200;
constexpr const char* SAVE_NAME = "qv1_cloud_save";

std::filesystem::path BenchDir() {
  static std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-bench-cloud-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return std::filesystem::path(pattern);
  }();
  return dir;
}

double Percentile(const std::vector<double>& v, double p) {
  std::vector<double> s = v;
  std::sort(s.begin(), s.end());
  return s[static_cast<std::size_t>(p * static_cast<double>(s.size() - 1))];
}
void AddPercentiles(benchmark::internal::Benchmark* b) {
  b->Iterations(1)
      ->Repetitions(REPETITIONS)
      ->ComputeStatistics("p50", [](const std::vector<double>& v) { return Percentile(v, 0.50); })
      ->ComputeStatistics("p99", [](const std::vector<double>& v) { return Percentile(v, 0.99); })
      ->ReportAggregatesOnly(true)
      ->UseRealTime()
      ->Unit(benchmark::kMicrosecond);
}

// A player who has solved all 18 cases: about a dozen records each, plus the package records.
host::MemoryPreferenceStore& Progress() {
  static host::MemoryPreferenceStore* store = [] {
    host::Log::SetConsoleEnabled(false);
    auto* s = new host::MemoryPreferenceStore();
    host::PreferenceStore::SetCurrent(s);
    static std::int64_t clock = 1700000000;
    game::ProgressPlatform::Current().unixNow = [] { return clock++; };
    auto write = [&](const std::string& key, const std::string& value) {
      s->SetString(key, value);
      PlayerPrefsHelper::TryInsertKey(KeyType(key, KeyType::Kind::String));
    };
    std::string slots;
    for (int i = 0; i < 66; ++i) {
      if (i > 0) slots += ',';
      if (i < 40) slots += "Hint_Word_" + std::to_string(i);
    }
    for (int n = 1; n <= SCENARIOS; ++n) {
      char number[8];
      std::snprintf(number, sizeof number, "%02d", n);
      const std::string prefix = std::string("LOCALUSER_MainGame_") + number + "_";
      write(prefix + "hintslots", slots);
      write(prefix + "discovereditems", "Item_Letter,Item_Knife,Item_Map,Item_Key");
      write(prefix + "tipssearned", "tip_01,tip_02,tip_03");
      write(prefix + "seenhotspots", "hs_door=bg_hall,hs_desk=bg_study,hs_window=bg_study,hs_lamp=bg_hall");
      write(prefix + "collectedhintspots", "hw_1=panel_a,dlg_letter;hw_2=panel_a,dlg_letter;hw_3=panel_b,dlg_note");
      write(prefix + "scenariosCompleted", std::string(",") + number);
      for (const char* element : {"Motive", "Means", "Opportunity"}) {
        write(prefix + "solvedpuzzledata_" + element, "pid_1=Hint_Word_1,pid_2=Hint_Word_2,pid_3=Hint_Word_3");
        write(prefix + "usedhelps_" + element, "2");
      }
    }
    s->SetInt("LOCALUSER_MainGame_lastcompletedscenario", SCENARIOS);
    PlayerPrefsHelper::TryInsertKey(KeyType("LOCALUSER_MainGame_lastcompletedscenario", KeyType::Kind::Int32));
    return s;
  }();
  return *store;
}

// The games service signed in over the bench's cloud folder; without a world it answers at once.
host::FolderGamesService& Games() {
  static host::FolderGamesService* games = [] {
    auto* g = new host::FolderGamesService("LOCALUSER", BenchDir() / "cloud");
    g->Activate();
    g->Authenticate({});
    return g;
  }();
  return *games;
}

Service::Metadata OpenSave() {
  Service::Metadata handle;
  Games().OpenWithAutomaticConflictResolution(SAVE_NAME, Service::DataSource::ReadCacheOrNetwork,
                                              Service::ConflictResolutionStrategy::UseLongestPlaytime,
                                              [&](Service::SavedGameRequestStatus, Service::Metadata meta) { handle = meta; });
  return handle;
}

void BM_UploadAfterCompletion(benchmark::State& state) {
  Progress();
  const Service::Metadata handle = OpenSave();
  if (!handle) {
    state.SkipWithError("the saved game does not open");
    return;
  }
  std::int64_t played = 0;
  for (auto _ : state) {
    const std::vector<std::uint8_t> blob = PlayerPrefsHelper::TryGetPlayerDataAsBytes(true);
    Service::SavedGameMetadataUpdate update;
    update.playedTime = std::chrono::milliseconds(played += 1000);
    update.description = "Saved game at 2026-12-24 10:00:00";
    bool ok = false;
    Games().CommitUpdate(handle, update, blob, [&](Service::SavedGameRequestStatus status, Service::Metadata) {
      ok = status == Service::SavedGameRequestStatus::Success;
    });
    if (!ok) state.SkipWithError("the commit failed");
  }
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(Games().SavedGameFile(SAVE_NAME)));
}
BENCHMARK(BM_UploadAfterCompletion)->Apply(AddPercentiles);

void BM_PlainWriteFsyncRename(benchmark::State& state) {
  Progress();
  OpenSave();
  const std::filesystem::path source = Games().SavedGameFile(SAVE_NAME);
  if (!std::filesystem::exists(source)) {
    state.SkipWithError("run BM_UploadAfterCompletion first: it makes the bytes this one writes");
    return;
  }
  std::string bytes(std::filesystem::file_size(source), '\0');
  if (FILE* in = std::fopen(source.c_str(), "rb")) {
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
    std::fclose(in);
  }
  const std::filesystem::path target = BenchDir() / "plain.qvsave";
  const std::filesystem::path temp = BenchDir() / "plain.qvsave.tmp";
  for (auto _ : state) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                    ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!ok || ::rename(temp.c_str(), target.c_str()) != 0) state.SkipWithError("the plain write failed");
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PlainWriteFsyncRename)->Apply(AddPercentiles);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(BenchDir(), ec);
  return 0;
}
