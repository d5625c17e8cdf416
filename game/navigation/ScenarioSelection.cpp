#include "game/navigation/ScenarioSelection.h"

#include "host/core/ProcessState.h"

namespace game {

namespace {

struct RunState {
  int pageIndex = ScenarioSelection::PAGE_NOT_SET;
  std::optional<MovieSequence> queued;
};

RunState& Run() {
  static RunState state;
  static const host::ProcessStateReset reset([] { state = RunState{}; });
  return state;
}

}  // namespace

int& ScenarioSelection::currentChapterPageIndex() { return Run().pageIndex; }

void ScenarioSelection::QueueOutroMovie(const MovieSequence& movie) { Run().queued = movie; }

const std::optional<MovieSequence>& ScenarioSelection::queuedIntermission() { return Run().queued; }

void ScenarioSelection::ClearQueuedIntermission() { Run().queued.reset(); }

}  // namespace game
