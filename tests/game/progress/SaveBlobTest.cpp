// The save blob: export with its save details, parsing of outside bytes, applying, readers.
#include <gmock/gmock.h>

#include <random>
#include <set>

#include "game/progress/PlayerPrefsHelper.h"
#include "ProgressFixture.h"

namespace {

using game::KeyData;
using game::KeyType;
using game::PlayerPrefsHelper;
using host::Log;

// Adds fixed device and version values, so that the save details in an export can be compared as
// exact text. Its constructor runs after the StoreTest one, which resets the platform; in the
// other order these values would be lost.
class SaveBlobTest : public progresstest::StoreTest {
 protected:
  SaveBlobTest() {
    platform().deviceUniqueId = [] { return std::string("dev-1"); };
    platform().deviceModel = [] { return std::string("Desk 5"); };
    platform().clientVersion = [] { return std::string("0.1.0"); };
  }

  // Stores a value and registers its key, the two steps an export needs to find it. Each call also
  // stamps the local save time and raises the save counter, which matters where a test counts
  // them.
  void Write(const std::string& key, const std::string& value) {
    store.SetString(key, value);
    PlayerPrefsHelper::TryInsertKey(KeyType(key, KeyType::Kind::String));
  }

  static std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }
  static std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

  // key -> data of a parsed blob
  static std::map<std::string, std::string> AsMap(const std::vector<KeyData>& list) {
    // Expects complete elements, as every part is dereferenced unchecked. Order is lost and a
    // later duplicate replaces an earlier one, so a test that cares about either has to compare
    // the text or the size.
    std::map<std::string, std::string> m;
    for (const auto& e : list) m[*e.keyType->key] = *e.data;
    return m;
  }
};

// Builds the record as a String one and then swaps the first "String" in its text, eight
// characters with the quotes, for the given type. That allows types for which a reader has no
// kind, such as Decimal. The key itself must not be String, or it would be replaced instead of the
// type.
std::string Element(const std::string& key, const std::string& data, const char* type = "String") {
  return KeyData(KeyType(key, KeyType::Kind::String), data).ToString().replace(
      KeyData(KeyType(key, KeyType::Kind::String), data).ToString().find("\"String\""), 8,
      std::string("\"") + type + "\"");
}

// Without stamping there is no cloud save time yet, so its entry is listed but gives no element,
// and the local save time comes first. The float 0.6f must appear as the short text 0.6.
TEST_F(SaveBlobTest, ExportWithoutStampingIsTheRegisteredValuesInRegistryOrder) {
  Write("LOCALUSER_MainGame_01_hintslots", "Hint_A,,Hint_B");
  store.SetInt("LOCALUSER_MainGame_lastcompletedscenario", 3);
  PlayerPrefsHelper::TryInsertKey(KeyType("LOCALUSER_MainGame_lastcompletedscenario", KeyType::Kind::Int32));
  store.SetFloat("LOCALUSER_f", 0.6f);
  PlayerPrefsHelper::TryInsertKey(KeyType("LOCALUSER_f", KeyType::Kind::Single));
  Write("LOCALUSER_MainGame_01_discovereditems", "caf\xC3\xA9\xF0\x9F\x94\x8D");

  // The last value ends in a two-byte and a four-byte character, and the export turns them into
  // two question marks: one for each character, not for each of the six bytes.
  const std::string blob = Text(PlayerPrefsHelper::TryGetPlayerDataAsBytes(false));
  EXPECT_EQ(blob, Element("LOCALUSER_LastLocalSaveTime", "1700000000") + "~" +
                      Element("LOCALUSER_MainGame_01_hintslots", "Hint_A,,Hint_B") + "~" +
                      Element("LOCALUSER_MainGame_lastcompletedscenario", "3", "Int32") + "~" +
                      Element("LOCALUSER_f", "0.6", "Single") + "~" +
                      Element("LOCALUSER_MainGame_01_discovereditems", "caf??"));
  EXPECT_EQ(store.saveCount(), 0);
}

