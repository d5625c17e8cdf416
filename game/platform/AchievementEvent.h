#pragma once
// What the game reports to the achievement system.
#include "game/content/ScenarioRecords.h"

namespace game {

class AchievementEvent {
 public:
  // A case was completed: registers "achievement_" + its number + "_completed" when the
  // achievement system exists.
  static void ScenarioCompleted(const ScenarioSetupData& scenarioData);
};

}  // namespace game
