#pragma once
// PlayerProfileController: who is playing and what that player has achieved.
//
// One persistent component for the whole run. At start it sets up the local player
// ("LOCALUSER"), asks the games service to sign in and, when that succeeds, re-initialises
// the profile under the account's id and asks for the cloud save. It applies the player's
// language, starts the analytics recording for the player and owns every progress record of
// every scenario: the key each one is stored under, the exact text it is stored as, how it is
// read back, reset and deleted, and the completion state that unlocks further scenarios.
//
// Keys (G = PlayerData.gamerProfileId):
//   player    G + "_" + name
//   package   G + "_" + package name + "_" + name
//   scenario  G + "_" + package name + "_" + two-digit scenario number + "_" + name
// e.g. "LOCALUSER_MainGame_01_hintslots". Every record write is followed by registering its
// key (PlayerPrefsHelper::TryInsertKey) so that it travels with the cloud save; only the
// language choice stays on the device.
//
// Record texts: items joined by ",", pairs by "=", collected hintspots by ";". None of the
// ids contain ",", ";", "=" or "~". Loads of malformed records log what is wrong and return
// their "absent" result; nothing a load reads is ever written back by the load itself.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/ScenarioRecords.h"
#include "game/core/events/ProgressEvents.h"
#include "game/progress/PlayerData.h"
#include "game/progress/ProgressPlatform.h"
#include "game/progress/ScenarioProgressSource.h"
#include "host/scene/Component.h"

namespace game {

class PlayerProfileController : public host::Component {
 public:
  // Record names.
  static constexpr std::string_view pp_key_hintslots = "hintslots";
  static constexpr std::string_view pp_key_discoverditems = "discovereditems";
  static constexpr std::string_view pp_key_thinkingElementSolvedData = "solvedpuzzledata";
  static constexpr std::string_view pp_key_tips_earned = "tipssearned";
  static constexpr std::string_view pp_key_seenhotspots = "seenhotspots";
  static constexpr std::string_view pp_key_collectedhintspots = "collectedhintspots";
  static constexpr std::string_view pp_key_thinkingElementHelpsUsed = "usedhelps";
  static constexpr std::string_view pp_key_completedScenarios = "scenariosCompleted";
  static constexpr std::string_view pp_key_lastcompleted_scenario = "lastcompletedscenario";
  static constexpr std::string_view pp_key_language_adjusted = "languageadjusted";
  // Appended to the player id: the player's analytics id on this install (never registered).
  static constexpr std::string_view pp_key_analytics_id = "_analyticsId";

  using SeenHotspots = std::map<std::string, std::string>;  // hotspot id -> exploration element id

  // The shared instance, set at start-up; null before and after.
  static PlayerProfileController* Instance();
  static bool IsReady();

  // ---- profile ----
  PlayerData& GetCurrentPlayerData();
  bool HasPlayer();
  bool HasGooglePlayUser() const;
  bool IswaitingForGooglePlayLogin() const { return isWaitingForGoogleLogin_; }
  bool PlayerDataLoaded() const { return playerDataLoaded_; }
  // The id analytics and attribution get for a player: random, made once per player and
  // install, never the account id or anything derived from it. Empty for an empty id.
  static std::string GetHashedUserId(const std::string& playerId);
  bool HasAdjustedLanguage();
  void SetAdjusedtedLanguage(const std::string& locale);
  static bool IsDisabledLanguage(std::string_view languageCode);

  // ---- key forms ----
  static std::string GetSavekeyForPlayer(const PlayerData& playerData, std::string_view saveKey);
  static std::string GetSavekeyForPackage(const PlayerData& playerData, const ScenarioSetupData& scenarioData,
                                          std::string_view saveKey);
  static std::string GetSavekeyForPackage(const PlayerData& playerData, PackageName packageName, std::string_view saveKey);
  static std::string GetSavekeyForScenario(const PlayerData& playerData, const ScenarioSetupData& scenarioData,
                                           std::string_view saveKey);
  std::string GetSavekeyForPlayer(std::string_view saveKey);
  std::string GetSavekeyForPackage(const ScenarioSetupData& scenarioData, std::string_view saveKey);
  std::string GetSavekeyForPackage(PackageName packageName, std::string_view saveKey);
  std::string GetSavekeyForScenario(const ScenarioSetupData& scenarioData, std::string_view saveKey);

  // ---- hint slots ----
  void LoadScenario(const ScenarioSetupData& scenarioData, const std::function<void(bool)>& loadedCb);
  std::vector<std::string> GetCollectedHintForScenario(const ScenarioSetupData& scenarioData);
  void SaveHintSlots(const ScenarioSetupData& scenarioData, const std::vector<std::string>& hintSlots, bool skipSave);
  void SwitchHints(const ScenarioSetupData& scenarioData, int firstSlotIndex, int secondSlotIndex);
  void AddAutomaticHints(const ScenarioSetupData& scenarioData);
  // These read the stored record and leave PlayerData.hintSlots alone, so asking about
  // another scenario never disturbs the one being played.
  bool HasCollectedHints(const ScenarioSetupData& scenarioData);
  bool ShouldShowIntoText(const ScenarioSetupData& scenarioData);
  bool HasPlayedScenario(const ScenarioSetupData& scenarioData);
  int GetCollectedHintCountForScenario(const ScenarioSetupData& scenarioData);
  int GetCollectedHintsCount(const ScenarioSetupData& scenarioData);
  bool HasPlayedPackage(PackageName package);