// An empty string and a minus one, be it an int, a float or the text "-1", count as unset, so a
// real value of -1 does not reach the export either. A value of another kind than its entry says
// is left out too.
TEST_F(SaveBlobTest, LeavesOutUnsetValuesAndUnknownKinds) {
  const struct {
    const char* key;
    KeyType::Kind kind;
    std::function<void(host::MemoryPreferenceStore&)> set;
  } cases[] = {
      {"LOCALUSER_int", KeyType::Kind::Int32, [](auto& s) { s.SetInt("LOCALUSER_int", -1); }},
      {"LOCALUSER_empty", KeyType::Kind::String, [](auto& s) { s.SetString("LOCALUSER_empty", ""); }},
      {"LOCALUSER_minus", KeyType::Kind::String, [](auto& s) { s.SetString("LOCALUSER_minus", "-1"); }},
      {"LOCALUSER_float", KeyType::Kind::Single, [](auto& s) { s.SetFloat("LOCALUSER_float", -1.0f); }},
      {"LOCALUSER_gone", KeyType::Kind::String, [](auto&) {}},
      {"LOCALUSER_wrongkind", KeyType::Kind::Int32, [](auto& s) { s.SetString("LOCALUSER_wrongkind", "5"); }},
  };
  for (const auto& c : cases) {
    c.set(store);
    PlayerPrefsHelper::TryInsertKey(KeyType(c.key, c.kind));
  }
  // LOCALUSER_odd does have a value, so its absence from the blob comes from its entries: one has
  // an unknown type and one has none. The double separator between them adds an empty piece, which
  // is skipped with a message of its own.
  store.SetString("LOCALUSER_odd", "x");
  store.SetString("LOCALUSER", store.GetString("LOCALUSER") + "~{\"key\":\"LOCALUSER_odd\",\"type\":\"Int64\"}~~" +
                                   "{\"key\":\"LOCALUSER_odd\"}");

  const auto blob = PlayerPrefsHelper::TryConvertBytesToKeyData(PlayerPrefsHelper::TryGetPlayerDataAsBytes(false));
  ASSERT_TRUE(blob);
  // Of all that was registered only the local save time is left, which every accepted or refused
  // registration writes.
  EXPECT_EQ(AsMap(*blob), (std::map<std::string, std::string>{{"LOCALUSER_LastLocalSaveTime", "1700000000"}}));
  EXPECT_TRUE(Logged(Log::Level::Information, "KeyType was empty, skipping."));
  EXPECT_TRUE(Logged(Log::Level::Information,
                     "Skipping: {\"key\":\"LOCALUSER_odd\"}, because its values did not contain a key or type."));
}

TEST_F(SaveBlobTest, NothingToExportGivesAnEmptyArray) {
  EXPECT_TRUE(PlayerPrefsHelper::TryGetPlayerDataAsBytes(false).empty());
  EXPECT_TRUE(Logged(Log::Level::Error,
                     "No data for player: LOCALUSER to return, list of data is either corrupt or empty, returning empty "
                     "byte array."));
  // Stamping is asked for here, yet nothing may be written: joining an empty id with the suffix
  // would give the key "_LastTimeSavedToCloud".
  SignIn("");
  EXPECT_TRUE(PlayerPrefsHelper::TryGetPlayerDataAsBytes(true).empty());
  EXPECT_FALSE(store.HasKey("_LastTimeSavedToCloud"));
}

