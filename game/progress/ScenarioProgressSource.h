#pragma once
// Where the profile finds the live state of the scenario being played when it saves it: the
// scenario controller's discovered items and its thinking elements, the solution
// controller's placements, the exploration controller's seen hotspots and collected
// hintspots. Those components install the callables while a scenario scene runs and reset
// them when it ends; with nothing installed every list is empty and no scenario is active.
//
// The profile's save operations also take the data directly, which is what the scenario
// side and the tests call.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

// One collected hint word of a dialog: the word's hintspot id, its text panel and the
// exploration element the panel belongs to.
struct CollectedHintspot {
  std::string hintspotId;
  std::string dtPanelId;
  std::string explorationElementId;

  friend bool operator==(const CollectedHintspot&, const CollectedHintspot&) = default;
};

struct ScenarioProgressSource {
  struct ChapterAndScenario {
    int chapterNumber = 1;
    int scenarioNumber = 1;
  };

  std::function<std::optional<ChapterAndScenario>()> currentScenario;
  std::function<std::vector<std::string>()> discoveredItems;
  std::function<std::vector<std::string>()> thinkingElementNames;
  // (puzzle ids, placed text keys) of one thinking element, paired by index.
  std::function<std::pair<std::vector<std::string>, std::vector<std::string>>(const std::string&)> solvedPuzzles;
  // hotspot id -> exploration element id, in insertion order.
  std::function<std::vector<std::pair<std::string, std::string>>()> seenHotspots;
  std::function<std::vector<CollectedHintspot>()> collectedHintspots;

  static ScenarioProgressSource& Current() {
    static ScenarioProgressSource current;
    return current;
  }
  static void Reset() { Current() = ScenarioProgressSource{}; }
};

}  // namespace game
