// The profile's reset of everything, and the hold on saves while a reset case loads again.
#include <gmock/gmock.h>

#include "ProfileFixture.h"

namespace {

using game::PlayerPrefsHelper;
using game::PlayerProfileController;
using Profile = progresstest::ProfileTest;

// ---- ResetAll ----

// The current player's registered keys go; what other players and the device keep stays, and
// the deletion is durable and reaches the cloud save.
TEST_F(Profile, ResetAllDeletesOnlyTheCurrentPlayersRegisteredKeysFlushesAndRequestsACloudSave) {
  auto* p = LocalProfile();
  // Subscribed after the start-up, so only requests made by the test's own steps are counted.
  const int* cloudSaves = Count<game::RequestCloudSave>();
  p->SaveDiscoveredItems(Scenario("01"), {"Letter"});
  p->SaveScenarioCompletion(Scenario("01"), 1);
  // Scenario 13 belongs to the further package, so the reset has to reach beyond the main game.
  p->SaveEarnedTips(Scenario("13"), {"tip_1"});
  p->SetAdjusedtedLanguage("de");
  // Set in memory only. The reset must blank the live slots as well as the stored records.
  p->GetCurrentPlayerData().hintSlots[0] = "Hint_A";
  // The values carry their exact stored type, because the comparison at the end fails on a changed
  // type as well as on a changed value.
  const struct {
    const char* key;
    host::PreferenceValues::Value value;
  } survivors[] = {
      {"acc1", std::string("{\"key\":\"acc1_MainGame_01_hintslots\",\"type\":\"String\"}")},  // another player's registry
      {"acc1_MainGame_01_hintslots", std::string("Hint_B")},                               // and its record
      {"acc1_MainGame_lastcompletedscenario", std::int32_t{3}},
      {"LOCALUSER_languageadjusted", std::string("de")},  // the language choice, never registered
      {"SoundPreference", std::int32_t{1}},               // device settings
      {"MusicVolume", 0.5f},
      {"VibrationOption", std::int32_t{0}},
  };
  for (const auto& s : survivors) {
    // Picks the store's setter from the type held in the variant; whatever is neither text nor
    // float is stored as an integer.
    std::visit([&](const auto& v) {
      using T = std::decay_t<decltype(v)>;
      if constexpr (std::is_same_v<T, std::string>) store.SetString(s.key, v);
      else if constexpr (std::is_same_v<T, float>) store.SetFloat(s.key, v);
      else store.SetInt(s.key, v);
    }, s.value);
  }
  // The names are collected before the reset, since the registry that lists them is emptied by it.
  // Entries that don't parse or have no key are passed over.
  std::vector<std::string> registered;
  for (const std::string& entry : PlayerPrefsHelper::GetAllKeys()) {
    const auto keyType = game::KeyType::FromJson(entry);
    if (keyType && keyType->key && keyType->key->rfind("LOCALUSER", 0) == 0) registered.push_back(*keyType->key);
  }
  // Guards the loop below, which would pass without checking anything if the list were empty.
  ASSERT_GE(registered.size(), 6u);
  // Taken after all the setup, so any rise seen later comes from ResetAll itself.
  const int saves = store.saveCount();

  p->ResetAll();

  for (const std::string& key : registered) EXPECT_FALSE(store.HasKey(key)) << key;
  for (const auto& s : survivors) {
    ASSERT_TRUE(store.HasKey(s.key)) << s.key;
    EXPECT_EQ(store.values().at(s.key), s.value) << s.key;
  }
  EXPECT_TRUE(PlayerPrefsHelper::GetAllKeys().empty() ||
              std::none_of(PlayerPrefsHelper::GetAllKeys().begin(), PlayerPrefsHelper::GetAllKeys().end(),
                           [](const std::string& e) { return e.find("LOCALUSER_") != std::string::npos; }));
  EXPECT_GT(store.saveCount(), saves) << "flushed";
  // One request for the whole reset, not one for each key or package.
  EXPECT_EQ(*cloudSaves, 1);
  EXPECT_EQ(p->GetCurrentPlayerData().hintSlots, std::vector<std::string>(66));
  // Completing scenario 1 had opened scenario 2, so this shows that the unlock number went too.
  EXPECT_FALSE(p->IsScenarioUnlocked(Scenario("01"), 2));
}

// ---- holding saves ----

// Every progress write of the profile, as the scene being left could still make it.
TEST_F(Profile, WhileSavesAreHeldNoProgressWriteReachesTheStoreOrTheSlots) {
  auto* p = LocalProfile();
  const auto& s = Scenario("01");
  // Run before the hold, so the snapshot already contains the cleared records and a held write
  // would show up as a changed or added key.
  p->ResetScenario(s, {"Motive"});
  // The whole store is kept, which also catches side writes such as a registry entry or a save
  // time.
  const auto before = store.values();
  const std::vector<std::string> slotsBefore = p->GetCurrentPlayerData().hintSlots;
  std::vector<std::string> words(66);
  // Differs from the blank slots, so a write that slips through cannot look like no change.
  words[0] = "Hint_Old";

  const struct {
    const char* what;
    std::function<void()> write;
  } writes[] = {
      {"slots", [&] { p->SaveHintSlots(s, words, false); }},
      {"slots, unflushed", [&] { p->SaveHintSlots(s, words, true); }},
      {"swap", [&] { p->SwitchHints(s, 0, 1); }},
      {"automatic words", [&] { p->AddAutomaticHints(s); }},
      {"discovered items", [&] { p->SaveDiscoveredItems(s, {"Letter"}); }},
      {"placements", [&] { p->SaveSolvedPuzzlesInElement(s, "Motive", {"pid_1"}, {"Hint_Old"}); }},
      {"earned tips", [&] { p->SaveEarnedTips(s, {"tip_1"}); }},
      {"seen hotspots", [&] { p->SaveSeenHotspots(s, {{"hs_desk", "bg_office"}}); }},
      {"collected hint words", [&] { p->SaveCollectedHintspots(s, {{"w", "panel", "dlg"}}); }},
      {"mistake checks", [&] { p->SaveThinkingElementHelpsUsed(s, "Motive", 2); }},
      {"completion", [&] { p->SaveScenarioCompletionStatus(s); }},
      {"completion and unlock", [&] { p->SaveScenarioCompletion(s, 1); }},
      {"unlock", [&] { p->SetLastCompletedScenario(s, 1, false); }},
  };
  // The writes above are only stored as callables. They run in the loop below, after the hold has
  // begun.
  p->HoldSavesUntilScenarioStart();
  ASSERT_TRUE(p->IsSaveHeld());
  for (const auto& w : writes) {
    SCOPED_TRACE(w.what);
    w.write();
    // Compared after each write, so the trace names the one that got through instead of the whole
    // batch.
    EXPECT_EQ(store.values(), before);
    EXPECT_EQ(p->GetCurrentPlayerData().hintSlots, slotsBefore);
  }

  p->ReleaseSaveHold();
  EXPECT_FALSE(p->IsSaveHeld());
  // The same call that was dropped during the hold must work now. 66 slots are joined by 65
  // commas, so one word in slot 0 is followed by all 65.
  p->SaveHintSlots(s, words, false);
  EXPECT_EQ(store.GetString("LOCALUSER_MainGame_01_hintslots"), "Hint_Old" + std::string(65, ','));
}

}  // namespace
