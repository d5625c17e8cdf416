#pragma once
// The game's achievements: the mapping from the game's identifiers to the platform's, and
// the unlock on a completed case. One instance; it persists across scenes once made (the
// game services make it). Every registration publishes AchievementUnlockedEvent with the
// game's identifier, also for one the mapping does not know (which unlocks nothing).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/platform/Achievement.h"
#include "game/platform/AchievementManager.h"
#include "host/scene/Component.h"

namespace game {

class AchievementSystem : public host::Component {
 public:
  AchievementSystem() { receivesFrameCalls_ = false; }

  // Set before the system is first active; when empty, Awake loads the "achievements" table.
  std::vector<AchievementMappingDefinition> _achievementMappings;

  static AchievementSystem* Instance() { return instance_.Get(); }
  static bool IsReady() { return Instance() != nullptr; }
  // The system exists and an account is signed in.
  static bool HasAchievements();
  // Asks the games service for its achievements screen.
  static void ShowAchievementsPanel();

  void RegisterAchievementEvent(const std::string& identifier);
  // Every mapped achievement, in mapping order (later duplicates replace earlier ones in place).
  const std::vector<Achievement>& Achievements() const { return ordered_; }
  // Replaces the platform manager (tests); the system owns it.
  void SetManager(std::unique_ptr<AchievementManager> manager) { _achievementManager = std::move(manager); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline host::Ref<AchievementSystem> instance_;
  std::map<std::string, Achievement> _achievements;
  std::vector<Achievement> ordered_;
  std::unique_ptr<AchievementManager> _achievementManager;
};

}  // namespace game
