// Preference store: the cost of Save() for 1, 20 and 200 pending keys next to a raw SQLite
// WAL upsert of the same keys (the floor for any SQLite store) and next to rewriting a whole
// file with fsync and rename (the usual file-per-store approach); and opening a store of 500
// keys. Every store already holds 500 keys, about a full game's progress.
//
// Each repetition times one Save(); p50 and p99 are over the repetitions.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "host/core/Log.h"
#include "host/platform/AtomicFile.h"
#include "host/platform/SqlitePreferenceStore.h"

namespace {

// Times saving changed keys in three ways: through SqlitePreferenceStore, by SQL sent straight to
// SQLite, and by rewriting one text file. A fourth benchmark times opening a filled store. All
// share Key and Value, so they write the same data over the same STORED_KEYS entries. The storage
// for the three save benchmarks is built on first use in function-local statics and kept between
// repetitions. The files lie in BenchDir, which main removes at the end.
constexpr int STORED_KEYS = 500;
constexpr int REPETITIONS = 200;

std::filesystem::path BenchDir() {
  static std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-bench-prefs-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs the string's own writable
    // buffer; pattern then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return std::filesystem::path(pattern);
  }();
  return dir;
}

// The full index at the end keeps keys distinct although the middle number repeats: Key(20) gives
// LOCALUSER_MainGame_2_record20.
std::string Key(int i) { return "LOCALUSER_MainGame_" + std::to_string(i % 18) + "_record" + std::to_string(i); }
std::string Value(int i, int round) { return "slot" + std::to_string(i) + ",word,word,," + std::to_string(round); }

// Sorts a copy and takes the element at the rounded-down rank, without interpolation. With 200
// samples p50 reads index 99 (99.5 cut) and p99 index 197 (197.01 cut), the third largest. Needs
// at least one sample.
double Percentile(const std::vector<double>& v, double p) {
  std::vector<double> s = v;
  std::sort(s.begin(), s.end());
  return s[static_cast<std::size_t>(p * static_cast<double>(s.size() - 1))];
}
void AddPercentiles(benchmark::internal::Benchmark* b) {
  // One iteration per repetition makes each sample a single save; more would average the slow ones
  // away before p99 is taken. Real time is used because waiting for the disk is not CPU time.
  b->Iterations(1)
      ->Repetitions(REPETITIONS)
      ->ComputeStatistics("p50", [](const std::vector<double>& v) { return Percentile(v, 0.50); })
      ->ComputeStatistics("p99", [](const std::vector<double>& v) { return Percentile(v, 0.99); })
      ->ReportAggregatesOnly(true)
      ->UseRealTime()
      ->Unit(benchmark::kMicrosecond);
}

host::SqlitePreferenceStore& Store() {
  // Never deleted, so no store destructor runs at exit, after main has removed the folder.
  static host::SqlitePreferenceStore* store = [] {
    host::Log::SetConsoleEnabled(false);
    auto* s = new host::SqlitePreferenceStore(BenchDir() / "store.sqlite");
    for (int i = 0; i < STORED_KEYS; ++i) s->SetString(Key(i), Value(i, 0));
    // Writes the initial keys now, so the first timed Save does not carry them.
    s->Save();
    return s;
  }();
  return *store;
}

void BM_StoreSave(benchmark::State& state) {
  const int pending = static_cast<int>(state.range(0));
  host::SqlitePreferenceStore& store = Store();
  // Static because the function runs anew for each repetition: a local counter would give 1 every
  // time, and the keys would be set to the values they already hold.
  static int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++round;
    for (int i = 0; i < pending; ++i) store.SetString(Key(i), Value(i, round));
    state.ResumeTiming();
    if (!store.Save()) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_StoreSave)->Arg(1)->Arg(20)->Arg(200)->Apply(AddPercentiles);

