/*
 * Keeps the current player's profile and stores scenario progress as text records in the
 * preference store. A profile event or sign-in answer leads to the active player id being
 * reloaded, and that id prefixes the record keys, so a change of player changes which records are
 * read. Writers join their lists into one text, store it through PlayerPrefsHelper and register
 * the key so that it travels with the cloud save; loaders split the same text back. Start must run
 * first: it claims the single instance, subscribes to the bus and sets up the local player before
 * handling a sign-in answer. While a save hold is on, progress writes are dropped.
 */
#include "game/progress/PlayerProfileController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "game/content/ScenarioDatabase.h"
#include "game/core/EventHandler.h"
#include "game/core/GameGlobals.h"
#include "game/progress/PlayerPrefsHelper.h"
#include "game/progress/TextCodec.h"
#include "host/core/Log.h"
#include "host/platform/Random.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"

namespace game {
namespace {

// ---- the scenario database, as the profile uses it ----


// Every scenario of every chapter the database lists, in content order.
template <class F>
void ForEachListedScenario(F&& f) {
  // A missing database simply means no scenarios: the callback is not called, and a count such as
  // the one in CalculateProggression stays 0.
  ScenarioDatabase* database = ScenarioDatabase::Instance();
  if (database == nullptr) return;
  for (const auto& chapter : database->chapterData()) {
    if (chapter == nullptr) continue;
    for (const auto& scenario : chapter->scenarioData) {
      if (scenario != nullptr) f(*scenario);
    }
  }
}

// Every scenario of the package's chapters (as grouped by the database).
template <class F>
void ForEachScenarioOfPackage(PackageName package, F&& f) {
  // The static lookup is made only once an instance is known to exist. A package without a chapter
  // list is treated as an empty one.
  if (ScenarioDatabase::Instance() == nullptr) return;
  const auto* chapters = ScenarioDatabase::GetChapterForPackages(package);
  if (chapters == nullptr) return;
  for (const ChapterSetupData* chapter : *chapters) {
    for (const auto& scenario : chapter->scenarioData) {
      if (scenario != nullptr) f(*scenario);
    }
  }
}

// Null stands for both "no database yet" and "no entry for this package", so callers need one
// check for either. The list may also be present but empty, which is a separate case to test.
const std::vector<ChapterSetupData*>* ChaptersOfPackage(PackageName package) {
  if (ScenarioDatabase::Instance() == nullptr) return nullptr;
  return ScenarioDatabase::GetChapterForPackages(package);
}

// The first scenario of the package's first chapter, or null.
const ScenarioSetupData* FirstScenarioOfPackage(PackageName package) {
  const auto* chapters = ChaptersOfPackage(package);
  // Each level has to be checked before front() is called, since front() on an empty vector is
  // undefined behaviour. Only the first chapter is looked at: if it has no scenarios, the answer
  // is null even when a later chapter has some.
  if (chapters == nullptr || chapters->empty() || chapters->front()->scenarioData.empty()) return nullptr;
  return chapters->front()->scenarioData.front().get();
}

bool PackageHasChapters(PackageName package) {
  const auto* chapters = ChaptersOfPackage(package);
  return chapters != nullptr && !chapters->empty();
}

// The lookup goes by the number's text and not its value, so the caller must supply the same zero
// padding the database uses, such as "05".
const ScenarioSetupData* ScenarioWithNumber(const std::string& number) {
  if (ScenarioDatabase::Instance() == nullptr) return nullptr;
  return ScenarioDatabase::GetScenarioDataForNumber(number);
}

// ---- record texts ----

std::vector<std::string> Split(std::string_view text, char separator) {
  // Empty pieces are kept, because position carries meaning for the hint slots: "a,,b" gives "a",
  // "" and "b". Empty text still gives one empty piece, so the loaders test for an empty record
  // before they split it.
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// Undoes Split as long as no item contains the separator, so ids and text keys must be free of the
// separators used in their record. An empty list gives empty text, which the loaders read as no
// record.
std::string Join(const std::vector<std::string>& items, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += separator;
    out += items[i];
  }
  return out;
}

// Text that does not parse as a 32-bit integer becomes 0 instead of an error.
int NumberOf(const std::string& digits) { return textcodec::ParseInt32(digits).value_or(0); }


// The packages that deleting all progress walks through. A package left out of this list would
// keep its records.
constexpr PackageName kPackages[] = {PackageName::MainGame, PackageName::DLC1, PackageName::DLC2};

}  // namespace

// ---- lifecycle and profile ----

PlayerProfileController* PlayerProfileController::Instance() { return instance_.Get(); }
bool PlayerProfileController::IsReady() { return instance_.Get() != nullptr; }

void PlayerProfileController::Start() {
  PlayerProfileController* existing = instance_.Get();
  // A second controller, for example from a scene loaded again, removes its own game object and
  // returns before subscribing, so events are not handled twice and the first instance keeps its
  // state.
  if (existing != nullptr && existing != this) {
    host::Log::Information("PlayerProfileController::Instance::Already exist. Skipping");
    host::Destroy(gameObject());
    return;
  }
  instance_ = this;
  host::DontDestroyOnLoad(gameObject());
  // The subscriptions come before the first profile change below, because that change publishes
  // InitPlayer and InitPlayerData must already be listening to load the player id.
  EventHandler& bus = EventHandler::Instance();
  bus.SubscribeTo(this, &PlayerProfileController::OnPlayerProfileChanged);
  bus.SubscribeTo(this, &PlayerProfileController::OnProfileLogoutEvent);
  bus.SubscribeTo(this, &PlayerProfileController::InitPlayerData);
  subscribed_ = true;

  // The platform may answer the sign-in request from inside the call. This flag makes the callback
  // park such an answer until the local profile is set up; otherwise the local profile below would
  // be applied on top of the signed-in one.
  startingUp_ = true;
  InitializeGooglePlay();

  // Play starts under the local id whatever the sign-in result turns out to be, so there is a
  // usable profile while the answer is pending. Without a selected locale, English is requested.
  const std::optional<std::string> selected = ProgressPlatform::Current().selectedLocaleCode();
  OnPlayerProfileChanged(PlayerProfileChangedEvent(std::string(GameGlobals::LOCALUSER), std::string(),
                                                   selected.value_or("en"), std::string()));
  startingUp_ = false;
  // A parked answer is handled only now, after the flag is cleared. The exchange empties the slot
  // before processing, so the same answer cannot be handled a second time.
  if (earlyAnswer_) {
    const ProgressPlatform::SignInStatus status = *std::exchange(earlyAnswer_, std::nullopt);
    ProcessAuthentication(status);
  }
}

// Starts the sign-in and returns without waiting for it. The result arrives through the callback,
// which either parks it for Start or passes it straight to ProcessAuthentication.
void PlayerProfileController::InitializeGooglePlay() {
  // The cloud-save requests are answered by the cloud-save manager, which subscribes itself.
  isWaitingForGoogleLogin_ = true;
  ProgressPlatform& platform = ProgressPlatform::Current();
  platform.activateGamesService();
  // The answer may come after this component is gone; the reference then resolves to null.
  host::Ref<PlayerProfileController> self(this);
  platform.authenticate([self](ProgressPlatform::SignInStatus status) {
    PlayerProfileController* controller = self.Get();
    if (controller == nullptr) return;
    if (controller->startingUp_) {
      controller->earlyAnswer_ = std::move(status);
      return;
    }
    controller->ProcessAuthentication(status);
  });
}

void PlayerProfileController::OnDestroy() {
  // A duplicate that Start turned away never subscribed, so it has nothing to remove from the bus.
  if (subscribed_) {
    EventHandler& bus = EventHandler::Instance();
    bus.UnsubscribeFrom(this, &PlayerProfileController::OnPlayerProfileChanged);
    bus.UnsubscribeFrom(this, &PlayerProfileController::OnProfileLogoutEvent);
    bus.UnsubscribeFrom(this, &PlayerProfileController::InitPlayerData);
    subscribed_ = false;
  }
  // Only the registered instance clears the pointer. Without the comparison, destroying a
  // duplicate would leave the surviving controller unreachable through Instance.
  if (instance_.Get() == this) instance_.Reset();
}

// Turns the sign-in answer into a profile change, calling the handler directly and not through the
// bus. A failed sign-in falls back to the local id, so the game goes on without an account.
void PlayerProfileController::ProcessAuthentication(const ProgressPlatform::SignInStatus& status) {
  if (!status.success) {
    host::Log::Information(fmt::format("GooglePlay: log in failed: {0}", status.name));
    OnPlayerProfileChanged(PlayerProfileChangedEvent(std::string(GameGlobals::LOCALUSER), std::string(), "en", "en"));
    host::Log::Information(
        fmt::format("GooglePlay: log in failed: {0} continue A as {1}", status.name, GameGlobals::LOCALUSER));
  } else {
    const std::string id = ProgressPlatform::Current().SignedInPlayerId();
    // Only the id is filled in. No language is requested, since the account does not supply one; a
    // language the player chose earlier is still looked up under the new id.
    OnPlayerProfileChanged(PlayerProfileChangedEvent(id, std::string(), std::string(), std::string()));
    host::Log::Information("GooglePlay: logged in successfully with uid " + id);
  }
  // Cleared last, so that whoever sees the wait as over also finds the profile change already
  // made.
  isWaitingForGoogleLogin_ = false;
}

// Applies a change of player in a fixed order: player data, analytics, language, then the cloud
// request. The language lookup builds its key from the loaded player id, which is why InitPlayer
// is published first.
void PlayerProfileController::OnPlayerProfileChanged(const PlayerProfileChangedEvent& event) {
  const PlayerProfileEventData& data = event.Data();
  ProgressPlatform& platform = ProgressPlatform::Current();

  // Published only when the id differs from the loaded one, so repeating the event for the same
  // player does not initialise the data again.
  if (GetCurrentPlayerData().gamerProfileId != data.currentPlayerId) EventHandler::Instance().Publish<InitPlayer>();

  // A running analytics session is ended before one starts for another player, so events of two
  // players do not share a session. An empty previous id also counts as a change.
  if (platform.analyticsStarted() && data.currentPlayerId != data.previousPlayerId) platform.stopAnalytics();
  if (!data.currentPlayerId.empty()) {
    const std::string hashed = GetHashedUserId(data.currentPlayerId);
    platform.startAnalytics(hashed);
    // The local id is shared by everyone who plays without an account, so it is not passed on as
    // an attribution user. Clearing it also removes the id of an account used before.
    if (data.currentPlayerId == GameGlobals::LOCALUSER) {
      platform.clearAttributionUserId();
    } else {
      platform.setAttributionUserId(hashed);
    }
  }

  std::string code;
  // A language the player picked wins over the one in the event and is not checked against the
  // disabled list. The event's language is checked, and falls back to English when disabled.
  if (HasAdjustedLanguage()) {
    code = PlayerPrefsHelper::GetString(GetSavekeyForPlayer(pp_key_language_adjusted), "");
  } else {
    code = data.language;
    if (IsDisabledLanguage(code)) code = "en";
  }
  // An empty code, or one the platform does not list, leaves the current locale as it is.
  if (!code.empty()) {
    const std::vector<std::string> available = platform.availableLocaleCodes();
    if (std::find(available.begin(), available.end(), code) != available.end()) platform.selectLocale(code);
  }

  // Asked for last, when the player data and language are already in place. A player without an
  // account has no cloud save to load.
  if (HasGooglePlayUser()) EventHandler::Instance().Publish<RequestCloudLoad>();
}

void PlayerProfileController::OnProfileLogoutEvent(const PlayerProfileLogoutEvent&) {
  ProgressPlatform::Current().stopAnalytics();
}

// The id is taken from PlayerPrefsHelper and not from the event that led here, so the keys built
// in this class and the helper's key registry use the same player.
void PlayerProfileController::InitPlayerData(const InitPlayer&) {
  GetCurrentPlayerData().gamerProfileId = PlayerPrefsHelper::GetCurrentPlayerId();
  playerDataLoaded_ = true;
}

// The data is created on first use, so the key builders and slot methods can be called at any
// time. An id is present only after InitPlayerData has run.
PlayerData& PlayerProfileController::GetCurrentPlayerData() {
  if (!playerData_) playerData_.emplace();
  return *playerData_;
}

// True for a signed-in account, or once the local profile has been loaded. Before either has
// happened there is no player.
bool PlayerProfileController::HasPlayer() {
  return HasGooglePlayUser() || GetCurrentPlayerData().gamerProfileId == GameGlobals::LOCALUSER;
}

bool PlayerProfileController::HasGooglePlayUser() const { return ProgressPlatform::Current().IsSignedIn(); }

std::string PlayerProfileController::GetHashedUserId(const std::string& playerId) {
  if (playerId.empty()) return "";
  // A random id made once per player on this install and kept on the device only (it is
  // never registered, so it never travels with the cloud save): nothing in it leads back to
  // the account, and the same player is the same id on every run.
  const std::string key = playerId + std::string(pp_key_analytics_id);
  std::string id = PlayerPrefsHelper::GetString(key, "");
  // A stored id is reused only if it is exactly 32 lowercase hexadecimal digits. Anything else,
  // including a missing value, is replaced by a new id.
  if (id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos) return id;
  // Drawn from the run's generator (seeded from the system, or from a recording being
  // replayed, so a replayed session makes the same id).
  host::Random::Engine& random = host::Random::engine();
  id.clear();
  // Two draws give 16 digits each. The zero padding matters: without it a draw with leading zeros
  // would make the text shorter than 32, the check above would reject it on the next run, and the
  // player would get a new id.
  for (int i = 0; i < 2; ++i) id += fmt::format("{:016x}", static_cast<std::uint64_t>(random()));
  PlayerPrefsHelper::SetString(key, id, PlayerPrefsHelper::FORCE_SAVE_FALSE);
  return id;
}

bool PlayerProfileController::HasAdjustedLanguage() {
  // Empty text counts as not chosen, so saving an empty locale brings back the language from the
  // profile event.
  return !PlayerPrefsHelper::GetString(GetSavekeyForPlayer(pp_key_language_adjusted), "").empty();
}

void PlayerProfileController::SetAdjusedtedLanguage(const std::string& locale) {
  // The key is not registered, which keeps the language choice on this device and out of the cloud
  // save. Nothing is flushed here either.
  PlayerPrefsHelper::SetString(GetSavekeyForPlayer(pp_key_language_adjusted), locale, PlayerPrefsHelper::FORCE_SAVE_FALSE);
}

bool PlayerProfileController::IsDisabledLanguage(std::string_view languageCode) {
  return GameGlobals::IsDisabledLanguage(languageCode);
}

// ---- key forms ----

std::string PlayerProfileController::GetSavekeyForPlayer(const PlayerData& playerData, std::string_view saveKey) {
  // With player id "P" and save key "x" the result is "P_x". An empty save key gives the bare id
  // without a trailing underscore, which is also the key of the helper's registry, so a value must
  // not be stored under it.
  std::string key = playerData.gamerProfileId;
  if (!saveKey.empty()) {
    key += '_';
    key += saveKey;
  }
  return key;
}

std::string PlayerProfileController::GetSavekeyForPackage(const PlayerData& playerData, PackageName packageName,
                                                          std::string_view saveKey) {
  // With player id "P", package text "M" and save key "x" the key is "P_M_x". The package text has
  // to stay part of the key, because deleting a package's progress finds its keys by that text.
  std::string key = playerData.gamerProfileId + "_" + ToString(packageName);
  if (!saveKey.empty()) {
    key += '_';
    key += saveKey;
  }
  return key;
}

std::string PlayerProfileController::GetSavekeyForPackage(const PlayerData& playerData,
                                                          const ScenarioSetupData& scenarioData, std::string_view saveKey) {
  return GetSavekeyForPackage(playerData, scenarioData.packageName, saveKey);
}

std::string PlayerProfileController::GetSavekeyForScenario(const PlayerData& playerData,
                                                           const ScenarioSetupData& scenarioData, std::string_view saveKey) {
  // Adds the scenario number to the package form, as in "P_M_03_x". Changing the order or the
  // separators would make existing saves unreadable, since records are found only by rebuilding
  // the same key.
  std::string key = playerData.gamerProfileId + "_" + ToString(scenarioData.packageName) + "_" + scenarioData.scenarioNumber;
  if (!saveKey.empty()) {
    key += '_';
    key += saveKey;
  }
  return key;
}

// The overloads without player data use the current player, so the same call leads to another
// record after a change of player.
std::string PlayerProfileController::GetSavekeyForPlayer(std::string_view saveKey) {
  return GetSavekeyForPlayer(GetCurrentPlayerData(), saveKey);
}
std::string PlayerProfileController::GetSavekeyForPackage(const ScenarioSetupData& scenarioData, std::string_view saveKey) {
  return GetSavekeyForPackage(GetCurrentPlayerData(), scenarioData, saveKey);
}
std::string PlayerProfileController::GetSavekeyForPackage(PackageName packageName, std::string_view saveKey) {
  return GetSavekeyForPackage(GetCurrentPlayerData(), packageName, saveKey);
}
std::string PlayerProfileController::GetSavekeyForScenario(const ScenarioSetupData& scenarioData, std::string_view saveKey) {
  return GetSavekeyForScenario(GetCurrentPlayerData(), scenarioData, saveKey);
}

// ---- record helpers ----

void PlayerProfileController::SaveScenarioRecord(const ScenarioSetupData& scenarioData, const std::string& saveKey,
                                                 const std::string& text) {
  // The common path for most scenario records: build the key, stop if saves are held, write,
  // register, flush. Empty text is stored as such and the key stays in place; the loaders treat it
  // the same as a missing record.
  const std::string key = GetSavekeyForScenario(scenarioData, saveKey);
  if (SkippedWhileHeld(key)) return;
  PlayerPrefsHelper::SetString(key, text, PlayerPrefsHelper::FORCE_SAVE_FALSE);
  // Registration comes after the write and is what puts the record into the save blob and within
  // reach of the delete methods. The kind must match the setter used above.
  PlayerPrefsHelper::TryInsertKey(KeyType(key, KeyType::Kind::String));
  PlayerPrefsHelper::Save();
}

std::string PlayerProfileController::ReadScenarioRecord(const ScenarioSetupData& scenarioData, std::string_view saveKey) {
  return PlayerPrefsHelper::GetString(GetSavekeyForScenario(scenarioData, saveKey), "");
}

// ---- hint slots ----

std::vector<std::string> PlayerProfileController::StoredSlots(const ScenarioSetupData& scenarioData, bool logExtraSlots) {
  // The result has exactly MAX_HINT_SLOTS entries whatever the record holds. A shorter record
  // leaves the rest empty, and surplus pieces are dropped. For example, "a,,b" fills slots 0 and 2
  // and leaves slot 1 empty.
  std::vector<std::string> slots(GameGlobals::MAX_HINT_SLOTS);
  const std::string stored = ReadScenarioRecord(scenarioData, pp_key_hintslots);
  if (stored.empty()) return slots;
  std::vector<std::string> pieces = Split(stored, ',');
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i < slots.size()) {
      slots[i] = std::move(pieces[i]);
    } else if (logExtraSlots) {
      host::Log::Error(fmt::format("More slots in save then it should have. Call the bug hunters. Found: {0} MAX_HINT_SLOTS {1}",
                                   pieces.size(), GameGlobals::MAX_HINT_SLOTS));
    }
  }
  return slots;
}

