// The game from its launch to the next case, as a player goes through it with the pointer: the
// splash, the title screen's package button, the first case chosen on the selection (its intro
// skipped), played to
// its solution, the case-closed panel's way back to the cases, where the case shows solved and
// the next one open, and the next case entered from there. Started again on the same data
// folder, the selection shows the same cases solved, open and locked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/navigation/ScreenFader.h"
#include "game/scenario/ScenarioController.h"
#include "game/solution/CompletionPanelPrefab.h"
#include "host/scene/GameObject.h"
#include "tests/e2e/playthrough/GameSession.h"
#include "tests/e2e/playthrough/ScriptPlayer.h"
#include "tests/e2e/selection/IntermissionSteps.h"
#include "tests/e2e/selection/SelectionSession.h"

namespace e2e {
namespace {

constexpr const char* FIRST = "chapter_01_scenario_01";
constexpr const char* SECOND = "chapter_01_scenario_02";

bool Shown(const std::string& path) {
  const host::GameObject* object = host::GameObject::Find(path);
  return object != nullptr && object->activeInHierarchy();
}

// The look each case card shows: "Solved", "Open" or "Locked" ("" when none or several).
std::string CardLook(int number) {
  const std::string card = std::string(PAGE) + (number < 10 ? "Case0" : "Case") + std::to_string(number) + "/";
  std::string look;
  for (const char* candidate : {"Solved", "Open", "Locked"}) {
    if (!Shown(card + candidate)) continue;
    if (!look.empty()) return "";
    look = candidate;
  }
  return look;
}

std::vector<std::string> CardLooks() { return {CardLook(1), CardLook(2), CardLook(3)}; }

// Frames until a faded change of screens has cleared.
void WaitForFade(GameSession& game) {
  for (int i = 0; i < 120 && game::ScreenFader::isAnimating(); ++i) game.driver().Frames(1);
  game.driver().Frames(2);
}

// Frames until the scenario `identifier` has started in the active scene.
bool WaitForCase(GameSession& game, const std::string& identifier) {
  const auto started = [&] {
    const game::ScenarioController* scenario = game::ScenarioController::Instance();
    return game.Started() && scenario->GetCurrentScenarioData() != nullptr &&
           scenario->GetCurrentScenarioData()->identifier == identifier;
  };
  for (int i = 0; i < GameSession::MAX_START_FRAMES * 2 && !started(); ++i) game.driver().Frames(1);
  if (!started()) return false;
  WaitForFade(game);
  return true;
}

// From the title screen to the main game's cases.
void OpenTheMainGame(GameSession& game, ScriptPlayer& player) {
  ASSERT_TRUE(game.Boot(GameSession::Splash::Press));
  ASSERT_TRUE(player.Press("MainMenu/Packages/MainGame"));
  ASSERT_TRUE(WaitForScene(game, SELECTION));
  WaitForFade(game);
}

// The steps of a case's solution script after its "start" (the case is opened by its card here).
std::vector<ScriptPlayer::Step> StepsAfterStart(ScriptPlayer& player, const std::string& identifier) {
  std::vector<ScriptPlayer::Step> steps = ScriptPlayer::Read(ScriptPlayer::SolutionFile(identifier), player.onFault);
  if (!steps.empty() && steps.front().command == "start") steps.erase(steps.begin());
  return steps;
}

TEST(FromLaunch, ToTheNextCaseWithThePointerAndTheSameCasesAfterARestart) {
  TempFolder folder("qv-e2e-launch");
  {
    GameSession game(folder.path());
    ScriptPlayer player(game);
    OpenTheMainGame(game, player);
    EXPECT_EQ(CardLooks(), (std::vector<std::string>{"Open", "Locked", "Locked"}));

    ASSERT_TRUE(player.Press(std::string(PAGE) + "Case01"));
    ASSERT_TRUE(SkipIntermission(game)) << "the chapter's intro comes first";
    ASSERT_TRUE(WaitForCase(game, FIRST));
    ASSERT_TRUE(player.Play(StepsAfterStart(player, FIRST)));

    host::GameObject* layout = ScriptPlayer::CompletionLayout();
    ASSERT_NE(layout, nullptr) << "the case-closed panel shows";
    ASSERT_TRUE(player.Press(layout->Path() + "/" + game::CompletionPanelPrefab::RETURN_TO_SELECTION));
    ASSERT_TRUE(WaitForScene(game, SELECTION));
    WaitForFade(game);
    EXPECT_EQ(CardLooks(), (std::vector<std::string>{"Solved", "Open", "Locked"}));
    EXPECT_TRUE(Shown(std::string(PAGE) + "Case01/Eye"));

    ASSERT_TRUE(player.Press(std::string(PAGE) + "Case02"));
    ASSERT_TRUE(WaitForCase(game, SECOND)) << "the next case opens from its card";
  }
  // The game started again on the same data folder.
  GameSession again(folder.path());
  ScriptPlayer player(again);
  OpenTheMainGame(again, player);
  EXPECT_EQ(CardLooks(), (std::vector<std::string>{"Solved", "Open", "Locked"}));
  // A locked case stays shut, the solved one opens its record, and the open one is entered.
  ASSERT_TRUE(player.Press(std::string(PAGE) + "Case03"));
  again.driver().Frames(30);
  EXPECT_EQ(ActiveScene(again), SELECTION);
  ASSERT_TRUE(player.Press(std::string(PAGE) + "Case02"));
  ASSERT_TRUE(WaitForCase(again, SECOND));
}

}  // namespace
}  // namespace e2e
