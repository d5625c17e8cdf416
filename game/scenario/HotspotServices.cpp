/*
 * Fills the table of hooks with defaults and keeps the one shared copy of it. Current creates that
 * copy on first use and registers a process-state reset, which goes through Reset and assigns a
 * fresh table over the old one. The signal for discovered items lives outside the table, so Reset
 * leaves its listeners alone and the process-state reset clears them.
 */
#include "game/scenario/HotspotServices.h"

#include "game/core/GameGlobals.h"
#include "game/dynamictext/DTCollaborators.h"
#include "game/platform/SoundManager.h"
#include "game/progress/ScenarioProgressSource.h"
#include "host/core/ProcessState.h"
#include "host/scene/GameObject.h"

namespace game {

HotspotServices::HotspotServices() {
  explorationElementIdOf = [](const host::GameObject& object) {
    return DTCollaborators::ExplorationElementIdOf(object).value_or(std::string());
  };
  isProfileReady = [] { return true; };
  isExplorationLoaded = [] { return true; };
  checkRecordedHotspots = [](const std::string&, const std::string&) { return false; };
  playCue = [](const std::string& cue) {
    // Without a sound manager the cue is dropped silently.
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(cue);
  };
  playClip = [](const std::string& clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(clip);
  };
  dialogComponent = [](ExplorationDialog*) -> host::Component* { return nullptr; };
  closeDialog = [](host::Component& dialog) { dialog.gameObject()->SetActive(false); };
  contextController = []() -> ContextController* { return nullptr; };
  markThinkingElementDiscovered = [](const host::GameObject&, bool) {};
  currentScenarioIdentifier = [] {
    const auto current = ScenarioProgressSource::Current().currentScenario();
    return current ? GameGlobals::GetPrefixForScenario(current->chapterNumber, current->scenarioNumber) : std::string();
  };
}

HotspotServices& HotspotServices::Current() {
  static HotspotServices current;
  static const host::ProcessStateReset reset([] { Reset(); });
  return current;
}

HotspotServices::ItemDiscoveredSignal& HotspotServices::OnItemDiscovered() {
  static ItemDiscoveredSignal discovered;
  static const host::ProcessStateReset reset([] { discovered.Clear(); });
  return discovered;
}

// The assignment destroys the callables installed before, so a hook that calls this while it runs
// destroys itself.
void HotspotServices::Reset() { Current() = HotspotServices(); }

}  // namespace game
