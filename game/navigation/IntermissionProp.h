#pragma once
// IntermissionProp: a prop on the scenario selection screen that leads to an intermission of
// its scenario. It is available once its scenario is open, or only once the scenario is
// completed when the prop asks for that or when it shows the scenario's outro; without a
// player profile it is always available. Pressing it has the selection play its intermission;
// becoming visible plays its sound once.
#include "game/content/ScenarioRecords.h"
#include "host/scene/Component.h"
#include "host/ui/Selectable.h"

namespace game {

class ScenarioSelection;

class IntermissionProp : public host::Component {
 public:
  IntermissionPropSetupData propSetupData;
  host::Ref<host::Selectable> ButtonSelectionHandler;  // the prop's button
  host::Ref<ScenarioSelection> scenarioSelection;
  // The database's record of the prop's scenario, looked up at Configure; the database
  // outlives every scene. Null when the database has none.
  const ScenarioSetupData* scenarioData = nullptr;

  void Configure(ScenarioSelection* selection);
  void OnPropPress();
  bool IsAvailable() const;
  bool IsOutroMovie() const;
  int GetScenarioNumber() const { return propSetupData.scenarioNumber; }
  int GetChapterNumber() const { return propSetupData.chapterNumber; }

 protected:
  void OnEnable() override;
};

}  // namespace game
