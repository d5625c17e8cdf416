#pragma once
// An achievement of the game and its identifier on each platform the game ships on, and the
// content table that lists them ("achievements": GameId, MicrosoftId, PlaystationId, SteamId,
// iOSId, androidId; this platform's games service uses androidId).
#include <string>
#include <vector>

namespace game {

struct Achievement {
  std::string GameId;  // "achievement_" + two-digit scenario number + "_completed"
  std::string MicrosoftId;
  std::string PlaystationId;
  std::string SteamId;
  std::string iOSId;
  std::string androidId;
};

struct AchievementMappingDefinition {
  std::vector<Achievement> achievements;
  // The rows of a content table; rows without a GameId are skipped with a warning.
  static AchievementMappingDefinition Load(const std::string& tableName = "achievements");
};

}  // namespace game
