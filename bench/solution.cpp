// Judging placements: one placement on the heaviest thinking element (30 blanks: unique blanks,
// first/last name pair groups and a plain group, with 50 accepted arrangements), beside a plain
// string comparison of the same 30 words (the floor any judge pays); and the search for the
// closest accepted arrangement with 30 blanks as the number of arrangements grows, to show it
// grows linearly (hostile content: every arrangement matches part of the words, so the best
// one changes often and no arrangement can be skipped).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/solution/SolutionController.h"
#include "host/core/Log.h"
#include "host/core/ProcessState.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"

namespace {

using game::PostcardType;
using game::SolutionController;
using HintTypes = game::HintTypeDef::HintTypes;

constexpr int kBlanks = 30;
constexpr const char* kElement = "ThinkingElement_StoryPostcard";  // scenario 3 judges it by its arrangements

std::string Pid(int i) { return "pid_" + std::to_string(100 + i).substr(1); }

// The heaviest element: 10 unique blanks, 3 pair groups of 2 people (first and last name
// blanks, 12 in all) and a plain group of 8; `solution` gets the right word of every blank.
game::ScenarioSetupData HeavyScenario(std::vector<std::string>& solution, int arrangements) {
  game::ScenarioSetupData scenario;
  scenario.identifier = "chapter_02_scenario_03";
  scenario.scenarioNumber = "03";
  scenario.packageName = game::PackageName::MainGame;
  auto& puzzles = scenario.solutions.puzzles;
  solution.assign(kBlanks, "");
  for (int i = 0; i < 10; ++i) {
    solution[i] = "HINT_U" + std::to_string(i);
    puzzles.push_back({Pid(i), "unique", HintTypes::Noun, {solution[i]}});
  }
  for (int g = 0; g < 3; ++g) {
    const std::string f0 = "HINT_F" + std::to_string(g) + "0", l0 = "HINT_L" + std::to_string(g) + "0";
    const std::string f1 = "HINT_F" + std::to_string(g) + "1", l1 = "HINT_L" + std::to_string(g) + "1";
    const std::string group = "g" + std::to_string(g) + "=" + f0 + ">" + l0 + "=" + f1 + ">" + l1;
    const int base = 10 + g * 4;
    const std::string words[4] = {f0, l0, f1, l1};
    for (int k = 0; k < 4; ++k) {
      solution[base + k] = words[k];
      puzzles.push_back({Pid(base + k), group, HintTypes::Name, k % 2 == 0 ? std::vector{f0, f1} : std::vector{l0, l1}});
    }
  }
  std::vector<std::string> tools;
  for (int t = 0; t < 8; ++t) tools.push_back("HINT_T" + std::to_string(t));
  for (int t = 0; t < 8; ++t) {
    solution[22 + t] = tools[t];
    puzzles.push_back({Pid(22 + t), "tools", HintTypes::Noun, tools});
  }
  scenario.storyPostCardLabels.push_back({kElement, "LocTable_chapter_02_scenario_03", "POSTCARD", {}});
  // The accepted arrangements: the solution itself, then the solution with the plain group
  // rotated and the people of a pair group exchanged.
  scenario.solutionPermutationsData.emplace();
  for (int a = 0; a < arrangements; ++a) {
    game::DictionaryData data;
    for (int i = 0; i < kBlanks; ++i) {
      std::string key = solution[i];
      if (i >= 22) key = tools[(i - 22 + a) % 8];
      if (a > 0 && i >= 10 && i < 22 && (i - 10) / 4 == a % 3) {
        const int base = 10 + (i - 10) / 4 * 4;
        key = solution[base + (i - base + 2) % 4];  // the group's two people change places
      }
      data.pairs.push_back({Pid(i), key});
    }
    scenario.solutionPermutationsData->dictionaries.push_back(std::move(data));
  }
  return scenario;
}

// A scenario screen with a solution controller for `scenario`, its element's blanks known.
struct Screen {
  explicit Screen(game::ScenarioSetupData& scenario) {
    host::ResetProcessState();  // the accepted arrangements are process-wide: start from none
    host::Log::SetConsoleEnabled(false);
    world = std::make_unique<host::World>();
    controller = host::GameObject::Create("SolutionController")->AddComponent<SolutionController>();
    controller->SetScenarioData(&scenario);
    // The postcard text's blanks, as the localized text would give them.
    for (int i = 0; i < kBlanks; ++i) scenario.storyPostCardLabels[0].labelsInSolver.push_back(Pid(i));
    world->Step(1.0f / 60.0f);
  }
  ~Screen() {
    world.reset();
    host::ResetProcessState();
    host::Log::SetConsoleEnabled(false);
  }
  std::unique_ptr<host::World> world;
  SolutionController* controller = nullptr;
};

// Arg 0: the last blank gets its right word (every word is right, so the judgement is the
// solution's); arg 1: it gets a word already placed in its group (one wrong, so the closest
// accepted arrangement is searched as well).
void BM_JudgeOnePlacement(benchmark::State& state) {
  std::vector<std::string> solution;
  game::ScenarioSetupData scenario = HeavyScenario(solution, 50);
  Screen screen(scenario);
  SolutionController* controller = screen.controller;
  int reported = 0;
  controller->OnSolutionCheckCompleted.Add([&reported](const std::string&, int correct, int, bool) { reported = correct; });
  for (int i = 0; i + 1 < kBlanks; ++i) {
    controller->HandleSolution(PostcardType::StoryPostcard, kElement, Pid(i), solution[i], false);
  }
  const std::string last = Pid(kBlanks - 1);
  const std::string word = state.range(0) == 0 ? solution[kBlanks - 1] : solution[kBlanks - 2];
  for (auto _ : state) {
    controller->HandleSolution(PostcardType::StoryPostcard, kElement, last, word, false);
    benchmark::DoNotOptimize(reported);
  }
  state.counters["blanks"] = kBlanks;
  state.counters["arrangements"] = static_cast<double>(SolutionController::SolutionPermutaionDictionary().size());
  state.counters["correct"] = reported;
}
BENCHMARK(BM_JudgeOnePlacement)->ArgName("wrong")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The floor: are the 30 placed words the 30 words of the solution?
void BM_JudgeOnePlacement_PlainCompare(benchmark::State& state) {
  std::vector<std::string> solution;
  HeavyScenario(solution, 0);
  std::vector<std::string> placed = solution;
  placed[kBlanks - 1] = solution[kBlanks - 2];
  for (auto _ : state) {
    int correct = 0;
    for (int i = 0; i < kBlanks; ++i) correct += placed[i] == solution[i] ? 1 : 0;
    benchmark::DoNotOptimize(correct);
  }
}
BENCHMARK(BM_JudgeOnePlacement_PlainCompare)->Unit(benchmark::kMicrosecond);

// The closest of N accepted arrangements of 30 blanks. The player placed "HINT_W<i % 7>" in
// blank i; arrangement a agrees with that on a scattered set of blanks that grows with a
// (3 at first, all 30 by the 4000th) and lists its own word elsewhere, so every arrangement
// matches some blanks, ties are frequent and later ones keep overtaking earlier ones.
void BM_ClosestArrangement(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  game::ScenarioSetupData scenario;
  scenario.identifier = "chapter_02_scenario_03";
  scenario.scenarioNumber = "03";
  for (int i = 0; i < kBlanks; ++i) scenario.solutions.puzzles.push_back({Pid(i), "unique", HintTypes::Noun, {"HINT_W0"}});
  scenario.storyPostCardLabels.push_back({kElement, "LocTable_chapter_02_scenario_03", "POSTCARD", {}});
  scenario.solutionPermutationsData.emplace();
  for (int a = 0; a < count; ++a) {
    game::DictionaryData data;
    for (int i = 0; i < kBlanks; ++i) {
      const bool agrees = (i * 7 + a * 13) % 31 < 3 + a * 30 / 4000;
      data.pairs.push_back({Pid(i), agrees ? "HINT_W" + std::to_string(i % 7) : "HINT_X" + std::to_string(a)});
    }
    scenario.solutionPermutationsData->dictionaries.push_back(std::move(data));
  }
  Screen screen(scenario);
  std::vector<std::string> ids, keys;
  for (int i = 0; i < kBlanks; ++i) {
    ids.push_back(Pid(i));
    keys.push_back("HINT_W" + std::to_string(i % 7));
  }
  std::size_t right = 0;
  for (auto _ : state) {
    const auto verdicts = SolutionController::CheckMostMatchingSolutionAndReturnResult(ids, keys);
    right = static_cast<std::size_t>(std::count_if(verdicts.begin(), verdicts.end(), [](const auto& v) { return v.second; }));
    benchmark::DoNotOptimize(right);
  }
  state.counters["arrangements"] = count;
  state.counters["best_right"] = static_cast<double>(right);
  state.SetComplexityN(count);
}
BENCHMARK(BM_ClosestArrangement)
    ->Arg(125)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
