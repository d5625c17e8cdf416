// The player profile: start-up and sign-in, key forms, every record's text, unlock rules,
// resetting and deleting.
#include <gmock/gmock.h>

#include "ProfileFixture.h"

namespace {

using game::KeyType;
using game::PlayerPrefsHelper;
using game::PlayerProfileController;
using host::Log;
using ::testing::ElementsAre;
using Profile = progresstest::ProfileTest;

// Looks for the exact registry text of the key and its type, so a key registered under the other
// type counts as missing. Any type name but "Int32" means String.
bool Registered(const std::string& key, const char* type = "String") {
  const auto keys = PlayerPrefsHelper::GetAllKeys();
  return std::find(keys.begin(), keys.end(), KeyType(key, type == std::string("Int32") ? KeyType::Kind::Int32
                                                                                      : KeyType::Kind::String)
                                                 .ToString()) != keys.end();
}

// ---- start-up and sign-in ----

TEST_F(Profile, StartsAsTheLocalPlayerThenAFailedSignInSwitchesToEnglish) {
  selectedLocale = "de";
  // The counters must subscribe before the profile starts, because the first InitPlayer is
  // published during start-up.
  const int* inits = Count<game::InitPlayer>();
  const int* cloudLoads = Count<game::RequestCloudLoad>();
  auto* profile = StartProfile();

  ASSERT_TRUE(PlayerProfileController::IsReady());
  EXPECT_EQ(PlayerProfileController::Instance(), profile);
  EXPECT_EQ(profile->GetCurrentPlayerData().gamerProfileId, "LOCALUSER");
  EXPECT_TRUE(profile->PlayerDataLoaded());
  EXPECT_TRUE(profile->HasPlayer());
  EXPECT_TRUE(profile->IswaitingForGooglePlayLogin());
  EXPECT_EQ(*inits, 1);
  EXPECT_EQ(analyticsUser, PlayerProfileController::GetHashedUserId("LOCALUSER"));
  // An empty string, not an empty optional: for the local player the attribution id was actively
  // cleared.
  EXPECT_EQ(attributionUser, "");
  // The language already selected on the device is applied at start-up; the sign-in answer has not
  // come yet.
  EXPECT_THAT(localeChoices, ElementsAre("de"));

  Answer(false, "Canceled");
  EXPECT_FALSE(profile->IswaitingForGooglePlayLogin());
  EXPECT_EQ(profile->GetCurrentPlayerData().gamerProfileId, "LOCALUSER");
  EXPECT_EQ(*inits, 1);  // same player: no re-initialisation
  // The failed sign-in adds "en" as a second choice, although the player stays the same.
  EXPECT_THAT(localeChoices, ElementsAre("de", "en"));
  EXPECT_EQ(*cloudLoads, 0);
  EXPECT_TRUE(Logged(Log::Level::Information, "GooglePlay: log in failed: Canceled"));
  EXPECT_TRUE(Logged(Log::Level::Information, "GooglePlay: log in failed: Canceled continue A as LOCALUSER"));
}

TEST_F(Profile, AnAdjustedLanguageWinsOverTheSignInLanguage) {
  // Stored before the profile exists, so that start-up already finds the adjusted language.
  store.SetString("LOCALUSER_languageadjusted", "ja");
  selectedLocale = "de";
  LocalProfile();
  // Once at start-up and once on the failed sign-in. Neither the device's "de" nor the "en" of a
  // failed sign-in gets through.
  EXPECT_THAT(localeChoices, ElementsAre("ja", "ja"));
}

TEST_F(Profile, ADisabledOrUnknownLanguageIsNeverSelected) {
  // This code is in the fixture's list of available locales, so it is turned down as disabled and
  // not as unknown. Start-up then falls back to English.
  selectedLocale = "zh-CN";
  StartProfile();
  EXPECT_THAT(localeChoices, ElementsAre("en"));

  auto* profile = PlayerProfileController::Instance();
  localeChoices.clear();
  // "pt" is not an available locale and the next event has no language. Unlike start-up, a profile
  // change does not fall back to English; it selects nothing.
  profile->OnPlayerProfileChanged(game::PlayerProfileChangedEvent("LOCALUSER", "LOCALUSER", "pt", ""));
  profile->OnPlayerProfileChanged(game::PlayerProfileChangedEvent("LOCALUSER", "LOCALUSER", "", ""));
  EXPECT_TRUE(localeChoices.empty());
}

TEST_F(Profile, ASuccessfulSignInReinitialisesUnderTheAccountAndAsksForTheCloudSave) {
  selectedLocale = "de";
  const int* inits = Count<game::InitPlayer>();
  const int* cloudLoads = Count<game::RequestCloudLoad>();
  auto* profile = StartProfile();
  // The account must be set before the answer arrives, because the answer carries only a status
  // and the player id comes from the platform hook.
  account = "acc1";
  Answer(true, "Success");

  EXPECT_EQ(profile->GetCurrentPlayerData().gamerProfileId, "acc1");
  // One initialisation as the local player at start-up and a second one for the account.
  EXPECT_EQ(*inits, 2);
  EXPECT_EQ(*cloudLoads, 1);
  EXPECT_EQ(analyticsUser, PlayerProfileController::GetHashedUserId("acc1"));
  // Analytics ran under the local player's id and had to stop once before it could start under the
  // account's.
  EXPECT_EQ(analyticsStops, 1);
  EXPECT_EQ(attributionUser, PlayerProfileController::GetHashedUserId("acc1"));
  EXPECT_THAT(localeChoices, ElementsAre("de"));  // an empty language selects nothing
  EXPECT_TRUE(profile->HasGooglePlayUser());
  EXPECT_FALSE(profile->IswaitingForGooglePlayLogin());
  EXPECT_TRUE(Logged(Log::Level::Information, "GooglePlay: logged in successfully with uid acc1"));
  // From here on records are kept under the account's id, so they don't mix with the local
  // player's.
  EXPECT_EQ(profile->GetSavekeyForScenario(Scenario("01"), "hintslots"), "acc1_MainGame_01_hintslots");
}

TEST_F(Profile, AnAnswerDuringStartUpStillComesAfterTheLocalPlayer) {
  selectedLocale = "de";
  // Answers from inside the authenticate call, before start-up has finished. The local player's
  // "de" must still come before the "en" of the failure.
  platform().authenticate = [](std::function<void(game::ProgressPlatform::SignInStatus)> answer) {
    answer({false, "NetworkError"});
  };
  // LocalProfile would not work here: this hook never fills pendingAnswer, so Answer would fail
  // its assertion.
  auto* profile = StartProfile();
  EXPECT_THAT(localeChoices, ElementsAre("de", "en"));
  EXPECT_FALSE(profile->IswaitingForGooglePlayLogin());
}

TEST_F(Profile, ASecondControllerRemovesItselfAndLogoutStopsAnalytics) {
  auto* first = LocalProfile();
  auto* second = host::GameObject::Create("Second")->AddComponent<PlayerProfileController>();
  // Gives the second controller its start-up and time to be removed. Its pointer must not be
  // followed after this.
  Step(2);
  EXPECT_EQ(PlayerProfileController::Instance(), first);
  EXPECT_TRUE(Logged(Log::Level::Information, "PlayerProfileController::Instance::Already exist. Skipping"));
  (void)second;

  // Sent through the event handler, which also proves that the first controller is still
  // subscribed after the second one has gone.
  game::EventHandler::Instance().Publish(game::PlayerProfileLogoutEvent(game::PlayerProfileEventData{"LOCALUSER", "", "", ""}));
  EXPECT_FALSE(analyticsUser);
}

// The id analytics gets must not lead back to the account: not the id, not a reversible
// encoding of it; stable for a player on this install, different between players.
TEST_F(Profile, TheAnalyticsIdIsARandomPerInstallIdNeverTheAccountId) {
  const std::string local = PlayerProfileController::GetHashedUserId("LOCALUSER");
  const std::string account = PlayerProfileController::GetHashedUserId("acc1");
  EXPECT_EQ(local.size(), 32u);
  EXPECT_NE(local, "TE9DQUxVU0VS");  // the old Base64 form
  EXPECT_EQ(account.find("acc1"), std::string::npos);
  EXPECT_NE(local, account);
  // Asking again gives the same id, so it is not drawn anew on each call.
  EXPECT_EQ(PlayerProfileController::GetHashedUserId("acc1"), account);
  EXPECT_EQ(PlayerProfileController::GetHashedUserId(""), "");
  // An empty store plays a fresh install. The same account gets another id there, so the id cannot
  // be computed from the account alone.
  host::MemoryPreferenceStore otherInstall;
  host::PreferenceStore::SetCurrent(&otherInstall);
  EXPECT_NE(PlayerProfileController::GetHashedUserId("acc1"), account);
  // The other store ends with this test body, before the fixture's destructor runs, so the global
  // pointer must be moved off it here.
  host::PreferenceStore::SetCurrent(&store);
}

// ---- key forms ----

TEST_F(Profile, KeyForms) {
  game::PlayerData before;  // "LOCAL" until initialised
  game::PlayerData player;
  player.gamerProfileId = "LOCALUSER";
  // Scenario 13 is in the further package, which puts DLC1 into the keys instead of MainGame.
  const auto& s07 = Scenario("13");
  EXPECT_EQ(PlayerProfileController::GetSavekeyForPlayer(before, "languageadjusted"), "LOCAL_languageadjusted");
  // An empty record name adds no trailing underscore. The parts are player, package, scenario and
  // record, joined by underscores.
  EXPECT_EQ(PlayerProfileController::GetSavekeyForPlayer(player, ""), "LOCALUSER");
  EXPECT_EQ(PlayerProfileController::GetSavekeyForPackage(player, s07, "lastcompletedscenario"),
            "LOCALUSER_DLC1_lastcompletedscenario");
  EXPECT_EQ(PlayerProfileController::GetSavekeyForPackage(player, game::PackageName::DLC2, ""), "LOCALUSER_DLC2");
  EXPECT_EQ(PlayerProfileController::GetSavekeyForScenario(player, Scenario("01"), "hintslots"),
            "LOCALUSER_MainGame_01_hintslots");
  EXPECT_EQ(PlayerProfileController::GetSavekeyForScenario(player, s07, ""), "LOCALUSER_DLC1_13");
}

// ---- records ----

TEST_F(Profile, EveryRecordsTextAndRoundTrip) {
  auto* p = LocalProfile();
  const auto& s = Scenario("02");
  const std::string prefix = "LOCALUSER_MainGame_02_";
  // One record type: how it is saved, the exact text expected in the store, and a check that
  // loading gives the same values back. The hotspot rows put "hs_z" before "hs_a" to show that
  // order is kept and not sorted.
  const struct Case {
    const char* record;
    std::function<void()> save;
    std::string text;
    std::function<void()> checkLoad;
  } cases[] = {
      {"hintslots",
       [&] {
         // The first and the last of the 66 slots are filled, so the text has its 65 commas
         // between the two words and a shift by one would show.
         std::vector<std::string> slots(66);
         slots[0] = "Hint_A";
         slots[65] = "Hint_Z";
         p->SaveHintSlots(s, slots, false);
       },
       "Hint_A" + std::string(65, ',') + "Hint_Z",
       [&] {
         const auto slots = p->GetCollectedHintForScenario(s);
         ASSERT_EQ(slots.size(), 66u);
         EXPECT_EQ(slots[0], "Hint_A");
         EXPECT_EQ(slots[65], "Hint_Z");
         EXPECT_EQ(p->GetCollectedHintsCount(s), 2);
       }},
      {"discovereditems", [&] { p->SaveDiscoveredItems(s, {"Letter", "Knife"}); }, "Letter,Knife",
       [&] {
         EXPECT_THAT(p->LoadDiscoveredItems(s), ElementsAre("Letter", "Knife"));
         EXPECT_TRUE(Logged(Log::Level::Information, "SAVED STR ONLOAD:Letter,Knife"));
       }},
      {"solvedpuzzledata_Motive", [&] { p->SaveSolvedPuzzlesInElement(s, "Motive", {"pid_1", "pid_2"}, {"Hint_A", "Hint_B"}); },
       "pid_1=Hint_A,pid_2=Hint_B",
       [&] {
         std::optional<std::vector<std::string>> ids, keys;
         ASSERT_TRUE(p->LoadSolvedPuzzlesFromElement(s, "Motive", ids, keys));
         EXPECT_THAT(*ids, ElementsAre("pid_1", "pid_2"));
         EXPECT_THAT(*keys, ElementsAre("Hint_A", "Hint_B"));
       }},
      {"tipssearned", [&] { p->SaveEarnedTips(s, {"tip_1", "tip_2"}); }, "tip_1,tip_2",
       [&] {
         EXPECT_THAT(p->LoadEarnedTips(s), ElementsAre("tip_1", "tip_2"));
         EXPECT_TRUE(Logged(Log::Level::Information, "SAVED PUZZLE:2  tip_2"));
       }},
      {"seenhotspots", [&] { p->SaveSeenHotspots(s, {{"hs_z", "bg_hall"}, {"hs_a", "dlg_note"}}); }, "hs_z=bg_hall,hs_a=dlg_note",
       [&] {
         std::optional<PlayerProfileController::SeenHotspots> seen;
         ASSERT_TRUE(p->LoadSeenHotspots(s, seen));
         EXPECT_EQ(*seen, (PlayerProfileController::SeenHotspots{{"hs_z", "bg_hall"}, {"hs_a", "dlg_note"}}));
       }},
      {"collectedhintspots",
       [&] { p->SaveCollectedHintspots(s, {{"a", "b", "c"}, {"d", "e", "f"}}); }, "a=b,c;d=e,f",
       [&] {
         // Groups are split at ";" and each group at "=" and then ",", so "a=b,c;d=e,f" gives two
         // entries of three fields.
         std::optional<std::vector<game::CollectedHintspot>> collected;
         ASSERT_TRUE(p->LoadCollectedHintspots(s, collected));
         EXPECT_THAT(*collected, ElementsAre(game::CollectedHintspot{"a", "b", "c"}, game::CollectedHintspot{"d", "e", "f"}));
       }},
      {"usedhelps_Motive", [&] { p->SaveThinkingElementHelpsUsed(s, "Motive", 3); }, "3",
       [&] { EXPECT_EQ(p->LoadThinkingElementHelpsUsed(s, "Motive"), 3); }},
      {"scenariosCompleted", [&] { p->SaveScenarioCompletionStatus(s); }, ",02",
       [&] { EXPECT_TRUE(p->LoadScenarioCompletionStatus(s)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    // Each save must flush exactly once. Taking the count inside the loop keeps the cases
    // independent.
    const int saves = store.saveCount();
    c.save();
    EXPECT_EQ(store.GetString(prefix + c.record, "<none>"), c.text);
    EXPECT_TRUE(Registered(prefix + c.record));
    EXPECT_EQ(store.saveCount(), saves + 1);
    c.checkLoad();
  }
}

TEST_F(Profile, FreeSlotsAreSixtyFiveCommasAndCountAsNoHints) {
  auto* p = LocalProfile();
  const auto& s = Scenario("01");
  // Without a stored record the load returns 66 blank slots, and the next check shows that reading
  // did not create the key.
  EXPECT_EQ(p->GetCollectedHintForScenario(s), std::vector<std::string>(66));
  EXPECT_FALSE(store.HasKey("LOCALUSER_MainGame_01_hintslots"));
  EXPECT_TRUE(p->ShouldShowIntoText(s));

  p->SaveHintSlots(s, std::vector<std::string>(66), true);
  EXPECT_EQ(store.GetString("LOCALUSER_MainGame_01_hintslots"), std::string(65, ','));
  // The record is already readable from the store but has not been flushed. The count is 0 in
  // total, so the start-up did not flush either.
  EXPECT_EQ(store.saveCount(), 0);  // skipSave
  EXPECT_EQ(p->GetCollectedHintForScenario(s), std::vector<std::string>(66));
  // A record exists now, yet blank slots count neither as hints nor as having played the scenario
  // or its package.
  EXPECT_FALSE(p->HasCollectedHints(s));
  EXPECT_FALSE(p->HasPlayedScenario(s));
  EXPECT_FALSE(p->HasPlayedPackage(game::PackageName::MainGame));
}

TEST_F(Profile, ExtraStoredSlotsAreDroppedWithOneErrorEach) {
  auto* p = LocalProfile();
  // 67 commas make 68 pieces. Slots 66 and 67 are beyond the limit, which gives the two errors
  // counted below, and "B" is lost.
  store.SetString("LOCALUSER_MainGame_01_hintslots", "A" + std::string(67, ',') + "B");  // 68 pieces
  const auto slots = p->GetCollectedHintForScenario(Scenario("01"));
  EXPECT_EQ(slots.size(), 66u);
  EXPECT_EQ(slots[0], "A");
  // Loading also replaces the live slots of the current player, not just the returned list.
  EXPECT_EQ(p->GetCurrentPlayerData().hintSlots, slots);
  EXPECT_EQ(log.Count(Log::Level::Error), 2);
  EXPECT_TRUE(Logged(Log::Level::Error, "More slots in save then it should have. Call the bug hunters. Found: 68 MAX_HINT_SLOTS 66"));
}

TEST_F(Profile, QuestionsAboutAnotherScenarioLeaveThePlayedSlotsAlone) {
  auto* p = LocalProfile();
  // Gives scenario 04 a record, so the package question must look past scenario 01, the one being
  // played.
  store.SetString("LOCALUSER_MainGame_04_hintslots", "Other");
  p->LoadScenario(Scenario("01"), nullptr);
  // Changed in memory only, so anything that reloads the slots while answering the questions below
  // would wipe this word.
  p->GetCurrentPlayerData().hintSlots[3] = "Hint_Mine";
  EXPECT_TRUE(p->HasPlayedPackage(game::PackageName::MainGame));
  EXPECT_FALSE(p->HasPlayedPackage(game::PackageName::DLC1));
  EXPECT_EQ(p->GetCurrentPlayerData().hintSlots[3], "Hint_Mine");
}

TEST_F(Profile, SwitchingAndAutomaticHints) {
  auto* p = LocalProfile();
  // A copy, so that the hint list can be changed without altering the shared database.
  game::ScenarioSetupData s = Scenario("03");
  s.automaticallyAddedHints = {{"Hints", "Hint_Start"}, {"General", "NotAHint"}, {"Hints", "Hint_Two"}};
  bool loaded = false;
  p->LoadScenario(s, [&](bool ok) { loaded = ok; });
  EXPECT_TRUE(loaded);
  p->AddAutomaticHints(s);
  // The refused entry leaves its slot empty: words sit in slots 0 and 2, with two commas between
  // them and 63 after, 65 in all.
  EXPECT_EQ(store.GetString("LOCALUSER_MainGame_03_hintslots"), "Hint_Start,,Hint_Two" + std::string(63, ','));
  EXPECT_TRUE(Logged(Log::Level::Error,
                     "Adding hints from other table the HintTable is not supported. StringTable General Key: NotAHint"));

  // Slot 10 is empty, so the swap moves the word there. The checks look at the live slots first
  // and then at the stored record.
  p->SwitchHints(s, 0, 10);
  EXPECT_EQ(p->GetCurrentPlayerData().hintSlots[10], "Hint_Start");
  EXPECT_EQ(p->GetCollectedHintForScenario(s)[10], "Hint_Start");
  const std::string stored = store.GetString("LOCALUSER_MainGame_03_hintslots");
  // Valid slots are 0 to 65, so 66 is just past the end and the swap must leave the record as it
  // is.
  p->SwitchHints(s, 0, 66);
  EXPECT_EQ(store.GetString("LOCALUSER_MainGame_03_hintslots"), stored);

  // Blanks only the live slots. The stored record still has hints, so deciding from memory alone
  // would put the automatic words back in slots 0 and 2.
  p->GetCurrentPlayerData().hintSlots = std::vector<std::string>(66);
  p->AddAutomaticHints(s);  // already has hints: nothing happens
  EXPECT_EQ(store.GetString("LOCALUSER_MainGame_03_hintslots"), stored);
}

TEST_F(Profile, MalformedRecordsFailTheWholeLoadWithTheirError) {
  auto* p = LocalProfile();
  const auto& s = Scenario("01");
  const std::string prefix = "LOCALUSER_MainGame_01_";
  // One broken text for each way a record can fail. A broken part is an error and an empty record
  // is only a warning. A trailing ";" counts as one more, empty entry, so "a=b,c;" fails too.
  const struct {
    const char* key;
    std::string text;
    Log::Level level;
    std::string message;
  } cases[] = {
      {"collectedhintspots", "a=b,c;d=e", Log::Level::Error, "Invalid hintspot values in pair: d=e"},
      {"collectedhintspots", "a=b,c;d", Log::Level::Error, "Invalid hintspot pair: d"},
      {"collectedhintspots", "a=b,c;", Log::Level::Error, "Invalid hintspot pair: "},
      {"collectedhintspots", "a=b=c,d", Log::Level::Error, "Invalid hintspot pair: a=b=c,d"},
      {"collectedhintspots", "", Log::Level::Warning, "No data found for key: LOCALUSER_MainGame_01_collectedhintspots"},
      {"seenhotspots", "h1=e1,h2", Log::Level::Error, "Invalid puzzle pair: h2"},
      {"seenhotspots", "", Log::Level::Warning, "No data found for key: LOCALUSER_MainGame_01_seenhotspots"},
      {"solvedpuzzledata_Motive", "p1=k1,p2", Log::Level::Error, "Invalid puzzle pair at index 1: p2"},
      {"solvedpuzzledata_Motive", "p1=k1=x", Log::Level::Error, "Invalid puzzle pair at index 0: p1=k1=x"},
      {"solvedpuzzledata_Motive", "", Log::Level::Warning, "No data found for key: LOCALUSER_MainGame_01_solvedpuzzledata_Motive"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    store.SetString(prefix + c.key, c.text);
    // Several cases share a key or similar messages, so the log is emptied to keep an earlier
    // message from satisfying this case.
    log.Clear();
    // Starts out true, and the outputs below start out filled, so a failing load has to set the
    // result to false and empty the outputs itself. Entries read before the broken one must not be
    // returned.
    bool ok = true;
    if (std::string(c.key) == "collectedhintspots") {
      std::optional<std::vector<game::CollectedHintspot>> out = std::vector<game::CollectedHintspot>{};
      ok = p->LoadCollectedHintspots(s, out);
      EXPECT_FALSE(out);
    } else if (std::string(c.key) == "seenhotspots") {
      std::optional<PlayerProfileController::SeenHotspots> out = PlayerProfileController::SeenHotspots{};
      ok = p->LoadSeenHotspots(s, out);
      EXPECT_FALSE(out);
    } else {
      // Both lists start as present but empty, since keys copies ids. After the failure neither
      // may hold even an empty list.
      std::optional<std::vector<std::string>> ids = std::vector<std::string>{}, keys = ids;
      ok = p->LoadSolvedPuzzlesFromElement(s, "Motive", ids, keys);
      EXPECT_FALSE(ids);
      EXPECT_FALSE(keys);
    }
    EXPECT_FALSE(ok);
    EXPECT_TRUE(Logged(c.level, c.message));
    EXPECT_EQ(store.GetString(prefix + c.key), c.text);  // a load never rewrites the record
  }
}

TEST_F(Profile, UsedHelpsAndEmptyLists) {
  auto* p = LocalProfile();
  const auto& s = Scenario("01");
  p->SaveThinkingElementHelpsUsed(s, "Motive", 0);
  EXPECT_EQ(store.GetString("LOCALUSER_MainGame_01_usedhelps_Motive", "<none>"), "");
  EXPECT_EQ(p->LoadThinkingElementHelpsUsed(s, "Motive"), 0);
  // Text that is not a number reads as 0 instead of failing.
  store.SetString("LOCALUSER_MainGame_01_usedhelps_Motive", "lots");
  EXPECT_EQ(p->LoadThinkingElementHelpsUsed(s, "Motive"), 0);
  EXPECT_TRUE(p->LoadDiscoveredItems(s).empty());
  EXPECT_TRUE(p->LoadEarnedTips(s).empty());
}

TEST_F(Profile, CompletionRecordAndItsReset) {
  auto* p = LocalProfile();
  // A copy with another number. The database has no scenario 07, so the record's key must come
  // from the data passed in.
  game::ScenarioSetupData s = Scenario("05");
  s.scenarioNumber = "07";
  const std::string key = "LOCALUSER_MainGame_07_scenariosCompleted";
  EXPECT_FALSE(p->LoadScenarioCompletionStatus(s));
  // With nothing stored, the reset only warns. The key check below shows that it does not leave an
  // empty record behind.
  p->ResetScenarioCompletionStatus(s);
  EXPECT_TRUE(Logged(Log::Level::Warning, "Scenario number does not exist in saved string."));
  EXPECT_FALSE(store.HasKey(key));

  p->SaveScenarioCompletionStatus(s);
  EXPECT_EQ(store.GetString(key), ",07");
  const int saves = store.saveCount();
  p->SaveScenarioCompletionStatus(s);
  EXPECT_TRUE(Logged(Log::Level::Warning, "Scenario number already exists in saved string."));
  EXPECT_EQ(store.GetString(key), ",07");
  // Saving a number that is already there neither appends it again nor flushes the store.
  EXPECT_EQ(store.saveCount(), saves);

  // Both "07" entries are blanked and the comma at the start is dropped, but the separators inside
  // stay. That leaves the four commas between 08 and 09.
  store.SetString(key, ",08,07,,07,09");
  p->ResetScenarioCompletionStatus(s);
  EXPECT_EQ(store.GetString(key), "08,,,,09");
  store.SetString(key, ",07");
  p->ResetScenarioCompletionStatus(s);
  // With its only number removed the record stays in the store as an empty text, which then reads
  // as not completed.
  EXPECT_EQ(store.GetString(key, "<none>"), "");
  EXPECT_FALSE(p->LoadScenarioCompletionStatus(s));
}

TEST_F(Profile, LastCompletedScenarioOnlyRises) {
  auto* p = LocalProfile();
  const auto& s = Scenario("04");
  // Without a stored number the answer is 0, meaning nothing completed yet.
  EXPECT_EQ(p->GetLastCompletedScenario(s), 0);
  p->SetLastCompletedScenario(s, 7, false);
  EXPECT_EQ(store.GetInt("LOCALUSER_MainGame_lastcompletedscenario"), 7);
  // This number is registered as Int32, unlike the text records, so looking it up as a String
  // would not find it.
  EXPECT_TRUE(Registered("LOCALUSER_MainGame_lastcompletedscenario", "Int32"));
  const int saves = store.saveCount();
  // A lower and an equal number are both ignored. The stored 7 stays, and the save count shows
  // that nothing is flushed.
  p->SetLastCompletedScenario(s, 5, true);
  p->SetLastCompletedScenario(s, 7, false);
  EXPECT_EQ(p->GetLastCompletedScenario(game::PackageName::MainGame), 7);
  EXPECT_EQ(store.saveCount(), saves);
  EXPECT_TRUE(p->IsScenarioCompleted(s, 7));
  EXPECT_FALSE(p->IsScenarioCompleted(s, 8));
  // Each package keeps its own number, so the 7 of the main game does not show here.
  EXPECT_EQ(p->GetLastCompletedScenario(game::PackageName::DLC1), 0);
}

TEST_F(Profile, UnlockRulesForTheMainGameAndAFurtherPackage) {
  auto* p = LocalProfile();
  const auto& main = Scenario("01");
  const auto& dlc = Scenario("13");
  // Completing scenario n opens the one after it. With main 2, scenario 3 is open and 4 is closed.
  // The further package starts at 13, so with nothing completed 13 is open and 14 is closed.
  const struct {
    int mainCompleted, dlcCompleted;
    std::vector<int> mainOpen, mainClosed, dlcOpen, dlcClosed;
    int mainChapter;
  } cases[] = {
      {0, 0, {1}, {2, 3, 4}, {13}, {14}, 1},
      {2, 0, {1, 2, 3}, {4, 5}, {13}, {14}, 1},
      {3, 13, {4}, {5}, {13, 14}, {15}, 2},
      {5, 14, {5, 6}, {7}, {15}, {16}, 2},  // past the last main scenario its chapter stays
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mainCompleted);
    // Written straight into the store, so the unlock rules are tested apart from the saving code
    // and its rule that the number only rises.
    store.SetInt("LOCALUSER_MainGame_lastcompletedscenario", c.mainCompleted);
    store.SetInt("LOCALUSER_DLC1_lastcompletedscenario", c.dlcCompleted);
    for (int n : c.mainOpen) EXPECT_TRUE(p->IsScenarioUnlocked(main, n)) << n;
    for (int n : c.mainClosed) EXPECT_FALSE(p->IsScenarioUnlocked(main, n)) << n;
    for (int n : c.dlcOpen) EXPECT_TRUE(p->IsScenarioUnlocked(dlc, n)) << n;
    for (int n : c.dlcClosed) EXPECT_FALSE(p->IsScenarioUnlocked(dlc, n)) << n;
    // The chapter is that of the newest open scenario: with 2 completed that is 03 in chapter 1,
    // with 3 completed it is 04 in chapter 2.
    EXPECT_EQ(p->GetLastUnlockedChapterNumber(main), c.mainChapter);
    // Stays 1 in every row, although the fixture's database gives this package's chapter the
    // number "3".
    EXPECT_EQ(p->GetLastUnlockedChapterNumber(dlc), 1);
  }
}

TEST_F(Profile, ProgressionCountsScenariosWithACompletionRecord) {
  auto* p = LocalProfile();
  EXPECT_EQ(p->CalculateProggression(), "0");
  p->SaveScenarioCompletionStatus(Scenario("01"));
  p->SaveScenarioCompletionStatus(Scenario("13"));
  // A record that is present but empty, as a reset leaves it, must not count.
  store.SetString("LOCALUSER_MainGame_02_scenariosCompleted", "");
  // Scenarios 01 and 13 count, so the total runs across packages.
  EXPECT_EQ(p->CalculateProggression(), "2");
  EXPECT_EQ(PlayerPrefsHelper::GetSaveProgression(), "1,1,2");
  EXPECT_TRUE(Logged(Log::Level::Information, "[Cloud] GetSaveProgression calculatedProgress :2"));
  EXPECT_TRUE(Logged(Log::Level::Information, "[Cloud] GetSaveProgression saveProgression :1,1,2"));
}

// ---- resetting and deleting ----

TEST_F(Profile, ResetScenarioClearsExactlyTheListedRecords) {
  auto* p = LocalProfile();
  // Two scenarios get the same records, so a reset of 01 that also touched 02 would show up in the
  // list of changes.
  for (const char* number : {"01", "02"}) {
    const auto& s = Scenario(number);
    std::vector<std::string> slots(66);
    slots[0] = "Hint_A";
    p->SaveHintSlots(s, slots, false);
    p->SaveDiscoveredItems(s, {"Letter"});
    p->SaveSolvedPuzzlesInElement(s, "Motive", {"p"}, {"k"});
    // This element is not among the names the source will report, so its record must survive the
    // reset.
    p->SaveSolvedPuzzlesInElement(s, "Unlisted", {"p"}, {"k"});
    p->SaveSeenHotspots(s, {{"h", "e"}});
    p->SaveCollectedHintspots(s, {{"a", "b", "c"}});
    p->SaveEarnedTips(s, {"t"});
    p->SaveThinkingElementHelpsUsed(s, "Motive", 2);
    p->SaveScenarioCompletionStatus(s);
  }
  p->SetLastCompletedScenario(Scenario("01"), 2, false);
  const auto before = store.values();
  // ResetScenario gets no element names below, so it has to ask this hook which puzzle and help
  // records to clear.
  game::ScenarioProgressSource::Current().thinkingElementNames = [] { return std::vector<std::string>{"Motive"}; };

  p->ResetScenario(Scenario("01"));

  std::map<std::string, std::string> changed;
  for (const auto& [key, value] : store.values()) {
    // Keeps only main game texts that differ from the snapshot. A text key that the reset added
    // would make before.at throw and so fail the test.
    if (std::holds_alternative<std::string>(value) && before.at(key) != value && key.rfind("LOCALUSER_MainGame_", 0) == 0 && key != "LOCALUSER_LastLocalSaveTime") {
      changed[key] = std::get<std::string>(value);
    }
  }
  // Cleared records are overwritten, not removed: the slots become 65 commas and the others an
  // empty text.
  EXPECT_EQ(changed, (std::map<std::string, std::string>{
                         {"LOCALUSER_MainGame_01_hintslots", std::string(65, ',')},
                         {"LOCALUSER_MainGame_01_discovereditems", ""},
                         {"LOCALUSER_MainGame_01_solvedpuzzledata_Motive", ""},
                         {"LOCALUSER_MainGame_01_seenhotspots", ""},
                         {"LOCALUSER_MainGame_01_collectedhintspots", ""},
                         {"LOCALUSER_MainGame_01_tipssearned", ""},
                         {"LOCALUSER_MainGame_01_usedhelps_Motive", ""},
                         {"LOCALUSER_MainGame_01_scenariosCompleted", ""},
                     }));
  // The same number of keys as before, so the reset neither deleted a record nor added one.
  EXPECT_EQ(store.values().size(), before.size());
  EXPECT_EQ(p->GetCurrentPlayerData().hintSlots, std::vector<std::string>(66));
  // Resetting a scenario for replay does not take back the unlock number. It stays at 2, which
  // keeps scenario 3 open.
  EXPECT_EQ(p->GetLastCompletedScenario(game::PackageName::MainGame), 2);
  EXPECT_TRUE(p->IsScenarioUnlocked(Scenario("01"), 3));
}

TEST_F(Profile, DeletingAllPackageProgressKeepsTheLanguageAndRequestsACloudSave) {
  auto* p = LocalProfile();
  const int* cloudSaves = Count<game::RequestCloudSave>();
  p->SetAdjusedtedLanguage("de");
  // Covers both main chapters and the further package, so the deletion has to go through all of
  // them.
  for (const char* number : {"01", "04", "13"}) {
    p->SaveDiscoveredItems(Scenario(number), {"Letter"});
    p->SaveScenarioCompletionStatus(Scenario(number));
  }
  p->SetLastCompletedScenario(Scenario("13"), 13, false);
  store.SetInt("SoundPreference", 1);

  p->DeleteAllPackageProgressForCurrentUser();

  // Searches every remaining key for the package names, which also catches records the test did
  // not write itself.
  for (const auto& [key, value] : store.values()) {
    EXPECT_EQ(key.find("MainGame"), std::string::npos) << key;
    EXPECT_EQ(key.find("DLC1"), std::string::npos) << key;
  }
  EXPECT_EQ(store.GetString("LOCALUSER_languageadjusted"), "de");
  EXPECT_TRUE(store.HasKey("SoundPreference"));
  EXPECT_TRUE(store.HasKey("LOCALUSER_LastLocalSaveTime"));
  EXPECT_EQ(PlayerPrefsHelper::GetAllKeys().size(), 3u);
  // One request in total, though two packages with progress were deleted.
  EXPECT_EQ(*cloudSaves, 1);
  EXPECT_TRUE(p->HasAdjustedLanguage());
  // Completing 13 had opened 14, so the package's unlock number must be gone as well.
  EXPECT_FALSE(p->IsScenarioUnlocked(Scenario("13"), 14));
}

TEST_F(Profile, SaveOperationsReadTheLiveScenarioThroughItsSource) {
  auto* p = LocalProfile();
  auto& source = game::ScenarioProgressSource::Current();
  source.discoveredItems = [] { return std::vector<std::string>{"Map"}; };
  // Returns two ids but one text key. The element name goes into the first id, to show that it was
  // passed through.
  source.solvedPuzzles = [](const std::string& name) {
    return std::make_pair(std::vector<std::string>{"pid_" + name, "pid_2"}, std::vector<std::string>{"Hint_A"});
  };
  source.seenHotspots = [] { return std::vector<std::pair<std::string, std::string>>{{"h", "bg"}}; };
  source.collectedHintspots = [] { return std::vector<game::CollectedHintspot>{{"w", "p", "e"}}; };
  const auto& s = Scenario("01");
  // These overloads take no lists and fetch the values from the hooks set above at the moment of
  // saving.
  p->SaveDiscoveredItems(s);
  p->SaveSolvedPuzzlesInElement(s, "Motive");
  p->SaveSeenHotspots(s);
  p->SaveCollectedHintspots(s);
  EXPECT_EQ(store.GetString("LOCALUSER_MainGame_01_discovereditems"), "Map");
  // Ids and keys are paired by position. "pid_2" has no key to go with it and is left out of the
  // record.
  EXPECT_EQ(store.GetString("LOCALUSER_MainGame_01_solvedpuzzledata_Motive"), "pid_Motive=Hint_A");
  EXPECT_EQ(store.GetString("LOCALUSER_MainGame_01_seenhotspots"), "h=bg");
  EXPECT_EQ(store.GetString("LOCALUSER_MainGame_01_collectedhintspots"), "w=p,e");
}

}  // namespace