void PlayerProfileController::LoadScenario(const ScenarioSetupData& scenarioData, const std::function<void(bool)>& loadedCb) {
  // The slots in memory are replaced even when nothing is stored, so words of the scenario played
  // before do not carry over. The callback runs before this method returns and is given true in
  // every case.
  GetCurrentPlayerData().hintSlots = GetCollectedHintForScenario(scenarioData);
  if (loadedCb) loadedCb(true);
}

std::vector<std::string> PlayerProfileController::GetCollectedHintForScenario(const ScenarioSetupData& scenarioData) {
  // Without a record the caller gets blank slots and the slots in memory stay as they were. With
  // one, the slots in memory are updated too.
  if (ReadScenarioRecord(scenarioData, pp_key_hintslots).empty()) {
    return std::vector<std::string>(GameGlobals::MAX_HINT_SLOTS);
  }
  std::vector<std::string> slots = StoredSlots(scenarioData, true);
  GetCurrentPlayerData().hintSlots = slots;
  return slots;
}

void PlayerProfileController::SaveHintSlots(const ScenarioSetupData& scenarioData, const std::vector<std::string>& hintSlots,
                                            bool skipSave) {
  const std::string key = GetSavekeyForScenario(scenarioData, pp_key_hintslots);
  // The slots in memory were emptied with the store: a word of the old scene stays out of both.
  if (SkippedWhileHeld(key)) return;
  GetCurrentPlayerData().hintSlots = hintSlots;
  // Blank slots are written as their separators: three empty slots become ",,". The record is then
  // not empty, so whether hints were collected has to be decided by counting filled slots and not
  // by testing the text.
  PlayerPrefsHelper::SetString(key, Join(hintSlots, ","), PlayerPrefsHelper::FORCE_SAVE_FALSE);
  PlayerPrefsHelper::TryInsertKey(KeyType(key, KeyType::Kind::String));
  // With skipSave the value is already in the store but not yet flushed, which lets a caller group
  // several writes before one flush.
  if (!skipSave) PlayerPrefsHelper::Save();
}

