// The game's hook tables answer without anything installed, and ResetProcessState puts back
// every hook, loader and subscription a test changed.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/content/TextResources.h"
#include "game/core/EventHandler.h"
#include "game/progress/PlayerPrefsHelper.h"
#include "game/progress/ProgressPlatform.h"
#include "game/progress/ScenarioProgressSource.h"
#include "host/core/Delegate.h"
#include "host/core/Log.h"
#include "host/core/ProcessState.h"
#include "host/platform/Device.h"

namespace {

using game::ProgressPlatform;
using game::ScenarioProgressSource;

TEST(HookDefaults, WithNothingInstalledNoScenarioRunsAndEveryListIsEmpty) {
  // The tables are called without checking for a target, so each hook must hold a callable
  // default. An empty std::function would throw here.
  const ScenarioProgressSource& source = ScenarioProgressSource::Current();
  EXPECT_FALSE(source.currentScenario().has_value());
  EXPECT_TRUE(source.discoveredItems().empty());
  EXPECT_TRUE(source.thinkingElementNames().empty());
  const auto [puzzleIds, textKeys] = source.solvedPuzzles("Motive");
  EXPECT_TRUE(puzzleIds.empty());
  EXPECT_TRUE(textKeys.empty());
  EXPECT_TRUE(source.seenHotspots().empty());
  EXPECT_TRUE(source.collectedHintspots().empty());
}

TEST(HookDefaults, ThePlatformForwardsToTheHostStandIns) {
  const ProgressPlatform& platform = ProgressPlatform::Current();
  EXPECT_FALSE(platform.isSignedIn());  // no account
  EXPECT_EQ(platform.signedInPlayerId(), "");
  // The id and model are compared with what the host reports, not with fixed text, so the test
  // holds on whatever device the host stands for.
  EXPECT_EQ(platform.deviceUniqueId(), host::Device::Current().uniqueIdentifier());
  EXPECT_EQ(platform.deviceModel(), host::Device::Current().model());
  EXPECT_FALSE(platform.analyticsStarted());
  EXPECT_FALSE(platform.selectedLocaleCode().has_value());
  // With an empty signed-in id the preferences helper falls back to the local player's name.
  EXPECT_EQ(game::PlayerPrefsHelper::GetCurrentPlayerId(), "LOCALUSER");
}

// An event type private to this file, so no game code can subscribe to it and a subscriber count
// of zero is exact.
struct Published {};

struct Listener {
  void On(const Published&) { ++calls; }
  int calls = 0;
};

// One piece of global state: change moves it away from its default, and isAsStarted must then be
// false until the reset and true after it.
struct StateCase {
  const char* name;
  std::function<void()> change;
  std::function<bool()> isAsStarted;
};

TEST(ProcessState, ResetPutsTheGameStateBack) {
  host::Log::Capture quiet;
  // Declared before the cases because one of them captures it by reference and subscribes it. The
  // reset drops that subscription while the listener still exists.
  Listener listener;
  // The loader case only asks that the answer is no longer "fake", so it does not depend on what
  // the default loader returns for an unknown table.
  const std::vector<StateCase> cases = {
      {"ProgressPlatform",
       [] {
         ProgressPlatform::Current().isSignedIn = [] { return true; };
         ProgressPlatform::Current().signedInPlayerId = [] { return std::string("someone"); };
       },
       [] { return !ProgressPlatform::Current().isSignedIn() && ProgressPlatform::Current().signedInPlayerId().empty(); }},
      {"ScenarioProgressSource",
       [] {
         ScenarioProgressSource::Current().currentScenario = [] {
           return std::optional<ScenarioProgressSource::ChapterAndScenario>({3, 7});
         };
       },
       [] { return !ScenarioProgressSource::Current().currentScenario().has_value(); }},
      {"EventHandler",
       [&listener] { game::EventHandler::Instance().SubscribeTo(&listener, &Listener::On); },
       [] { return game::EventHandler::Instance().SubscriberCount<Published>() == 0; }},
      {"TextResources",
       [] { game::TextResources::SetLoader([](const std::string&) { return std::optional<std::string>("fake"); }); },
       [] { return game::TextResources::Load("no-such-table") != std::optional<std::string>("fake"); }},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    // Proves that the change took hold. Without it a change that did nothing would let the check
    // after the reset pass.
    ASSERT_FALSE(c.isAsStarted());
    host::ResetProcessState();
    // Console output is switched off again after each reset, so the following cases don't depend
    // on the setting the reset leaves behind.
    host::Log::SetConsoleEnabled(false);
    EXPECT_TRUE(c.isAsStarted());
  }
}

}  // namespace
