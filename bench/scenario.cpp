// The scenario scene as the headless game runs it: the platform services over a temporary data
// folder, the real picture loader and text measurer, a 1280 x 720 world, the start-up services
// (GameServices) and the scene built from content by its builder. Every figure is read against
// a baseline measured in the same run:
//
//   BM_Frame/<state>/<case>  World::Step at a fixed 1/60 s (logic, routines, tweens and layout;
//                         nothing is drawn) over 600 frames, as p50 and p99 of the frames' wall
//                         time and of their CPU time. States: an empty world (the baseline), the
//                         heaviest case idle in its first room, idle with its busiest dialog
//                         open, and collecting: the player taps a fresh hint word of that dialog
//                         (through the UI's pointer queue) every 75 frames, so a word is always
//                         on its way to the notebook; collecting once more with the preferences
//                         in memory, which tells apart what the store's flush to disk costs. The
//                         other two cases run idle beside it. Goal: p99 within 167 us (2 % of a
//                         120 Hz frame).
//   BM_SceneLoad/<case>/<cold>  LoadScene to the first interactive frame (the scenario
//                         controller restored, no layout left dirty), nothing drawn, as a first
//                         visit (empty profile). Warm: the process has shown the case before
//                         (pictures, text widths and string tables cached); cold: those caches
//                         emptied first, as on the case's first showing. Beside it the two
//                         reads a load could need:
//   BM_LoadScenarioJson/<case>    the case's file through ScenarioContentLoader, and
//   BM_LoadStringTable/<case>     its string table read and parsed by Localization.
//                         Goal: the load within 50 ms.
//   BM_PeakMemory/<run>   VmHWM of a fresh process (this program started again) that loads the
//                         heaviest case, opens the dialog and plays 600 frames collecting its
//                         words as above, once stepped only and once drawn offscreen as
//                         `--headless` does; beside it the same process with an empty world.
//                         Goal: within 200 MB.
//
// The heaviest of the shipped cases is chapter_01_scenario_02 by count: its string table has
// 456 words (242 and 362 in the others), it has 11 hotspots (7, 9), 12 hint words and 9 blanks
// in its texts (10 and 7, 13 and 8), 20 words to collect (13, 18) and 9 puzzles (9, 8); only
// the first case has more deduction cards (3 against 2). Settled in its first room it is also
// made of the most objects and has the dearest idle frame (BM_Frame's "objects" counter).
//
//   bench_scenario --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/content/ScenarioContentLoader.h"
#include "game/dynamictext/DTTextHint.h"
#include "game/progress/PlayerProfileController.h"
#include "game/scenario/ScenarioController.h"
#include "game/scenes/GameServices.h"
#include "host/anim/UiAnimatedProperties.h"
#include "host/backends/headless/HeadlessBackend.h"
#include "host/backends/sdl2/SdlSpriteLoader.h"
#include "host/backends/ttf/TtfTextMeasurer.h"
#include "host/core/Log.h"
#include "host/core/ProcessState.h"
#include "host/platform/Localization.h"
#include "host/platform/PlatformOptions.h"
#include "host/platform/PreferenceStore.h"
#include "host/platform/ResourceStore.h"
#include "host/platform/StringTable.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/UISystem.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* HEAVIEST = "chapter_01_scenario_02";
constexpr const char* CASES[] = {"chapter_01_scenario_01", "chapter_01_scenario_02", "chapter_01_scenario_03"};
constexpr const char* DIALOG = "Exploration/Dialogs/dlg_ledger";                              // its busiest text
constexpr const char* DIALOG_HOTSPOT = "Exploration/VisibleBackgrounds/bg_office/Picture/Hotspot:hs_ledger";
constexpr const char* EMPTY_SCENE = "Empty";
constexpr float DT = host::headless::HeadlessBackend::FRAME_DT;
constexpr int FRAMES = 600;
constexpr int TAP_EVERY = 75;  // frames: a word lands (at most 0.3 s + 0.9 s) before the next is tapped
constexpr int WIDTH = 1280, HEIGHT = 720;

double Microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// CPU time of this thread, in microseconds: what a frame computes, without the time it waits
// (for a disk, say).
double ThreadCpuMicroseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Nearest-rank percentile of `values` (sorted in place).
double Percentile(std::vector<double>& values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size())));
  return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

