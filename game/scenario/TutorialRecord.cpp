/*
 * Keeps tutorial progress as integer preferences, one key per player and name, and uses the same
 * records to report each introductory step to analytics once per player. KeyFor is the gate for
 * both uses: an empty key means that nothing can be read or stored.
 */
#include "game/scenario/TutorialRecord.h"

#include "game/platform/AnalyticsHelper.h"
#include "game/progress/KeyType.h"
#include "game/progress/PlayerPrefsHelper.h"

namespace game {

namespace {

std::string StepRecordName(int step) { return "ftue_step_" + std::to_string(step); }

}  // namespace

// Player "p1" and name "ftue_step_2" give "p1_tutorial_ftue_step_2". Changing this format would
// orphan records already stored.
std::string TutorialRecord::KeyFor(std::string_view name) {
  const std::string playerId = PlayerPrefsHelper::GetCurrentPlayerId();
  if (playerId.empty() || name.empty()) return "";
  return playerId + "_tutorial_" + std::string(name);
}

bool TutorialRecord::IsDone(std::string_view name) {
  const std::string key = KeyFor(name);
  return !key.empty() && PlayerPrefsHelper::GetInt(key, 0) != 0;
}

bool TutorialRecord::MarkDone(std::string_view name) {
  const std::string key = KeyFor(name);
  // True is returned only for a new mark; a missing key or an existing mark gives false and writes
  // nothing.
  if (key.empty() || PlayerPrefsHelper::GetInt(key, 0) != 0) return false;
  PlayerPrefsHelper::SetInt(key, 1, PlayerPrefsHelper::FORCE_SAVE_FALSE);
  PlayerPrefsHelper::TryInsertKey(KeyType(key, KeyType::Kind::Int32));
  PlayerPrefsHelper::Save();
  return true;
}

std::string TutorialRecord::StepName(int step) {
  switch (step) {
    case 1: return "Instruction dialog";
    case 2: return "First hotspot";
    case 3: return "First text hotspot";
    case 4: return "First drag dialog";
    default: return "none";
  }
}

std::string TutorialRecord::StepDescription(int step) { return step >= 1 && step <= 4 ? "" : "none"; }

bool TutorialRecord::CompleteStep(FtueStep step) {
  const int value = static_cast<int>(step);
  const std::string name = StepRecordName(value);
  if (KeyFor(name).empty() || IsDone(name)) return false;
  const host::AnalyticsParams parameters{{"step_name", StepName(value)}, {"step_description", StepDescription(value)}};
  // The mark follows a successful event, so a failed one leaves the step open for a later call to
  // report.
  if (!AnalyticsHelper::RecordEvent(FTUE_STEP_COMPLETE, parameters)) return false;
  MarkDone(name);
  return true;
}

// Keeps no record, so every call sends the event again.
bool TutorialRecord::ReportStart() { return AnalyticsHelper::RecordEvent(FTUE_START); }

}  // namespace game