sqlite3* RawDb() {
  static sqlite3* db = [] {
    sqlite3* d = nullptr;
    sqlite3_open((BenchDir() / "raw.sqlite").c_str(), &d);
    // In WAL mode, synchronous=FULL syncs the log at every commit, so each timed commit includes
    // the wait for the disk.
    sqlite3_exec(d, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    // One transaction for all the rows avoids a synced commit per insert.
    sqlite3_exec(d, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(d, "INSERT OR REPLACE INTO prefs VALUES(?1, 1, ?2)", -1, &st, nullptr);
    for (int i = 0; i < STORED_KEYS; ++i) {
      std::string k = Key(i), v = Value(i, 0);
      // k and v die at the end of each pass, so SQLite is told to take its own copy.
      sqlite3_bind_text(st, 1, k.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 2, v.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(d, "COMMIT", nullptr, nullptr, nullptr);
    return d;
  }();
  return db;
}

// The same keys written straight through SQLite: one transaction, a prepared upsert.
void BM_RawSqliteUpsert(benchmark::State& state) {
  const int pending = static_cast<int>(state.range(0));
  sqlite3* db = RawDb();
  sqlite3_stmt* st = nullptr;
  // Prepared once before the loop, so parsing the SQL is not timed.
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs(key, kind, value) VALUES(?1, 1, ?2) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                     -1, &st, nullptr);
  static int round = 0;
  std::vector<std::string> keys, values;
  for (auto _ : state) {
    state.PauseTiming();
    ++round;
    keys.clear();
    values.clear();
    for (int i = 0; i < pending; ++i) {
      keys.push_back(Key(i));
      values.push_back(Value(i, round));
    }
    state.ResumeTiming();
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (int i = 0; i < pending; ++i) {
      // No copy is needed here: keys and values stay unchanged until the transaction is over.
      sqlite3_bind_text(st, 1, keys[i].data(), static_cast<int>(keys[i].size()), SQLITE_STATIC);
      sqlite3_bind_text(st, 2, values[i].data(), static_cast<int>(values[i].size()), SQLITE_STATIC);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError("commit failed");
  }
  sqlite3_finalize(st);
}
BENCHMARK(BM_RawSqliteUpsert)->Arg(1)->Arg(20)->Arg(200)->Apply(AddPercentiles);

// The whole store serialized and written to a temporary file, fsynced, renamed over the old
// one and the folder fsynced: what a one-file store must do on every save.
void BM_RewriteWholeFile(benchmark::State& state) {
  const int pending = static_cast<int>(state.range(0));
  // Keeps the whole content in memory across repetitions, so reading the old file is not part of
  // the cost.
  static std::vector<std::pair<std::string, std::string>> all = [] {
    std::vector<std::pair<std::string, std::string>> v;
    for (int i = 0; i < STORED_KEYS; ++i) v.emplace_back(Key(i), Value(i, 0));
    return v;
  }();
  static int round = 0;
  const std::filesystem::path file = BenchDir() / "store.txt";
  for (auto _ : state) {
    state.PauseTiming();
    ++round;
    // Changes only the first entries, so pending must not exceed STORED_KEYS. The file below is
    // written in full whatever pending is.
    for (int i = 0; i < pending; ++i) all[static_cast<std::size_t>(i)].second = Value(i, round);
    state.ResumeTiming();
    std::string text;
    for (const auto& [k, v] : all) text += k + "\t1\t" + v + "\n";
    if (!host::WriteFileAtomically(file, text)) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_RewriteWholeFile)->Arg(1)->Arg(20)->Arg(200)->Apply(AddPercentiles);

void BM_OpenAndLoad500(benchmark::State& state) {
  const std::filesystem::path file = BenchDir() / "open.sqlite";
  {
    // The inner scope closes this store before the timing starts, so the timed one has to load the
    // keys from the file.
    host::SqlitePreferenceStore s(file);
    for (int i = 0; i < 500; ++i) s.SetString(Key(i), Value(i, 0));
    s.Save();
  }
  for (auto _ : state) {
    // Destroyed at the end of the loop body, so closing the store is timed along with opening it.
    host::SqlitePreferenceStore store(file);
    benchmark::DoNotOptimize(store.HasKey(Key(3)));
  }
}
BENCHMARK(BM_OpenAndLoad500)->Apply(AddPercentiles);

}  // namespace

// Written out instead of BENCHMARK_MAIN so that the temporary folder can be removed after the last
// benchmark.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  // The overload with an error code does not throw, so a failed cleanup leaves the exit code at 0.
  std::filesystem::remove_all(BenchDir(), ec);
  return 0;
}