void PlayerProfileController::SwitchHints(const ScenarioSetupData& scenarioData, int firstSlotIndex, int secondSlotIndex) {
  // The swap is made on a copy. SaveHintSlots takes it over into memory and store together, so a
  // bad index or a save hold leaves both unchanged.
  std::vector<std::string> slots = GetCurrentPlayerData().hintSlots;
  const int count = static_cast<int>(slots.size());
  if (firstSlotIndex < 0 || secondSlotIndex < 0 || firstSlotIndex >= count || secondSlotIndex >= count) {
    host::Log::Error(fmt::format("SwitchHints: slot index out of range: {0}, {1} (slots {2})", firstSlotIndex,
                                 secondSlotIndex, count));
    return;
  }
  std::swap(slots[static_cast<std::size_t>(firstSlotIndex)], slots[static_cast<std::size_t>(secondSlotIndex)]);
  SaveHintSlots(scenarioData, slots, false);
}

void PlayerProfileController::AddAutomaticHints(const ScenarioSetupData& scenarioData) {
  // Hints are given only to a scenario with no filled slot, so a player's own arrangement is not
  // overwritten when the scenario is entered again.
  if (HasCollectedHints(scenarioData)) return;
  std::vector<std::string>& slots = GetCurrentPlayerData().hintSlots;
  const auto& hints = scenarioData.automaticallyAddedHints;
  // Hint i goes into slot i, and hints beyond the number of slots are ignored. A hint from another
  // string table is logged and leaves its slot as it was, so later hints do not move up.
  for (std::size_t i = 0; i < hints.size() && i < slots.size(); ++i) {
    if (hints[i].table == GameGlobals::stringTableHints) {
      slots[i] = hints[i].key;
    } else {
      host::Log::Error("Adding hints from other table the HintTable is not supported. StringTable " + hints[i].table +
                       " Key: " + hints[i].key);
    }
  }
  // A copy is passed because SaveHintSlots assigns to the same vector that the local reference
  // names.
  SaveHintSlots(scenarioData, std::vector<std::string>(slots), false);
}