double Median(std::vector<double> values) { return Percentile(values, 50); }

// The game's headless process: what app/main.cpp and RunGame make before the first scene.
class HeadlessGame {
 public:
  enum class Services { None, Started };
  // Where the preferences go: the SQLite file of the data folder as in the game, or memory
  // only (Save() then writes nothing), to tell the cost of the disk apart.
  enum class Store { File, Memory };

  explicit HeadlessGame(Services services, Store store = Store::File) {
    host::Log::SetConsoleEnabled(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-bench-scenario-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) dataFolder_ = pattern;
    host::PlatformOptions options;
    options.dataDir = dataFolder_.string();
    options.locale = "en";
    options.offline = true;
    platform_.emplace(options);
    if (store == Store::Memory) host::PreferenceStore::SetCurrent(&memoryStore_);
    pictures_ = std::make_unique<host::sdl2::SdlSpriteLoader>(QV_CONTENT_DIR);
    host::SpriteLoader::SetCurrent(pictures_.get());
    host::TextMeasurer::SetCurrent(measurer_.get());
    backend_ = std::make_unique<host::headless::HeadlessBackend>(WIDTH, HEIGHT, *pictures_);
    world_ = std::make_unique<host::World>();
    backend_->Attach(*world_);
    host::RegisterUiAnimatedProperties();
    world_->scenes().Register(EMPTY_SCENE, [](host::Scene&) {});
    if (services == Services::Started) game::GameServices::Start(QV_CONTENT_DIR);
    Step(3);
  }
  ~HeadlessGame() {
    world_.reset();
    backend_.reset();
    host::TextMeasurer::SetCurrent(nullptr);
    host::SpriteLoader::SetCurrent(nullptr);
    measurer_.reset();
    pictures_.reset();
    if (&host::PreferenceStore::Current() == &memoryStore_) host::PreferenceStore::SetCurrent(nullptr);
    platform_.reset();
    host::ResetProcessState();
    std::error_code ec;
    if (!dataFolder_.empty()) std::filesystem::remove_all(dataFolder_, ec);
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  host::Localization& localization() { return platform_->localization(); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      if (drawing) {
        backend_->Frame(*world_, DT);
      } else {
        world_->Step(DT);
      }
    }
  }

  // Leaves the case for an empty scene and forgets the player's progress, so the next load
  // is a first visit again.
  void Leave() {
    world_->scenes().LoadScene(EMPTY_SCENE);
    Step(2);
    host::PreferenceStore::Current().DeleteAll();
  }
  // The caches a first showing fills: pictures, text widths, string tables.
  void EmptyCaches() {
    host::SpriteLoader::SetCurrent(nullptr);
    backend_.reset();  // it holds the picture loader
    pictures_ = std::make_unique<host::sdl2::SdlSpriteLoader>(QV_CONTENT_DIR);
    host::SpriteLoader::SetCurrent(pictures_.get());
    backend_ = std::make_unique<host::headless::HeadlessBackend>(WIDTH, HEIGHT, *pictures_);
    measurer_->ClearCache();
    localization().ReloadTables();
  }
  // Loads a case and steps to its first interactive frame; the frames it took, or -1.
  int Load(const std::string& identifier) {
    if (!world_->scenes().LoadScene(identifier)) return -1;
    for (int frame = 1; frame <= 30; ++frame) {
      Step();
      game::ScenarioController* controller = game::ScenarioController::Instance();
      if (controller != nullptr && controller->IsStarted() && !world_->System<host::UISystem>().HasDirtyLayouts()) {
        return frame;
      }
    }
    return -1;
  }

