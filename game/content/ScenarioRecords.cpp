/*
 * Searches a scenario's record lists by exact, case-sensitive name and picks the default header
 * style for a thinking element's kind. A search returns the first match or null; its pointer leads
 * into the scenario's own vector, so it holds only while the scenario lives and that vector is
 * unchanged.
 */
#include "game/content/ScenarioRecords.h"

namespace game {

const ExplorationElementSetupData* ScenarioSetupData::FindExplorationElement(const std::string& elementId) const {
  for (const auto& element : explorationElements) {
    if (element.id == elementId) return &element;
  }
  return nullptr;
}

const ThinkingElementSetupData* ScenarioSetupData::FindThinkingElement(const std::string& thinkingElementName) const {
  for (const auto& element : thinkingElements) {
    if (element.thinkingElementName == thinkingElementName) return &element;
  }
  return nullptr;
}

const StoryPostCardLabels* ScenarioSetupData::FindStoryPostCardLabels(const std::string& thinkingElementName) const {
  for (const auto& labels : storyPostCardLabels) {
    if (labels.thinkingElementName == thinkingElementName) return &labels;
  }
  return nullptr;
}

const PuzzleData* ScenarioSetupData::FindPuzzle(const std::string& pid) const {
  for (const auto& puzzle : solutions.puzzles) {
    if (puzzle.pid == pid) return &puzzle;
  }
  return nullptr;
}

ThinkingElementSetupData::HeaderStyle ThinkingElementSetupData::DefaultHeaderStyle(Kind kind) {
  switch (kind) {
    case Kind::StoryPostcard: return HeaderStyle::Scroll;
    case Kind::IdentityPostcard: return HeaderStyle::Identities;
    // Covers OtherPostcard, LabelsWithFlexibleOrder and both card game kinds; a newly added kind
    // would land here too.
    default: return HeaderStyle::Slots;
  }
}

}  // namespace game