int PlayerProfileController::GetCollectedHintCountForScenario(const ScenarioSetupData& scenarioData) {
  // Works from the stored record and not from the slots in memory, so it can be asked about a
  // scenario that is not loaded. Surplus pieces are not logged, since this count is taken often.
  const std::vector<std::string> slots = StoredSlots(scenarioData, false);
  return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const std::string& s) { return !s.empty(); }));
}

int PlayerProfileController::GetCollectedHintsCount(const ScenarioSetupData& scenarioData) {
  return GetCollectedHintCountForScenario(scenarioData);
}

bool PlayerProfileController::HasCollectedHints(const ScenarioSetupData& scenarioData) {
  return GetCollectedHintCountForScenario(scenarioData) > 0;
}

bool PlayerProfileController::ShouldShowIntoText(const ScenarioSetupData& scenarioData) {
  return !HasCollectedHints(scenarioData);
}

bool PlayerProfileController::HasPlayedScenario(const ScenarioSetupData& scenarioData) {
  // A scenario counts as played once a slot holds a hint; opening it without collecting one does
  // not count.
  return GetCollectedHintCountForScenario(scenarioData) > 0;
}

bool PlayerProfileController::HasPlayedPackage(PackageName package) {
  bool played = false;
  ForEachScenarioOfPackage(package, [&](const ScenarioSetupData& scenario) {
    // The walk cannot be stopped from inside the callback, so the flag spares the remaining
    // scenarios their store reads once one match is found.
    if (!played && HasCollectedHints(scenario)) played = true;
  });
  return played;
}

