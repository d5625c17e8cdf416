// The scenario selection's page switch as the headless game runs it: the platform services over
// a temporary data folder, the real picture loader and text measurer, a 1280 x 720 world and the
// start-up services (GameServices). The screen is built by its builder over a full catalogue of
// 18 cases in 7 chapters (3 + 3 + 2 + 3 + 2 for the main game, 3 and 2 for the two further
// packages), the player half way through the main game (cases 1 to 9 solved), so a page holds
// solved, open and locked cards and every look is asked of the profile.
//
//   BM_UpdatePage          UpdatePage from one page of the main game to the next, round the five
//                          pages: cards and props shown and hidden (each shown card asking the
//                          profile for its state again), the arrows, the background and the
//                          chapter's name. Goal: within 2 ms.
//   BM_UpdatePageAndFrame  the same followed by the frame that shows it (World::Step: layout
//                          and the draw list, nothing drawn), what a press of a page arrow costs
//                          until the new page is on screen.
//   BM_Frame               a frame of the selection standing still: the baseline of the above.
//
//   bench_selection --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/content/ScenarioDatabase.h"
#include "game/core/GameGlobals.h"
#include "game/navigation/ScenarioSelection.h"
#include "game/progress/PlayerProfileController.h"
#include "game/scenes/GameServices.h"
#include "game/scenes/ScenarioSelectionSceneBuilder.h"
#include "host/anim/UiAnimatedProperties.h"
#include "host/backends/headless/HeadlessBackend.h"
#include "host/backends/sdl2/SdlSpriteLoader.h"
#include "host/backends/ttf/TtfTextMeasurer.h"
#include "host/core/Log.h"
#include "host/core/ProcessState.h"
#include "host/platform/PlatformOptions.h"
#include "host/scene/World.h"
#include "host/ui/UISystem.h"

namespace {

constexpr float DT = host::headless::HeadlessBackend::FRAME_DT;
constexpr int MAIN_GAME_PAGES = 5;
constexpr int SOLVED = 9;

// The chapters of the catalogue: chapter number, package and number of cases.
struct ChapterShape {
  int chapter;
  game::PackageName package;
  int cases;
};
constexpr ChapterShape CATALOGUE[] = {
    {1, game::PackageName::MainGame, 3}, {2, game::PackageName::MainGame, 3},
    {3, game::PackageName::MainGame, 2}, {4, game::PackageName::MainGame, 3},
    {5, game::PackageName::MainGame, 2}, {6, game::PackageName::DLC1, 3},
    {7, game::PackageName::DLC2, 2}};

game::ScenarioDatabase::ChapterList Catalogue() {
  game::ScenarioDatabase::ChapterList chapters;
  int number = 1;
  for (const ChapterShape& shape : CATALOGUE) {
    auto chapter = std::make_shared<game::ChapterSetupData>();
    chapter->chapterNumber = fmt::format("{:02d}", shape.chapter);
    for (int i = 0; i < shape.cases; ++i, ++number) {
      auto scenario = std::make_shared<game::ScenarioSetupData>();
      scenario->chapterNumber = chapter->chapterNumber;
      scenario->scenarioNumber = fmt::format("{:02d}", number);
      scenario->packageName = shape.package;
      scenario->scenarioName = fmt::format("Case {}", number);
      scenario->identifier = game::GameGlobals::GetPrefixForScenario(shape.chapter, number);
      if (number % 4 == 0) {
        game::IntermissionPropSetupData prop;
        prop.chapterNumber = shape.chapter;
        prop.scenarioNumber = number;
        prop.intermissionName = fmt::format("Aside_{:02d}", number);
        scenario->intermissionProps.push_back(prop);
      }
      chapter->scenarioData.push_back(scenario);
    }
    chapters.push_back(chapter);
  }
  return chapters;
}

// The game's headless process with the selection on screen.
class SelectionScreen {
 public:
  SelectionScreen() {
    host::Log::SetConsoleEnabled(false);
    std::string pattern =
        (std::filesystem::temp_directory_path() / "qv-bench-selection-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) dataFolder_ = pattern;
    host::PlatformOptions options;
    options.dataDir = dataFolder_.string();
    options.locale = "en";
    options.offline = true;
    platform_.emplace(options);
    pictures_ = std::make_unique<host::sdl2::SdlSpriteLoader>(QV_CONTENT_DIR);
    host::SpriteLoader::SetCurrent(pictures_.get());
    host::TextMeasurer::SetCurrent(&measurer_);
    backend_ = std::make_unique<host::headless::HeadlessBackend>(1280, 720, *pictures_);
    world_ = std::make_unique<host::World>();
    backend_->Attach(*world_);
    host::RegisterUiAnimatedProperties();
    game::GameServices::Start(QV_CONTENT_DIR);
    game::ScenarioDatabase::Instance()->SetChapterData(Catalogue());
    world_->Step(DT);
    game::PlayerProfileController* profile = game::PlayerProfileController::Instance();
    for (int n = 1; n <= SOLVED; ++n) {
      const auto* scenario =
          game::ScenarioDatabase::GetScenarioDataForNumber(fmt::format("{:02d}", n));
      profile->SaveScenarioCompletion(*scenario, n);
    }
    world_->scenes().LoadScene(game::ScenarioSelectionSceneBuilder::SCENE_NAME);
    Step(30);
    selection_ =
        host::GameObject::Find("ScenarioSelection")->GetComponent<game::ScenarioSelection>();
  }
  ~SelectionScreen() {
    world_.reset();
    backend_.reset();
    host::TextMeasurer::SetCurrent(nullptr);
    host::SpriteLoader::SetCurrent(nullptr);
    pictures_.reset();
    platform_.reset();
    host::ResetProcessState();
    std::error_code ec;
    if (!dataFolder_.empty()) std::filesystem::remove_all(dataFolder_, ec);
  }
  SelectionScreen(const SelectionScreen&) = delete;
  SelectionScreen& operator=(const SelectionScreen&) = delete;

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      world_->Step(DT);
      world_->System<host::UISystem>().BuildDrawList();
    }
  }
  game::ScenarioSelection& selection() { return *selection_; }
  bool ok() const { return selection_ != nullptr; }

