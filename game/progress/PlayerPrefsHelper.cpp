/*
 * Keeps a player's progress in the preference store and converts it to and from the save blob. The
 * store cannot be listed by player here, so a registry text under the player id names each
 * registered key and its kind; export, deletion and progress checks walk that registry.
 * TryInsertKey maintains it and raises a save counter, which is compared with a mark to tell
 * whether something changed since the last sync. A blob is parsed into records first, then either
 * queried for its details or applied. Most writes stay unflushed until a caller saves.
 */
#include "game/progress/PlayerPrefsHelper.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "game/core/GameGlobals.h"
#include "game/progress/PlayerProfileController.h"
#include "game/progress/ProgressPlatform.h"
#include "game/progress/ScenarioProgressSource.h"
#include "game/progress/TextCodec.h"
#include "host/core/Log.h"
#include "host/platform/PreferenceStore.h"

namespace game {
namespace {

host::PreferenceStore& Store() { return host::PreferenceStore::Current(); }

// Splits at every separator, keeping empty pieces ("a~" gives "a" and "").
template <class F>
void ForEachPiece(std::string_view text, char separator, F&& f) {
  // A text with n separators gives n + 1 pieces, so empty text still gives one empty piece.
  // Registry readers therefore test for an empty registry first.
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      f(text.substr(start));
      return;
    }
    f(text.substr(start, end - start));
    start = end + 1;
  }
}

std::vector<std::string> Deduplicated(std::vector<std::string> entries) {
  std::unordered_set<std::string> seen;
  std::vector<std::string> result;
  result.reserve(entries.size());
  for (auto& entry : entries) {
    // The set stores a copy before the entry is moved out, and the first occurrence keeps its
    // place in the order.
    if (seen.insert(entry).second) result.push_back(std::move(entry));
  }
  return result;
}

std::string Join(const std::vector<std::string>& entries) {
  std::size_t size = entries.size();
  for (const auto& e : entries) size += e.size();
  std::string out;
  out.reserve(size);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) out.push_back(PlayerPrefsHelper::itemSeparator);
    out += entries[i];
  }
  return out;
}

// The first match wins when a key occurs twice, whereas applying the records writes them in order
// and leaves the last value standing.
const KeyData* FindByKey(const std::optional<std::vector<KeyData>>& keyData, const std::string& key) {
  if (!keyData) return nullptr;
  for (const auto& element : *keyData) {
    if (element.keyType && element.keyType->key && *element.keyType->key == key) return &element;
  }
  return nullptr;
}

std::int64_t TimestampFromData(const std::optional<std::vector<KeyData>>& keyData, const std::string& key) {
  const KeyData* element = FindByKey(keyData, key);
  // A missing record, a missing value and text that is not a number all read as -1, the value
  // callers treat as "not set".
  if (element == nullptr || !element->data) return -1;
  return textcodec::ParseInt64(*element->data).value_or(-1);
}

// Plain concatenation: no separator is put between the id and the name.
std::string Key(const std::string& playerId, std::string_view name) {
  std::string key = playerId;
  key += name;
  return key;
}

// Piece text for the log: a hostile blob may hold megabytes in one piece.
std::string ForLog(std::string_view piece) {
  constexpr std::size_t kMax = 256;
  // A piece of 300 bytes is logged as its first 256 bytes followed by "... (300 bytes)".
  if (piece.size() <= kMax) return std::string(piece);
  return fmt::format("{}... ({} bytes)", piece.substr(0, kMax), piece.size());
}

}  // namespace

// ---- store access ----

void PlayerPrefsHelper::SetString(const std::string& key, const std::string& value, bool forceSave) {
  Store().SetString(key, value);
  if (forceSave) Save();
}

void PlayerPrefsHelper::SetInt(const std::string& key, std::int32_t value, bool forceSave) {
  Store().SetInt(key, value);
  if (forceSave) Save();
}

void PlayerPrefsHelper::SetFloat(const std::string& key, float value, bool forceSave) {
  Store().SetFloat(key, value);
  if (forceSave) Save();
}

std::string PlayerPrefsHelper::GetString(const std::string& key, const std::string& defaultValue) {
  return Store().GetString(key, defaultValue);
}