// ---- per-scenario records ----

void PlayerProfileController::SaveDiscoveredItems(const ScenarioSetupData& scenarioData) {
  // Takes the items from the running scenario; the other overload stores a list the caller
  // supplies. The other records with two save methods are split the same way.
  SaveDiscoveredItems(scenarioData, ScenarioProgressSource::Current().discoveredItems());
}

void PlayerProfileController::SaveDiscoveredItems(const ScenarioSetupData& scenarioData,
                                                  const std::vector<std::string>& discoveredItems) {
  SaveScenarioRecord(scenarioData, std::string(pp_key_discoverditems), Join(discoveredItems, ","));
}

std::vector<std::string> PlayerProfileController::LoadDiscoveredItems(const ScenarioSetupData& scenarioData) {
  const std::string stored = ReadScenarioRecord(scenarioData, pp_key_discoverditems);
  // Without this test, Split would turn an empty record into a list holding one item with an empty
  // name.
  if (stored.empty()) return {};
  host::Log::Information("SAVED STR ONLOAD:" + stored);
  return Split(stored, ',');
}

void PlayerProfileController::SaveSolvedPuzzlesInElement(const ScenarioSetupData& scenarioData,
                                                         const std::string& thinkingElementName) {
  auto [puzzleIds, textKeys] = ScenarioProgressSource::Current().solvedPuzzles(thinkingElementName);
  SaveSolvedPuzzlesInElement(scenarioData, thinkingElementName, puzzleIds, textKeys);
}

void PlayerProfileController::SaveSolvedPuzzlesInElement(const ScenarioSetupData& scenarioData,
                                                         const std::string& thinkingElementName,
                                                         const std::vector<std::string>& puzzleIds,
                                                         const std::vector<std::string>& textKeys) {
  // The two lists are paired by index; a puzzle without a placed word has nothing to store.
  std::vector<std::string> pairs;
  // With three ids and two text keys only the first two pairs are stored, giving for example
  // "p1=k1,p2=k2".
  const std::size_t count = std::min(puzzleIds.size(), textKeys.size());
  for (std::size_t i = 0; i < count; ++i) pairs.push_back(puzzleIds[i] + "=" + textKeys[i]);
  SaveScenarioRecord(scenarioData, std::string(pp_key_thinkingElementSolvedData) + "_" + thinkingElementName,
                     Join(pairs, ","));
}

bool PlayerProfileController::LoadSolvedPuzzlesFromElement(const ScenarioSetupData& scenarioData,
                                                           const std::string& thinkingElementName,
                                                           std::optional<std::vector<std::string>>& puzzleIds,
                                                           std::optional<std::vector<std::string>>& textKeys) {
  // Both outputs are cleared first and filled only after the whole record has parsed, so the
  // caller gets either two lists of equal length or none.
  puzzleIds.reset();
  textKeys.reset();
  const std::string key =
      GetSavekeyForScenario(scenarioData, std::string(pp_key_thinkingElementSolvedData) + "_" + thinkingElementName);
  const std::string stored = PlayerPrefsHelper::GetString(key, "");
  if (stored.empty()) {
    host::Log::Warning("No data found for key: " + key);
    return false;
  }
  std::vector<std::string> ids;
  std::vector<std::string> keys;
  const std::vector<std::string> pieces = Split(stored, ',');
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    std::vector<std::string> parts = Split(pieces[i], '=');
    // A piece must contain exactly one "=": "p1=" passes with an empty text key, while "p1" and
    // "p1=a=b" fail. One bad piece rejects the whole record instead of returning part of it.
    if (parts.size() != 2) {
      host::Log::Error(fmt::format("Invalid puzzle pair at index {0}: {1}", i, pieces[i]));
      return false;
    }
    ids.push_back(std::move(parts[0]));
    keys.push_back(std::move(parts[1]));
  }
  puzzleIds = std::move(ids);
  textKeys = std::move(keys);
  return true;
}

