/*
 * The scenario number is joined as text, so "07" gives "achievement_07_completed"; without a
 * system the report is dropped.
 */
#include "game/platform/AchievementEvent.h"

#include "game/platform/AchievementSystem.h"

namespace game {

void AchievementEvent::ScenarioCompleted(const ScenarioSetupData& scenarioData) {
  if (AchievementSystem* system = AchievementSystem::Instance()) {
    system->RegisterAchievementEvent("achievement_" + scenarioData.scenarioNumber + "_completed");
  }
}

}  // namespace game
