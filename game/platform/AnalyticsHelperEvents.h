#pragma once
// One operation per analytics event of the game: each builds its event, sets the parameters
// in a fixed order and records it through AnalyticsHelper (dropped while collection is
// stopped). The "profile_id" parameter is the player's analytics id
// (PlayerProfileController::GetHashedUserId), never the account id.
//
// The scenario set of parameters, in this order: profile_id (text), chapter_number,
// scenario_number (integers parsed from the setup data), scenario_package_name (text),
// hints_collected (non-empty hint slots of the scenario), hints_total (the scenario's total).
#include <cstdint>
#include <string>

#include "game/content/ScenarioRecords.h"
#include "game/platform/AnalyticsEvents.h"

namespace game {

class PlayerProfileController;

class AnalyticsHelperEvents {
 public:
  // Parameter names.
  static constexpr const char* PROFILE_ID = "profile_id";
  static constexpr const char* CHAPTER_NUMBER = "chapter_number";
  static constexpr const char* SCENARIO_NUMBER = "scenario_number";
  static constexpr const char* SCENARIO_PACKAGE_NAME = "scenario_package_name";
  static constexpr const char* HINTS_COLLECTED = "hints_collected";
  static constexpr const char* HINTS_TOTAL = "hints_total";
  static constexpr const char* SCENARIO_COMPLETED = "scenario_completed";
  static constexpr const char* PUZZLE_PANEL_NAME = "puzzle_panel_name";
  static constexpr const char* MISTAKECHECKER_USES_LEFT = "mistakechecker_uses_left";
  static constexpr const char* CHECKPOINT_NAME = "checkpoint_name";
  static constexpr const char* CHECKPOINT_DESCRIPTION = "checkpoint_description";
  static constexpr const char* STEP_NAME = "step_name";
  static constexpr const char* STEP_DESCRIPTION = "step_description";

  enum class FTUESTEPS { INSTRUCTION_DIALOG = 1, FIRST_HOTSPOT = 2, FIRST_TEXTHOTSPOT = 3, FIRST_DRAGDIALOG = 4 };

  // Each returns true when the event was recorded.
  static bool OnScenarioEnter(PlayerProfileController* profile, const ScenarioSetupData& scenarioData);
  static bool OnScenarioExit(PlayerProfileController* profile, const ScenarioSetupData& scenarioData);
  static bool OnScenarioCompletedFirstTime(PlayerProfileController* profile, const ScenarioSetupData& scenarioData);
  static bool OnScenarioAllHintCollected(PlayerProfileController* profile, const ScenarioSetupData& scenarioData,
                                         int hintsCollected);
  static bool OnMistakeCheckerUsed(PlayerProfileController* profile, const ScenarioSetupData& scenarioData,
                                   const std::string& puzzlePanelName, int usesLeft);
  static bool ProgressCheckpointComplete(PlayerProfileController* profile, const ScenarioSetupData& scenarioData);
  static bool OnNewGameStart();
  static bool OnFTUEStart();
  static bool OnFTUEStepComplete(int step);
  static bool OnFTUEComplete();
  static void GetFTUEInfoForStep(int step, std::string& name, std::string& description);

  // The scenario set on `event`; `hintsCollected` < 0 counts the stored slots.
  static void SetScenarioParameters(QVBaseEvent& event, PlayerProfileController* profile,
                                    const ScenarioSetupData& scenarioData, int hintsCollected = -1);
};

}  // namespace game
