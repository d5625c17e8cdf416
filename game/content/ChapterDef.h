#pragma once
// One row of "chapterdata". `scenarios` is filled by the loader's linking step.
#include <map>
#include <string>

#include "game/content/DefLoader.h"

namespace game {

class ScenarioDef;

class ChapterDef : public DefLoader {
 public:
  int chapterId = 0;       // "chapterid"; an empty or non-numeric value rejects the row
  std::string nameKey;     // "namekey"
  std::map<int, ScenarioDef*> scenarios;  // by scenario id; not owned (the loader's records)
  std::string stringTableChapterDef = "general";

  bool Load(CSVReader& csv, const std::string& file, int lineNumber) override;
  std::string GetLocalizedName() const;
  void SetScenarios(std::map<int, ScenarioDef*> map) { scenarios = std::move(map); }
};

}  // namespace game