// The save times are stored under the player id plus an underscore, the creation date under the id
// without one, and the four save details under bare names that carry no player id.
TEST_F(SaveBlobTest, CloudExportStampsTheSaveDetailsAndWritesTheCreationDateOnce) {
  SignIn("g42");
  Write("g42_MainGame_01_hintslots", "Hint_A");
  const auto first = PlayerPrefsHelper::TryConvertBytesToKeyData(PlayerPrefsHelper::TryGetPlayerDataAsBytes(true));
  ASSERT_TRUE(first);
  EXPECT_EQ(AsMap(*first), (std::map<std::string, std::string>{
                               {"g42_LastLocalSaveTime", "1700000000"},
                               {"g42_LastTimeSavedToCloud", "1700000000"},
                               {"g42_MainGame_01_hintslots", "Hint_A"},
                               {"g42saveCreationDate", "1700000000"},
                               {"savedAtDeviceID", "dev-1"},
                               {"progressionTracker", "1,1,0"},
                               {"savedAtDevice", "Desk 5"},
                               {"savedWithVersion", "0.1.0"},
                           }));
  // Each registration raises the counter by one: 1 for the key written above, 1 for the creation
  // date and 4 for the details make 6.
  EXPECT_EQ(store.GetInt("g42_timesSaved"), 6);  // the key, the creation date, four details
  EXPECT_EQ(store.saveCount(), 0);

  // An hour later both save times must move to 1700003600 while the creation date keeps its first
  // value. The new times are already in the blob, so stamping has to happen before the values are
  // collected.
  now += 3600;
  const auto second = PlayerPrefsHelper::TryConvertBytesToKeyData(PlayerPrefsHelper::TryGetPlayerDataAsBytes(true));
  ASSERT_TRUE(second);
  EXPECT_EQ(PlayerPrefsHelper::TryGetCreationCloudSaveTimeStampFromData(second), 1700000000);
  EXPECT_EQ(PlayerPrefsHelper::TryGetLastCloudSavedTimestampFromData(second), 1700003600);
  EXPECT_EQ(PlayerPrefsHelper::TryGetLastLocalSaveTimeFromData(second), 1700003600);
  // The second export stamps keys that are already listed, so the number of elements does not
  // grow.
  EXPECT_EQ(second->size(), first->size());
  EXPECT_EQ(PlayerPrefsHelper::TryGetLastTimeSavedToCloud(), 1700003600);
}

TEST_F(SaveBlobTest, ProgressionUsesThePlayedScenarioWhenOneIsActive) {
  // With no scenario active the text starts with 1,1. Comparing four characters leaves the third
  // number out of this test.
  EXPECT_EQ(PlayerPrefsHelper::GetSaveProgression().substr(0, 4), "1,1,");
  game::ScenarioProgressSource::Current().currentScenario = [] {
    return std::optional<game::ScenarioProgressSource::ChapterAndScenario>({3, 7});
  };
  EXPECT_EQ(PlayerPrefsHelper::GetSaveProgression().substr(0, 4), "3,7,");
}

TEST_F(SaveBlobTest, ApplyingWritesEveryRecordRegistersItAndFlushes) {
  // Each record covers one rule: a number that does not parse, one with spaces around it, an
  // unknown type, and a key equal to the player id, which is where the registry itself is stored.
  const std::string blob = Element("LOCALUSER_LastTimeSavedToCloud", "1600000000") + "~" +
                           Element("LOCALUSER_MainGame_lastcompletedscenario", "abc", "Int32") + "~" +
                           Element("LOCALUSER_DLC1_lastcompletedscenario", " 14 ", "Int32") + "~" +
                           Element("LOCALUSER_vol", "0.25", "Single") + "~" +
                           Element("LOCALUSER_bad", "x", "Single") + "~" +
                           Element("LOCALUSER_MainGame_02_tipssearned", "t1,t2") + "~" +
                           Element("LOCALUSER_weird", "w", "Decimal") + "~" +
                           Element("LOCALUSER", "would replace the registry");
  // This key is not in the blob and must keep its value: applying merges records into the store
  // and does not clear it first.
  store.SetString("LOCALUSER_MainGame_03_hintslots", "untouched");
  now = 1800000000;
  PlayerPrefsHelper::ApplyCloudDataToPlayerPrefs(PlayerPrefsHelper::TryConvertBytesToKeyData(Bytes(blob)));

  EXPECT_EQ(store.GetString("LOCALUSER_LastTimeSavedToCloud"), "1600000000");
  // The default of -9 tells a stored 0 from a missing value: "abc" is written as 0, and " 14 " is
  // read as 14 despite the spaces.
  EXPECT_EQ(store.GetInt("LOCALUSER_MainGame_lastcompletedscenario", -9), 0);
  EXPECT_EQ(store.GetInt("LOCALUSER_DLC1_lastcompletedscenario", -9), 14);
  EXPECT_EQ(store.GetFloat("LOCALUSER_vol", -9), 0.25f);
  EXPECT_EQ(store.GetFloat("LOCALUSER_bad", -9), 0.0f);
  EXPECT_EQ(store.GetString("LOCALUSER_MainGame_02_tipssearned"), "t1,t2");
  // The value of an unknown type is not stored, but its key is still registered, with the type
  // text as it came; see the search for Decimal below.
  EXPECT_FALSE(store.HasKey("LOCALUSER_weird"));
  EXPECT_EQ(store.GetString("LOCALUSER_MainGame_03_hintslots"), "untouched");
  // The two times differ on purpose: the cloud time keeps the blob's 1600000000, while the local
  // save time is stamped from the clock.
  EXPECT_EQ(store.GetString("LOCALUSER_LastLocalSaveTime"), "1800000000");
  EXPECT_EQ(store.saveCount(), 1);

  const auto keys = PlayerPrefsHelper::GetAllKeys();
  // Of the eight records one is reserved and one is a bookkeeping key, which leaves six beside the
  // three bookkeeping entries.
  EXPECT_EQ(keys.size(), 3u + 6u);  // bookkeeping (one of them in the blob) + the other records but the registry's own key
  EXPECT_NE(std::find(keys.begin(), keys.end(), "{\"key\":\"LOCALUSER_weird\",\"type\":\"Decimal\"}"), keys.end());
  EXPECT_TRUE(Logged(Log::Level::Warning, "Skipping cloud record with a reserved key: \"LOCALUSER\""));
}

