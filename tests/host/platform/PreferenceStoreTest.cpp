// The preference store: value kinds, deletes, what Save() makes durable, corrupt files.
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "host/core/Log.h"
#include "host/platform/SqlitePreferenceStore.h"
#include "tests/host/platform/TempDir.h"

namespace {

using host::Log;
using host::PreferenceStore;
using Kind = PreferenceStore::Kind;

struct StoreMaker {
  const char* name;
  std::function<std::unique_ptr<PreferenceStore>(const std::filesystem::path&)> make;
};

class PreferenceKinds : public ::testing::TestWithParam<StoreMaker> {
 protected:
  PreferenceKinds() { Log::SetConsoleEnabled(false); }
  qvtest::TempDir dir;
};

// Each kind written, then read with every getter: the matching one gives the value, the
// others the caller's default.
TEST_P(PreferenceKinds, ValueKeepsItsKindAndOtherGettersGiveTheDefault) {
  auto store = GetParam().make(dir / "prefs.sqlite");
  store->SetString("s", "text");
  store->SetInt("i", -42);
  store->SetFloat("f", 0.6f);
  store->SetString("empty", "");

  struct Case {
    const char* key;
    Kind kind;
    std::string asString;
    std::int32_t asInt;
    float asFloat;
  };
  const Case cases[] = {
      {"s", Kind::String, "text", 7, 1.5f},
      {"i", Kind::Int, "dflt", -42, 1.5f},
      {"f", Kind::Float, "dflt", 7, 0.6f},
      {"empty", Kind::String, "", 7, 1.5f},
      {"absent", Kind::None, "dflt", 7, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store->KindOf(c.key), c.kind);
    EXPECT_EQ(store->HasKey(c.key), c.kind != Kind::None);
    EXPECT_EQ(store->GetString(c.key, c.kind == Kind::String ? "unused" : "dflt"), c.asString);
    EXPECT_EQ(store->GetInt(c.key, 7), c.asInt);
    EXPECT_EQ(store->GetFloat(c.key, 1.5f), c.asFloat);
  }
}

TEST_P(PreferenceKinds, RewritingAKeyWithAnotherKindReplacesTheKind) {
  auto store = GetParam().make(dir / "prefs.sqlite");
  store->SetInt("k", 5);
  store->SetString("k", "five");
  EXPECT_EQ(store->KindOf("k"), Kind::String);
  EXPECT_EQ(store->GetInt("k", -1), -1);
  EXPECT_EQ(store->GetString("k"), "five");
}

TEST_P(PreferenceKinds, DeleteKeyAndDeleteAll) {
  auto store = GetParam().make(dir / "prefs.sqlite");
  store->SetString("a", "1");
  store->SetInt("b", 2);
  store->DeleteKey("a");
  store->DeleteKey("never-there");
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(store->GetString("a", "gone"), "gone");
  EXPECT_TRUE(store->HasKey("b"));
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("b"));
  store->SetFloat("c", 3.0f);  // writes after a delete-all are kept
  EXPECT_EQ(store->GetFloat("c"), 3.0f);
  EXPECT_TRUE(store->Save());
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PreferenceKinds,
    ::testing::Values(StoreMaker{"Memory", [](const std::filesystem::path&) -> std::unique_ptr<PreferenceStore> {
                                   return std::make_unique<host::MemoryPreferenceStore>();
                                 }},
                      StoreMaker{"Sqlite", [](const std::filesystem::path& p) -> std::unique_ptr<PreferenceStore> {
                                   return std::make_unique<host::SqlitePreferenceStore>(p);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

class SqliteStore : public ::testing::Test {
 protected:
  SqliteStore() { Log::SetConsoleEnabled(false); }
  std::filesystem::path file() const { return dir / "prefs.sqlite"; }
  qvtest::TempDir dir;
  Log::Capture log;
};

TEST_F(SqliteStore, SavedValuesComeBackWithTheirKindsAfterReopening) {
  {
    host::SqlitePreferenceStore store(file());
    ASSERT_TRUE(store.IsPersistent());
    store.SetString("s", "naïve ~ \"quoted\"\n");
    store.SetInt("i", std::numeric_limits<std::int32_t>::min());
    store.SetFloat("f", 0.1f);
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetString("deleted", "x");
    ASSERT_TRUE(store.Save());
    store.DeleteKey("deleted");
    ASSERT_TRUE(store.Save());
  }
  host::SqlitePreferenceStore store(file());
  EXPECT_EQ(store.GetString("s"), "naïve ~ \"quoted\"\n");
  EXPECT_EQ(store.KindOf("i"), Kind::Int);
  EXPECT_EQ(store.GetInt("i"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store.KindOf("f"), Kind::Float);
  EXPECT_EQ(store.GetFloat("f"), 0.1f);  // bit-exact, not 0.100000001490116
  EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
  EXPECT_FALSE(store.HasKey("deleted"));
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SqliteStore, WritesWithoutSaveAreNotDurable) {
  {
    host::SqlitePreferenceStore store(file());
    store.SetInt("saved", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("unsaved", 2);
    store.DeleteKey("saved");
    EXPECT_EQ(store.PendingCount(), 2u);
  }
  host::SqlitePreferenceStore store(file());
  EXPECT_EQ(store.GetInt("saved"), 1);
  EXPECT_FALSE(store.HasKey("unsaved"));
}

TEST_F(SqliteStore, DeleteAllThenSaveEmptiesTheFileButKeepsLaterWrites) {
  {
    host::SqlitePreferenceStore store(file());
    for (int i = 0; i < 10; ++i) store.SetInt("k" + std::to_string(i), i);
    ASSERT_TRUE(store.Save());
    store.DeleteAll();
    store.SetString("after", "kept");
    store.DeleteKey("k3");
    ASSERT_TRUE(store.Save());
  }
  host::SqlitePreferenceStore store(file());
  EXPECT_FALSE(store.HasKey("k0"));
  EXPECT_FALSE(store.HasKey("k9"));
  EXPECT_EQ(store.GetString("after"), "kept");
}

TEST_F(SqliteStore, FileIsInWalModeWithAPassingIntegrityCheck) {
  {
    host::SqlitePreferenceStore store(file());
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
  auto single = [db](const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
      out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
    return out;
  };
  EXPECT_EQ(single("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(single("PRAGMA integrity_check"), "ok");
  sqlite3_close(db);
}

// A damaged file must never be silently overwritten: it is kept under a new name, both
// paths are reported, and the store starts empty and works.
TEST_F(SqliteStore, CorruptFileIsMovedAsideReportedAndTheStoreStartsEmpty) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
  };
  const Case cases[] = {
      {"not a database",
       [](const std::filesystem::path& f) { std::ofstream(f, std::ios::binary) << "this is not SQLite at all, just text"; }},
      {"damaged pages",
       [](const std::filesystem::path& f) {
         {
           host::SqlitePreferenceStore store(f);
           for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
           ASSERT_TRUE(store.Save());
         }
         // Checkpoint the log into the main file, then scribble over the pages after the header.
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
         std::fstream out(f, std::ios::in | std::ios::out | std::ios::binary);
         out.seekp(4096 + 100);
         std::string junk(8192, '\xA5');
         out.write(junk.data(), static_cast<std::streamsize>(junk.size()));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvtest::TempDir caseDir;
    const std::filesystem::path f = caseDir / "prefs.sqlite";
    c.damage(f);
    const auto damagedSize = std::filesystem::file_size(f);
    log.Clear();

    host::SqlitePreferenceStore store(f);
    ASSERT_FALSE(store.movedAsidePath().empty());
    EXPECT_TRUE(std::filesystem::exists(store.movedAsidePath()));
    EXPECT_EQ(std::filesystem::file_size(store.movedAsidePath()), damagedSize);
    EXPECT_NE(store.movedAsidePath().filename().string().find("prefs.sqlite.corrupt-"), std::string::npos);
    ASSERT_EQ(log.Count(Log::Level::Error), 1);
    const std::string& line = log.Entries().front().text;
    EXPECT_NE(line.find(f.string()), std::string::npos) << line;
    EXPECT_NE(line.find(store.movedAsidePath().string()), std::string::npos) << line;

    EXPECT_FALSE(store.HasKey("key1"));
    store.SetInt("fresh", 1);
    EXPECT_TRUE(store.Save());
    host::SqlitePreferenceStore again(f);
    EXPECT_EQ(again.GetInt("fresh"), 1);
    EXPECT_TRUE(again.movedAsidePath().empty());
  }
}

TEST_F(SqliteStore, UnopenableFileLeavesAWorkingMemoryStoreAndMovesNothing) {
  host::SqlitePreferenceStore store(dir / "no-such-folder" / "prefs.sqlite");
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_TRUE(store.movedAsidePath().empty());
  EXPECT_EQ(log.Count(Log::Level::Error), 1);
  store.SetInt("a", 1);
  EXPECT_EQ(store.GetInt("a"), 1);
  EXPECT_FALSE(store.Save());
}

}  // namespace
