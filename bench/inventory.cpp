// Opening the inventory for a selected blank against opening it with no filter.
//
// 66 words are collected (all slots full, of six kinds and two combined ones). Opening the
// panel filtered for a blank (Show with the blank) picks, out of the 66 slots, the words
// whose kinds the blank accepts, hands the grid's cells back to the pool, takes them again for
// the first page (12 cells) with their words and lays the grid out. Each round opens it for one
// of two blanks in turn (a name-or-noun blank and a noun-or-verb blank), so the cells change their
// words every time, as when the player goes from blank to blank. The baseline opens the same
// grid unfiltered, turning between its first two pages so its cells change words too.
// Goal: the filtered rebuild within 200 microseconds.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/content/GameDataLoader.h"
#include "game/content/ScenarioRecords.h"
#include "game/content/TextResources.h"
#include "game/core/GameGlobals.h"
#include "game/dynamictext/DTCollaborators.h"
#include "game/dynamictext/DTDropinLabel.h"
#include "game/dynamictext/DTPanel.h"
#include "game/dynamictext/DTPrefabs.h"
#include "game/dynamictext/DropInLabelManager.h"
#include "game/inventory/HintSelectionPanel.h"
#include "game/inventory/InventoryPrefabs.h"
#include "game/inventory/InventoryScenarioHooks.h"
#include "game/progress/PlayerProfileController.h"
#include "host/backends/ttf/TtfTextMeasurer.h"
#include "host/core/Log.h"
#include "host/core/ProcessState.h"
#include "host/platform/PreferenceStore.h"
#include "host/scene/World.h"
#include "host/ui/Canvas.h"
#include "host/ui/UISystem.h"

namespace {

using HintTypes = game::HintTypeDef::HintTypes;

const char* KINDS[] = {"Name", "Noun", "Verb", "Special", "Number", "Sign", "Name_Noun", "Noun_Verb"};
const char* WORDS[] = {"Marta", "lantern", "rowed", "the storm", "midnight", "anchor", "Skerry Light", "ferry",
                       "the keeper", "brass key", "hid", "westward", "six", "cross", "Gull Rock", "mooring"};

std::string Key(int i) { return "K_WORD" + std::to_string(i); }

struct Scene {
  Scene() {
    host::Log::SetConsoleEnabled(false);
    host::PreferenceStore::SetCurrent(&store);
    host::TextMeasurer::SetCurrent(&measurer);
    std::string table = "textKey,hintType,collectedTextKeyOverride\n";
    for (int i = 0; i < game::GameGlobals::MAX_HINT_SLOTS; ++i) table += Key(i) + "," + KINDS[i % 8] + ",\n";
    game::TextResources::SetLoader([table](const std::string& name) -> std::optional<std::string> {
      if (name == "hinttype_lookup") return table;
      if (name == "chapterdata") return std::string("chapterid,namekey\n");
      if (name == "scenariodata") return std::string("scenarioid,chapterid,vornscene,solutionpaneltextkey\n");
      return std::nullopt;
    });
    game::DTCollaborators::Get().getText = [](const std::string&, const std::string& key) {
      if (key.rfind("K_WORD", 0) != 0) return key;
      const int i = std::stoi(key.substr(6));
      return std::string(WORDS[i % 16]) + (i >= 16 ? " " + std::to_string(i / 16) : std::string());
    };
    scenario = std::make_shared<game::ScenarioSetupData>();
    scenario->chapterNumber = "01";
    scenario->scenarioNumber = "01";
    scenario->packageName = game::PackageName::MainGame;
    scenario->totalHints = game::GameGlobals::MAX_HINT_SLOTS;
    game::InventoryScenarioHooks::Current().scenarioData = [this] {
      return std::shared_ptr<const game::ScenarioSetupData>(scenario);
    };

    world.System<host::UISystem>().SetScreenSize(1920, 1080);
    host::GameObject::Create("Data")->AddComponent<game::GameDataLoader>();
    host::GameObject::Create("Labels")->AddComponent<game::DropInLabelManager>();
    auto* profile = host::GameObject::Create("Profile")->AddComponent<game::PlayerProfileController>();
    Step(2);
    std::vector<std::string> slots;
    for (int i = 0; i < game::GameGlobals::MAX_HINT_SLOTS; ++i) slots.push_back(Key(i));
    profile->SaveHintSlots(*scenario, slots, true);

    panel = game::InventoryPrefabs::Create();
    host::GameObject* postcard = host::GameObject::Create("Postcard");
    postcard->AddComponent<host::Canvas>();
    game::DTCollaborators::Get().puzzleHintType = [](const std::string& pid) {
      return std::optional<HintTypes>(pid == "1" ? HintTypes::Name | HintTypes::Noun : HintTypes::Noun | HintTypes::Verb);
    };
    textPanel = game::DTPrefabs::CreatePanel(postcard, {900, 300});
    textPanel->Configure(nullptr, nullptr, game::DTPanel::ContextType::ThinkingElement);
    textPanel->SetText("It was [labelid=1] who [labelid=2] it.", false);
    Step(3);
    blanks[0] = textPanel->dropInLabelRefences.at(0).Get();
    blanks[1] = textPanel->dropInLabelRefences.at(1).Get();
    // Open once each way: the pool holds the cells and the widths are measured.
    panel->Show(textPanel, blanks[0], nullptr);
    panel->Show(textPanel, blanks[1], nullptr);
    panel->Show(nullptr, nullptr, nullptr);
    Step(30);
  }
  ~Scene() {
    host::TextMeasurer::SetCurrent(nullptr);
    host::PreferenceStore::SetCurrent(nullptr);
    game::TextResources::SetLoader(nullptr);
    host::ResetProcessState();
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(1.0f / 60.0f);
  }
  // The timed openings, apart from the warming ones, so a profiler can be pointed at them
  // alone (valgrind --tool=callgrind --toggle-collect='*Timed*').
  [[gnu::noinline]] void TimedFilteredOpen(int blank) { panel->Show(textPanel, blanks[blank], nullptr); }
  [[gnu::noinline]] void TimedUnfilteredOpen(int page) {
    panel->pageIndexBeforeSelection = page;
    panel->Show(nullptr, nullptr, nullptr);
  }

  host::MemoryPreferenceStore store;
  host::TtfTextMeasurer measurer;
  host::World world;
  std::shared_ptr<game::ScenarioSetupData> scenario;
  game::HintSelectionPanel* panel = nullptr;
  game::DTPanel* textPanel = nullptr;
  game::DTDropinLabel* blanks[2] = {nullptr, nullptr};
};

void BM_OpenFilteredForABlank(benchmark::State& state) {
  Scene scene;
  int blank = 0;
  for (auto _ : state) {
    scene.TimedFilteredOpen(blank);
    blank = 1 - blank;
  }
  state.counters["cells"] = static_cast<double>(scene.panel->GetDropinLabelReferences().size());
  state.counters["fitting"] = static_cast<double>(scene.panel->filteredHints.size());
}
BENCHMARK(BM_OpenFilteredForABlank)->Unit(benchmark::kMicrosecond);

void BM_OpenUnfiltered(benchmark::State& state) {
  Scene scene;
  int page = 0;
  for (auto _ : state) {
    scene.TimedUnfilteredOpen(page);
    page = 1 - page;
  }
  state.counters["cells"] = static_cast<double>(scene.panel->GetDropinLabelReferences().size());
}
BENCHMARK(BM_OpenUnfiltered)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