std::int32_t PlayerPrefsHelper::GetInt(const std::string& key, std::int32_t defaultValue) {
  return Store().GetInt(key, defaultValue);
}

float PlayerPrefsHelper::GetFloat(const std::string& key, float defaultValue) {
  return Store().GetFloat(key, defaultValue);
}

bool PlayerPrefsHelper::HasKey(const std::string& key) { return Store().HasKey(key); }
// The registry entry of the key stays. Code that removes a registered key for good has to rewrite
// the registry too, as DeleteKeysThatContainValue does.
void PlayerPrefsHelper::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void PlayerPrefsHelper::Save() { Store().Save(); }
void PlayerPrefsHelper::DeleteAll() { Store().DeleteAll(); }

// ---- identity and registry ----

std::string PlayerPrefsHelper::GetCurrentPlayerId() {
  const ProgressPlatform& platform = ProgressPlatform::Current();
  // Signed-in and local play use different ids and so separate registries and keys. The platform's
  // id is passed on unchecked, which is why the callers test for an empty one.
  if (platform.IsSignedIn()) return platform.SignedInPlayerId();
  return std::string(GameGlobals::LOCALUSER);
}

// Returns true only when the entry was added to the registry. An entry already held gives false,
// although the save counter and the local save time have been stamped by then; an empty player id
// or a refused key gives false before anything is stamped.
bool PlayerPrefsHelper::TryInsertKey(const KeyType& associatedKeyToAdd) {
  const std::string playerId = GetCurrentPlayerId();
  if (playerId.empty()) {
    host::Log::Error("Gamer profile id was empty, can not store data for an empty id.");
    return false;
  }
  // Entries are compared as whole texts, so the same key registered once as Int32 and once as
  // String makes two entries.
  const std::string entry = associatedKeyToAdd.ToString();
  // The separator inside an entry would split it into pieces that read as nothing, and the
  // key would silently drop out of the cloud save.
  if (entry.find(itemSeparator) != std::string::npos) {
    host::Log::Error("Key contains the registry separator '~' and can not be registered: " + entry);
    return false;
  }

  // One pass over the stored text: views into it for the de-duplicated entries.
  const std::string registry = GetString(playerId, "");
  // The views point into the registry text above, which must stay alive and unchanged until the
  // joined text is built.
  std::vector<std::string_view> entries;
  std::unordered_set<std::string_view> present;
  if (!registry.empty()) {
    ForEachPiece(registry, itemSeparator, [&](std::string_view piece) {
      if (present.insert(piece).second) entries.push_back(piece);
    });
  }

  const std::string timesSavedKey = Key(playerId, pp_key_timesSaved);
  // Stamped before the test for a held entry, so saving a known key again still counts as a
  // change. HasUnsyncedChanges relies on this.
  SetString(Key(playerId, pp_key_lastLocalSaveTime), std::to_string(Now()), FORCE_SAVE_FALSE);
  const std::int32_t timesSaved = GetInt(timesSavedKey, 0);
  // The counter stays at its maximum instead of overflowing.
  SetInt(timesSavedKey, timesSaved < std::numeric_limits<std::int32_t>::max() ? timesSaved + 1 : timesSaved,
         FORCE_SAVE_FALSE);

  std::vector<std::string> added;
  added.reserve(4);
  // Bookkeeping keys missing from the registry are added along with the new entry: the first
  // registration for a player writes these three and then the entry itself.
  for (std::string_view name : {pp_key_timesSaved, pp_key_lastLocalSaveTime, pp_key_lastTimeSavedToCloud}) {
    std::string bookkeeping = KeyType(Key(playerId, name), KeyType::Kind::String).ToString();
    if (present.count(bookkeeping) == 0) added.push_back(std::move(bookkeeping));
  }
  // The bookkeeping entries just appended count as held too: registering one of them must
  // not list it twice.
  bool held = present.count(entry) != 0;
  for (const std::string& e : added) held = held || e == entry;
  if (held) return false;
  added.push_back(entry);

  std::string joined;
  joined.reserve(registry.size() + 256);
  bool first = true;
  const auto append = [&](std::string_view e) {
    if (!first) joined.push_back(itemSeparator);
    joined += e;
    first = false;
  };
  // Old entries keep their order and new ones follow, with repeated pieces already dropped.
  for (std::string_view e : entries) append(e);
  for (const std::string& e : added) append(e);
  SetString(playerId, joined, FORCE_SAVE_FALSE);
  return true;
}