void PlayerProfileController::SaveEarnedTips(const ScenarioSetupData& scenarioData, const std::vector<std::string>& tipIds) {
  for (const std::string& tipId : tipIds) {
    host::Log::Information("SAVED PUZZLE:" + std::to_string(tipIds.size()) + "  " + tipId);
  }
  SaveScenarioRecord(scenarioData, std::string(pp_key_tips_earned), Join(tipIds, ","));
}

std::vector<std::string> PlayerProfileController::LoadEarnedTips(const ScenarioSetupData& scenarioData) {
  const std::string stored = ReadScenarioRecord(scenarioData, pp_key_tips_earned);
  if (stored.empty()) return {};
  return Split(stored, ',');
}

void PlayerProfileController::SaveSeenHotspots(const ScenarioSetupData& scenarioData) {
  SaveSeenHotspots(scenarioData, ScenarioProgressSource::Current().seenHotspots());
}

void PlayerProfileController::SaveSeenHotspots(const ScenarioSetupData& scenarioData,
                                               const std::vector<std::pair<std::string, std::string>>& seenHotspots) {
  std::vector<std::string> pairs;
  pairs.reserve(seenHotspots.size());
  for (const auto& [hotspot, element] : seenHotspots) pairs.push_back(hotspot + "=" + element);
  SaveScenarioRecord(scenarioData, std::string(pp_key_seenhotspots), Join(pairs, ","));
}

bool PlayerProfileController::LoadSeenHotspots(const ScenarioSetupData& scenarioData,
                                               std::optional<SeenHotspots>& seenHotspots) {
  // As with the solved puzzles, the result is handed over only when each pair has parsed. An empty
  // record also returns false, so "nothing seen" and "never saved" look the same to the caller.
  seenHotspots.reset();
  const std::string key = GetSavekeyForScenario(scenarioData, pp_key_seenhotspots);
  const std::string stored = PlayerPrefsHelper::GetString(key, "");
  if (stored.empty()) {
    host::Log::Warning("No data found for key: " + key);
    return false;
  }
  SeenHotspots result;
  for (const std::string& piece : Split(stored, ',')) {
    std::vector<std::string> parts = Split(piece, '=');
    if (parts.size() != 2) {
      host::Log::Error("Invalid puzzle pair: " + piece);
      return false;
    }
    // A hotspot listed twice keeps its latest element.
    result[std::move(parts[0])] = std::move(parts[1]);
  }
  seenHotspots = std::move(result);
  return true;
}

void PlayerProfileController::SaveCollectedHintspots(const ScenarioSetupData& scenarioData) {
  SaveCollectedHintspots(scenarioData, ScenarioProgressSource::Current().collectedHintspots());
}

void PlayerProfileController::SaveCollectedHintspots(const ScenarioSetupData& scenarioData,
                                                     const std::vector<CollectedHintspot>& collected) {
  std::vector<std::string> entries;
  entries.reserve(collected.size());
  // A comma already separates the two values of an entry, so entries are joined by ";" instead, as
  // in "h1=p1,e1;h2=p2,e2".
  for (const auto& c : collected) entries.push_back(c.hintspotId + "=" + c.dtPanelId + "," + c.explorationElementId);
  SaveScenarioRecord(scenarioData, std::string(pp_key_collectedhintspots), Join(entries, ";"));
}

bool PlayerProfileController::LoadCollectedHintspots(const ScenarioSetupData& scenarioData,
                                                     std::optional<std::vector<CollectedHintspot>>& collectedHintspots) {
  collectedHintspots.reset();
  const std::string key = GetSavekeyForScenario(scenarioData, pp_key_collectedhintspots);
  const std::string stored = PlayerPrefsHelper::GetString(key, "");
  if (stored.empty()) {
    host::Log::Warning("No data found for key: " + key);
    return false;
  }
  std::vector<CollectedHintspot> result;
  // Split in the reverse order of writing: entries at ";", then id from values at "=", then the
  // two values at ",". For "h1=p1,e1" this gives "h1", then "p1" and "e1". A wrong number of parts
  // at either inner level rejects the whole record.
  for (const std::string& piece : Split(stored, ';')) {
    std::vector<std::string> pair = Split(piece, '=');
    if (pair.size() != 2) {
      host::Log::Error("Invalid hintspot pair: " + piece);
      return false;
    }
    std::vector<std::string> values = Split(pair[1], ',');
    if (values.size() != 2) {
      host::Log::Error("Invalid hintspot values in pair: " + piece);
      return false;
    }
    result.push_back(CollectedHintspot{std::move(pair[0]), std::move(values[0]), std::move(values[1])});
  }
  collectedHintspots = std::move(result);
  return true;
}

void PlayerProfileController::SaveThinkingElementHelpsUsed(const ScenarioSetupData& scenarioData,
                                                           const std::string& thinkingElementName, int mistakeChecksUsed) {
  // A count of zero or less is written as empty text, which the loader reads back as 0, so an
  // unused helper looks the same as a record that was reset. The element name is part of the key,
  // so each element has its own count.
  SaveScenarioRecord(scenarioData, std::string(pp_key_thinkingElementHelpsUsed) + "_" + thinkingElementName,
                     mistakeChecksUsed > 0 ? std::to_string(mistakeChecksUsed) : std::string());
}

int PlayerProfileController::LoadThinkingElementHelpsUsed(const ScenarioSetupData& scenarioData,
                                                          const std::string& thinkingElementName) {
  const std::string key =
      GetSavekeyForScenario(scenarioData, std::string(pp_key_thinkingElementHelpsUsed) + "_" + thinkingElementName);
  const std::string stored = PlayerPrefsHelper::GetString(key, "");
  if (stored.empty()) return 0;
  // Text that is not a number is logged and counts as no helps used, so a damaged record does not
  // stop the scenario from loading.
  const auto value = textcodec::ParseInt32(stored);
  if (!value) {
    host::Log::Warning("Invalid number of used helps for key: " + key + ": " + stored);
    return 0;
  }
  return *value;
}

