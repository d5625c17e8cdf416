#pragma once
// A headless world with one scenario ("chapter_02_scenario_03", scenario 3) whose solution,
// postcard texts, loose blanks and accepted arrangements a test describes before Start(). The
// postcard texts are written to a string table in a temporary content folder and read through
// the real localization service, as the game reads them. Every check result and mistake check
// is recorded.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/EventHandler.h"
#include "game/core/events/ThinkingEvents.h"
#include "game/solution/SolutionController.h"
#include "game/solution/SolutionSources.h"
#include "host/platform/Localization.h"
#include "host/platform/ResourceStore.h"
#include "host/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace solutiontest {

using game::PostcardType;
using game::SolutionController;
using HintTypes = game::HintTypeDef::HintTypes;

struct Placement {
  std::string puzzleId;
  std::string textKey;
};

struct CheckResult {
  std::string elementName;
  int correct = 0;
  int total = 0;
  bool canVibrate = false;
  friend bool operator==(const CheckResult&, const CheckResult&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const CheckResult& r) {
  return out << r.elementName << " " << r.correct << "/" << r.total << (r.canVibrate ? " vibrate" : "");
}

// The header state the thinking element shows for a check result (its status rule).
inline std::string Status(int correct, int total) {
  if (correct < 0) return "EmptySlots";
  if (correct == total) return "Solved";
  if (correct < total - 2) return "MostWrong";
  return "NearlySolved";
}

class SolutionTest : public qvtest::WorldTest {
 protected:
  static constexpr const char* TABLE = "LocTable_chapter_02_scenario_03";

  SolutionTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-solution-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) contentRoot = pattern;
    scenario.identifier = "chapter_02_scenario_03";
    scenario.chapterNumber = "2";
    scenario.scenarioNumber = "03";
    scenario.packageName = game::PackageName::MainGame;
    scenario.solutions.name = "Solution_chapter_02_scenario_03";
    game::SolutionSources::Current().looseBlankCount = [this](const std::string& name) {
      auto it = looseBlanks.find(name);
      return it == looseBlanks.end() ? 0 : it->second;
    };
  }
  ~SolutionTest() override {
    host::Localization::SetCurrent(nullptr);
    game::SolutionSources::Reset();
    std::error_code ec;
    if (!contentRoot.empty()) std::filesystem::remove_all(contentRoot, ec);
  }


 public:
  // ---- describing the scenario (public: case tables describe through these) ----
  void Puzzle(const std::string& pid, const std::string& groupid, HintTypes hintType, std::vector<std::string> answers) {
    scenario.solutions.puzzles.push_back(game::PuzzleData{pid, groupid, hintType, std::move(answers)});
  }
  // A postcard-label entry whose localized text is `text`.
  void Postcard(const std::string& element, const std::string& text) {
    const std::string key = "TEXT_" + element;
    scenario.storyPostCardLabels.push_back(game::StoryPostCardLabels{element, TABLE, key, {}});
    texts[key] = text;
  }
  void LooseBlanks(const std::string& element, int count) { looseBlanks[element] = count; }
  void Arrangement(std::vector<game::pidTKSolutionPair> pairs) {
    if (!scenario.solutionPermutationsData) scenario.solutionPermutationsData.emplace();
    scenario.solutionPermutationsData->dictionaries.push_back(game::DictionaryData{std::move(pairs)});
  }

 protected:
  // ---- running it ----
  // Writes the texts, installs the localization and adds a controller for the scenario.
  SolutionController* Start() {
    std::filesystem::create_directories(contentRoot / "strings");
    std::ofstream table(contentRoot / "strings" / (std::string(TABLE) + ".csv"), std::ios::trunc);
    table << "key,en\n";
    for (const auto& [key, text] : texts) {
      std::string quoted;
      for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
      table << key << ",\"" << quoted << "\"\n";
    }
    table.close();
    if (!localization) {
      resources = std::make_unique<host::ResourceStore>(contentRoot);
      localization = std::make_unique<host::Localization>(*resources);
      host::Localization::SetCurrent(localization.get());
    }
    localization->ReloadTables();

    host::GameObject* object = host::GameObject::Create("SolutionController");
    controller = object->AddComponent<SolutionController>();
    controller->SetScenarioData(&scenario);
    controller->OnSolutionCheckCompleted.Add([this](const std::string& name, int correct, int total, bool vibrate) {
      results.push_back({name, correct, total, vibrate});
    });
    if (!subscribed) {
      subscribed = true;
      game::EventHandler::Instance().SubscribeTo<game::MistakeCheckerEvent>(
          [this](const game::MistakeCheckerEvent& event) { mistakeChecks.push_back(event.Data()); });
    }
    Step(1);
    return controller;
  }

  // The check a thinking element runs when it starts (it learns its blank count from it).
  void Open(PostcardType kind, const std::string& element) {
    controller->CheckSolvedPuzzles(kind, element, SolutionController::CAN_VIBRATE_FALSE,
                                   SolutionController::MISTAKE_CHECK_FALSE);
  }
  void Place(PostcardType kind, const std::string& element, const std::string& pid, const std::string& key) {
    controller->HandleSolution(kind, element, pid, key, SolutionController::CAN_VIBRATE_FALSE);
  }
  void PlaceAll(PostcardType kind, const std::string& element, const std::vector<Placement>& placements) {
    for (const Placement& p : placements) Place(kind, element, p.puzzleId, p.textKey);
  }
  // Runs a mistake check; the published event's data, or nothing when none was published.
  std::optional<game::MistakeCheckerEventData> MistakeCheck(PostcardType kind, const std::string& element) {
    const std::size_t before = mistakeChecks.size();
    controller->CheckSolvedPuzzles(kind, element, SolutionController::CAN_VIBRATE_FALSE,
                                   SolutionController::MISTAKE_CHECK_TRUE);
    if (mistakeChecks.size() == before) return std::nullopt;
    return mistakeChecks.back();
  }
  std::optional<CheckResult> LastResult() const {
    if (results.empty()) return std::nullopt;
    return results.back();
  }
  int ErrorCount() const { return log.Count(host::Log::Level::Error); }

  std::filesystem::path contentRoot;
  game::ScenarioSetupData scenario;
  std::map<std::string, std::string> texts;
  std::map<std::string, int> looseBlanks;
  std::unique_ptr<host::ResourceStore> resources;
  std::unique_ptr<host::Localization> localization;
  SolutionController* controller = nullptr;
  bool subscribed = false;
  std::vector<CheckResult> results;
  std::vector<game::MistakeCheckerEventData> mistakeChecks;
};

}  // namespace solutiontest
