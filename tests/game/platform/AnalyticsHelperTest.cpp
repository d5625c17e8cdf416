// Recording an analytics event: only while collection runs for a player, then to both the
// analytics and the attribution service; one helper for the whole run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/platform/AnalyticsHelper.h"
#include "host/platform/Analytics.h"
#include "host/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using game::AnalyticsHelper;

class RecordingAnalytics : public host::Analytics {
 public:
  bool RecordEvent(const std::string& name, const host::AnalyticsParams& params) override {
    // The base class decides first, and the name is kept only if it accepted the event. The list
    // therefore holds recorded events, not mere attempts.
    const bool recorded = host::Analytics::RecordEvent(name, params);
    if (recorded) names.push_back(name);
    return recorded;
  }
  std::vector<std::string> names;
};

class RecordingAttribution : public host::Attribution {
 public:
  void RecordEvent(const std::string& name, const host::AnalyticsParams& params) override {
    host::Attribution::RecordEvent(name, params);
    // There is no result to test here, so every call is listed. An empty list thus proves that the
    // helper never reached the attribution service.
    names.push_back(name);
  }
  std::vector<std::string> names;
};

class AnalyticsHelperTest : public qvtest::WorldTest {
 protected:
  AnalyticsHelperTest() {
    host::Analytics::SetCurrent(&analytics);
    host::Attribution::SetCurrent(&attribution);
  }
  // The recorders are members of the fixture, so the global pointers are cleared in the
  // destructor's body, before the members are destroyed. Otherwise they would point at dead
  // objects in the next test.
  ~AnalyticsHelperTest() override {
    host::Analytics::SetCurrent(nullptr);
    host::Attribution::SetCurrent(nullptr);
  }
  AnalyticsHelper* Make(const char* name = "AnalyticsHelper") {
    return host::GameObject::Create(name)->AddComponent<AnalyticsHelper>();
  }
  RecordingAnalytics analytics;
  RecordingAttribution attribution;
};

TEST_F(AnalyticsHelperTest, AnEventBeforeCollectionStartsIsDroppedWithTheWarning) {
  Make();
  EXPECT_FALSE(AnalyticsHelper::OnNewGameStart());
  EXPECT_TRUE(analytics.names.empty());
  EXPECT_TRUE(attribution.names.empty());
  EXPECT_TRUE(log.Contains(host::Log::Level::Warning, "Record event failed because Analytics was not started supported?"));
}

TEST_F(AnalyticsHelperTest, WhileCollectingAnEventGoesToBothServices) {
  Make();
  // Collection has to be started for a player before the helper accepts events. The same call is
  // refused again after the stop, and the list stays at one entry.
  analytics.StartDataCollection("player");
  EXPECT_TRUE(AnalyticsHelper::OnNewGameStart());
  EXPECT_EQ(analytics.names, std::vector<std::string>{"new_game_start"});
  EXPECT_EQ(attribution.names, std::vector<std::string>{"new_game_start"});
  analytics.StopDataCollection();
  EXPECT_FALSE(AnalyticsHelper::OnNewGameStart());
  EXPECT_EQ(analytics.names.size(), 1u);
}

TEST_F(AnalyticsHelperTest, WithoutTheHelperNothingIsRecorded) {
  // Collection is running here, so the missing helper is the one thing left that can make the call
  // return false.
  analytics.StartDataCollection("player");
  EXPECT_FALSE(AnalyticsHelper::RecordEvent("new_game_start"));
  EXPECT_TRUE(attribution.names.empty());
}

TEST_F(AnalyticsHelperTest, ALaterCopySaysSoAndGoes) {
  AnalyticsHelper* first = Make("First");
  Make("Second");
  // The later copy is gone after one frame, while Instance still gives the first. Unlike the
  // second main menu, this copy leaves a line in the log.
  Step(1);
  EXPECT_EQ(AnalyticsHelper::Instance(), first);
  EXPECT_EQ(host::GameObject::Find("Second"), nullptr);
  EXPECT_TRUE(log.Contains(host::Log::Level::Information, "AnalyticsHelper: Instance already existed. Skipping"));
}

}  // namespace