 private:
  std::filesystem::path dataFolder_;
  std::optional<host::Platform> platform_;
  std::unique_ptr<host::sdl2::SdlSpriteLoader> pictures_;
  host::TtfTextMeasurer measurer_;
  std::unique_ptr<host::headless::HeadlessBackend> backend_;
  std::unique_ptr<host::World> world_;
  game::ScenarioSelection* selection_ = nullptr;
};

void BM_UpdatePage(benchmark::State& state) {
  SelectionScreen screen;
  if (!screen.ok()) {
    state.SkipWithError("the selection did not start");
    return;
  }
  int page = 0;
  for (auto _ : state) {
    page = (page + 1) % MAIN_GAME_PAGES;
    screen.selection().UpdatePage(page);
  }
  state.counters["cards"] =
      static_cast<double>(screen.selection().scenarioSelectionElements.size());
  state.counters["props"] = static_cast<double>(screen.selection().intermissionProps.size());
  state.counters["pages"] = screen.selection().GetTotalChapters();
}
BENCHMARK(BM_UpdatePage)->Unit(benchmark::kMicrosecond);

void BM_UpdatePageAndFrame(benchmark::State& state) {
  SelectionScreen screen;
  if (!screen.ok()) {
    state.SkipWithError("the selection did not start");
    return;
  }
  int page = 0;
  for (auto _ : state) {
    page = (page + 1) % MAIN_GAME_PAGES;
    screen.selection().UpdatePage(page);
    screen.Step();
  }
}
BENCHMARK(BM_UpdatePageAndFrame)->Unit(benchmark::kMicrosecond);

void BM_Frame(benchmark::State& state) {
  SelectionScreen screen;
  if (!screen.ok()) {
    state.SkipWithError("the selection did not start");
    return;
  }
  for (auto _ : state) screen.Step();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
