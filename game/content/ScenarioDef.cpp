/*
 * Fills a row's two required numbers through RequireInt and its texts with an empty default;
 * SolutionText looks up the localized text on each call.
 */
#include "game/content/ScenarioDef.h"

#include "game/content/TextDef.h"

namespace game {

bool ScenarioDef::Load(CSVReader& csv, const std::string&, int) {
  scenarioId = RequireInt(csv, "scenarioid");
  chapterId = RequireInt(csv, "chapterid");
  vornscene = csv.Get("vornscene", "");
  solutionPanelTextKey = csv.Get("solutionpaneltextkey", "");
  return true;
}

std::string ScenarioDef::SolutionText() const { return TextDef::GetText(stringTableChapterDef, solutionPanelTextKey); }

}  // namespace game
