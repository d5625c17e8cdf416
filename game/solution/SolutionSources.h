#pragma once
// What the solution controller asks of the components around it that it does not own: the
// scenario controller's current scenario number and the thinking controller's loose blanks.
// Those components install the callables while a scenario scene runs and reset them when it
// ends. No hook is ever empty: the defaults answer that no scenario controller runs (the
// solution controller then uses the number of its own scenario record) and that no element
// has loose blanks. Replace a hook with another callable, never with an empty one; Reset (and
// ResetProcessState) puts the defaults back.
#include <functional>
#include <optional>
#include <string>

namespace game {

struct SolutionSources {
  // Every hook set to its default.
  SolutionSources();

  // The number of the scenario being played; nothing when no scenario controller runs.
  std::function<std::optional<int>()> currentScenarioNumber;
  // The number of loose blanks (drop-in labels placed directly on the card) of the thinking
  // element of that name; 0 for an element the thinking controller does not know.
  std::function<int(const std::string& thinkingElementName)> looseBlankCount;

  // The one table the game uses; starts with the defaults.
  static SolutionSources& Current();
  // Puts the defaults back into the same table (references to it stay valid).
  static void Reset();
};

}  // namespace game
