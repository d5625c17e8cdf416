#pragma once
// Reports an unlock to the host's games service: 100 percent for the achievement's androidId,
// only while the profile has a player.
#include "game/platform/AchievementManager.h"

namespace game {

class GooglePlayAchievementManager : public AchievementManager {
 public:
  void UnlockAchievement(const Achievement& achievement) override;
  void LogAchievementStatus() override;
};

}  // namespace game