// Gives the pieces as stored, including empty or repeated ones, so callers have to skip or
// deduplicate them.
std::vector<std::string> PlayerPrefsHelper::GetAllKeys() {
  std::vector<std::string> entries;
  const std::string playerId = GetCurrentPlayerId();
  if (playerId.empty()) return entries;
  const std::string registry = GetString(playerId, "");
  if (registry.empty()) return entries;
  ForEachPiece(registry, itemSeparator, [&](std::string_view piece) { entries.emplace_back(piece); });
  return entries;
}

// Deletes this player's registered keys whose name contains the value anywhere: "MainGame_01"
// removes "LOCALUSER_MainGame_01_hintslots". An empty value matches every key that contains the
// player id. Entries that cannot be parsed are kept.
void PlayerPrefsHelper::DeleteKeysThatContainValue(std::string_view value) {
  const std::string playerId = GetCurrentPlayerId();
  // Without a player there is no registry to read, and nothing may be written under "".
  if (playerId.empty()) return;
  std::vector<std::string> kept;
  for (auto& entry : Deduplicated(GetAllKeys())) {
    const auto keyType = KeyType::FromJson(entry);
    if (keyType && keyType->key && keyType->key->find(playerId) != std::string::npos &&
        keyType->key->find(value) != std::string::npos) {
      DeleteKey(*keyType->key);
    } else {
      kept.push_back(std::move(entry));
    }
  }
  // The shortened registry is written after the deletions and flushed with them, so one save
  // covers both.
  SetString(playerId, Join(kept), FORCE_SAVE_TRUE);
}

// ---- time ----

std::int64_t PlayerPrefsHelper::ConvertToEpoch(std::chrono::system_clock::time_point time) {
  // Rounds down to the earlier second, also before 1970: half a second before the epoch gives -1,
  // not 0.
  return std::chrono::floor<std::chrono::seconds>(time).time_since_epoch().count();
}

std::chrono::sys_seconds PlayerPrefsHelper::ConvertFromEpoch(std::int64_t epoch) {
  return std::chrono::sys_seconds(std::chrono::seconds(epoch));
}

std::int64_t PlayerPrefsHelper::Now() { return ProgressPlatform::Current().UnixNow(); }

// ---- save blob ----

