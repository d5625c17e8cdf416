#include "game/content/ScenarioRecords.h"

namespace game {

const ExplorationElementSetupData* ScenarioSetupData::FindExplorationElement(const std::string& elementId) const {
  for (const auto& element : explorationElements) {
    if (element.id == elementId) return &element;
  }
  return nullptr;
}

}  // namespace game
