// The record store: key records' text forms, the key registry, deletion and time helpers.
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <random>

#include "game/progress/KeyType.h"
#include "game/progress/PlayerPrefsHelper.h"
#include "ProgressFixture.h"

namespace {

using game::KeyData;
using game::KeyType;
using game::PlayerPrefsHelper;
using host::Log;
using ::testing::ElementsAre;

using RecordStoreTest = progresstest::StoreTest;

// Spells an entry out by hand rather than through KeyType, so the expected text does not depend on
// the code under test. Nothing is escaped here: a key with a quote or a backslash would give
// broken JSON.
std::string Entry(const std::string& key, const char* type = "String") {
  return "{\"key\":\"" + key + "\",\"type\":\"" + type + "\"}";
}

// The exact text matters because the registry is a list of these strings: an added space or
// another member order would no longer match the entries the tests below expect in the store.
TEST(KeyRecordText, WritesCompactJsonByteForByteAndReadsItBack) {
  struct Case {
    const char* what;
    std::string key;
    std::string data;
    std::string keyJson;  // the key as it must appear between the quotes
    std::string dataJson;
  };
  const Case cases[] = {
      {"plain", "LOCALUSER_MainGame_01_hintslots", "a,b,,c", "LOCALUSER_MainGame_01_hintslots", "a,b,,c"},
      {"quote and backslash", "k\"ey\\", "say \"hi\"\\n", "k\\\"ey\\\\", "say \\\"hi\\\"\\\\n"},
      {"control characters", std::string("a\nb\tc\rd\be\ff\x01g\x1f", 14), std::string("\0x", 2),
       "a\\nb\\tc\\rd\\be\\ff\\u0001g\\u001f", "\\u0000x"},
      {"non-ASCII and slash as they are", "caf\xC3\xA9/\xE6\x97\xA5", "\xF0\x9F\x94\x8D \x7F",
       "caf\xC3\xA9/\xE6\x97\xA5", "\xF0\x9F\x94\x8D \x7F"},
      {"empty", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const KeyType keyType(c.key, KeyType::Kind::String);
    EXPECT_EQ(keyType.ToString(), "{\"key\":\"" + c.keyJson + "\",\"type\":\"String\"}");
    const KeyData keyData(keyType, c.data);
    EXPECT_EQ(keyData.ToString(),
              "{\"keyType\":{\"key\":\"" + c.keyJson + "\",\"type\":\"String\"},\"data\":\"" + c.dataJson + "\"}");

    // Reading must undo the escaping, so the results are compared with the raw key and data and
    // not with their JSON forms.
    const auto back = KeyData::FromJson(keyData.ToString());
    ASSERT_TRUE(back && back->keyType && back->keyType->key && back->data);
    EXPECT_EQ(*back->keyType->key, c.key);
    EXPECT_EQ(*back->keyType->type, "String");
    EXPECT_EQ(*back->data, c.data);
  }
  EXPECT_EQ(KeyType("k", KeyType::Kind::Int32).ToString(), "{\"key\":\"k\",\"type\":\"Int32\"}");
  EXPECT_EQ(KeyType("k", KeyType::Kind::Single).ToString(), "{\"key\":\"k\",\"type\":\"Single\"}");
}

TEST(KeyRecordText, ReadsMembersByNameAndLeavesMissingOnesAbsent) {
  // Spaces around the object, a swapped member order and an unknown member must all be tolerated,
  // since members are found by name.
  const auto reordered = KeyData::FromJson(R"( {"data":"7", "keyType":{"type":"Int32","key":"k"}, "extra":1} )");
  ASSERT_TRUE(reordered && reordered->keyType);
  EXPECT_EQ(reordered->keyType->key, "k");
  EXPECT_EQ(reordered->keyType->type, "Int32");
  EXPECT_EQ(reordered->data, "7");

  // A missing type does not fail the record. The caller gets an empty optional and has to check it
  // before use.
  const auto noType = KeyType::FromJson(R"({"key":"k"})");
  ASSERT_TRUE(noType);
  EXPECT_EQ(noType->key, "k");
  EXPECT_FALSE(noType->type);

  // A member of the wrong kind counts as absent: the number 5 is not turned into "5", and the
  // record itself still parses.
  const auto wrongKinds = KeyData::FromJson(R"({"keyType":"k","data":5})");
  ASSERT_TRUE(wrongKinds);
  EXPECT_FALSE(wrongKinds->keyType);
  EXPECT_FALSE(wrongKinds->data);

  // Two groups are refused here: valid JSON that is not an object, such as [] or null, and text
  // that is broken as a whole, such as a surplus brace or a trailing comma after a good member.
  for (const char* notAnObject : {"", "[]", "\"k\"", "{\"key\":", "{\"key\":\"k\"}}", "null", "{\"key\":\"k\",}"}) {
    SCOPED_TRACE(notAnObject);
    EXPECT_FALSE(KeyType::FromJson(notAnObject));
  }
  // Deep nesting is refused without parsing.
  EXPECT_FALSE(KeyData::FromJson(std::string(100000, '[') + std::string(100000, ']')));
  // Two objects and four arrays make six levels. The text is valid JSON, and a wrong kind alone
  // would merely leave the key absent as above, so it is the depth that makes the whole record
  // fail.
  EXPECT_FALSE(KeyData::FromJson("{\"keyType\":{\"key\":[[[[\"k\"]]]]},\"data\":\"\"}"));
}

TEST_F(RecordStoreTest, CurrentPlayerIsLocalUserUntilAnAccountIsSignedIn) {
  EXPECT_EQ(PlayerPrefsHelper::GetCurrentPlayerId(), "LOCALUSER");
  EXPECT_TRUE(PlayerPrefsHelper::TryInsertKey(KeyType("LOCALUSER_MainGame_01_hintslots", KeyType::Kind::String)));
  // The registry is stored under the bare player id, without any suffix.
  EXPECT_TRUE(store.HasKey("LOCALUSER"));

  SignIn("g123");
  EXPECT_EQ(PlayerPrefsHelper::GetCurrentPlayerId(), "g123");
  // The signed-in account has a registry of its own; the entry made as LOCALUSER a moment ago is
  // not carried over.
  EXPECT_TRUE(PlayerPrefsHelper::GetAllKeys().empty());
}

TEST_F(RecordStoreTest, FreshPlayersFirstKeyGivesFourEntriesInOrder) {
  // The value is stored first because registration records the key and its kind, not the value.
  store.SetString("LOCALUSER_MainGame_01_hintslots", ",,");
  EXPECT_TRUE(PlayerPrefsHelper::TryInsertKey(KeyType("LOCALUSER_MainGame_01_hintslots", KeyType::Kind::String)));

  EXPECT_THAT(PlayerPrefsHelper::GetAllKeys(),
              ElementsAre(Entry("LOCALUSER_timesSaved"), Entry("LOCALUSER_LastLocalSaveTime"),
                          Entry("LOCALUSER_LastTimeSavedToCloud"), Entry("LOCALUSER_MainGame_01_hintslots")));
  // The entries are joined by "~" with no separator at the end; a trailing one would read back as
  // an extra empty piece.
  EXPECT_EQ(store.GetString("LOCALUSER"),
            Entry("LOCALUSER_timesSaved") + "~" + Entry("LOCALUSER_LastLocalSaveTime") + "~" +
                Entry("LOCALUSER_LastTimeSavedToCloud") + "~" + Entry("LOCALUSER_MainGame_01_hintslots"));
  EXPECT_EQ(store.GetString("LOCALUSER_LastLocalSaveTime"), "1700000000");
  // The default of -5 tells a written 1 from an absent counter. The counter's registry entry says
  // String although its value is an int, and the exports expected in the save blob tests do not
  // contain it.
  EXPECT_EQ(store.GetInt("LOCALUSER_timesSaved", -5), 1);
  EXPECT_EQ(store.saveCount(), 0);  // registration never flushes
}

TEST_F(RecordStoreTest, SameKeyTwiceIsRefusedButStillStampsTheBookkeeping) {
  const KeyType key("LOCALUSER_MainGame_01_tipssearned", KeyType::Kind::String);
  ASSERT_TRUE(PlayerPrefsHelper::TryInsertKey(key));
  const std::string registry = store.GetString("LOCALUSER");
  // Moving the clock by 60 shows that the refused call stamps the new time, 1700000060, and raises
  // the counter from 1 to 2, while the registry text stays the same.
  now += 60;
  EXPECT_FALSE(PlayerPrefsHelper::TryInsertKey(key));
  EXPECT_EQ(store.GetString("LOCALUSER"), registry);
  EXPECT_EQ(store.GetString("LOCALUSER_LastLocalSaveTime"), "1700000060");
  EXPECT_EQ(store.GetInt("LOCALUSER_timesSaved"), 2);
}

TEST_F(RecordStoreTest, AKeyTheListAlreadyHoldsIsRefusedAndTheListIsNotStored) {
  // The bookkeeping entries count as held once they are appended, so registering one of
  // them on an empty registry is refused too; the list reaches the store only with a new key.
  struct Case {
    const char* what;
    std::string registry;  // stored before; empty: no registry yet
    KeyType key;
  };
  const std::string counter = Entry("LOCALUSER_timesSaved");
  const Case cases[] = {
      {"the local save time on an empty registry", "", KeyType("LOCALUSER_LastLocalSaveTime", KeyType::Kind::String)},
      {"the save counter on an empty registry", "", KeyType("LOCALUSER_timesSaved", KeyType::Kind::String)},
      {"the cloud save time on an empty registry", "", KeyType("LOCALUSER_LastTimeSavedToCloud", KeyType::Kind::String)},
      {"the cloud save time when only the counter is listed", counter,
       KeyType("LOCALUSER_LastTimeSavedToCloud", KeyType::Kind::String)},
      {"a key listed before the bookkeeping was", Entry("LOCALUSER_a"), KeyType("LOCALUSER_a", KeyType::Kind::String)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this reset the counter would go on rising from case to case and the check for 1
    // below would fail after the first.
    store.DeleteAll();
    if (!c.registry.empty()) store.SetString("LOCALUSER", c.registry);

    EXPECT_FALSE(PlayerPrefsHelper::TryInsertKey(c.key));
    // Checks that the registry key is absent, not merely empty: the bookkeeping entries appended
    // during the refused call must not leak into the store.
    if (c.registry.empty()) {
      EXPECT_FALSE(store.HasKey("LOCALUSER")) << store.GetString("LOCALUSER");
    } else {
      EXPECT_EQ(store.GetString("LOCALUSER"), c.registry);
    }
    // The stamps are written on every call, refused or not.
    EXPECT_EQ(store.GetString("LOCALUSER_LastLocalSaveTime"), "1700000000");
    EXPECT_EQ(store.GetInt("LOCALUSER_timesSaved"), 1);
  }
}

// An entry is identified by key and kind together. The three bookkeeping entries take places 0 to
// 2, so the two new ones land at 3 and 4 and the list has five.
TEST_F(RecordStoreTest, SameKeyWithTwoKindsGivesTwoEntries) {
  EXPECT_TRUE(PlayerPrefsHelper::TryInsertKey(KeyType("LOCALUSER_x", KeyType::Kind::String)));
  EXPECT_TRUE(PlayerPrefsHelper::TryInsertKey(KeyType("LOCALUSER_x", KeyType::Kind::Int32)));
  const auto keys = PlayerPrefsHelper::GetAllKeys();
  ASSERT_EQ(keys.size(), 5u);
  EXPECT_EQ(keys[3], Entry("LOCALUSER_x"));
  EXPECT_EQ(keys[4], Entry("LOCALUSER_x", "Int32"));
}

TEST_F(RecordStoreTest, RegistryKeepsEmptyPiecesAndRepairsDuplicatesOnTheNextInsert) {
  // Splitting "a~a~" gives three pieces: the entry, its duplicate and an empty one after the last
  // separator. Reading alone repairs nothing.
  store.SetString("LOCALUSER", Entry("LOCALUSER_a") + "~" + Entry("LOCALUSER_a") + "~");
  EXPECT_THAT(PlayerPrefsHelper::GetAllKeys(), ElementsAre(Entry("LOCALUSER_a"), Entry("LOCALUSER_a"), ""));

  // The insert keeps the first copy of the duplicate and the empty piece in its place, then
  // appends the missing bookkeeping entries and last the new key: six pieces in all.
  EXPECT_TRUE(PlayerPrefsHelper::TryInsertKey(KeyType("LOCALUSER_b", KeyType::Kind::String)));
  EXPECT_THAT(PlayerPrefsHelper::GetAllKeys(),
              ElementsAre(Entry("LOCALUSER_a"), "", Entry("LOCALUSER_timesSaved"), Entry("LOCALUSER_LastLocalSaveTime"),
                          Entry("LOCALUSER_LastTimeSavedToCloud"), Entry("LOCALUSER_b")));
}

// With an empty id not even the time stamp and the counter are written, unlike a refused
// duplicate, so the store must end up without a single value.
TEST_F(RecordStoreTest, EmptyPlayerIdRegistersNothing) {
  SignIn("");
  EXPECT_FALSE(PlayerPrefsHelper::TryInsertKey(KeyType("k", KeyType::Kind::String)));
  EXPECT_TRUE(Logged(Log::Level::Error, "Gamer profile id was empty, can not store data for an empty id."));
  EXPECT_TRUE(PlayerPrefsHelper::GetAllKeys().empty());
  PlayerPrefsHelper::DeleteKeysThatContainValue("MainGame");
  EXPECT_TRUE(store.values().empty());
}

// Stored as it is, such a key would be cut into two unreadable pieces the next time the registry
// is split at "~". The count of one error also shows that the accepted key before it logged none.
TEST_F(RecordStoreTest, KeyWithTheSeparatorIsRefusedSoTheRegistryStaysReadable) {
  ASSERT_TRUE(PlayerPrefsHelper::TryInsertKey(KeyType("LOCALUSER_a", KeyType::Kind::String)));
  const std::string registry = store.GetString("LOCALUSER");
  EXPECT_FALSE(PlayerPrefsHelper::TryInsertKey(KeyType("LOCALUSER_MainGame_01_usedhelps_odd~name", KeyType::Kind::String)));
  EXPECT_EQ(store.GetString("LOCALUSER"), registry);
  EXPECT_EQ(log.Count(Log::Level::Error), 1);
}

// A key goes when it is in the current registry and contains both the searched text and the player
// id. The search looks at keys, not at stored values, which are all "x" for the keys registered
// here.
TEST_F(RecordStoreTest, DeletingByValueRemovesOnlyTheCurrentPlayersMatchingKeys) {
  for (const char* key : {"LOCALUSER_DLC1_lastcompletedscenario", "LOCALUSER_DLC1_13_hintslots", "LOCALUSER_MainGame_01_hintslots"}) {
    store.SetString(key, "x");
    PlayerPrefsHelper::TryInsertKey(KeyType(key, KeyType::Kind::String));
  }
  // Adds by hand a piece that is not JSON and an entry whose key lacks the player id. Both must
  // survive the deletion in their places.
  store.SetString("LOCALUSER", store.GetString("LOCALUSER") + "~not json~" + Entry("DLC1_foreign"));
  store.SetString("DLC1_foreign", "kept: its key lacks the player id");
  store.SetString("g9_DLC1_13_hintslots", "another player's");
  store.SetString("LOCALUSER_languageadjusted", "de");
  const int saves = store.saveCount();

  PlayerPrefsHelper::DeleteKeysThatContainValue("DLC1");

  EXPECT_FALSE(store.HasKey("LOCALUSER_DLC1_lastcompletedscenario"));
  EXPECT_FALSE(store.HasKey("LOCALUSER_DLC1_13_hintslots"));
  for (const char* kept : {"LOCALUSER_MainGame_01_hintslots", "DLC1_foreign", "g9_DLC1_13_hintslots",
                           "LOCALUSER_languageadjusted", "LOCALUSER_LastLocalSaveTime"}) {
    EXPECT_TRUE(store.HasKey(kept)) << kept;
  }
  EXPECT_THAT(PlayerPrefsHelper::GetAllKeys(),
              ElementsAre(Entry("LOCALUSER_timesSaved"), Entry("LOCALUSER_LastLocalSaveTime"),
                          Entry("LOCALUSER_LastTimeSavedToCloud"), Entry("LOCALUSER_MainGame_01_hintslots"), "not json",
                          Entry("DLC1_foreign")));
  // Two keys are deleted but the store is flushed once, after the whole batch.
  EXPECT_EQ(store.saveCount(), saves + 1);
}

TEST_F(RecordStoreTest, StoreAccessFlushesOnlyWhenAsked) {
  PlayerPrefsHelper::SetString("s", "v", PlayerPrefsHelper::FORCE_SAVE_FALSE);
  PlayerPrefsHelper::SetInt("i", 3, PlayerPrefsHelper::FORCE_SAVE_FALSE);
  EXPECT_EQ(store.saveCount(), 0);
  PlayerPrefsHelper::SetFloat("f", 0.5f, PlayerPrefsHelper::FORCE_SAVE_TRUE);
  EXPECT_EQ(store.saveCount(), 1);
  EXPECT_EQ(PlayerPrefsHelper::GetString("i", "d"), "d");  // another kind reads as the default
  EXPECT_EQ(PlayerPrefsHelper::GetInt("i", 0), 3);
  EXPECT_EQ(PlayerPrefsHelper::GetFloat("f", 0), 0.5f);

  // DeleteAll clears the whole store, even a setting that was never registered, and does not
  // flush: the count stays at the 1 left by SetFloat.
  store.SetInt("SoundPreference", 1);
  PlayerPrefsHelper::DeleteAll();
  EXPECT_TRUE(store.values().empty());
  EXPECT_EQ(store.saveCount(), 1);
}

TEST(EpochHelpers, DropTheFractionAndRoundTrip) {
  using namespace std::chrono;
  const auto start = system_clock::time_point{};
  // 999 milliseconds are still second 0: the fraction is cut off, not rounded up.
  EXPECT_EQ(PlayerPrefsHelper::ConvertToEpoch(start + milliseconds(999)), 0);
  EXPECT_EQ(PlayerPrefsHelper::ConvertToEpoch(start + seconds(1700000000) + milliseconds(500)), 1700000000);
  EXPECT_EQ(PlayerPrefsHelper::ConvertFromEpoch(0).time_since_epoch().count(), 0);
  // A leap day with a time of whole minutes has no fraction to lose, so the round trip must be
  // exact.
  const sys_days day = 2024y / 2 / 29;
  EXPECT_EQ(PlayerPrefsHelper::ConvertFromEpoch(PlayerPrefsHelper::ConvertToEpoch(day + 13h + 5min)), day + 13h + 5min);
}

}  // namespace

namespace {

// The reader must agree with a plain JSON reading of the same text, whatever shape it has.
std::optional<game::KeyData> OracleKeyData(const std::string& text) {
  // The last argument turns exceptions off; broken text then gives a discarded value, for which
  // is_object is false, so it takes the same way out as an array or a null.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  game::KeyData out;
  const auto str = [](const nlohmann::json& o, const char* n) -> std::optional<std::string> {
    auto it = o.find(n);
    if (it == o.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  };
  // An object sets keyType even when both of its members are missing, while any other kind leaves
  // it absent. The two states are kept apart because the test compares them.
  if (auto it = json.find("keyType"); it != json.end() && it->is_object()) {
    out.keyType = game::KeyType();
    out.keyType->key = str(*it, "key");
    out.keyType->type = str(*it, "type");
  }
  out.data = str(json, "data");
  return out;
}

TEST(KeyRecordText, ReaderAgreesWithAPlainJsonReadingOnMutatedRecords) {
  const std::string base = game::KeyData(game::KeyType("LOCALUSER_a", game::KeyType::Kind::String), "x,y").ToString();
  // JSON punctuation, a space, the separator and a few characters that can damage names and
  // escapes. All are ASCII, so the two readers cannot differ over byte encodings.
  const std::string alphabet = "{}[]\":,\\ ak~u0";
  // The fixed seed, and plain remainders in place of library distributions, give the same 4000
  // texts on every platform, so a failure can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 4000; ++round) {
    std::string text = base;
    // One to three edits. The base holds two opening brackets, so at most five can result, fewer
    // than in the six-level record refused above; the oracle has no depth rule of its own.
    const int edits = 1 + static_cast<int>(random() % 3);
    for (int e = 0; e < edits; ++e) {
      // The position may equal the length. That is a valid place to insert, but not to erase or
      // replace, hence the bounds checks in those two cases.
      const std::size_t at = random() % (text.size() + 1);
      switch (random() % 3) {
        case 0: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
        case 1: if (at < text.size()) text.erase(at, 1); break;
        default: if (at < text.size()) text[at] = alphabet[random() % alphabet.size()]; break;
      }
    }
    const auto expected = OracleKeyData(text);
    const auto actual = game::KeyData::FromJson(text);
    // Presence is compared before anything is dereferenced. Below that, two absent members compare
    // as equal, and the mutated text is printed on a mismatch.
    ASSERT_EQ(actual.has_value(), expected.has_value()) << text;
    if (!actual) continue;
    ASSERT_EQ(actual->data, expected->data) << text;
    ASSERT_EQ(actual->keyType.has_value(), expected->keyType.has_value()) << text;
    if (actual->keyType) {
      ASSERT_EQ(actual->keyType->key, expected->keyType->key) << text;
      ASSERT_EQ(actual->keyType->type, expected->keyType->type) << text;
    }
  }
}

}  // namespace
