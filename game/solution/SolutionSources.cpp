/*
 * Holds one process-wide table of replaceable callables, built on first use with working defaults.
 */
#include "game/solution/SolutionSources.h"

#include "host/core/ProcessState.h"

namespace game {

SolutionSources::SolutionSources() {
  currentScenarioNumber = [] { return std::optional<int>(); };
  looseBlankCount = [](const std::string&) { return 0; };
}

SolutionSources& SolutionSources::Current() {
  static SolutionSources current;
  static const host::ProcessStateReset reset([] { Reset(); });
  return current;
}

// Assigns into the existing object, so hooks installed earlier are dropped.
void SolutionSources::Reset() { Current() = SolutionSources(); }

}  // namespace game
