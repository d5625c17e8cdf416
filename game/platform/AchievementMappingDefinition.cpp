/*
 * Reads the achievement mapping from a CSV table in row order and reports failures to the log
 * instead of the caller.
 */
#include "game/content/CSVReader.h"
#include "game/platform/Achievement.h"
#include "host/core/Log.h"

namespace game {

AchievementMappingDefinition AchievementMappingDefinition::Load(const std::string& tableName) {
  AchievementMappingDefinition definition;
  try {
    CSVReader csv = CSVReader::LoadFromFile(tableName);
    if (!csv.columns()) return definition;
    while (csv.NextLine()) {
      Achievement a;
      // A missing value becomes an empty string, and of the six columns only GameId is required.
      a.GameId = csv.Get("GameId", "");
      a.MicrosoftId = csv.Get("MicrosoftId", "");
      a.PlaystationId = csv.Get("PlaystationId", "");
      a.SteamId = csv.Get("SteamId", "");
      a.iOSId = csv.Get("iOSId", "");
      a.androidId = csv.Get("androidId", "");
      if (a.GameId.empty()) {
        host::Log::Warning("Achievement mapping " + tableName + ": a row without GameId is skipped");
        continue;
      }
      definition.achievements.push_back(std::move(a));
    }
  } catch (const std::exception& e) {
    host::Log::Error("Achievement mapping " + tableName + " cannot be read: " + e.what());
  }
  // After a std::exception the rows read before it are still returned, so a caller can receive a
  // partial list.
  return definition;
}

}  // namespace game
