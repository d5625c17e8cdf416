#pragma once
// One row of "scenariodata".
#include <string>

#include "game/content/DefLoader.h"

namespace game {

class ScenarioDef : public DefLoader {
 public:
  int scenarioId = 0;                // "scenarioid"; empty or non-numeric rejects the row
  int chapterId = 0;                 // "chapterid"; the same rule
  std::string vornscene;             // "vornscene": the scenario's scene
  std::string solutionPanelTextKey;  // "solutionpaneltextkey"
  std::string stringTableChapterDef = "general";

  bool Load(CSVReader& csv, const std::string& file, int lineNumber) override;
  // The localized text of solutionPanelTextKey in "general".
  std::string SolutionText() const;
};

}  // namespace game
