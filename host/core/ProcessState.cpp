#include "host/core/ProcessState.h"

#include <cassert>
#include <vector>

namespace host {
namespace {

struct Registry {
  std::vector<std::function<void()>> resets;
  bool resetting = false;
};

Registry& State() {
  static Registry registry;
  return registry;
}

}  // namespace

void ResetProcessState() {
  Registry& registry = State();
  assert(!registry.resetting && "ResetProcessState called from a reset");
  registry.resetting = true;
  // By index, newest first: a reset may make state that registers a reset of its own (which
  // lands at the end and is not run now; that state is fresh).
  for (std::size_t i = registry.resets.size(); i-- > 0;) {
    const std::function<void()> reset = registry.resets[i];
    reset();
  }
  registry.resetting = false;
}

void AddProcessStateReset(std::function<void()> reset) { State().resets.push_back(std::move(reset)); }

}  // namespace host
