/*
 * Fills the table of scenario hooks with defaults that can be called while no scenario controller
 * is there, and owns the one shared table.
 */
#include "game/thinking/ThinkingControllerSources.h"

#include "game/inventory/InventoryScenarioHooks.h"
#include "host/core/Log.h"
#include "host/core/ProcessState.h"

namespace game {

ThinkingControllerSources::ThinkingControllerSources() {
  onScenarioCompleted = [](const std::string& reason) {
    host::Log::Information("ThinkingController: every element required for the solution is solved (" + reason +
                           "); no scenario controller completes the scenario");
  };
  hideHintSelectionPanel = [] { InventoryScenarioHooks::HideHintSelectionPanel(); };
  clearInterfaceSelection = [] {};
  playSound = [](std::string_view) {};
}

ThinkingControllerSources& ThinkingControllerSources::Current() {
  static ThinkingControllerSources current;
  // Registered at the first call to Current, so a process-state reset has an existing table to
  // assign defaults to.
  static const host::ProcessStateReset reset([] { Reset(); });
  return current;
}

void ThinkingControllerSources::Reset() { Current() = ThinkingControllerSources(); }

}  // namespace game
