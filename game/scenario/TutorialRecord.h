#pragma once
// TutorialRecord: what the current player has already been taught. Each tutorial and each
// first-time step is one integer record under the player id + "_tutorial_" + name, registered
// with the player's keys, so it travels with the save blob and a reset of the whole progress
// (PlayerProfileController::ResetAll) brings every tutorial back.
//
// First-time steps are reported to analytics only once per player: the step's record is
// written when its "ftue_step_complete" event was accepted, so a later scenario load, a second
// pointing hand of the same kind or a reopened panel reports nothing again. An event dropped
// because collection was stopped leaves the step unreported, to be reported the next time.
// Game thread only.
#include <string>
#include <string_view>

namespace game {

class TutorialRecord {
 public:
  enum class FtueStep { INSTRUCTION_DIALOG = 1, FIRST_HOTSPOT = 2, FIRST_TEXTHOTSPOT = 3, FIRST_DRAGDIALOG = 4 };

  static constexpr const char* FTUE_START = "ftue_start";
  static constexpr const char* FTUE_STEP_COMPLETE = "ftue_step_complete";

  // The store key of a tutorial for the current player; empty while there is no player.
  static std::string KeyFor(std::string_view name);
  static bool IsDone(std::string_view name);
  // Records the tutorial as done; true when it was not done before (and there is a player).
  static bool MarkDone(std::string_view name);

  // The analytics texts of a step ("none" for a value outside the table).
  static std::string StepName(int step);
  static std::string StepDescription(int step);
  // Reports the step unless this player's completion of it was reported before; true when it
  // was reported now.
  static bool CompleteStep(FtueStep step);
  // The how-to-play panel was shown.
  static bool ReportStart();
};

}  // namespace game
