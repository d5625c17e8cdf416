/*
 * Keeps one loader as the shared source of chapter, scenario and hint definitions. Start claims
 * the shared reference, then loads the tables and links each chapter to its scenarios; isLoaded_
 * turns true only in the callback that LoadAll reaches after its steps succeed. The static lookups
 * go through that reference and fall back to None or to the key itself without it.
 */
#include "game/content/GameDataLoader.h"

#include <fmt/format.h>

#include "host/core/Log.h"
#include "host/scene/GameObject.h"

namespace game {

void GameDataLoader::Start() {
  GameDataLoader* existing = data.Get();
  if (existing != nullptr && existing != this) {
    host::Log::Information("GameData: Data already existed. Skipping");
    host::Destroy(gameObject());
    return;
  }
  data = this;
  host::DontDestroyOnLoad(gameObject());
  if (!isLoaded_) {
    LoadAll([this](bool error) {
      if (error) {
        host::Log::Error("GameDataLoader: a error occured while loading");
      } else {
        isLoaded_ = true;
        host::Log::Information("GameData: Done loading");
      }
    });
  }
}

void GameDataLoader::OnDestroy() {
  // The check keeps a loader that never became `data` from clearing the reference to the one in
  // use.
  if (data.Get() == this) data.Reset();
}

void GameDataLoader::LoadAll(const std::function<void(bool error)>& doneCB) {
  if (!DefLoader::LoadDefs<ChapterDef>("chapterdata", "chapterid", chapters)) return;
  if (!DefLoader::LoadDefs<ScenarioDef>("scenariodata", "scenarioid", scenarios)) return;
  if (!DefLoader::LoadDefs<HintTypeDef>("hinttype_lookup", "textKey", hintTypes)) return;
  // Linking comes last because it matches rows of both the chapter and the scenario table.
  if (!PopulateChapterDataWithScenarios()) return;
  if (doneCB) doneCB(false);
}

bool GameDataLoader::PopulateChapterDataWithScenarios() {
  for (auto& [chapterKey, chapter] : chapters) {
    // Keyed by the numeric id, so scenario 2 comes before 10, which text keys would order the
    // other way. The pointers do not own: `scenarios` keeps the rows alive.
    std::map<int, ScenarioDef*> linked;
    for (auto& [scenarioKey, scenario] : scenarios) {
      if (scenario->chapterId != chapter->chapterId) continue;
      if (!linked.emplace(scenario->scenarioId, scenario.get()).second) {
        host::Log::Error(fmt::format(
            "GameLoader: Could not populate chapter data because chapter {0} has two scenarios with id {1} "
            "(scenarioid '{2}' repeats an earlier row as a number)",
            chapterKey, scenario->scenarioId, scenarioKey));
        return false;
      }
    }
    chapter->SetScenarios(std::move(linked));
  }
  return true;
}

bool GameDataLoader::IsReady() {
  GameDataLoader* live = data.Get();
  return live != nullptr && live->isLoaded_;
}

GameDataLoader::HintTypes GameDataLoader::GetHintTypeForString(const std::string& textKey) {
  if (textKey.empty() || !IsReady()) return HintTypes::None;
  const auto& table = data->hintTypes;
  auto it = table.find(textKey);
  return it == table.end() ? HintTypes::None : it->second->hintType;
}

std::string GameDataLoader::GetCollectedHintKey(const std::string& textKey) {
  GameDataLoader* live = data.Get();
  // Only a loader is needed here, not a finished load; a key not found is its own answer.
  if (live == nullptr) return textKey;
  auto it = live->hintTypes.find(textKey);
  if (it != live->hintTypes.end() && it->second->HasHintOverrideTextKey()) {
    return it->second->hintTypeCollectedOverrideString;
  }
  return textKey;
}

}  // namespace game
