/*
 * Passes achievement unlocks to the games service as full progress and can log the state the
 * service holds for its achievements. An unlock is dropped without a player or an Android id, and
 * its result is only logged.
 */
#include "game/platform/GooglePlayAchievementManager.h"

#include <fmt/format.h>

#include "game/progress/PlayerProfileController.h"
#include "host/core/Log.h"
#include "host/platform/GamesService.h"

namespace game {

void GooglePlayAchievementManager::UnlockAchievement(const Achievement& achievement) {
  PlayerProfileController* profile = PlayerProfileController::Instance();
  if (profile == nullptr || !profile->HasPlayer()) return;
  if (achievement.androidId.empty()) {
    host::Log::Warning("UnlockAchievement failed: Achievement androidID is null or empty.");
    return;
  }
  // Copied because the callback may run after the caller's achievement is gone.
  const std::string gameId = achievement.GameId;
  host::GamesService::Current().ReportProgress(achievement.androidId, 100.0, [gameId](bool success) {
    host::Log::Information(fmt::format("GooglePlay: reported achievement {0} with result: {1}", gameId, success));
  });
}

void GooglePlayAchievementManager::LogAchievementStatus() {
  for (const auto& state : host::GamesService::Current().Achievements()) {
    host::Log::Information(fmt::format("GooglePlay: achievement {0}: {1} percent, unlocked {2}", state.id,
                                       state.percentComplete, state.unlocked));
  }
}

}  // namespace game
