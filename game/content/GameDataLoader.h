#pragma once
// Loads the three definition tables once per run, links chapters to their scenarios and
// answers what kind a hint word is and under which key it is collected.
//
// Start-up: the first loader that starts becomes `data`, keeps its object alive across scene
// loads and loads synchronously, so it is ready within the frame it starts in. A later
// loader logs "GameData: Data already existed. Skipping" and destroys its own object.
// A table that cannot be read as a whole stops the load: the later tables stay unloaded and
// IsReady() stays false.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/content/ChapterDef.h"
#include "game/content/HintTypeDef.h"
#include "game/content/ScenarioDef.h"
#include "host/scene/Component.h"

namespace game {

class GameDataLoader : public host::Component {
 public:
  using HintTypes = HintTypeDef::HintTypes;

  // Loads and links the tables, then calls `doneCB(false)`. A table that cannot be read as a
  // whole (or scenario ids equal as numbers within a chapter) ends the call early, without
  // the callback; the reason is logged.
  void LoadAll(const std::function<void(bool error)>& doneCB);

  static bool IsReady();
  static GameDataLoader* Data() { return data.Get(); }
  bool isLoaded() const { return isLoaded_; }

  const std::map<std::string, std::unique_ptr<ChapterDef>>& GetChapterData() const { return chapters; }
  const std::map<std::string, std::unique_ptr<ScenarioDef>>& GetScenarioData() const { return scenarios; }
  const std::map<std::string, std::unique_ptr<HintTypeDef>>& GetHintTypeData() const { return hintTypes; }

  // None for an empty key, an unloaded table or an unknown key.
  static HintTypes GetHintTypeForString(const std::string& textKey);
  // The row's collected-text override when it has one, else `textKey` itself.
  static std::string GetCollectedHintKey(const std::string& textKey);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool PopulateChapterDataWithScenarios();

  static inline host::Ref<GameDataLoader> data;

  DefLoader::Map<ChapterDef> chapters;    // by the raw "chapterid" text
  DefLoader::Map<ScenarioDef> scenarios;  // by the raw "scenarioid" text
  DefLoader::Map<HintTypeDef> hintTypes;  // by "textKey"
  bool isLoaded_ = false;
};

}  // namespace game
