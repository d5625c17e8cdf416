/*
 * Merges the mapping definitions into a lookup map and an ordered list holding the same
 * achievements, then passes unlocks to the platform manager. The first instance to awake claims
 * the static reference that the static queries use. Registration depends on Awake having filled
 * the map.
 */
#include "game/platform/AchievementSystem.h"

#include <algorithm>

#include "game/core/EventHandler.h"
#include "game/core/events/ProgressEvents.h"
#include "game/platform/GooglePlayAchievementManager.h"
#include "game/progress/ProgressPlatform.h"
#include "host/core/Log.h"
#include "host/platform/GamesService.h"
#include "host/scene/GameObject.h"

namespace game {

void AchievementSystem::Awake() {
  // A second instance leaves before loading anything, so the first one's state is untouched.
  if (AchievementSystem* existing = instance_.Get(); existing != nullptr && existing != this) {
    host::Log::Information("AchievementSystem: Instance already existed. Skipping");
    host::Destroy(gameObject());
    return;
  }
  instance_ = this;
  if (_achievementMappings.empty()) _achievementMappings.push_back(AchievementMappingDefinition::Load());
  for (const AchievementMappingDefinition& mapping : _achievementMappings) {
    for (const Achievement& achievement : mapping.achievements) {
      const auto known = _achievements.find(achievement.GameId);
      if (known != _achievements.end()) {
        // Map and list must change together. For rows A, B and a second A, the list stays A, B
        // with the newer A in front. The search cannot fail, since each key in the map was also
        // appended to the list.
        known->second = achievement;
        *std::find_if(ordered_.begin(), ordered_.end(),
                      [&](const Achievement& a) { return a.GameId == achievement.GameId; }) = achievement;
      } else {
        _achievements.emplace(achievement.GameId, achievement);
        ordered_.push_back(achievement);
      }
    }
  }
  // A manager set earlier through SetManager is kept.
  if (!_achievementManager) _achievementManager = std::make_unique<GooglePlayAchievementManager>();
}

void AchievementSystem::OnDestroy() {
  // A discarded duplicate must not clear the reference to the live instance.
  if (instance_.Get() == this) instance_.Reset();
}

bool AchievementSystem::HasAchievements() { return IsReady() && ProgressPlatform::Current().IsSignedIn(); }

void AchievementSystem::ShowAchievementsPanel() {
  if (IsReady()) host::GamesService::Current().ShowAchievementsUI();
}

void AchievementSystem::RegisterAchievementEvent(const std::string& identifier) {
  const auto known = _achievements.find(identifier);
  if (known != _achievements.end() && _achievementManager) _achievementManager->UnlockAchievement(known->second);
  EventHandler::Instance().Publish(AchievementUnlockedEvent(identifier));
}

}  // namespace game