TEST_F(SaveBlobTest, ApplyingBookkeepingRecordsOnAFreshDeviceListsNoEntryTwice) {
  const std::string blob =
      Element("LOCALUSER_LastLocalSaveTime", "1600000000") + "~" + Element("LOCALUSER_LastTimeSavedToCloud", "1600000000");
  PlayerPrefsHelper::ApplyCloudDataToPlayerPrefs(PlayerPrefsHelper::TryConvertBytesToKeyData(Bytes(blob)));

  EXPECT_EQ(store.GetString("LOCALUSER_LastTimeSavedToCloud"), "1600000000");
  const auto keys = PlayerPrefsHelper::GetAllKeys();
  // Compares the number of distinct entries with the number of all entries, a check that also
  // holds for an empty list.
  const std::set<std::string> distinct(keys.begin(), keys.end());
  EXPECT_EQ(distinct.size(), keys.size()) << store.GetString("LOCALUSER");
}

TEST_F(SaveBlobTest, ExportThenApplyOnAnotherDeviceRestoresTheProgress) {
  Write("LOCALUSER_MainGame_01_hintslots", std::string(65, ','));
  Write("LOCALUSER_MainGame_01_seenhotspots", "h1=bg1,h2=bg1");
  store.SetInt("LOCALUSER_MainGame_lastcompletedscenario", 4);
  PlayerPrefsHelper::TryInsertKey(KeyType("LOCALUSER_MainGame_lastcompletedscenario", KeyType::Kind::Int32));
  const auto bytes = PlayerPrefsHelper::TryGetPlayerDataAsBytes(true);
  // Copied after the export, so it includes the save details and the creation date that the export
  // has just stamped.
  const auto written = store.values();

  host::MemoryPreferenceStore other;
  // Only the store is exchanged; the platform, and with it the player id, stays the same, so the
  // keys in the blob belong to the current player here too.
  host::PreferenceStore::SetCurrent(&other);
  PlayerPrefsHelper::ApplyCloudDataToPlayerPrefs(PlayerPrefsHelper::TryConvertBytesToKeyData(bytes));
  // The local save time matches only because the clock stands still between export and apply:
  // applying stamps it anew with the same now.
  for (const char* key : {"LOCALUSER_MainGame_01_hintslots", "LOCALUSER_MainGame_01_seenhotspots",
                          "LOCALUSER_MainGame_lastcompletedscenario", "LOCALUSER_LastTimeSavedToCloud",
                          "LOCALUSER_LastLocalSaveTime", "LOCALUSERsaveCreationDate", "progressionTracker"}) {
    EXPECT_EQ(other.values().at(key), written.at(key)) << key;
  }
  // other is a local and dies before the fixture does, so the current store must point back to the
  // member before this scope ends.
  host::PreferenceStore::SetCurrent(&store);
}