void PlayerProfileController::SaveScenarioCompletionStatus(const ScenarioSetupData& scenarioData) {
  const std::string stored = ReadScenarioRecord(scenarioData, pp_key_completedScenarios);
  if (stored.find(scenarioData.scenarioNumber) != std::string::npos) {
    host::Log::Warning("Scenario number already exists in saved string.");
    return;
  }
  // The first completion stores a leading comma, for example ",03". ResetScenarioCompletionStatus
  // trims such commas, and CalculateProggression only asks whether the text is empty.
  SaveScenarioRecord(scenarioData, std::string(pp_key_completedScenarios), stored + "," + scenarioData.scenarioNumber);
}

void PlayerProfileController::SaveScenarioCompletion(const ScenarioSetupData& scenarioData, int completedScenarioNumber) {
  // One check covers both writes below, so a hold cannot let the completion record through and
  // drop the package's number, or the other way round.
  if (SkippedWhileHeld(GetSavekeyForScenario(scenarioData, pp_key_completedScenarios))) return;
  const std::string stored = ReadScenarioRecord(scenarioData, pp_key_completedScenarios);
  if (stored.find(scenarioData.scenarioNumber) == std::string::npos) {
    const std::string key = GetSavekeyForScenario(scenarioData, pp_key_completedScenarios);
    PlayerPrefsHelper::SetString(key, stored + "," + scenarioData.scenarioNumber, PlayerPrefsHelper::FORCE_SAVE_FALSE);
    PlayerPrefsHelper::TryInsertKey(KeyType(key, KeyType::Kind::String));
  }
  // The package's number only goes up: with 5 stored, completing scenario 3 again leaves it at 5,
  // and the later scenarios stay unlocked.
  if (GetLastCompletedScenario(scenarioData) < completedScenarioNumber) {
    const std::string key = GetSavekeyForPackage(scenarioData, pp_key_lastcompleted_scenario);
    PlayerPrefsHelper::SetInt(key, completedScenarioNumber, PlayerPrefsHelper::FORCE_SAVE_FALSE);
    PlayerPrefsHelper::TryInsertKey(KeyType(key, KeyType::Kind::Int32));
  }
  // One flush at the end carries both records to the file together.
  PlayerPrefsHelper::Save();
}

bool PlayerProfileController::LoadScenarioCompletionStatus(const ScenarioSetupData& scenarioData) {
  const std::string stored = ReadScenarioRecord(scenarioData, pp_key_completedScenarios);
  return !stored.empty() && stored.find(scenarioData.scenarioNumber) != std::string::npos;
}

void PlayerProfileController::ResetScenarioCompletionStatus(const ScenarioSetupData& scenarioData) {
  std::string stored = ReadScenarioRecord(scenarioData, pp_key_completedScenarios);
  const std::string& number = scenarioData.scenarioNumber;
  // The test for an empty number is needed by the loop below: searching for empty text succeeds at
  // once and erasing it removes nothing, so the loop would not end.
  if (number.empty() || stored.find(number) == std::string::npos) {
    host::Log::Warning("Scenario number does not exist in saved string.");
    return;
  }
  // The search goes on from the same position, because erasing moves the following text down to
  // it.
  for (std::size_t at = stored.find(number); at != std::string::npos; at = stored.find(number, at)) {
    stored.erase(at, number.size());
  }
  const std::size_t first = stored.find_first_not_of(',');
  // Trims the commas left at both ends: ",03" becomes "," and then empty text, which
  // CalculateProggression no longer counts as solved. The package's last completed number is not
  // lowered, so unlocking is not affected.
  stored = first == std::string::npos ? std::string() : stored.substr(first, stored.find_last_not_of(',') - first + 1);
  SaveScenarioRecord(scenarioData, std::string(pp_key_completedScenarios), stored);
}

// ---- progression ----

int PlayerProfileController::GetLastCompletedScenario(const ScenarioSetupData& scenarioData) {
  return GetLastCompletedScenario(scenarioData.packageName);
}

int PlayerProfileController::GetLastCompletedScenario(PackageName packageName) {
  // 0 means that nothing in the package has been completed yet, and IsScenarioUnlocked relies on
  // that meaning.
  return PlayerPrefsHelper::GetInt(GetSavekeyForPackage(packageName, pp_key_lastcompleted_scenario), 0);
}

void PlayerProfileController::SetLastCompletedScenario(const ScenarioSetupData& scenarioData, int completedScenarioNumber,
                                                       bool /*isDebugOverride*/) {
  // An equal or lower number is ignored, so this method cannot take progress back.
  if (GetLastCompletedScenario(scenarioData) >= completedScenarioNumber) return;
  const std::string key = GetSavekeyForPackage(scenarioData, pp_key_lastcompleted_scenario);
  if (SkippedWhileHeld(key)) return;
  PlayerPrefsHelper::SetInt(key, completedScenarioNumber, PlayerPrefsHelper::FORCE_SAVE_FALSE);
  PlayerPrefsHelper::TryInsertKey(KeyType(key, KeyType::Kind::Int32));
  PlayerPrefsHelper::Save();
}

bool PlayerProfileController::IsScenarioCompleted(const ScenarioSetupData& scenarioData, int scenarioNumber) {
  // Goes by the package's highest completed number, not by the scenario's own completion record,
  // so each lower number counts as completed too.
  return GetLastCompletedScenario(scenarioData) >= scenarioNumber;
}

