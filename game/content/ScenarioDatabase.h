#pragma once
// The catalogue of every chapter and scenario, for the whole run: chapters by package,
// scenarios by chapter and scenario number, scenarios by number text. Lookups are linear in
// content order; the first match wins. The package map and the scenario dictionary are built
// on first request and then kept.
//
// The first database created becomes Instance and keeps its object across scene loads; a
// later one destroys its own object. Content is set with SetChapterData or LoadContent.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/content/ScenarioRecords.h"
#include "host/scene/Component.h"

namespace game {

class ScenarioDatabase : public host::Component {
 public:
  using ChapterList = std::vector<std::shared_ptr<ChapterSetupData>>;

  static ScenarioDatabase* Instance() { return instance_.Get(); }

  void SetChapterData(ChapterList chapters);
  // Reads content/chapters.json and the scenario files below `contentRoot`; a bad file is
  // logged and skipped. Returns the number of errors.
  int LoadContent(const std::filesystem::path& contentRoot);
  // The same from the root of host::ResourceStore::Current().
  int LoadContent();
  const ChapterList& chapterData() const { return chapterData_; }

  static ChapterSetupData* GetChapterDataByNumber(int chapterNumber);
  static ScenarioSetupData* GetScenarioDataForNumber(int chapterNumber, int scenarioNumber);
  static const std::map<PackageName, std::vector<ChapterSetupData*>>& GetChapterForPackages();
  // The package's chapters in content order; null when it has none.
  static const std::vector<ChapterSetupData*>* GetChapterForPackages(PackageName packageName);
  static const std::map<std::string, ScenarioSetupData*>& GetScenarioDictionary();
  // Exactly that number text ("07"); null for an unknown one, without a message.
  static ScenarioSetupData* GetScenarioDataForNumber(const std::string& scenarioNumber);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline host::Ref<ScenarioDatabase> instance_;

  ChapterList chapterData_;
  std::optional<std::map<PackageName, std::vector<ChapterSetupData*>>> dlcChapterData_;
  std::optional<std::map<std::string, ScenarioSetupData*>> scenarioDataDict_;
};

}  // namespace game
