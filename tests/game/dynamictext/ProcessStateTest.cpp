// ResetProcessState empties the dynamic text engine's hooks and its language listeners.
#include <gtest/gtest.h>

#include <string>

#include "game/dynamictext/DTCollaborators.h"
#include "host/core/Delegate.h"
#include "host/core/ProcessState.h"

namespace {

// Counts the language changes that reach it, so the test can show that a process reset drops
// listeners as well as hooks.
struct LanguageListener {
  void OnChanged() { ++calls; }
  int calls = 0;
};

TEST(ProcessState, ResetEmptiesTheTextEngineHooksAndLanguageListeners) {
  LanguageListener listener;
  game::DTCollaborators::Get().isHintInSlots = [](const std::string&) { return true; };
  game::DTCollaborators::LanguageChanged().Add(host::Delegate<void()>(&listener, &LanguageListener::OnChanged));
  // The hook has to answer true first, or the false after the reset would prove nothing.
  ASSERT_TRUE(game::DTCollaborators::IsHintInSlots("Map"));

  host::ResetProcessState();
  EXPECT_FALSE(game::DTCollaborators::IsHintInSlots("Map"));
  game::DTCollaborators::LanguageChanged().Invoke();
  EXPECT_EQ(listener.calls, 0);
}

}  // namespace