bool PlayerProfileController::IsScenarioUnlocked(const ScenarioSetupData& scenarioData, int scenarioNumber) {
  const int last = GetLastCompletedScenario(scenarioData);
  // A package's numbering need not begin at 1. If its first scenario is "11" and nothing is
  // completed, the general rule would ask for 1 >= 11 and lock the whole package, so the first
  // scenario is opened here. A first number that does not parse matches nothing.
  if (last == 0 && PackageHasChapters(scenarioData.packageName)) {
    const ScenarioSetupData* first = FirstScenarioOfPackage(scenarioData.packageName);
    if (first != nullptr && textcodec::ParseInt32(first->scenarioNumber) == scenarioNumber) return true;
  }
  // One scenario past the last completed one is open: with 4 completed, 5 is unlocked and 6 is
  // not. The sum is widened first, because adding 1 to the largest stored int would overflow.
  return static_cast<long long>(last) + 1 >= scenarioNumber;
}

int PlayerProfileController::GetLastUnlockedChapterNumber(const ScenarioSetupData& scenarioData) {
  if (scenarioData.packageName != PackageName::MainGame) return 1;
  const int last = GetLastCompletedScenario(scenarioData);
  // Past the main game's last scenario there is no next one; its chapter stays the last open.
  for (int number : {last + 1, last}) {
    // Numbers are looked up with two digits. With 4 completed, "05" is tried first and then "04";
    // the first one found decides the chapter. If neither exists, the answer is chapter 1.
    if (const ScenarioSetupData* next = ScenarioWithNumber(fmt::format("{:02d}", number))) {
      return NumberOf(next->chapterNumber);
    }
  }
  return 1;
}

std::string PlayerProfileController::CalculateProggression() {
  int solved = 0;
  ForEachListedScenario([&](const ScenarioSetupData& scenario) {
    const std::string key = GetSavekeyForScenario(scenario, pp_key_completedScenarios);
    // Counts scenarios with a non-empty completion record across all listed chapters. The test for
    // content matters because a reset scenario keeps its key with empty text.
    if (PlayerPrefsHelper::HasKey(key) && !PlayerPrefsHelper::GetString(key, "").empty()) ++solved;
  });
  return std::to_string(solved);
}

// ---- resetting and deleting ----

void PlayerProfileController::ResetScenario(const ScenarioSetupData& scenarioData) {
  // The element names come from the running scenario, so this overload suits only a reset of the
  // scenario now being played.
  ResetScenario(scenarioData, ScenarioProgressSource::Current().thinkingElementNames());
}

void PlayerProfileController::ResetScenario(const ScenarioSetupData& scenarioData,
                                            const std::vector<std::string>& thinkingElementNames) {
  // Blanks the records instead of deleting their keys. Each step goes through the same hold check
  // as an ordinary save, so the reset changes nothing while saves are held.
  SaveHintSlots(scenarioData, std::vector<std::string>(GameGlobals::MAX_HINT_SLOTS), false);
  SaveScenarioRecord(scenarioData, std::string(pp_key_discoverditems), "");
  // These records have the element's name in their key, so only the elements passed in are reset;
  // an element missing from the list keeps its solved puzzles and used helps.
  for (const std::string& name : thinkingElementNames) {
    SaveScenarioRecord(scenarioData, std::string(pp_key_thinkingElementSolvedData) + "_" + name, "");
  }
  SaveScenarioRecord(scenarioData, std::string(pp_key_seenhotspots), "");
  SaveScenarioRecord(scenarioData, std::string(pp_key_collectedhintspots), "");
  SaveScenarioRecord(scenarioData, std::string(pp_key_tips_earned), "");
  for (const std::string& name : thinkingElementNames) {
    SaveScenarioRecord(scenarioData, std::string(pp_key_thinkingElementHelpsUsed) + "_" + name, "");
  }
  ResetScenarioCompletionStatus(scenarioData);
}

void PlayerProfileController::DeleteAllPackageProgressForCurrentUser() {
  for (PackageName package : kPackages) DeleteProgressForPackageForCurrentUser(package);
  // Requested after the deletions, so that the upload is asked for when the local store no longer
  // holds the progress.
  EventHandler::Instance().Publish<RequestCloudSave>();
}

void PlayerProfileController::DeleteProgressForPackageForCurrentUser(PackageName packageName) {
  // Matches on the package's text anywhere in a registered key, so it removes the scenario records
  // and the last completed number in one go. Unregistered keys are not touched, and neither are
  // the slots in memory.
  PlayerPrefsHelper::DeleteKeysThatContainValue(ToString(packageName));
}

void PlayerProfileController::ResetAll() {
  // The slots in memory are blanked as well, or the next hint change would write the old words
  // back into the emptied store.
  GetCurrentPlayerData().hintSlots = std::vector<std::string>(GameGlobals::MAX_HINT_SLOTS);
  // Every registered key of this player carries the player id; the registry keeps only the
  // shared save details. Deleting flushes.
  const std::string playerId = PlayerPrefsHelper::GetCurrentPlayerId();
  // Empty text is contained in every key, so without this check a missing id would match all
  // registered entries. The language choice and the analytics id are not registered and survive
  // the reset.
  if (!playerId.empty()) PlayerPrefsHelper::DeleteKeysThatContainValue(playerId);
  EventHandler::Instance().Publish<RequestCloudSave>();
}

// ---- holding saves across a reload ----

void PlayerProfileController::HoldSavesUntilScenarioStart() {
  // Calling this again while saves are held changes nothing and logs nothing. The hold has no time
  // limit and lasts until ReleaseSaveHold is called.
  if (!saveHeld_) host::Log::Information("Progress saves held until the scenario has started again.");
  saveHeld_ = true;
}

void PlayerProfileController::ReleaseSaveHold() {
  if (saveHeld_) host::Log::Information("Progress saves released.");
  // Writes skipped during the hold were dropped, not queued, so nothing is written at this point.
  saveHeld_ = false;
}

bool PlayerProfileController::SkippedWhileHeld(const std::string& key) const {
  // Every method that writes scenario progress has to ask this before it touches the store, and
  // must return when the answer is true. The deleting methods do not ask, so a store can still be
  // emptied during a hold.
  if (!saveHeld_) return false;
  host::Log::Information("Not saved while the scenario reloads: " + key);
  return true;
}

}  // namespace game