  // ---- acting as the player, through the pointer queue ----
  static host::Vec2 ScreenCentre(const host::GameObject& go) {
    return host::Canvas::WorldToScreenPoint(go.transform()->WorldRect().center());
  }
  void QueuePointer(host::PointerInput::Type type, host::Vec2 at) {
    host::PointerInput input;
    input.type = type;
    input.position = at;
    world_->System<host::UISystem>().QueuePointer(input);
  }
  void Tap(host::Vec2 at) {
    for (auto type : {host::PointerInput::Type::Move, host::PointerInput::Type::Down, host::PointerInput::Type::Up}) {
      QueuePointer(type, at);
      Step();
    }
  }
  // Opens the dialog by its hotspot; false when it did not open.
  bool OpenDialog() {
    host::GameObject* hotspot = host::GameObject::Find(DIALOG_HOTSPOT);
    if (hotspot == nullptr) return false;
    Tap(ScreenCentre(*hotspot));
    Step(60);
    host::GameObject* dialog = host::GameObject::Find(DIALOG);
    return dialog != nullptr && dialog->activeInHierarchy();
  }
  // Where to tap the dialog's words not collected yet, in text order.
  std::vector<host::Vec2> FreshWords() {
    std::vector<host::Vec2> at;
    host::GameObject* dialog = host::GameObject::Find(DIALOG);
    game::ScenarioController* controller = game::ScenarioController::Instance();
    if (dialog == nullptr || controller == nullptr) return at;
    for (game::DTTextHint* word : dialog->GetComponentsInChildren<game::DTTextHint>()) {
      host::Button* area = word->touchArea.Get();
      if (word->isCollected || area == nullptr || !area->gameObject()->activeInHierarchy()) continue;
      if (controller->IsHintAlreadycollected(word->collectHintTextKey)) continue;
      at.push_back(ScreenCentre(*area->gameObject()));
    }
    return at;
  }
  // Words in the notebook now.
  static int CollectedCount() {
    game::PlayerProfileController* profile = game::PlayerProfileController::Instance();
    if (profile == nullptr) return 0;
    const std::vector<std::string>& slots = profile->GetCurrentPlayerData().hintSlots;
    return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const std::string& s) { return !s.empty(); }));
  }
  // Objects the active scene is made of, inactive ones included.
  int SceneObjectCount() const {
    int count = 0;
    std::vector<const host::GameObject*> open;
    for (host::GameObject* root : world_->scenes().GetActiveScene()->GetRootGameObjects()) open.push_back(root);
    while (!open.empty()) {
      const host::GameObject* go = open.back();
      open.pop_back();
      ++count;
      for (const auto& child : go->children()) open.push_back(child.get());
    }
    return count;
  }

  // When set, every frame is also drawn offscreen, as the headless run does.
  bool drawing = false;

 private:
  std::filesystem::path dataFolder_;
  std::optional<host::Platform> platform_;  // made first, gone last: the world's services live in it
  host::MemoryPreferenceStore memoryStore_;
  std::unique_ptr<host::sdl2::SdlSpriteLoader> pictures_;
  std::unique_ptr<host::TtfTextMeasurer> measurer_ = std::make_unique<host::TtfTextMeasurer>();
  std::unique_ptr<host::headless::HeadlessBackend> backend_;
  std::unique_ptr<host::World> world_;
};

// ---- the states a frame is measured in ----

enum class State { EmptyWorld, Room, Dialog, Collecting, CollectingStoreInMemory };

const char* StateName(State state) {
  switch (state) {
    case State::EmptyWorld: return "empty world (baseline)";
    case State::Room: return "idle in its first room";
    case State::Dialog: return "idle, dialog open";
    case State::Collecting: return "a word tapped every 75 frames and flying";
    case State::CollectingStoreInMemory: return "collecting as above, preferences in memory (no disk)";
  }
  return "";
}

constexpr host::PointerInput::Type TAP[] = {host::PointerInput::Type::Move, host::PointerInput::Type::Down,
                                            host::PointerInput::Type::Up};

// Brings the game to `state` from wherever it is: a first visit of the case, settled in its
// first room, with the dialog open for the dialog states (which only the heaviest case
// has). An error text when the scene is not as expected.
std::string Prepare(HeadlessGame& game, State state, const std::string& identifier = HEAVIEST) {
  if (state == State::EmptyWorld) return "";
  game.Leave();
  if (game.Load(identifier) < 0) return identifier + " did not load";
  game.Step(60);
  if (state == State::Room) return "";
  if (!game.OpenDialog()) return std::string("the dialog did not open by ") + DIALOG_HOTSPOT;
  if (state >= State::Collecting && game.FreshWords().size() < FRAMES / TAP_EVERY) {
    return std::string("too few words to collect in ") + DIALOG;
  }
  return "";
}

struct Run {
  std::vector<double> frameMicroseconds;     // wall time of each Step
  std::vector<double> frameCpuMicroseconds;  // CPU time of each Step
  int taps = 0;
};

