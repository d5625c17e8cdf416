/*
 * Turns game moments into typed analytics events and passes them to AnalyticsHelper, whose result
 * each operation returns. The scenario events share SetScenarioParameters and then append their
 * own values, so the common parameters come first. Enter and exit also share a template that adds
 * the completion flag. The checkpoint and tutorial step events set only their own parameters, and
 * the remaining ones are sent with none.
 */
#include "game/platform/AnalyticsHelperEvents.h"

#include <fmt/format.h>

#include "game/platform/AnalyticsHelper.h"
#include "game/progress/PlayerProfileController.h"
#include "game/progress/TextCodec.h"

namespace game {
namespace {

// Text that does not parse as a 32-bit integer is reported as 0, so a malformed number does not
// stop the event.
std::int32_t Number(const std::string& digits) { return textcodec::ParseInt32(digits).value_or(0); }

}  // namespace

void AnalyticsHelperEvents::SetScenarioParameters(QVBaseEvent& event, PlayerProfileController* profile,
                                                  const ScenarioSetupData& scenarioData, int hintsCollected) {
  // A null profile is allowed: an empty player id is then passed on for hashing, and a count that
  // has to be looked up becomes 0.
  const std::string player = profile != nullptr ? profile->GetCurrentPlayerData().gamerProfileId : std::string();
  event.SetParamater(PROFILE_ID, PlayerProfileController::GetHashedUserId(player));
  event.SetParamater(CHAPTER_NUMBER, Number(scenarioData.chapterNumber));
  event.SetParamater(SCENARIO_NUMBER, Number(scenarioData.scenarioNumber));
  event.SetParamater(SCENARIO_PACKAGE_NAME, std::string(ToString(scenarioData.packageName)));
  // A negative count is the request to look it up. Zero is a real value and is sent as it is.
  if (hintsCollected < 0) hintsCollected = profile != nullptr ? profile->GetCollectedHintCountForScenario(scenarioData) : 0;
  event.SetParamater(HINTS_COLLECTED, static_cast<std::int32_t>(hintsCollected));
  event.SetParamater(HINTS_TOTAL, static_cast<std::int32_t>(scenarioData.totalHints));
}

namespace {

template <class Event>
bool ScenarioEventWithCompletion(PlayerProfileController* profile, const ScenarioSetupData& scenarioData) {
  // Event is the concrete type, whose default constructor supplies the event name; it must derive
  // from QVBaseEvent to be filled and recorded.
  Event event;
  AnalyticsHelperEvents::SetScenarioParameters(event, profile, scenarioData);
  // Completion is judged by order, not by a flag per scenario: with 5 as the last completed one,
  // scenario 3 is reported as completed and scenario 6 is not. Without a profile the flag is
  // false.
  const bool completed =
      profile != nullptr && profile->GetLastCompletedScenario(scenarioData) >= Number(scenarioData.scenarioNumber);
  event.SetParamater(AnalyticsHelperEvents::SCENARIO_COMPLETED, completed);
  return AnalyticsHelper::RecordEvent(event);
}

}  // namespace

bool AnalyticsHelperEvents::OnScenarioEnter(PlayerProfileController* profile, const ScenarioSetupData& scenarioData) {
  return ScenarioEventWithCompletion<QVScenarioEnterEvent>(profile, scenarioData);
}

bool AnalyticsHelperEvents::OnScenarioExit(PlayerProfileController* profile, const ScenarioSetupData& scenarioData) {
  return ScenarioEventWithCompletion<QVScenarioExitEvent>(profile, scenarioData);
}

bool AnalyticsHelperEvents::OnScenarioCompletedFirstTime(PlayerProfileController* profile,
                                                         const ScenarioSetupData& scenarioData) {
  // No completion flag is added here, since the event name already says it.
  QVScenarioCompletedFirstTime event;
  SetScenarioParameters(event, profile, scenarioData);
  return AnalyticsHelper::RecordEvent(event);
}

bool AnalyticsHelperEvents::OnScenarioAllHintCollected(PlayerProfileController* profile,
                                                       const ScenarioSetupData& scenarioData, int hintsCollected) {
  QVAllHintCollected event;
  // The clamp matters because a negative count would make SetScenarioParameters look up the stored
  // hints instead of using the caller's number. A caller passing -1 therefore reports 0.
  SetScenarioParameters(event, profile, scenarioData, hintsCollected < 0 ? 0 : hintsCollected);
  return AnalyticsHelper::RecordEvent(event);
}

bool AnalyticsHelperEvents::OnMistakeCheckerUsed(PlayerProfileController* profile, const ScenarioSetupData& scenarioData,
                                                 const std::string& puzzlePanelName, int usesLeft) {
  QVMistakeCheckerUsedEvent event;
  SetScenarioParameters(event, profile, scenarioData);
  // An empty panel name is replaced so that the parameter always carries readable text.
  event.SetParamater(PUZZLE_PANEL_NAME, puzzlePanelName.empty() ? std::string("unknown") : puzzlePanelName);
  event.SetParamater(MISTAKECHECKER_USES_LEFT, static_cast<std::int32_t>(usesLeft));
  return AnalyticsHelper::RecordEvent(event);
}

bool AnalyticsHelperEvents::ProgressCheckpointComplete(PlayerProfileController*, const ScenarioSetupData& scenarioData) {
  QVProgressCheckpointComplete event;
  // The numbers are inserted as the text of the setup data, without parsing, so leading zeros
  // survive: chapter "1" and scenario "03" end in "_chapter_1_scenario_03". The scenario events
  // send the same fields as integers.
  event.SetParamater(CHECKPOINT_NAME, fmt::format("package_{0}_chapter_{1}_scenario_{2}", ToString(scenarioData.packageName),
                                                  scenarioData.chapterNumber, scenarioData.scenarioNumber));
  event.SetParamater(CHECKPOINT_DESCRIPTION, scenarioData.scenarioName + " completed");
  return AnalyticsHelper::RecordEvent(event);
}

// The event name is all this one carries; the same holds for the start and completion events
// below.
bool AnalyticsHelperEvents::OnNewGameStart() { return AnalyticsHelper::RecordEvent(QVNewGameStart()); }

bool AnalyticsHelperEvents::OnFTUEStart() { return AnalyticsHelper::RecordEvent(QVFTUEStart()); }

bool AnalyticsHelperEvents::OnFTUEStepComplete(int step) {
  QVFTUEStepComplete event;
  std::string name;
  std::string description;
  // Both strings are filled for a number outside the enum too, so such a step is still recorded,
  // with "none" as name and description.
  GetFTUEInfoForStep(step, name, description);
  event.SetParamater(STEP_NAME, name);
  event.SetParamater(STEP_DESCRIPTION, description);
  return AnalyticsHelper::RecordEvent(event);
}

bool AnalyticsHelperEvents::OnFTUEComplete() { return AnalyticsHelper::RecordEvent(QVFTUEComplete()); }

void AnalyticsHelperEvents::GetFTUEInfoForStep(int step, std::string& name, std::string& description) {
  // Clearing first means that the four known steps return an empty description, whatever the
  // caller's string held. Step 2, for example, gives "First hotspot" and an empty description.
  description.clear();
  switch (static_cast<FTUESTEPS>(step)) {
    case FTUESTEPS::INSTRUCTION_DIALOG: name = "Instruction dialog"; return;
    case FTUESTEPS::FIRST_HOTSPOT: name = "First hotspot"; return;
    case FTUESTEPS::FIRST_TEXTHOTSPOT: name = "First text hotspot"; return;
    case FTUESTEPS::FIRST_DRAGDIALOG: name = "First drag dialog"; return;
  }
  // Reached only when no case matched, as each case returns. The cast above accepts any int, so 0
  // or 5 ends here.
  name = "none";
  description = "none";
}

}  // namespace game
