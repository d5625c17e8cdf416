/*
 * Keeps the loaded chapters in one surviving component and answers the static lookups from it.
 * Content enters through SetChapterData, directly or by way of LoadContent, and replaces what was
 * there. The number lookups scan the chapter list, while the package and number-text lookups go
 * through maps built on demand. Those maps and the returned pointers do not own the records; the
 * chapter list holds them by shared pointer.
 */
#include "game/content/ScenarioDatabase.h"

#include <fmt/format.h>

#include "game/content/CSVReader.h"
#include "game/content/ScenarioContentLoader.h"
#include "host/core/Log.h"
#include "host/platform/ResourceStore.h"
#include "host/scene/GameObject.h"

namespace game {

namespace {
// Text that is no number gives an empty optional, which equals no int, so such a record is passed
// over.
std::optional<int> ParseNumber(const std::string& text) { return CSVReader::ParseInt(text); }
}  // namespace

void ScenarioDatabase::Awake() {
  ScenarioDatabase* existing = instance_.Get();
  if (existing != nullptr && existing != this) {
    // Returns before instance_ is touched, so the duplicate neither takes over nor is kept across
    // scenes.
    host::Destroy(gameObject());
    return;
  }
  instance_ = this;
  host::DontDestroyOnLoad(gameObject());
}

void ScenarioDatabase::OnDestroy() {
  // A duplicate destroyed by Awake also comes through here and must not clear the real instance.
  if (instance_.Get() == this) instance_.Reset();
}

void ScenarioDatabase::SetChapterData(ChapterList chapters) {
  chapterData_ = std::move(chapters);
  // Both maps point into the replaced chapters, so they must be dropped with them. Callers should
  // fetch maps and records again afterwards.
  dlcChapterData_.reset();
  scenarioDataDict_.reset();
}

int ScenarioDatabase::LoadContent(const std::filesystem::path& contentRoot) {
  ScenarioContentLoader loader(contentRoot);
  // Replaces the content even when loading failed: an unreadable chapter list leaves the database
  // empty.
  SetChapterData(loader.LoadChapters());
  return loader.errorCount();
}

int ScenarioDatabase::LoadContent() { return LoadContent(host::ResourceStore::Current().root()); }

ChapterSetupData* ScenarioDatabase::GetChapterDataByNumber(int chapterNumber) {
  ScenarioDatabase* db = instance_.Get();
  if (db == nullptr) {
    host::Log::Error("ScenarioDataBase: Instance was null.");
    return nullptr;
  }
  if (db->chapterData_.empty()) {
    host::Log::Error("ScenarioDataBase: no data for chapters are setup in " + db->gameObject()->name() +
                     " game object.");
    return nullptr;
  }
  for (const auto& chapter : db->chapterData_) {
    if (chapter && ParseNumber(chapter->chapterNumber) == chapterNumber) return chapter.get();
  }
  return nullptr;
}

ScenarioSetupData* ScenarioDatabase::GetScenarioDataForNumber(int chapterNumber, int scenarioNumber) {
  // Only the first chapter with this number is searched. A missing chapter also ends in the
  // warning below, after any error already logged.
  if (ChapterSetupData* chapter = GetChapterDataByNumber(chapterNumber)) {
    for (const auto& scenario : chapter->scenarioData) {
      if (scenario && ParseNumber(scenario->scenarioNumber) == scenarioNumber) return scenario.get();
    }
  }
  host::Log::Warning(fmt::format("ScenarioDataBase: scenario data with chapter {0} and scenario {1} could not be found",
                                 chapterNumber, scenarioNumber));
  return nullptr;
}

const std::map<PackageName, std::vector<ChapterSetupData*>>& ScenarioDatabase::GetChapterForPackages() {
  static const std::map<PackageName, std::vector<ChapterSetupData*>> none;
  ScenarioDatabase* db = instance_.Get();
  if (db == nullptr) return none;
  // An empty optional means not built yet; a built map may itself be empty and is not built again.
  if (!db->dlcChapterData_) {
    auto& grouped = db->dlcChapterData_.emplace();
    for (const auto& chapter : db->chapterData_) {
      // The first scenario decides the package, so a chapter without one appears under no package.
      if (!chapter || chapter->scenarioData.empty() || !chapter->scenarioData.front()) continue;
      grouped[chapter->scenarioData.front()->packageName].push_back(chapter.get());
    }
  }
  return *db->dlcChapterData_;
}

const std::vector<ChapterSetupData*>* ScenarioDatabase::GetChapterForPackages(PackageName packageName) {
  const auto& grouped = GetChapterForPackages();
  auto it = grouped.find(packageName);
  return it == grouped.end() ? nullptr : &it->second;
}

const std::map<std::string, ScenarioSetupData*>& ScenarioDatabase::GetScenarioDictionary() {
  static const std::map<std::string, ScenarioSetupData*> none;
  ScenarioDatabase* db = instance_.Get();
  if (db == nullptr) return none;
  if (!db->scenarioDataDict_) {
    auto& dict = db->scenarioDataDict_.emplace();
    for (const auto& chapter : db->chapterData_) {
      if (!chapter) continue;
      for (const auto& scenario : chapter->scenarioData) {
        if (scenario) dict.emplace(scenario->scenarioNumber, scenario.get());  // the first one keeps its number
      }
    }
  }
  return *db->scenarioDataDict_;
}

// Compares text, not numbers: "7" does not find a scenario stored as "07", and a missing instance
// also gives null.
ScenarioSetupData* ScenarioDatabase::GetScenarioDataForNumber(const std::string& scenarioNumber) {
  const auto& dict = GetScenarioDictionary();
  auto it = dict.find(scenarioNumber);
  return it == dict.end() ? nullptr : it->second;
}

}  // namespace game