std::vector<std::uint8_t> PlayerPrefsHelper::TryGetPlayerDataAsBytes(bool cloudSave) {
  const std::string playerId = GetCurrentPlayerId();
  // Nothing is stamped under an empty player id.
  if (playerId.empty()) return {};

  // Each registration in this block raises the save counter: four details per export, plus one
  // when the creation date is first set. A sync mark taken before the export would therefore no
  // longer match the counter.
  if (cloudSave) {
    const ProgressPlatform& platform = ProgressPlatform::Current();
    const std::string now = std::to_string(Now());
    SetString(Key(playerId, pp_key_lastTimeSavedToCloud), now, FORCE_SAVE_FALSE);
    // The registrations below stamp this time again, so it can end up later than the cloud time
    // when the clock moves on in between.
    SetString(Key(playerId, pp_key_lastLocalSaveTime), now, FORCE_SAVE_FALSE);
    const std::string creationKey = Key(playerId, pp_key_save_creation_date);
    // The creation date is written once; later exports find it and leave it alone.
    if (GetString(creationKey, "-1") == "-1") {
      SetString(creationKey, now, FORCE_SAVE_FALSE);
      TryInsertKey(KeyType(creationKey, KeyType::Kind::String));
    }
    const auto writeDetail = [](std::string_view name, const std::string& value) {
      const std::string key(name);
      SetString(key, value, FORCE_SAVE_FALSE);
      TryInsertKey(KeyType(key, KeyType::Kind::String));
    };
    writeDetail(pp_key_saved_at_deviceID, platform.deviceUniqueId());
    writeDetail(pp_key_progressionTracker, GetSaveProgression());
    writeDetail(pp_key_saved_at_device, platform.deviceModel());
    writeDetail(pp_key_saved_withVersion, platform.clientVersion());
  }

  std::string blob;
  bool any = false;
  for (const std::string& entry : GetAllKeys()) {
    if (entry.empty()) {
      host::Log::Information("KeyType was empty, skipping.");
      continue;
    }
    const auto keyType = KeyType::FromJson(entry);
    if (!keyType || !keyType->key || !keyType->type) {
      host::Log::Information("Skipping: " + entry + ", because its values did not contain a key or type.");
      continue;
    }
    const std::string& key = *keyType->key;
    const std::string& type = *keyType->type;
    std::string value;
    if (type == "Int32") {
      // -1 stands for "not set", both as the default and as a stored value, so such a key is left
      // out of the blob. A stored 0 is exported as "0".
      value = std::to_string(GetInt(key, -1));
      if (value == "-1") continue;
    } else if (type == "String") {
      value = GetString(key, "");
      if (value.empty() || value == "-1") continue;
    } else if (type == "Single") {
      value = textcodec::FormatFloat(GetFloat(key, -1));
      if (value == "-1") continue;
    } else {
      continue;
    }
    // The separator goes before each record but the first, and only once a value is known to be
    // exported, so skipped keys leave no empty pieces.
    if (any) blob.push_back(itemSeparator);
    KeyData(*keyType, std::move(value)).AppendTo(blob);
    any = true;
  }
  // The stamps made above remain in the store even when no record could be written.
  if (!any) {
    host::Log::Error("No data for player: " + playerId +
                     " to return, list of data is either corrupt or empty, returning empty byte array.");
    return {};
  }
  const std::string ascii = textcodec::ToAscii(blob);
  return std::vector<std::uint8_t>(ascii.begin(), ascii.end());
}

std::optional<std::vector<KeyData>> PlayerPrefsHelper::TryConvertBytesToKeyData(const std::vector<std::uint8_t>* bytes) {
  if (bytes == nullptr) {
    host::Log::Error("Input byte array is null or empty.");
    return std::nullopt;
  }
  // An empty vector is left to the span overload, which reports it.
  return TryConvertBytesToKeyData(std::span<const std::uint8_t>(*bytes));
}

std::optional<std::vector<KeyData>> PlayerPrefsHelper::TryConvertBytesToKeyData(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) {
    host::Log::Error("Input byte array is null or empty.");
    return std::nullopt;
  }
  // Decoding as 7-bit text: every byte above 127 reads as '?'.
  std::string text(bytes.size(), '?');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] < 0x80) text[i] = static_cast<char>(bytes[i]);
  }

  std::vector<KeyData> result;
  std::size_t invalid = 0;
  ForEachPiece(text, itemSeparator, [&](std::string_view piece) {
    // Only a complete record is used: a key, its kind and its value. Anything less could
    // only write an empty or meaningless value over the player's own.
    std::optional<KeyData> element;
    // An empty piece counts as invalid without being parsed.
    if (!piece.empty()) element = KeyData::FromJson(piece);
    if (element && element->keyType && element->keyType->key && element->keyType->type && element->data) {
      result.push_back(std::move(*element));
      return;
    }
    // The count goes on after the log limit is reached, so the summary below can say how many
    // pieces were not logged.
    if (++invalid <= static_cast<std::size_t>(kMaxLoggedInvalidPieces)) {
      host::Log::Warning("Invalid KeyData JSON string: " + ForLog(piece));
    }
  });
  if (invalid > static_cast<std::size_t>(kMaxLoggedInvalidPieces)) {
    host::Log::Warning(fmt::format("Invalid KeyData JSON string: {0} more invalid pieces skipped.",
                                   invalid - static_cast<std::size_t>(kMaxLoggedInvalidPieces)));
  }
  // Bytes without one usable record give an empty list, not an absent one; absent means there were
  // no bytes at all. Callers must handle both.
  return result;
}

