// The first chapter as a new player meets it, in one run, from the title screen's casebook:
// the intro plays before the first case and is watched to its end, the three cases are played
// by their solution scripts (the third one's card puzzle included), each opened from the case
// selection and closed back to it, and the outro on the way back after the last one is skipped
// with a press. The game started again on the same data folder does not play the intro again.
// Then, for the gallery: the third case's card puzzle with its cards collected, one of them in
// its right place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/inventory/InventoryPrefabs.h"
#include "game/navigation/ScenarioSelection.h"
#include "game/navigation/ScreenFader.h"
#include "game/progress/PlayerProfileController.h"
#include "game/scenario/ScenarioController.h"
#include "game/solution/CompletionPanelPrefab.h"
#include "game/thinking/ThinkingElement.h"
#include "tests/e2e/playthrough/GameSession.h"
#include "tests/e2e/playthrough/ScriptPlayer.h"
#include "tests/e2e/selection/IntermissionSteps.h"
#include "tests/e2e/selection/SelectionSession.h"

namespace e2e {
namespace {

constexpr const char* INTRO = "chapter_01_intro";
constexpr const char* OUTRO = "chapter_01_outro";
const std::vector<std::string> CASES = {"chapter_01_scenario_01", "chapter_01_scenario_02", "chapter_01_scenario_03"};

void WaitForFade(GameSession& game) {
  for (int i = 0; i < 120 && game::ScreenFader::isAnimating(); ++i) game.driver().Frames(1);
  game.driver().Frames(2);
}

// From the launch through the title screen's casebook to the case selection.
void OpenTheCases(GameSession& game, ScriptPlayer& player) {
  ASSERT_TRUE(game.Boot(GameSession::Splash::Press));
  ASSERT_TRUE(player.Press("MainMenu/Packages/MainGame"));
  ASSERT_TRUE(WaitForScene(game, SELECTION));
  WaitForFade(game);
}

// Waits until the case pressed on the selection has started and restored itself.
bool WaitForCase(GameSession& game, const std::string& scenario) {
  if (!WaitForScene(game, scenario, 240)) return false;
  for (int i = 0; i < GameSession::MAX_START_FRAMES && !game.Started(); ++i) game.driver().Frames(1);
  if (!game.Started()) return false;
  game.driver().Frames(2);
  game.TapTutorialsAway();
  return true;
}

// The script's steps after its "start": the case is opened from the selection instead.
std::vector<ScriptPlayer::Step> StepsAfterStart(ScriptPlayer& player, const std::string& scenario) {
  std::vector<ScriptPlayer::Step> steps = ScriptPlayer::Read(ScriptPlayer::SolutionFile(scenario), player.onFault);
  if (!steps.empty() && steps.front().command == "start") steps.erase(steps.begin());
  return steps;
}

std::string CaseButton(std::size_t index) { return std::string(PAGE) + "Case0" + std::to_string(index + 1); }

TEST(PlayTheFirstChapter, AsANewPlayerFromTheCasesWithTheIntroAndTheOutro) {
  TempFolder folder("qv-e2e-chapter");
  {
    GameSession game(folder.path());
    ScriptPlayer player(game);
    OpenTheCases(game, player);
    for (std::size_t i = 0; i < CASES.size(); ++i) {
      const std::string& scenario = CASES[i];
      SCOPED_TRACE(scenario);
      ASSERT_TRUE(player.Press(CaseButton(i)));
      if (i == 0) {
        // The intro comes before the first case and is watched to its end, then pressed on.
        ASSERT_TRUE(WaitForIntermission(game));
        EXPECT_EQ(IntermissionOnScreen(), INTRO);
        EXPECT_EQ(ActiveScene(game), SELECTION) << "the case waits for the intro";
        ASSERT_TRUE(WaitForIntermissionToEnd(game));
        ASSERT_TRUE(PressThePage(game));
      } else {
        game.driver().Frames(5);
        EXPECT_FALSE(IntermissionShown()) << "only the first case has an intro";
      }
      ASSERT_TRUE(WaitForCase(game, scenario));
      const std::vector<ScriptPlayer::Step> steps = StepsAfterStart(player, scenario);
      ASSERT_FALSE(steps.empty());
      ASSERT_TRUE(player.Play(steps));
      if (scenario == CASES.back()) {
        const game::ThinkingElement* cards = ScriptPlayer::Element("Cards_Night");
        ASSERT_NE(cards, nullptr);
        EXPECT_TRUE(cards->isAllSolutionsCorrect) << "the card puzzle is solved";
      }

      host::GameObject* layout = ScriptPlayer::CompletionLayout();
      ASSERT_NE(layout, nullptr);
      ASSERT_TRUE(player.Press(layout->Path() + "/" + game::CompletionPanelPrefab::RETURN_TO_SELECTION));
      ASSERT_TRUE(WaitForScene(game, SELECTION, 240));
      if (i + 1 < CASES.size()) {
        WaitForFade(game);
        EXPECT_FALSE(IntermissionShown());
        continue;
      }
      // After the chapter's last case the outro plays on the way back; a press on Skip ends it.
      ASSERT_TRUE(WaitForIntermission(game));
      EXPECT_EQ(IntermissionOnScreen(), OUTRO);
      WaitForFade(game);
      ASSERT_TRUE(SkipIntermission(game));
      EXPECT_EQ(ActiveScene(game), SELECTION);
      EXPECT_FALSE(game::ScenarioSelection::queuedIntermission().has_value());
    }
  }

  // The game started again: every case is solved, and the casebook opens on the next chapter,
  // whose first case is the next to solve; back on this chapter's page, the first case opens
  // without its intro.
  GameSession again(folder.path());
  ScriptPlayer player(again);
  OpenTheCases(again, player);
  const host::GameObject* next = host::GameObject::Find(std::string(PAGE) + "Case04");
  EXPECT_TRUE(next != nullptr && next->activeInHierarchy()) << "the next chapter's first case is shown";
  ASSERT_TRUE(player.Press(std::string(PAGE) + "PreviousChapter"));
  again.driver().Frames(30);
  ASSERT_TRUE(player.Press(CaseButton(0)));
  again.driver().Frames(5);
  EXPECT_FALSE(IntermissionShown()) << "the intro was played";
  ASSERT_TRUE(WaitForCase(again, CASES.front()));
  EXPECT_TRUE(game::ScenarioController::Instance()->IsScenarioSavedAsCompleted());
}

// The third case's card puzzle as the gallery shows it: the three cards of the night found and
// laid out in the order they were found, the padlock already last, the notebook put away.
TEST(PlayTheFirstChapter, GalleryTheCardPuzzleHalfSolved) {
  TempFolder folder("qv-e2e-card-gallery");
  GameSession game(folder.path());
  ScriptPlayer player(game);
  const std::vector<ScriptPlayer::Step> steps = ScriptPlayer::Read(ScriptPlayer::SolutionFile(CASES.back()), player.onFault);
  std::vector<ScriptPlayer::Step> untilTheCards;
  for (const ScriptPlayer::Step& step : steps) {
    if (step.command == "swap") break;
    untilTheCards.push_back(step);
  }
  ASSERT_LT(untilTheCards.size(), steps.size()) << "the script swaps cards";
  ASSERT_TRUE(player.Play(untilTheCards));
  ASSERT_TRUE(player.Press("ThinkingPanel/Slide/Thinking/Selector/Buttons/Cards_Night/Medallion"));
  // The notebook the last word came from is put away: a card game takes no words from it.
  ASSERT_TRUE(player.Press(game::InventoryPrefabs::OPEN_BUTTON));
  game.driver().Frames(60);
  const game::ThinkingElement* cards = ScriptPlayer::Element("Cards_Night");
  ASSERT_NE(cards, nullptr);
  EXPECT_FALSE(cards->isAllSolutionsCorrect);
  KeepPicture(game, "card-puzzle-night.png");
}

}  // namespace
}  // namespace e2e
