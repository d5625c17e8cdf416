#pragma once
// Where the thinking controller and its selector reach the scenario screen around them: the
// scenario controller (the scenario's completion, the hint selection panel, the interface
// selection) and the sound player. The scenario controller installs the callables while a
// scenario scene runs and puts the defaults back when it ends; until it exists, the screen
// that holds a thinking controller (or a test) installs its own. No hook is ever empty: the
// defaults are
//   onScenarioCompleted       logs that the scenario would complete (nothing completes it);
//   hideHintSelectionPanel    closes the scene's hint selection panel, if there is one;
//   clearInterfaceSelection   nothing;
//   playSound                 silent.
// Replace a hook with another callable, never with an empty one; Reset (and
// ResetProcessState) puts the defaults back.
#include <functional>
#include <string>
#include <string_view>

namespace game {

struct ThinkingControllerSources {
  // Every hook set to its default.
  ThinkingControllerSources();

  // The scenario controller's OnScenarioCompleted: every element required for the solution
  // has all its solutions correct. `reason` says who completes it ("thinkingController").
  std::function<void(const std::string& reason)> onScenarioCompleted;
  std::function<void()> hideHintSelectionPanel;
  // Clears the user interface's current selection (the element a controller cursor is on).
  std::function<void()> clearInterfaceSelection;
  std::function<void(std::string_view soundName)> playSound;

  // The one table the game uses; starts with the defaults.
  static ThinkingControllerSources& Current();
  // Puts the defaults back into the same table (references to it stay valid).
  static void Reset();
};

}  // namespace game