// Writes the records over the local values and registers their keys. Local keys that the blob does
// not mention are left alone; ReplaceWithCloudData removes those beforehand.
void PlayerPrefsHelper::ApplyCloudDataToPlayerPrefs(const std::optional<std::vector<KeyData>>& keyData) {
  if (!keyData || keyData->empty()) {
    host::Log::Error("Keydata list was empty or null, make sure data is there before using this!");
    return;
  }
  const std::string playerId = GetCurrentPlayerId();
  std::size_t refused = 0;
  for (const KeyData& element : *keyData) {
    if (!element.keyType || !element.keyType->key || !element.keyType->type) continue;
    const std::string& key = *element.keyType->key;
    const std::string& type = *element.keyType->type;
    const std::string data = element.data.value_or("");
    // The registry itself is never written from a blob: a record under the player id would
    // replace the list of every key the player has.
    if (key.empty() || key == playerId) {
      host::Log::Warning("Skipping cloud record with a reserved key: \"" + key + "\"");
      continue;
    }
    // Nothing outside this player's progress: another player's records, the save counter
    // (stamped here, not carried) and the device's settings stay as they are.
    if (!IsPlayerProgressKey(key)) {
      if (++refused <= static_cast<std::size_t>(kMaxLoggedInvalidPieces)) {
        host::Log::Warning("Skipping cloud record outside the player's progress: \"" + ForLog(key) + "\"");
      }
      continue;
    }
    // Raises the save counter once for each record that passed the checks above.
    // ReplaceWithCloudData predicts the final counter from this, so the conditions in both places
    // have to agree.
    TryInsertKey(*element.keyType);
    if (type == "Int32") {
      // A number that cannot be parsed is stored as 0, replacing the local value.
      SetInt(key, textcodec::ParseInt32(data).value_or(0), FORCE_SAVE_FALSE);
    } else if (type == "Single") {
      SetFloat(key, textcodec::ParseFloat(data).value_or(0.0f), FORCE_SAVE_FALSE);
    } else if (type == "String") {
      SetString(key, data, FORCE_SAVE_FALSE);
    }
  }
  // Stamped after the loop, because a record of the blob may have just written the time of the
  // device that made it.
  SetString(Key(playerId, pp_key_lastLocalSaveTime), std::to_string(Now()), FORCE_SAVE_FALSE);
  // The single flush for all records, and for the unflushed deletions and sync mark of
  // ReplaceWithCloudData.
  Save();
}

// Decides which keys a blob may write and which keys a replacement may delete, so a change here
// affects both directions.
bool PlayerPrefsHelper::IsPlayerProgressKey(const std::string& key) {
  const std::string playerId = GetCurrentPlayerId();
  if (playerId.empty() || key.empty() || key == playerId) return false;
  for (std::string_view detail :
       {pp_key_saved_at_deviceID, pp_key_progressionTracker, pp_key_saved_at_device, pp_key_saved_withVersion}) {
    if (key == detail) return true;
  }
  if (key == Key(playerId, pp_key_save_creation_date)) return true;
  const std::string prefix = playerId + "_";
  // The underscore keeps apart ids that begin alike: for player "P1", "P1_a" passes and "P12_a"
  // does not. "P1_" alone is refused, since a name must follow.
  if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return false;
  // The counter is stamped by every registration; the language choice stays on the device.
  return key != Key(playerId, pp_key_timesSaved) &&
         key != prefix + std::string(PlayerProfileController::pp_key_language_adjusted) &&
         key != Key(playerId, PlayerProfileController::pp_key_analytics_id) &&
         key != Key(playerId, pp_key_timesSavedAtSync);
}

// One matching record is enough. This is the gate before local data is deleted, and it is false
// for absent or empty lists.
bool PlayerPrefsHelper::HoldsProgressOfCurrentPlayer(const std::optional<std::vector<KeyData>>& keyData) {
  if (!keyData) return false;
  const std::string playerId = GetCurrentPlayerId();
  if (playerId.empty()) return false;
  for (const KeyData& element : *keyData) {
    if (!element.keyType || !element.keyType->key) continue;
    const std::string& key = *element.keyType->key;
    // The device-wide details carry no player: alone they do not make a blob this player's.
    if (key.compare(0, playerId.size(), playerId) == 0 && IsPlayerProgressKey(key)) return true;
  }
  return false;
}