TEST_F(SaveBlobTest, TildeAloneParsesToNothingAndApplyingNothingChangesNothing) {
  // No bytes at all, whether an empty vector or a null pointer, give no list and one error each.
  // The cast gives the null its pointer type.
  EXPECT_FALSE(PlayerPrefsHelper::TryConvertBytesToKeyData(std::vector<std::uint8_t>{}));
  EXPECT_FALSE(PlayerPrefsHelper::TryConvertBytesToKeyData(static_cast<const std::vector<std::uint8_t>*>(nullptr)));
  EXPECT_EQ(log.Count(Log::Level::Error), 2);
  EXPECT_TRUE(Logged(Log::Level::Error, "Input byte array is null or empty."));

  // A lone separator splits into two empty pieces, hence two warnings, and yields a list that is
  // present but empty, unlike the missing list above.
  const auto parsed = PlayerPrefsHelper::TryConvertBytesToKeyData(Bytes("~"));
  ASSERT_TRUE(parsed);
  EXPECT_TRUE(parsed->empty());
  EXPECT_EQ(log.Count(Log::Level::Warning), 2);
  EXPECT_TRUE(Logged(Log::Level::Warning, "Invalid KeyData JSON string: "));

  // An empty list and a missing one are treated alike: an error is logged, nothing is stamped and
  // nothing is flushed.
  PlayerPrefsHelper::ApplyCloudDataToPlayerPrefs(parsed);
  PlayerPrefsHelper::ApplyCloudDataToPlayerPrefs(std::nullopt);
  EXPECT_TRUE(Logged(Log::Level::Error, "Keydata list was empty or null, make sure data is there before using this!"));
  EXPECT_TRUE(store.values().empty());
  EXPECT_EQ(store.saveCount(), 0);
}

// Every element taken from outside bytes must be complete; nothing else may come through.
void ExpectOnlyCompleteElements(const std::optional<std::vector<KeyData>>& parsed) {
  // Failing an ASSERT ends this helper, not the test that called it.
  ASSERT_TRUE(parsed);
  for (const auto& e : *parsed) {
    ASSERT_TRUE(e.keyType && e.keyType->key && e.keyType->type && e.data);
  }
}

