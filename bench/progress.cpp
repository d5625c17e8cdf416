// Progress: exporting a full save blob and registering a key on a large registry, each beside
// a plain copy of the same bytes (the floor any implementation pays).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/progress/KeyType.h"
#include "game/progress/PlayerPrefsHelper.h"
#include "game/progress/ProgressPlatform.h"
#include "host/core/Log.h"
#include "host/platform/PreferenceStore.h"

namespace {

using game::KeyType;
using game::PlayerPrefsHelper;

// Times two operations of PlayerPrefsHelper, exporting the player's data as bytes and inserting a
// key, and pairs each with a bare copy of the same bytes. Each benchmark owns a
// MemoryPreferenceStore and fills it through FillFullProgress or MakeRegistry, which also make it
// the current store, so the helper's static calls work on it. The benchmark must therefore clear
// the current store before its own goes out of scope. A benchmark's time divided by that of its
// PlainCopy partner shows what the helper costs above copying.
constexpr int kScenarios = 18;

// A player who played all 18 scenarios: about a dozen records each, plus package records.
void FillFullProgress(host::MemoryPreferenceStore& store) {
  host::PreferenceStore::SetCurrent(&store);
  // A fixed clock gives the same answer to whatever reads the time, so the data does not differ
  // from run to run.
  game::ProgressPlatform::Current().unixNow = [] { return std::int64_t{1700000000}; };
  // A record takes both steps: the value goes into the store and its key into the helper's
  // registry.
  auto write = [&](const std::string& key, const std::string& value) {
    store.SetString(key, value);
    PlayerPrefsHelper::TryInsertKey(KeyType(key, KeyType::Kind::String));
  };
  std::string slots;
  // 66 slots joined by commas: the first 40 hold a word and the other 26 are empty, so the string
  // ends in 26 commas.
  for (int i = 0; i < 66; ++i) {
    if (i > 0) slots += ',';
    if (i < 40) slots += "Hint_Word_" + std::to_string(i);
  }
  for (int s = 1; s <= kScenarios; ++s) {
    char number[8];
    std::snprintf(number, sizeof number, "%02d", s);
    const std::string prefix = std::string("LOCALUSER_MainGame_") + number + "_";
    write(prefix + "hintslots", slots);
    write(prefix + "discovereditems", "Item_Letter,Item_Knife,Item_Map,Item_Key");
    write(prefix + "tipssearned", "tip_01,tip_02,tip_03");
    write(prefix + "seenhotspots", "hs_door=bg_hall,hs_desk=bg_study,hs_window=bg_study,hs_lamp=bg_hall");
    write(prefix + "collectedhintspots", "hw_1=panel_a,dlg_letter;hw_2=panel_a,dlg_letter;hw_3=panel_b,dlg_note");
    write(prefix + "scenariosCompleted", std::string(",") + number);
    // Two records for each of three elements, 6 in all, join the 6 above: 18 scenarios x 12 = 216
    // keys, and the Int32 key after the loop makes 217.
    for (const char* element : {"Motive", "Means", "Opportunity"}) {
      write(prefix + "solvedpuzzledata_" + element, "pid_1=Hint_Word_1,pid_2=Hint_Word_2,pid_3=Hint_Word_3");
      write(prefix + "usedhelps_" + element, "2");
    }
  }
  store.SetInt("LOCALUSER_MainGame_lastcompletedscenario", kScenarios);
  PlayerPrefsHelper::TryInsertKey(KeyType("LOCALUSER_MainGame_lastcompletedscenario", KeyType::Kind::Int32));
}

void BM_ExportBlob(benchmark::State& state) {
  host::Log::SetConsoleEnabled(false);
  host::MemoryPreferenceStore store;
  FillFullProgress(store);
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto blob = PlayerPrefsHelper::TryGetPlayerDataAsBytes(false);
    // Only the last pass's size is kept. It can stand for every pass in the byte total because the
    // loop writes nothing to the store.
    bytes = blob.size();
    benchmark::DoNotOptimize(blob.data());
  }
  state.counters["blob_bytes"] = static_cast<double>(bytes);
  state.counters["registry_entries"] = static_cast<double>(PlayerPrefsHelper::GetAllKeys().size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  // The store is a local, so the current-store pointer must be cleared before it is destroyed.
  host::PreferenceStore::SetCurrent(nullptr);
}

void BM_ExportBlob_PlainCopy(benchmark::State& state) {
  host::MemoryPreferenceStore store;
  FillFullProgress(store);
  const auto reference = PlayerPrefsHelper::TryGetPlayerDataAsBytes(false);
  for (auto _ : state) {
    // The vector is zero-filled before memcpy overwrites it, so this floor holds an allocation and
    // a fill as well as the copy.
    std::vector<std::uint8_t> copy(reference.size());
    std::memcpy(copy.data(), reference.data(), reference.size());
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * reference.size()));
  host::PreferenceStore::SetCurrent(nullptr);
}

void MakeRegistry(host::MemoryPreferenceStore& store, int entries) {
  host::PreferenceStore::SetCurrent(&store);
  game::ProgressPlatform::Current().unixNow = [] { return std::int64_t{1700000000}; };
  // Counts the registered keys rather than the passes, so the size is right whatever the registry
  // held at first. It ends only if inserts keep adding keys. No values are stored, just the keys.
  for (int i = 0; store.GetString("LOCALUSER").empty() || PlayerPrefsHelper::GetAllKeys().size() < static_cast<std::size_t>(entries); ++i) {
    PlayerPrefsHelper::TryInsertKey(KeyType("LOCALUSER_MainGame_" + std::to_string(i) + "_record", KeyType::Kind::String));
  }
}

void BM_TryInsertKey250(benchmark::State& state) {
  host::MemoryPreferenceStore store;
  MakeRegistry(store, 250);
  const std::string registry = store.GetString("LOCALUSER");
  const KeyType newKey("LOCALUSER_DLC1_13_hintslots", KeyType::Kind::String);
  for (auto _ : state) {
    state.PauseTiming();
    // Puts the registry back as it was before the insert, with the timer stopped. Without this
    // only the first pass would add the key, and later ones would find it already there.
    store.SetString("LOCALUSER", registry);
    state.ResumeTiming();
    benchmark::DoNotOptimize(PlayerPrefsHelper::TryInsertKey(newKey));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * registry.size()));
  host::PreferenceStore::SetCurrent(nullptr);
}

void BM_TryInsertKey250_PlainCopy(benchmark::State& state) {
  host::MemoryPreferenceStore store;
  MakeRegistry(store, 250);
  const std::string registry = store.GetString("LOCALUSER");
  for (auto _ : state) {
    std::string copy = registry;
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * registry.size()));
  host::PreferenceStore::SetCurrent(nullptr);
}

BENCHMARK(BM_ExportBlob)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExportBlob_PlainCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TryInsertKey250)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TryInsertKey250_PlainCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