namespace {

// Keys that every export stamps: present whether or not anything was played.
bool IsBookkeepingKey(const std::string& playerId, const std::string& key) {
  // Played time is listed too, so time spent in the game without any other record does not count
  // as progress.
  for (std::string_view name : {PlayerPrefsHelper::pp_key_timesSaved, PlayerPrefsHelper::pp_key_lastLocalSaveTime,
                                PlayerPrefsHelper::pp_key_lastTimeSavedToCloud, PlayerPrefsHelper::pp_key_playedTime}) {
    if (key == Key(playerId, name)) return true;
  }
  if (key == Key(playerId, PlayerPrefsHelper::pp_key_save_creation_date)) return true;
  for (std::string_view detail : {PlayerPrefsHelper::pp_key_saved_at_deviceID, PlayerPrefsHelper::pp_key_progressionTracker,
                                  PlayerPrefsHelper::pp_key_saved_at_device, PlayerPrefsHelper::pp_key_saved_withVersion}) {
    if (key == detail) return true;
  }
  return false;
}

}  // namespace

// Judges by stored values, not by registry entries: a registered key counts only if it still
// exists and holds more than its reset value.
bool PlayerPrefsHelper::HasLocalProgress() {
  const std::string playerId = GetCurrentPlayerId();
  if (playerId.empty()) return false;
  for (const std::string& entry : GetAllKeys()) {
    const auto keyType = KeyType::FromJson(entry);
    if (!keyType || !keyType->key || !keyType->type) continue;
    const std::string& key = *keyType->key;
    if (IsBookkeepingKey(playerId, key) || !HasKey(key)) continue;
    if (*keyType->type == "Int32") {
      const std::int32_t value = GetInt(key, -1);
      // -1 means not set and 0 a reset value, so neither is progress.
      if (value != -1 && value != 0) return true;
    } else if (*keyType->type == "String") {
      // For example, ",,," holds nothing but commas and does not count, while "a,,," does.
      const std::string value = GetString(key, "");
      // A record emptied by a reset, or hint slots that are all free, is no progress.
      if (!value.empty() && value != "-1" && value.find_first_not_of(',') != std::string::npos) return true;
    } else if (*keyType->type == "Single") {
      if (GetFloat(key, -1) != -1) return true;
    }
  }
  return false;
}

// Compares the save counter with the value noted at the last sync: 12 against 12 means no change,
// and one more registration makes it 13 and returns true. Values written without TryInsertKey go
// unnoticed here.
bool PlayerPrefsHelper::HasUnsyncedChanges() {
  const std::string playerId = GetCurrentPlayerId();
  if (playerId.empty()) return false;
  const std::string synced = Key(playerId, pp_key_timesSavedAtSync);
  // Without a mark this player has never been synced on this device, which counts as changed.
  if (!HasKey(synced)) return true;
  return GetInt(Key(playerId, pp_key_timesSaved), 0) != GetInt(synced, 0);
}

// Copies the counter as it stands now, so whatever was registered between an export and this call
// counts as synced too. The mark is not flushed here.
void PlayerPrefsHelper::MarkSynced() {
  const std::string playerId = GetCurrentPlayerId();
  if (playerId.empty()) return;
  SetInt(Key(playerId, pp_key_timesSavedAtSync), GetInt(Key(playerId, pp_key_timesSaved), 0), FORCE_SAVE_FALSE);
}