TEST_F(SaveBlobTest, HostileBlobsNeverCrashAndYieldOnlyTheirValidElements) {
  const std::string valid = Element("LOCALUSER_a", "1") + "~" + Element("LOCALUSER_b", "2", "Int32");

  // Random bytes, some with valid elements spliced in.
  std::mt19937 random(20240229);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::uint8_t> bytes(random() % 400 + 1);
    // About one byte in four is drawn from seven characters that matter to the parser, so that
    // random data also reaches the splitting and string handling.
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random() % 4 == 0 ? "{}\":~,\\"[random() % 7] : random());
    const bool splice = round % 2 == 0;
    if (splice) {
      // The leading separator closes whatever the random bytes left open, so garbage in front
      // cannot swallow the valid elements.
      const std::string tail = "~" + valid + "~";
      bytes.insert(bytes.end(), tail.begin(), tail.end());
    }
    const auto parsed = PlayerPrefsHelper::TryConvertBytesToKeyData(bytes);
    ExpectOnlyCompleteElements(parsed);
    if (splice) {
      // At least two, not exactly two, since random bytes are not ruled out from forming an
      // element of their own.
      EXPECT_GE(parsed->size(), 2u);
    }
    // Keeps the captured warnings from piling up over the 300 rounds.
    log.Clear();
  }

  // Every truncation of a valid blob keeps exactly the complete elements before the cut.
  for (std::size_t cut = 1; cut < valid.size(); ++cut) {
    const auto parsed = PlayerPrefsHelper::TryConvertBytesToKeyData(Bytes(valid.substr(0, cut)));
    ExpectOnlyCompleteElements(parsed);
    // A cut right at the separator leaves the first element whole and gives 1; one character less
    // gives 0. The second element never counts, because the loop stops before the full length.
    EXPECT_EQ(parsed->size(), cut >= valid.find('~') ? 1u : 0u) << cut;
  }

  // Bytes above 127 read as '?', inside and outside strings.
  const auto highBytes = PlayerPrefsHelper::TryConvertBytesToKeyData(
      Bytes(Element("LOCALUSER_c", "caf\xC3\xA9") + "~\xFF\xFE{" + "~" + Element("LOCALUSER_\x80", "x")));
  // On reading, each byte becomes its own question mark, so the two bytes C3 A9 give two, whereas
  // an export writes one for a whole character. The broken piece in the middle is dropped.
  ASSERT_TRUE(highBytes);
  EXPECT_EQ(AsMap(*highBytes), (std::map<std::string, std::string>{{"LOCALUSER_c", "caf??"}, {"LOCALUSER_?", "x"}}));

  // Wrong member kinds, missing members, deep nesting, NUL bytes.
  const std::string odd[] = {
      R"({"keyType":{"key":"k","type":"String"}})",
      R"({"keyType":{"key":"k"},"data":"1"})",
      R"({"keyType":{"type":"String"},"data":"1"})",
      R"({"keyType":["k","String"],"data":"1"})",
      R"({"keyType":{"key":1,"type":"String"},"data":"1"})",
      R"({"keyType":{"key":"k","type":"String"},"data":null})",
      std::string(5000, '{'),
      std::string("{\"keyType\":{\"key\":\"k\0\",\"type\":\"String\"},\"data\":\"1\"}", 46),
  };
  std::string joined;
  for (const auto& piece : odd) joined += piece + "~";
  // The valid pair comes last, so every bad piece has to be dropped without stopping the scan. The
  // exact comparison below also shows that none of the pieces with the key k came through.
  joined += valid;
  const auto parsed = PlayerPrefsHelper::TryConvertBytesToKeyData(Bytes(joined));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(AsMap(*parsed), (std::map<std::string, std::string>{{"LOCALUSER_a", "1"}, {"LOCALUSER_b", "2"}}));
}

// 10485760 separators make one more piece than that, all of them empty. The first
// kMaxLoggedInvalidPieces are logged one by one and a single summary line gives the number of the
// rest.
TEST_F(SaveBlobTest, TenMegabytesOfSeparatorsParseToNothingWithABoundedLog) {
  const std::vector<std::uint8_t> bytes(10 * 1024 * 1024, '~');
  const auto parsed = PlayerPrefsHelper::TryConvertBytesToKeyData(bytes);
  ASSERT_TRUE(parsed);
  EXPECT_TRUE(parsed->empty());
  EXPECT_EQ(log.Count(Log::Level::Warning), PlayerPrefsHelper::kMaxLoggedInvalidPieces + 1);
  EXPECT_TRUE(Logged(Log::Level::Warning, "Invalid KeyData JSON string: " +
                                              std::to_string(bytes.size() + 1 - PlayerPrefsHelper::kMaxLoggedInvalidPieces) +
                                              " more invalid pieces skipped."));
}

