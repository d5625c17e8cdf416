#pragma once
// The one layer over the preference store through which the game reads and writes what it
// remembers between runs.
//
// Besides thin store access it keeps, for the current player (the signed-in account's id, or
// "LOCALUSER"), the key registry: one text under the key equal to the player id, listing the
// text form of every progress key written so far, joined by "~", in first-insertion order.
// The registry is what lets the whole progress be exported as the save blob and deleted per
// content package, since the store cannot list its keys. Settings are written without
// registering and so never travel with the cloud save.
//
// The save blob: the text forms of one KeyData per registered key that holds a value, joined
// by "~", as 7-bit text (each character outside ASCII becomes '?'). A blob read from the
// cloud is outside input: parsing never throws and keeps exactly the elements that read as a
// key record with a key, a kind and a value.
//
// Stored times are Unix seconds written as decimal text, "-1" meaning not set.
// Game thread only.
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/progress/KeyType.h"

namespace game {

class PlayerPrefsHelper {
 public:
  static constexpr bool FORCE_SAVE_TRUE = true;
  static constexpr bool FORCE_SAVE_FALSE = false;
  static constexpr char itemSeparator = '~';

  // Bookkeeping names, appended to the player id.
  static constexpr std::string_view pp_key_lastLocalSaveTime = "_LastLocalSaveTime";
  static constexpr std::string_view pp_key_timesSaved = "_timesSaved";
  static constexpr std::string_view pp_key_lastTimeSavedToCloud = "_LastTimeSavedToCloud";
  static constexpr std::string_view pp_key_save_creation_date = "saveCreationDate";  // no separator
  // Seconds this player has played, accumulated by the game's own frame time (never a
  // difference of wall-clock times); registered as "Int32" so it travels with the blob.
  static constexpr std::string_view pp_key_playedTime = "_PlayedTimeSeconds";
  // The save counter at the last exchange with the cloud (an upload or a taken cloud save);
  // kept on the device only.
  static constexpr std::string_view pp_key_timesSavedAtSync = "_timesSavedAtSync";
  // Details of the latest export from this device; no player prefix.
  static constexpr std::string_view pp_key_saved_at_deviceID = "savedAtDeviceID";
  static constexpr std::string_view pp_key_progressionTracker = "progressionTracker";
  static constexpr std::string_view pp_key_saved_at_device = "savedAtDevice";
  static constexpr std::string_view pp_key_saved_withVersion = "savedWithVersion";

  // ---- store access ----
  static void SetString(const std::string& key, const std::string& value, bool forceSave);
  static void SetInt(const std::string& key, std::int32_t value, bool forceSave);
  static void SetFloat(const std::string& key, float value, bool forceSave);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void Save();
  // Every key of the store: all players, all settings. No flush.
  static void DeleteAll();

  // ---- identity and registry ----
  static std::string GetCurrentPlayerId();
  // Registers a key after its value was written; true when the registry gained the entry.
  // Every call stamps the local save time and the save counter.
  static bool TryInsertKey(const KeyType& associatedKeyToAdd);
  // The registry's entries in stored order, duplicates and empty pieces included.
  static std::vector<std::string> GetAllKeys();
  // Deletes every registered key of the current player containing `value` and drops those
  // entries from the registry; flushes.
  static void DeleteKeysThatContainValue(std::string_view value);

  // ---- time ----
  static std::int64_t ConvertToEpoch(std::chrono::system_clock::time_point time);
  static std::chrono::sys_seconds ConvertFromEpoch(std::int64_t epoch);
  // The current Unix time from the platform clock (injectable, see ProgressPlatform).
  static std::int64_t Now();

  // ---- save blob ----
  // With `cloudSave` stamps the save details first. Empty when there is nothing to export.
  static std::vector<std::uint8_t> TryGetPlayerDataAsBytes(bool cloudSave);
  // Absent for empty input; otherwise the valid elements in blob order (possibly none).
  static std::optional<std::vector<KeyData>> TryConvertBytesToKeyData(std::span<const std::uint8_t> bytes);
  static std::optional<std::vector<KeyData>> TryConvertBytesToKeyData(const std::vector<std::uint8_t>* bytes);
  // Writes every record of a parsed blob into the store, registers it, flushes. Only the
  // current player's progress is written: a record of another player, the registry, the
  // save counter or a setting is skipped and logged.
  static void ApplyCloudDataToPlayerPrefs(const std::optional<std::vector<KeyData>>& keyData);
  // Taking a cloud save: the player's registered keys the blob lacks are deleted first, so the
  // result is the cloud's progress and not a merge with this device's; then the blob is
  // applied; all of it reaches the file in one flush. False (nothing changed) when the list is
  // empty or holds no record of the current player.
  static bool ReplaceWithCloudData(const std::optional<std::vector<KeyData>>& keyData);
  // True when `key` may be written from a blob for the current player.
  static bool IsPlayerProgressKey(const std::string& key);
  // True when the blob holds at least one record of the current player's progress.
  static bool HoldsProgressOfCurrentPlayer(const std::optional<std::vector<KeyData>>& keyData);
  // True when the store holds a registered progress record of the current player (anything
  // beyond the bookkeeping and the export details).
  static bool HasLocalProgress();
  // True when progress was written since the last exchange with the cloud (or never synced).
  static bool HasUnsyncedChanges();
  // Records that the store and the cloud agree now. No flush.
  static void MarkSynced();

  // ---- readers of a parsed blob ----
  static std::int64_t TryGetLastCloudSavedTimestampFromData(const std::optional<std::vector<KeyData>>& keyData);
  static std::int64_t TryGetLastLocalSaveTimeFromData(const std::optional<std::vector<KeyData>>& keyData);
  static std::int64_t TryGetCreationCloudSaveTimeStampFromData(const std::optional<std::vector<KeyData>>& keyData);
  static std::optional<std::string> TryGetDeviceIdFromCloudData(const std::optional<std::vector<KeyData>>& keyData);
  static std::optional<std::string> TryGetDeviceModelFromData(const std::optional<std::vector<KeyData>>& keyData);
  static std::string TryGetSaveProgressionFromData(const std::optional<std::vector<KeyData>>& keyData);
  // The blob's played seconds; 0 when missing or not a number.
  static std::int64_t TryGetPlayedTimeFromData(const std::optional<std::vector<KeyData>>& keyData);

  // ---- readers of the local store ----
  static std::int64_t TryGetLastTimeSavedToCloud();
  static std::int64_t GetLatestLocalSaveTimestampOnDevice();
  static std::string GetLocalDeviceModel();  // never empty: " " when the platform has none
  static std::optional<std::string> TryGetLocalProgression();
  // chapter + "," + scenario + "," + solved scenarios, freshly computed.
  static std::string GetSaveProgression();
  // The current player's played seconds in the store (0 when none).
  static std::int64_t GetPlayedTimeSeconds();
  // Adds whole seconds to the stored played time and registers the key; no flush.
  static void AddPlayedTimeSeconds(std::int64_t seconds);

  // At most this many invalid blob pieces are logged one by one; the rest are counted in one
  // line, so that a hostile blob cannot flood the log.
  static constexpr int kMaxLoggedInvalidPieces = 100;
};

}  // namespace game
