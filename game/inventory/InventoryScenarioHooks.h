#pragma once
// Where the inventory reaches the scenario screen around it.
//
// In the full game the scenario controller owns the scenario being played, shows and hides
// the hint selection panel (darkening the screen behind it), and the thinking controller
// knows whether a thinking element is focused; the sound manager plays the panel's sounds.
// Those components install the callables while a scenario scene runs and put the defaults
// back when it ends. No hook is ever empty: the defaults are small stand-ins that are enough
// for a screen made of the inventory alone (and for its tests):
//   scenarioData              no scenario (the inventory then offers no slots);
//   showPanel / hidePanel     switch the panel's darkened background on / off and Show / Hide it
//                             (hiding also drops the panel's navigation focus);
//   togglePanel               hides an open panel, else opens it unfiltered with navigation focus
//                             unless a thinking element is focused;
//   isThinkingElementFocused  false;
//   isDirectionalPadMode      false (the input is the pointer);
//   playSound                 silent.
// Replace a hook with another callable, never with an empty one; Reset (and
// ResetProcessState) puts the defaults back.
//
// Thinking elements open the panel for a selected blank with ShowHintSelectionPanel, which
// goes through showPanel to the scene's panel.
#include <functional>
#include <memory>
#include <string_view>

namespace game {

class DTDropinLabel;
class DTPanel;
class HintSelectionPanel;
struct ScenarioSetupData;

struct InventoryScenarioHooks {
  using SelectionCallback = std::function<void(DTDropinLabel*)>;

  // Every hook set to its default.
  InventoryScenarioHooks();

  std::function<std::shared_ptr<const ScenarioSetupData>()> scenarioData;
  std::function<void(HintSelectionPanel& panel, DTPanel* dtPanel, DTDropinLabel* blank, SelectionCallback onChosen)>
      showPanel;
  std::function<void(HintSelectionPanel& panel)> hidePanel;
  std::function<void(HintSelectionPanel& panel)> togglePanel;
  std::function<bool()> isThinkingElementFocused;
  std::function<bool()> isDirectionalPadMode;
  std::function<void(std::string_view soundName)> playSound;

  // The one table the game uses; starts with the defaults.
  static InventoryScenarioHooks& Current();
  // Puts the defaults back into the same table (references to it stay valid).
  static void Reset();

  // Opens the scene's panel through showPanel; false when the scene has no panel.
  static bool ShowHintSelectionPanel(DTPanel* dtPanel, DTDropinLabel* blank, SelectionCallback onChosen);
  // Closes the scene's panel through hidePanel; false when the scene has no panel.
  static bool HideHintSelectionPanel();
};

}  // namespace game