  // ---- per-scenario records ----
  // The forms without data read the live scenario through ScenarioProgressSource.
  void SaveDiscoveredItems(const ScenarioSetupData& scenarioData);
  void SaveDiscoveredItems(const ScenarioSetupData& scenarioData, const std::vector<std::string>& discoveredItems);
  std::vector<std::string> LoadDiscoveredItems(const ScenarioSetupData& scenarioData);

  void SaveSolvedPuzzlesInElement(const ScenarioSetupData& scenarioData, const std::string& thinkingElementName);
  void SaveSolvedPuzzlesInElement(const ScenarioSetupData& scenarioData, const std::string& thinkingElementName,
                                  const std::vector<std::string>& puzzleIds, const std::vector<std::string>& textKeys);
  bool LoadSolvedPuzzlesFromElement(const ScenarioSetupData& scenarioData, const std::string& thinkingElementName,
                                    std::optional<std::vector<std::string>>& puzzleIds,
                                    std::optional<std::vector<std::string>>& textKeys);

  void SaveEarnedTips(const ScenarioSetupData& scenarioData, const std::vector<std::string>& tipIds);
  std::vector<std::string> LoadEarnedTips(const ScenarioSetupData& scenarioData);

  void SaveSeenHotspots(const ScenarioSetupData& scenarioData);
  void SaveSeenHotspots(const ScenarioSetupData& scenarioData,
                        const std::vector<std::pair<std::string, std::string>>& seenHotspots);
  bool LoadSeenHotspots(const ScenarioSetupData& scenarioData, std::optional<SeenHotspots>& seenHotspots);

  void SaveCollectedHintspots(const ScenarioSetupData& scenarioData);
  void SaveCollectedHintspots(const ScenarioSetupData& scenarioData, const std::vector<CollectedHintspot>& collected);
  bool LoadCollectedHintspots(const ScenarioSetupData& scenarioData,
                              std::optional<std::vector<CollectedHintspot>>& collectedHintspots);

  void SaveThinkingElementHelpsUsed(const ScenarioSetupData& scenarioData, const std::string& thinkingElementName,
                                    int mistakeChecksUsed);
  int LoadThinkingElementHelpsUsed(const ScenarioSetupData& scenarioData, const std::string& thinkingElementName);

  void SaveScenarioCompletionStatus(const ScenarioSetupData& scenarioData);
  // The completion of a scenario: its number added to the completed list and the package's
  // last completed scenario raised to `completedScenarioNumber` when lower, in one flush.
  void SaveScenarioCompletion(const ScenarioSetupData& scenarioData, int completedScenarioNumber);
  bool LoadScenarioCompletionStatus(const ScenarioSetupData& scenarioData);
  void ResetScenarioCompletionStatus(const ScenarioSetupData& scenarioData);

  // ---- progression ----
  int GetLastCompletedScenario(const ScenarioSetupData& scenarioData);
  int GetLastCompletedScenario(PackageName packageName);
  void SetLastCompletedScenario(const ScenarioSetupData& scenarioData, int completedScenarioNumber, bool isDebugOverride);
  bool IsScenarioCompleted(const ScenarioSetupData& scenarioData, int scenarioNumber);
  bool IsScenarioUnlocked(const ScenarioSetupData& scenarioData, int scenarioNumber);
  int GetLastUnlockedChapterNumber(const ScenarioSetupData& scenarioData);
  std::string CalculateProggression();

  // ---- resetting and deleting ----
  void ResetScenario(const ScenarioSetupData& scenarioData);
  void ResetScenario(const ScenarioSetupData& scenarioData, const std::vector<std::string>& thinkingElementNames);
  void DeleteAllPackageProgressForCurrentUser();
  void DeleteProgressForPackageForCurrentUser(PackageName packageName);
  // The whole progress of the current player: the slots emptied, every key in the player's
  // registry deleted (other players, the settings and the unregistered language choice stay),
  // flushed, and a cloud save requested so that the cloud copy is overwritten too.
  void ResetAll();

  // ---- holding saves across a reload ----
  // After a reset the scene being left still holds the records that were just cleared; until
  // the reloaded scenario has started, every progress write of this controller (slots,
  // records, completion) is skipped, so nothing of the old scene reaches the store. The hold
  // lives with this persistent controller, across the scene change; the scenario controller
  // releases it when its start runs.
  void HoldSavesUntilScenarioStart();
  void ReleaseSaveHold();
  bool IsSaveHeld() const { return saveHeld_; }

  // ---- profile events ----
  void OnPlayerProfileChanged(const PlayerProfileChangedEvent& event);
  void OnProfileLogoutEvent(const PlayerProfileLogoutEvent& event);
  void InitPlayerData(const InitPlayer& event);
  void ProcessAuthentication(const ProgressPlatform::SignInStatus& status);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void InitializeGooglePlay();
  void SaveScenarioRecord(const ScenarioSetupData& scenarioData, const std::string& saveKey, const std::string& text);
  std::string ReadScenarioRecord(const ScenarioSetupData& scenarioData, std::string_view saveKey);
  std::vector<std::string> StoredSlots(const ScenarioSetupData& scenarioData, bool logExtraSlots);
  // True (and logged) when a write of `key` is skipped because saves are held.
  bool SkippedWhileHeld(const std::string& key) const;

  static inline host::Ref<PlayerProfileController> instance_;

  std::optional<PlayerData> playerData_;
  bool playerDataLoaded_ = false;
  bool isWaitingForGoogleLogin_ = true;
  bool subscribed_ = false;
  bool saveHeld_ = false;
  // A sign-in answer that arrives while start-up is still setting up the local player is
  // processed right after it, so the local player always comes first.
  bool startingUp_ = false;
  std::optional<ProgressPlatform::SignInStatus> earlyAnswer_;
};

}  // namespace game
