#pragma once
// Where the profile finds the live state of the scenario being played when it saves it: the
// scenario controller's discovered items and its thinking elements, the solution
// controller's placements, the exploration controller's seen hotspots and collected
// hintspots. Those components install the callables while a scenario scene runs and reset
// them when it ends. No hook is ever empty: the defaults answer that no scenario is active
// and every list is empty. Replace a hook with another callable, never with an empty one;
// Reset (and ResetProcessState) puts the defaults back.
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
  // Every hook set to its default.
  ScenarioProgressSource();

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

  // The one table the game uses; starts with the defaults.
  static ScenarioProgressSource& Current();
  // Puts the defaults back into the same table (references to it stay valid).
  static void Reset();
};

}  // namespace game
