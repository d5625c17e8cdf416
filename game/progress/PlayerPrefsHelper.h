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
  // Writes every record of a parsed blob into the store, registers it, flushes.
  static void ApplyCloudDataToPlayerPrefs(const std::optional<std::vector<KeyData>>& keyData);

  // ---- readers of a parsed blob ----
  static std::int64_t TryGetLastCloudSavedTimestampFromData(const std::optional<std::vector<KeyData>>& keyData);
  static std::int64_t TryGetLastLocalSaveTimeFromData(const std::optional<std::vector<KeyData>>& keyData);
  static std::int64_t TryGetCreationCloudSaveTimeStampFromData(const std::optional<std::vector<KeyData>>& keyData);
  static std::optional<std::string> TryGetDeviceIdFromCloudData(const std::optional<std::vector<KeyData>>& keyData);
  static std::optional<std::string> TryGetDeviceModelFromData(const std::optional<std::vector<KeyData>>& keyData);
  static std::string TryGetSaveProgressionFromData(const std::optional<std::vector<KeyData>>& keyData);

  // ---- readers of the local store ----
  static std::int64_t TryGetLastTimeSavedToCloud();
  static std::int64_t GetLatestLocalSaveTimestampOnDevice();
  static std::string GetLocalDeviceModel();  // never empty: " " when the platform has none
  static std::optional<std::string> TryGetLocalProgression();
  // chapter + "," + scenario + "," + solved scenarios, freshly computed.
  static std::string GetSaveProgression();

  // At most this many invalid blob pieces are logged one by one; the rest are counted in one
  // line, so that a hostile blob cannot flood the log.
  static constexpr int kMaxLoggedInvalidPieces = 100;
};

}  // namespace game
