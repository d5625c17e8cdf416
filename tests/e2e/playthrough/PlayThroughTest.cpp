// The shipped cases played from their first room to the case-closed panel by their solution
// scripts (tests/e2e/solutions), with the pointer only, each on a fresh data folder; then the
// game started again on that folder finds the case completed, the next one unlocked, and every
// word, seen hotspot, collected hint spot, found item and placement where the player left it.
// The first run ends without a last flush, so what the second finds was made durable as it
// was played.
#include <gtest/gtest.h>

#include "game/content/ScenarioDatabase.h"
#include "game/core/GameGlobals.h"
#include "game/solution/CompletionPanelPrefab.h"
#include "game/progress/PlayerProfileController.h"
#include "host/scene/SceneManager.h"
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
                                           Case{"chapter_01_scenario_03", 3, "chapter_02_scenario_04"},
                                           Case{"chapter_02_scenario_04", 4, "chapter_02_scenario_05"},
                                           Case{"chapter_02_scenario_05", 5, "chapter_03_scenario_06"},
                                           Case{"chapter_03_scenario_06", 6, ""}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.scenario); });

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// The chapter as one player plays it in one run: each case closed, its panel's "Back to the
// cases" leads to the case selection, and the next case, opened from there, plays to its end
// as well in the same game. (The next case is opened as the script's start opens it; where the
// game has no case selection screen, a stand-in that only notes it was reached takes its name.)
TEST(PlayThroughTheChapter, EachClosedCaseLeadsBackToTheCasesAndTheNextPlaysInTheSameRun) {
  TempFolder folder;
  GameSession game(folder.path());
  host::SceneManager& scenes = game.driver().world().scenes();
  const std::string selection(game::GameGlobals::sceneNameScenarionSelection);
  if (scenes.BuildIndexOf(selection) < 0) scenes.Register(selection, [](host::Scene&) {});
  ScriptPlayer player(game);
  const std::vector<std::string> cases = {"chapter_01_scenario_01", "chapter_01_scenario_02", "chapter_01_scenario_03"};
  for (const std::string& identifier : cases) {
    SCOPED_TRACE(identifier);
    const auto steps = ScriptPlayer::Read(ScriptPlayer::SolutionFile(identifier), player.onFault);
    ASSERT_FALSE(steps.empty());
    ASSERT_TRUE(player.Play(steps));
    host::GameObject* layout = ScriptPlayer::CompletionLayout();
    ASSERT_NE(layout, nullptr);
    ASSERT_TRUE(player.Press(layout->Path() + "/" + game::CompletionPanelPrefab::RETURN_TO_SELECTION));
    const auto atSelection = [&] {
      const host::Scene* active = scenes.GetActiveScene();
      return active != nullptr && active->name() == selection;
    };
    for (int f = 0; f < GameSession::MAX_START_FRAMES && !atSelection(); ++f) game.driver().Frames(1);
    ASSERT_TRUE(atSelection()) << "back at the cases";
    EXPECT_EQ(game::ScenarioController::Instance(), nullptr) << "the case's scene is gone";
    game.driver().Frames(30);  // the fade back from black
  }
}

}  // namespace
}  // namespace e2e
