/*
 * Links a prop to its scenario's record and turns a press into a request to the selection screen.
 * Configure has to run first: without it a press does nothing, and with a profile present the prop
 * counts as unavailable.
 */
#include "game/navigation/IntermissionProp.h"

#include "game/content/ScenarioDatabase.h"
#include "game/navigation/ScenarioSelection.h"
#include "game/platform/SoundManager.h"
#include "game/progress/PlayerProfileController.h"

namespace game {

void IntermissionProp::Configure(ScenarioSelection* selection) {
  scenarioSelection = selection;
  if (ScenarioDatabase::Instance() != nullptr) {
    scenarioData = ScenarioDatabase::GetScenarioDataForNumber(propSetupData.chapterNumber,
                                                              propSetupData.scenarioNumber);
  }
}

void IntermissionProp::OnPropPress() {
  if (ScenarioSelection* selection = scenarioSelection.Get()) {
    selection->PlayIntermission(MovieSequence{propSetupData.intermissionName},
                                ButtonSelectionHandler.Get());
  }
}

bool IntermissionProp::IsOutroMovie() const {
  return scenarioData != nullptr && scenarioData->outroMovie &&
         scenarioData->outroMovie->movie == propSetupData.intermissionName;
}

bool IntermissionProp::IsAvailable() const {
  PlayerProfileController* profile = PlayerProfileController::Instance();
  // The profile is checked before the record, so without a profile even a prop with no record is
  // available.
  if (profile == nullptr) return true;
  if (scenarioData == nullptr) return false;
  // An outro waits for completion even when requireScenarioCompleted is false; other props need
  // only an unlocked scenario.
  if (propSetupData.requireScenarioCompleted || IsOutroMovie()) {
    return profile->IsScenarioCompleted(*scenarioData, GetScenarioNumber());
  }
  return profile->IsScenarioUnlocked(*scenarioData, GetScenarioNumber());
}

void IntermissionProp::OnEnable() {
  if (propSetupData.audioClip.empty()) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(propSetupData.audioClip);
}

}  // namespace game
