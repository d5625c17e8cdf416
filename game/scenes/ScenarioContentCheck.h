#pragma once
// What a scenario's file names that is not there, found when its scene is built: the scene
// still opens and plays without it, and each fault is logged once per run as a warning that
// names the file and the field (a JSON pointer), in the form of the loader's errors:
//
//   content/scenarios/chapter_01_scenario_01.json: /explorationElements/0/backgroundParameters/backgroundAsset:
//       picture art/x.svg not found; the broken picture shows in its place
//
// Checked: the pictures of the exploration elements and of their hotspots (a missing one
// shows the broken picture), the dialog an OpenDialog action opens and the backgrounds a
// navigation names (the hotspot does nothing of that action), and the words of AddHint
// actions and of the automatically added words (no entry in the "Hints" string table: the
// word has no text to show). Pictures are looked for in host::ResourceStore::Current(). build/casecheck reports these and more before the game runs.
#include <string>
#include <vector>

#include "game/content/ScenarioRecords.h"

namespace game {

class ScenarioContentCheck {
 public:
  // The faults of `scenario` ("<file>: <pointer>: <what>"), in file order.
  static std::vector<std::string> Faults(const ScenarioSetupData& scenario);
  // Logs the faults of `scenario` as warnings, unless they were logged before in this run;
  // returns how many it has.
  static int Report(const ScenarioSetupData& scenario);
};

}  // namespace game