// FRAMES frames of `state`, each Step timed apart from the player's input around it.
Run Play(HeadlessGame& game, State state) {
  Run run;
  run.frameMicroseconds.reserve(FRAMES);
  run.frameCpuMicroseconds.reserve(FRAMES);
  bool tapping = false;
  host::Vec2 at;
  for (int frame = 0; frame < FRAMES; ++frame) {
    if (state >= State::Collecting) {
      const int phase = frame % TAP_EVERY;
      if (phase == 0) {
        const std::vector<host::Vec2> fresh = game.FreshWords();
        tapping = !fresh.empty();
        if (tapping) {
          at = fresh.front();
          ++run.taps;
        }
      }
      if (tapping && phase < 3) game.QueuePointer(TAP[phase], at);
    }
    const double cpuStart = ThreadCpuMicroseconds();
    const Clock::time_point start = Clock::now();
    game.Step();
    run.frameMicroseconds.push_back(Microseconds(Clock::now() - start));
    run.frameCpuMicroseconds.push_back(ThreadCpuMicroseconds() - cpuStart);
  }
  return run;
}

// Time is the mean wall time of a frame; the counters are the medians, over the iterations,
// of each iteration's figure over its 600 frames: wall time (p50_us, p99_us, max_us) and the
// thread's CPU time (cpu_p50_us, cpu_p99_us).
void BM_Frame(benchmark::State& state) {
  const State kind = static_cast<State>(state.range(0));
  const std::string identifier = CASES[state.range(1)];
  HeadlessGame game(kind == State::EmptyWorld ? HeadlessGame::Services::None : HeadlessGame::Services::Started,
                    kind == State::CollectingStoreInMemory ? HeadlessGame::Store::Memory : HeadlessGame::Store::File);
  std::vector<double> p50, p99, worst, cpuP50, cpuP99;
  int taps = 0, collected = 0, objects = 0;
  for (auto _ : state) {
    if (const std::string error = Prepare(game, kind, identifier); !error.empty()) {
      state.SkipWithError(error.c_str());
      break;
    }
    const int before = HeadlessGame::CollectedCount();
    Run run = Play(game, kind);
    double total = 0;
    for (double us : run.frameMicroseconds) total += us;
    state.SetIterationTime(total / FRAMES / 1e6);
    p50.push_back(Percentile(run.frameMicroseconds, 50));
    p99.push_back(Percentile(run.frameMicroseconds, 99));
    worst.push_back(run.frameMicroseconds.back());  // sorted by Percentile
    cpuP50.push_back(Percentile(run.frameCpuMicroseconds, 50));
    cpuP99.push_back(Percentile(run.frameCpuMicroseconds, 99));
    taps = run.taps;
    collected = HeadlessGame::CollectedCount() - before;
    objects = game.SceneObjectCount();
  }
  if (kind >= State::Collecting && collected < taps) state.SkipWithError("a tapped word was not collected");
  state.counters["p50_us"] = Median(p50);
  state.counters["p99_us"] = Median(p99);
  state.counters["max_us"] = Median(worst);
  state.counters["cpu_p50_us"] = Median(cpuP50);
  state.counters["cpu_p99_us"] = Median(cpuP99);
  state.counters["objects"] = objects;
  if (kind >= State::Collecting) {
    state.counters["taps"] = taps;
    state.counters["collected"] = collected;
  }
  state.SetLabel(kind == State::EmptyWorld ? std::string(StateName(kind)) : identifier + ", " + StateName(kind));
}
// The heaviest case in every state, and the other two idle beside it.
BENCHMARK(BM_Frame)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({3, 1})
    ->Args({4, 1})
    ->Args({1, 0})
    ->Args({1, 2})
    ->ArgNames({"state", "case"})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMicrosecond);

// ---- building the scene, and the reads beside it ----

