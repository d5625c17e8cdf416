// The chapter's intermissions as a player meets them: the intro before the first case, watched
// to its end or skipped, not shown again once played (also after the game is started again),
// and the outro on the way back to the cases after the chapter's last case is solved.
#include <gtest/gtest.h>

#include <string>

#include "game/navigation/ScenarioSelection.h"
#include "game/navigation/ScreenFader.h"
#include "game/scenario/ScenarioController.h"
#include "game/solution/CompletionPanelPrefab.h"
#include "host/ui/Label.h"
#include "tests/e2e/playthrough/GameSession.h"
#include "tests/e2e/playthrough/ScriptPlayer.h"
#include "tests/e2e/selection/IntermissionSteps.h"
#include "tests/e2e/selection/SelectionSession.h"

namespace e2e {
namespace {

constexpr const char* FIRST = "chapter_01_scenario_01";
constexpr const char* THIRD = "chapter_01_scenario_03";
constexpr const char* INTRO = "chapter_01_intro";
constexpr const char* OUTRO = "chapter_01_outro";

void WaitForFade(GameSession& game) {
  for (int i = 0; i < 120 && game::ScreenFader::isAnimating(); ++i) game.driver().Frames(1);
  game.driver().Frames(2);
}

void OpenTheMainGame(GameSession& game, ScriptPlayer& player) {
  ASSERT_TRUE(game.Boot(GameSession::Splash::Press));
  ASSERT_TRUE(player.Press("MainMenu/Packages/MainGame"));
  ASSERT_TRUE(WaitForScene(game, SELECTION));
  WaitForFade(game);
}

// Whether the frame `frame` of the intermission on screen is shown (false when it has none).
bool FrameShown(const std::string& intermission, const std::string& frame) {
  const host::GameObject* scene = host::GameObject::Find(std::string(INTERMISSION) + "/Holder/" + intermission);
  if (scene == nullptr) return false;
  for (const auto& child : scene->children()) {
    if (child->name() == frame) return child->activeInHierarchy();
  }
  return false;
}

std::string Text(const std::string& path) {
  const host::GameObject* object = host::GameObject::Find(path);
  const host::Label* label = object != nullptr ? object->GetComponent<host::Label>() : nullptr;
  return label != nullptr ? label->text() : "";
}

TEST(Intermissions, TheIntroPlaysToItsEndBeforeTheFirstCaseAndNotAgainAfterARestart) {
  TempFolder folder("qv-e2e-intro");
  {
    GameSession game(folder.path());
    ScriptPlayer player(game);
    OpenTheMainGame(game, player);
    ASSERT_TRUE(player.Press(std::string(PAGE) + "Case01"));
    ASSERT_TRUE(WaitForIntermission(game));
    EXPECT_EQ(IntermissionOnScreen(), INTRO);
    EXPECT_EQ(ActiveScene(game), SELECTION) << "the case waits for the intro";
    const std::string page = std::string(INTERMISSION) + "/Holder/" + INTRO + "/";
    EXPECT_TRUE(FrameShown(INTRO, "Frame1"));
    EXPECT_FALSE(FrameShown(INTRO, "Frame3")) << "frames come one by one";
    // Played through, every bubble holds its whole line, and a press goes on to the case.
    game.driver().Frames(60 * 4);
    EXPECT_NE(Text(page + "Frame1/Bubble1/Text").find("Storm from the west"), std::string::npos);
    ASSERT_TRUE(WaitForIntermissionToEnd(game));
    EXPECT_TRUE(FrameShown(INTRO, "Frame3"));
    EXPECT_EQ(Text(page + "Frame3/Bubble1/Text"),
              "A keeper gone from a lit tower. Let us find out what the sea saw.");
    game.driver().Frames(600);
    ASSERT_TRUE(IntermissionShown()) << "it waits for the player at its end";
    ASSERT_TRUE(PressThePage(game));
    ASSERT_TRUE(WaitForScene(game, FIRST, 240));
  }
  // Started again before a word was collected in the case: the intro is not shown again.
  GameSession again(folder.path());
  ScriptPlayer player(again);
  OpenTheMainGame(again, player);
  ASSERT_TRUE(player.Press(std::string(PAGE) + "Case01"));
  again.driver().Frames(5);
  EXPECT_FALSE(IntermissionShown());
  EXPECT_TRUE(WaitForScene(again, FIRST, 240));
}

TEST(Intermissions, SkipEndsTheIntroAtOnceAndItCountsAsPlayed) {
  TempFolder folder("qv-e2e-intro-skip");
  {
    GameSession game(folder.path());
    ScriptPlayer player(game);
    OpenTheMainGame(game, player);
    ASSERT_TRUE(player.Press(std::string(PAGE) + "Case01"));
    ASSERT_TRUE(SkipIntermission(game));
    ASSERT_TRUE(WaitForScene(game, FIRST, 240));
  }
  GameSession again(folder.path());
  ScriptPlayer player(again);
  OpenTheMainGame(again, player);
  ASSERT_TRUE(player.Press(std::string(PAGE) + "Case01"));
  again.driver().Frames(5);
  EXPECT_FALSE(IntermissionShown());
}

TEST(Intermissions, TheOutroPlaysOnTheWayBackAfterTheChaptersLastCase) {
  TempFolder folder("qv-e2e-outro");
  GameSession game(folder.path());
  ScriptPlayer player(game);
  const auto steps = ScriptPlayer::Read(ScriptPlayer::SolutionFile(THIRD), player.onFault);
  ASSERT_FALSE(steps.empty());
  ASSERT_TRUE(player.Play(steps));
  host::GameObject* layout = ScriptPlayer::CompletionLayout();
  ASSERT_NE(layout, nullptr);
  ASSERT_TRUE(player.Press(layout->Path() + "/" + game::CompletionPanelPrefab::RETURN_TO_SELECTION));
  ASSERT_TRUE(WaitForScene(game, SELECTION, 240));
  ASSERT_TRUE(WaitForIntermission(game));
  EXPECT_EQ(IntermissionOnScreen(), OUTRO);
  WaitForFade(game);
  // A first press on the page shows every frame finished, the next one closes it.
  ASSERT_FALSE(PressThePage(game));
  const std::string page = std::string(INTERMISSION) + "/Holder/" + OUTRO + "/";
  ASSERT_TRUE(IntermissionShown());
  EXPECT_TRUE(FrameShown(OUTRO, "Frame3"));
  EXPECT_EQ(Text(page + "Frame2/Bubble2/Text"), "And the key to the ice house, Oskar? It is in your coat.");
  const host::GameObject* prompt = host::GameObject::Find(std::string(INTERMISSION) + "/Continue");
  EXPECT_TRUE(prompt != nullptr && prompt->activeInHierarchy());
  KeepPicture(game, "intermission.png");
  EXPECT_TRUE(PressThePage(game));
  EXPECT_EQ(ActiveScene(game), SELECTION);
  EXPECT_FALSE(game::ScenarioSelection::queuedIntermission().has_value());
  // Solved, the case's prop on its chapter's page plays the outro again (the casebook has
  // turned to the next chapter, whose first case is the next to solve).
  ASSERT_TRUE(player.Press(std::string(PAGE) + "PreviousChapter"));
  game.driver().Frames(30);
  const std::string prop = std::string(PAGE) + "Prop:" + OUTRO;
  const host::GameObject* propObject = host::GameObject::Find(prop);
  ASSERT_TRUE(propObject != nullptr && propObject->activeInHierarchy());
  ASSERT_TRUE(player.Press(prop));
  ASSERT_TRUE(WaitForIntermission(game));
  EXPECT_EQ(IntermissionOnScreen(), OUTRO);
  EXPECT_TRUE(SkipIntermission(game));
  EXPECT_EQ(ActiveScene(game), SELECTION);
}

}  // namespace
}  // namespace e2e