// Makes the local progress match the blob. With A, B and C registered and a blob of A, B and D, C
// is deleted with its entry, A and B are overwritten and D is added.
bool PlayerPrefsHelper::ReplaceWithCloudData(const std::optional<std::vector<KeyData>>& keyData) {
  // Has to come first: with a blob of another player, the loop below would find none of this
  // player's keys in it and delete them all.
  if (!HoldsProgressOfCurrentPlayer(keyData)) {
    host::Log::Error("The cloud save holds no progress of player " + GetCurrentPlayerId() + "; nothing was applied.");
    return false;
  }
  const std::string playerId = GetCurrentPlayerId();
  std::unordered_set<std::string> inBlob;
  for (const KeyData& element : *keyData) {
    if (element.keyType && element.keyType->key) inBlob.insert(*element.keyType->key);
  }
  // Registered keys of this player that the blob lacks go, with their registry entries; the
  // counter stays, since the registration below stamps it anyway. Nothing is flushed here:
  // the apply's flush carries the deletions and the new records together.
  std::vector<std::string> kept;
  for (auto& entry : Deduplicated(GetAllKeys())) {
    const auto keyType = KeyType::FromJson(entry);
    // Entries that cannot be parsed are kept, as are keys that IsPlayerProgressKey rejects.
    const bool drop = keyType && keyType->key && inBlob.count(*keyType->key) == 0 &&
                      *keyType->key != Key(playerId, pp_key_timesSaved) && IsPlayerProgressKey(*keyType->key);
    if (drop) {
      DeleteKey(*keyType->key);
    } else {
      kept.push_back(std::move(entry));
    }
  }
  // The apply reads the registry back from the store for each record, so the shortened list must
  // be written before it runs.
  SetString(playerId, Join(kept), FORCE_SAVE_FALSE);
  // Marked before the apply's flush, so the mark and the records reach the file together;
  // the counter the apply raises is what the mark must match.
  std::size_t registrations = 0;
  // Counts the records that the apply will register. With a counter of 10 and five such records
  // the mark becomes 15, the value the counter reaches afterwards, so HasUnsyncedChanges then
  // returns false.
  for (const KeyData& element : *keyData) {
    if (element.keyType && element.keyType->key && element.keyType->type && IsPlayerProgressKey(*element.keyType->key)) {
      ++registrations;
    }
  }
  SetInt(Key(playerId, pp_key_timesSavedAtSync),
         static_cast<std::int32_t>(GetInt(Key(playerId, pp_key_timesSaved), 0) + static_cast<std::int64_t>(registrations)),
         FORCE_SAVE_FALSE);
  ApplyCloudDataToPlayerPrefs(keyData);
  return true;
}

// ---- readers of a parsed blob ----

std::int64_t PlayerPrefsHelper::TryGetLastCloudSavedTimestampFromData(const std::optional<std::vector<KeyData>>& keyData) {
  // The key is built from the current player's id, so a blob written for another player gives -1.
  return TimestampFromData(keyData, Key(GetCurrentPlayerId(), pp_key_lastTimeSavedToCloud));
}

std::int64_t PlayerPrefsHelper::TryGetLastLocalSaveTimeFromData(const std::optional<std::vector<KeyData>>& keyData) {
  return TimestampFromData(keyData, Key(GetCurrentPlayerId(), pp_key_lastLocalSaveTime));
}

std::int64_t PlayerPrefsHelper::TryGetCreationCloudSaveTimeStampFromData(const std::optional<std::vector<KeyData>>& keyData) {
  return TimestampFromData(keyData, Key(GetCurrentPlayerId(), pp_key_save_creation_date));
}

std::optional<std::string> PlayerPrefsHelper::TryGetDeviceIdFromCloudData(const std::optional<std::vector<KeyData>>& keyData) {
  // The device details are stored without a player id, so this lookup works whoever is signed in.
  const KeyData* element = FindByKey(keyData, std::string(pp_key_saved_at_deviceID));
  if (element == nullptr) return std::nullopt;
  return element->data;
}

std::optional<std::string> PlayerPrefsHelper::TryGetDeviceModelFromData(const std::optional<std::vector<KeyData>>& keyData) {
  if (!keyData) return std::nullopt;
  for (const auto& element : *keyData) {
    // Unlike FindByKey, this also requires the String kind and goes on searching past a record of
    // another kind.
    if (element.keyType && element.keyType->key && *element.keyType->key == pp_key_saved_at_device &&
        element.keyType->type && *element.keyType->type == "String") {
      return element.data;
    }
  }
  return std::nullopt;
}

std::string PlayerPrefsHelper::TryGetSaveProgressionFromData(const std::optional<std::vector<KeyData>>& keyData) {
  const KeyData* element = FindByKey(keyData, std::string(pp_key_progressionTracker));
  // A missing record reads as empty text here, whereas TryGetLocalProgression returns an absent
  // value.
  std::string result = element != nullptr ? element->data.value_or("") : std::string();
  host::Log::Information("[Cloud] TryGetSaveProgressionFromData Progression saved value :" + result);
  return result;
}

