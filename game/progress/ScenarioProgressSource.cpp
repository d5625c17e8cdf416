/*
 * Supplies the answers given while no scenario has installed its own callables, and the shared
 * table that holds them; Reset overwrites that table in place, which drops the hooks installed
 * before.
 */
#include "game/progress/ScenarioProgressSource.h"

#include "host/core/ProcessState.h"

namespace game {

ScenarioProgressSource::ScenarioProgressSource() {
  currentScenario = [] { return std::optional<ChapterAndScenario>(); };
  discoveredItems = [] { return std::vector<std::string>(); };
  thinkingElementNames = [] { return std::vector<std::string>(); };
  // Two empty lists have equal length, so pairing them by index still holds.
  solvedPuzzles = [](const std::string&) { return std::pair<std::vector<std::string>, std::vector<std::string>>(); };
  seenHotspots = [] { return std::vector<std::pair<std::string, std::string>>(); };
  collectedHintspots = [] { return std::vector<CollectedHintspot>(); };
}

ScenarioProgressSource& ScenarioProgressSource::Current() {
  static ScenarioProgressSource current;
  static const host::ProcessStateReset reset([] { Reset(); });
  return current;
}

void ScenarioProgressSource::Reset() { Current() = ScenarioProgressSource(); }

}  // namespace game
