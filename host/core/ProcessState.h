#pragma once
// Process-wide state: everything that outlives a world and would carry over from one test to
// the next (the service slots, the log's file, font caches, the game's hook tables and bus).
//
// Each owner registers, where its state is first made, how to put that state back to how the
// process started; ResetProcessState runs every registered reset, the newest first. The game
// registers its own statics the same way, so the host never needs to know about them.
//
// Only the test environment resets (before and after every test). The game never does: a
// reset drops the stand-in services, so a reference to one kept across it would dangle.
// Everything here runs on the game thread.
#include <functional>

namespace host {

// Puts every registered piece of process state back to its start.
void ResetProcessState();

// Adds `reset` to what ResetProcessState runs, for the rest of the run: register once per
// piece of state.
void AddProcessStateReset(std::function<void()> reset);

// Registers its reset when constructed; meant as a function-local static next to the state:
//   static std::function<void()> hook;
//   static const ProcessStateReset clearHook([] { hook = {}; });
class ProcessStateReset {
 public:
  explicit ProcessStateReset(std::function<void()> reset) { AddProcessStateReset(std::move(reset)); }
};

}  // namespace host