TEST_F(SaveBlobTest, ReadersOfAParsedBlob) {
  // The order matters: the unreadable cloud time stands before a readable one, and the Int32
  // savedAtDevice before the String one.
  const std::vector<KeyData> data = {
      KeyData(KeyType("LOCALUSER_LastTimeSavedToCloud", KeyType::Kind::String), "not a number"),
      KeyData(KeyType("LOCALUSER_LastTimeSavedToCloud", KeyType::Kind::String), "5"),
      KeyData(KeyType("LOCALUSER_LastLocalSaveTime", KeyType::Kind::String), "1700000123"),
      KeyData(KeyType("savedAtDevice", KeyType::Kind::Int32), "9"),
      KeyData(KeyType("savedAtDevice", KeyType::Kind::String), "Phone X"),
      KeyData(KeyType("savedAtDeviceID", KeyType::Kind::String), "abc"),
      KeyData(KeyType("progressionTracker", KeyType::Kind::String), "3,7,6"),
  };
  const std::optional<std::vector<KeyData>> blob = data;
  EXPECT_EQ(PlayerPrefsHelper::TryGetLastCloudSavedTimestampFromData(blob), -1);  // the first match decides
  EXPECT_EQ(PlayerPrefsHelper::TryGetLastLocalSaveTimeFromData(blob), 1700000123);
  EXPECT_EQ(PlayerPrefsHelper::TryGetCreationCloudSaveTimeStampFromData(blob), -1);
  // The kind is part of the match, so the Int32 record with the same key is passed over. An
  // unreadable value, as in the cloud time above, does not make the search go on.
  EXPECT_EQ(PlayerPrefsHelper::TryGetDeviceModelFromData(blob), "Phone X");
  EXPECT_EQ(PlayerPrefsHelper::TryGetDeviceIdFromCloudData(blob), "abc");
  EXPECT_EQ(PlayerPrefsHelper::TryGetSaveProgressionFromData(blob), "3,7,6");
  EXPECT_TRUE(Logged(Log::Level::Information, "[Cloud] TryGetSaveProgressionFromData Progression saved value :3,7,6"));

  // A missing list and an empty one are both accepted. The timestamp reader answers -1, the device
  // readers an empty optional, and the progression reader an empty string.
  const std::optional<std::vector<KeyData>> none;
  const std::optional<std::vector<KeyData>> empty = std::vector<KeyData>{};
  EXPECT_EQ(PlayerPrefsHelper::TryGetLastCloudSavedTimestampFromData(none), -1);
  EXPECT_FALSE(PlayerPrefsHelper::TryGetDeviceModelFromData(empty));
  EXPECT_FALSE(PlayerPrefsHelper::TryGetDeviceIdFromCloudData(none));
  EXPECT_EQ(PlayerPrefsHelper::TryGetSaveProgressionFromData(none), "");
}

TEST_F(SaveBlobTest, ReadersOfTheLocalStore) {
  EXPECT_EQ(PlayerPrefsHelper::TryGetLastTimeSavedToCloud(), -1);
  // A value that is not a number reads as -1, the same answer as for a missing key, so a caller
  // cannot tell the two apart.
  store.SetString("LOCALUSER_LastTimeSavedToCloud", "x1");
  EXPECT_EQ(PlayerPrefsHelper::TryGetLastTimeSavedToCloud(), -1);
  store.SetString("LOCALUSER_LastLocalSaveTime", "1700000001");
  EXPECT_EQ(PlayerPrefsHelper::GetLatestLocalSaveTimestampOnDevice(), 1700000001);

  EXPECT_FALSE(PlayerPrefsHelper::TryGetLocalProgression());
  // Here missing and empty do differ: without the key there is no value, while a stored empty
  // string is returned as it is.
  store.SetString("progressionTracker", "");
  EXPECT_EQ(PlayerPrefsHelper::TryGetLocalProgression(), "");

  EXPECT_EQ(PlayerPrefsHelper::GetLocalDeviceModel(), "Desk 5");
  // An empty model name is replaced by a single space, so the result is not empty.
  platform().deviceModel = [] { return std::string(); };
  EXPECT_EQ(PlayerPrefsHelper::GetLocalDeviceModel(), " ");

  SignIn("");
  EXPECT_EQ(PlayerPrefsHelper::TryGetLastTimeSavedToCloud(), -1);
  EXPECT_EQ(PlayerPrefsHelper::GetLatestLocalSaveTimestampOnDevice(), -1);
  // The two errors come from the two calls with an empty id; the earlier -1 answers for a missing
  // or unreadable time logged no error.
  EXPECT_EQ(log.Count(Log::Level::Error), 2);
  EXPECT_TRUE(Logged(Log::Level::Error, "Gamer profile id was empty, can not load latest save timestamp."));
}

}  // namespace