void BM_SceneLoad(benchmark::State& state) {
  const std::string identifier = CASES[state.range(0)];
  const bool cold = state.range(1) != 0;
  HeadlessGame game(HeadlessGame::Services::Started);
  int frames = game.Load(identifier);  // the process has shown the case once
  int objects = 0;
  for (auto _ : state) {
    game.Leave();
    if (cold) game.EmptyCaches();
    const Clock::time_point start = Clock::now();
    frames = game.Load(identifier);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (frames < 0) {
      state.SkipWithError("the scene did not become interactive within 30 frames");
      break;
    }
    objects = game.SceneObjectCount();
  }
  state.counters["frames"] = frames;
  state.counters["objects"] = objects;
  state.SetLabel(identifier + (cold ? ", caches cold" : ", caches warm"));
}
BENCHMARK(BM_SceneLoad)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"case", "cold"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_LoadScenarioJson(benchmark::State& state) {
  host::Log::SetConsoleEnabled(false);
  const std::string identifier = CASES[state.range(0)];
  for (auto _ : state) {
    game::ScenarioContentLoader loader(QV_CONTENT_DIR);
    std::shared_ptr<game::ScenarioSetupData> scenario = loader.LoadScenario(identifier);
    if (!scenario) {
      state.SkipWithError("the case's file did not load");
      break;
    }
    benchmark::DoNotOptimize(scenario.get());
  }
  state.SetLabel(identifier);
}
BENCHMARK(BM_LoadScenarioJson)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_LoadStringTable(benchmark::State& state) {
  host::Log::SetConsoleEnabled(false);
  const std::string identifier = CASES[state.range(0)];
  host::ResourceStore resources(QV_CONTENT_DIR);
  host::Localization localization(resources);
  localization.SelectLocale("en");
  std::size_t entries = 0;
  for (auto _ : state) {
    localization.ReloadTables();
    const host::StringTable* table = localization.GetTable("LocTable_" + identifier);
    if (table == nullptr) {
      state.SkipWithError("the case's string table did not load");
      break;
    }
    entries = table->size();
  }
  state.counters["entries"] = static_cast<double>(entries);
  state.SetLabel(identifier);
}
BENCHMARK(BM_LoadStringTable)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// ---- peak memory, each in a process of its own ----

enum class MemoryRun { EmptyWorld, CaseNotDrawn, CaseDrawn };

const char* MemoryRunName(MemoryRun run) {
  switch (run) {
    case MemoryRun::EmptyWorld: return "empty world (baseline)";
    case MemoryRun::CaseNotDrawn: return "case collecting, not drawn";
    case MemoryRun::CaseDrawn: return "case collecting, drawn offscreen";
  }
  return "";
}

constexpr const char* MEMORY_RUN_OPTION = "--peak-memory-run=";

// The process's peak resident set in kB (VmHWM), or -1.
long PeakResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

// What the child process runs: prints its peak in kB on stdout.
int PeakMemoryChild(MemoryRun which) {
  HeadlessGame game(which == MemoryRun::EmptyWorld ? HeadlessGame::Services::None : HeadlessGame::Services::Started);
  game.drawing = which == MemoryRun::CaseDrawn;
  const State state = which == MemoryRun::EmptyWorld ? State::EmptyWorld : State::Collecting;
  if (const std::string error = Prepare(game, state); !error.empty()) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  Play(game, state);
  std::printf("%ld\n", PeakResidentKb());
  return 0;
}

// Runs this program again for one memory run; its peak in kB, or -1.
long SpawnMemoryRun(MemoryRun which) {
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const std::string option = MEMORY_RUN_OPTION + std::to_string(static_cast<int>(which));
  std::string self = "/proc/self/exe";
  char* argv[] = {self.data(), const_cast<char*>(option.c_str()), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buffer[64];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::strtol(text.c_str(), nullptr, 10);
}

void BM_PeakMemory(benchmark::State& state) {
  const MemoryRun which = static_cast<MemoryRun>(state.range(0));
  long kb = -1;
  for (auto _ : state) kb = SpawnMemoryRun(which);
  if (kb < 0) state.SkipWithError("the memory run failed");
  state.counters["peak_MB"] = static_cast<double>(kb) / 1024.0;
  state.SetLabel(MemoryRunName(which));
}
BENCHMARK(BM_PeakMemory)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strncmp(argv[1], MEMORY_RUN_OPTION, std::strlen(MEMORY_RUN_OPTION)) == 0) {
    const int which = std::atoi(argv[1] + std::strlen(MEMORY_RUN_OPTION));
    if (which < 0 || which > static_cast<int>(MemoryRun::CaseDrawn)) return 2;
    return PeakMemoryChild(static_cast<MemoryRun>(which));
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