std::int64_t PlayerPrefsHelper::TryGetPlayedTimeFromData(const std::optional<std::vector<KeyData>>& keyData) {
  const std::int64_t seconds = TimestampFromData(keyData, Key(GetCurrentPlayerId(), pp_key_playedTime));
  // Turns the -1 of a missing or unreadable value into 0, so the result can be shown or added up
  // directly.
  return seconds < 0 ? 0 : seconds;
}

// ---- readers of the local store ----

std::int64_t PlayerPrefsHelper::GetPlayedTimeSeconds() {
  const std::string playerId = GetCurrentPlayerId();
  if (playerId.empty()) return 0;
  return std::max<std::int32_t>(0, GetInt(Key(playerId, pp_key_playedTime), 0));
}

void PlayerPrefsHelper::AddPlayedTimeSeconds(std::int64_t seconds) {
  const std::string playerId = GetCurrentPlayerId();
  if (playerId.empty() || seconds <= 0) return;
  // Added in 64 bits and then capped, since the store holds 32: 2147483640 plus 100 is stored as
  // 2147483647.
  const std::int64_t total =
      std::min<std::int64_t>(GetPlayedTimeSeconds() + seconds, std::numeric_limits<std::int32_t>::max());
  const std::string key = Key(playerId, pp_key_playedTime);
  SetInt(key, static_cast<std::int32_t>(total), FORCE_SAVE_FALSE);
  // Called even if the key is registered already, because this also raises the save counter and so
  // marks the added time as not yet synced.
  TryInsertKey(KeyType(key, KeyType::Kind::Int32));
}

std::int64_t PlayerPrefsHelper::TryGetLastTimeSavedToCloud() {
  const std::string playerId = GetCurrentPlayerId();
  if (playerId.empty()) {
    host::Log::Error("Gamer profile id was empty, can not load latest save timestamp.");
    return -1;
  }
  // Text that is not a number gives -1, the same result as for an empty player id but without the
  // error in the log.
  return textcodec::ParseInt64(GetString(Key(playerId, pp_key_lastTimeSavedToCloud), "")).value_or(-1);
}

std::int64_t PlayerPrefsHelper::GetLatestLocalSaveTimestampOnDevice() {
  const std::string playerId = GetCurrentPlayerId();
  if (playerId.empty()) {
    host::Log::Error("Gamer profile id was empty, can not load latest save timestamp.");
    return -1;
  }
  return textcodec::ParseInt64(GetString(Key(playerId, pp_key_lastLocalSaveTime), "")).value_or(-1);
}

std::string PlayerPrefsHelper::GetLocalDeviceModel() {
  std::string model = ProgressPlatform::Current().deviceModel();
  // An empty model becomes a single space, so callers get non-empty text.
  return model.empty() ? std::string(" ") : model;
}

std::optional<std::string> PlayerPrefsHelper::TryGetLocalProgression() {
  const std::string key(pp_key_progressionTracker);
  // Tells a value that was never stored, which is absent, from one stored as empty text.
  if (!HasKey(key)) return std::nullopt;
  return GetString(key, "");
}

// Builds "chapter,scenario,count": chapter 2, scenario 3 and a count of "5" give "2,3,5". The
// cloud export stores this text as one of its details.
std::string PlayerPrefsHelper::GetSaveProgression() {
  ScenarioProgressSource::ChapterAndScenario current;
  // With no scenario being played, the default numbers of the struct are used; without a profile
  // controller the count is "0".
  if (auto playing = ScenarioProgressSource::Current().currentScenario()) current = *playing;
  PlayerProfileController* profile = PlayerProfileController::Instance();
  const std::string count = profile != nullptr ? profile->CalculateProggression() : std::string("0");
  host::Log::Information("[Cloud] GetSaveProgression calculatedProgress :" + count);
  const std::string result =
      std::to_string(current.chapterNumber) + "," + std::to_string(current.scenarioNumber) + "," + count;
  host::Log::Information("[Cloud] GetSaveProgression saveProgression :" + result);
  return result;
}

}  // namespace game
