// The shipped cases played from their first room to the case-closed card by their solution
// scripts (tests/e2e/solutions), with the pointer only, each on a fresh data folder; then the
// game started again on that folder finds the case completed, the next one unlocked, and every
// word, seen hotspot, collected hint spot, found item and placement where the player left it.
// The first run ends without a last flush, so what the second finds was made durable as it
// was played.
#include <gtest/gtest.h>

#include "game/content/ScenarioDatabase.h"
#include "game/progress/PlayerProfileController.h"
#include "host/ui/Label.h"
#include "tests/e2e/playthrough/GameSession.h"
#include "tests/e2e/playthrough/PlayState.h"
#include "tests/e2e/playthrough/ScriptPlayer.h"

namespace e2e {
namespace {

struct Case {
  const char* scenario;
  int number;
  const char* next;  // the case the completion unlocks; "" after the last
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.scenario; }

class PlayThrough : public ::testing::TestWithParam<Case> {};

const game::ScenarioSetupData* Scenario(const std::string& identifier) {
  const game::ScenarioDatabase* database = game::ScenarioDatabase::Instance();
  if (database == nullptr) return nullptr;
  for (const auto& chapter : database->chapterData()) {
    if (!chapter) continue;
    for (const auto& scenario : chapter->scenarioData) {
      if (scenario && scenario->identifier == identifier) return scenario.get();
    }
  }
  return nullptr;
}

TEST_P(PlayThrough, PlayedToTheEndAndEverythingIsThereAfterARestart) {
  const Case& c = GetParam();
  TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  PlayState played;
  {
    GameSession game(folder.path());
    ScriptPlayer player(game);
    const auto steps = ScriptPlayer::Read(ScriptPlayer::SolutionFile(c.scenario), player.onFault);
    ASSERT_FALSE(steps.empty());
    ASSERT_TRUE(player.Play(steps.front())) << "the script starts the case";
    const game::ScenarioSetupData* scenario = Scenario(c.scenario);
    ASSERT_NE(scenario, nullptr);
    if (*c.next != '\0') {
      const game::ScenarioSetupData* next = Scenario(c.next);
      ASSERT_NE(next, nullptr);
      EXPECT_FALSE(game::PlayerProfileController::Instance()->IsScenarioUnlocked(*next, c.number + 1));
    }
    ASSERT_TRUE(player.Play(std::vector<ScriptPlayer::Step>(steps.begin() + 1, steps.end())));

    played = PlayState::Read();
    EXPECT_EQ(played.WordCount(), scenario->totalHints) << "every word of the case is collected";
    EXPECT_EQ(ScriptPlayer::CounterValue(), scenario->totalHints);
    EXPECT_FALSE(played.seenHotspots.empty());
    EXPECT_FALSE(played.collectedHintspots.empty());
    EXPECT_TRUE(game::ScenarioController::Instance()->IsScenarioSavedAsCompleted());
  }

  GameSession again(folder.path());
  ASSERT_TRUE(again.Open(c.scenario));
  again.driver().Frames(30);
  const game::ScenarioSetupData* scenario = Scenario(c.scenario);
  ASSERT_NE(scenario, nullptr);
  game::PlayerProfileController* profile = game::PlayerProfileController::Instance();
  ASSERT_NE(profile, nullptr);
  EXPECT_TRUE(profile->LoadScenarioCompletionStatus(*scenario));
  EXPECT_TRUE(game::ScenarioController::Instance()->IsScenarioSavedAsCompleted());
  EXPECT_GE(profile->GetLastCompletedScenario(*scenario), c.number);
  if (*c.next != '\0') {
    const game::ScenarioSetupData* next = Scenario(c.next);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(profile->IsScenarioUnlocked(*next, c.number + 1)) << c.next << " is open";
  }
  EXPECT_EQ(ScriptPlayer::CompletionLayout(), nullptr) << "a completed case does not close again";

  const PlayState restored = PlayState::Read();
  EXPECT_EQ(restored.slots, played.slots);
  EXPECT_EQ(restored.seenHotspots, played.seenHotspots);
  EXPECT_EQ(restored.collectedHintspots, played.collectedHintspots);
  EXPECT_EQ(restored.discoveredItems, played.discoveredItems);
  EXPECT_EQ(restored.placements, played.placements);
  EXPECT_EQ(restored.hotspotsLookingSeen, played.hotspotsLookingSeen);
  EXPECT_EQ(ScriptPlayer::CounterValue(), scenario->totalHints);
}

INSTANTIATE_TEST_SUITE_P(ShippedCases, PlayThrough,
                         ::testing::Values(Case{"chapter_01_scenario_01", 1, "chapter_01_scenario_02"},
                                           Case{"chapter_01_scenario_02", 2, "chapter_01_scenario_03"},
                                           Case{"chapter_01_scenario_03", 3, ""}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.scenario); });

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// The chapter as one player plays it in one run: each case closed, its card's button opens the
// next one in the same game, which plays to its end as well; after the last case the button
// leads back to the desk.
TEST(PlayThroughTheChapter, EachClosedCaseOpensTheNextInTheSameRun) {
  TempFolder folder;
  GameSession game(folder.path());
  ScriptPlayer player(game);
  const std::vector<std::string> cases = {"chapter_01_scenario_01", "chapter_01_scenario_02", "chapter_01_scenario_03"};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i]);
    auto steps = ScriptPlayer::Read(ScriptPlayer::SolutionFile(cases[i]), player.onFault);
    ASSERT_FALSE(steps.empty());
    if (i > 0) {
      // Opened by the last card's button, not by the script's start.
      ASSERT_EQ(steps.front().command, "start");
      steps.erase(steps.begin());
      const game::ScenarioController* scenario = game::ScenarioController::Instance();
      ASSERT_NE(scenario, nullptr);
      ASSERT_NE(scenario->GetCurrentScenarioData(), nullptr);
      EXPECT_EQ(scenario->GetCurrentScenarioData()->identifier, cases[i]);
    }
    ASSERT_TRUE(player.Play(steps));
    host::GameObject* next = host::GameObject::Find("Completion/Card/Sheet/Next");
    ASSERT_NE(next, nullptr);
    const std::string label = next->FindChild("Label")->GetComponent<host::Label>()->text();
    EXPECT_EQ(label, i + 1 < cases.size() ? "Next case" : "Back to the desk");
    if (i + 1 == cases.size()) break;
    ASSERT_TRUE(player.Press("Completion/Card/Sheet/Next"));
    const auto opened = [&] {
      const game::ScenarioController* scenario = game::ScenarioController::Instance();
      return game.Started() && scenario->GetCurrentScenarioData() != nullptr &&
             scenario->GetCurrentScenarioData()->identifier == cases[i + 1];
    };
    for (int f = 0; f < GameSession::MAX_START_FRAMES && !opened(); ++f) game.driver().Frames(1);
    ASSERT_TRUE(opened()) << cases[i + 1] << " opens";
    game.driver().Frames(2);
  }
}

}  // namespace
}  // namespace e2e
