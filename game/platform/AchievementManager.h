#pragma once
// The base of the platform achievement managers.
#include "game/platform/Achievement.h"

namespace game {

class AchievementManager {
 public:
  virtual ~AchievementManager() = default;
  virtual void UnlockAchievement(const Achievement& achievement) = 0;
  virtual void LogAchievementStatus() {}
};

}  // namespace game
