// From the launch to a case with a controller only: the splash skipped by a submit, the title
// screen's buttons highlighted in turn and the casebook pressed, the cases of the selection
// (a locked one answered as a tap answers it, the chapter intro skipped) and the case entered.
#include <gtest/gtest.h>

#include <string>

#include "game/navigation/IntermissionAnimationPlayer.h"
#include "game/navigation/ScreenFader.h"
#include "game/scenario/ScenarioController.h"
#include "game/solution/CompletionPanelPrefab.h"
#include "tests/e2e/navigation/ControllerSteps.h"
#include "tests/e2e/playthrough/GameSession.h"
#include "tests/e2e/selection/IntermissionSteps.h"
#include "tests/e2e/selection/SelectionSession.h"

namespace e2e {
namespace {

bool Shown(const std::string& path) {
  const host::GameObject* object = host::GameObject::Find(path);
  return object != nullptr && object->activeInHierarchy();
}

void WaitForFade(GameSession& game) {
  for (int i = 0; i < 120 && game::ScreenFader::isAnimating(); ++i) game.driver().Frames(1);
  game.driver().Frames(2);
}

TEST(MenusByController, FromTheSplashToTheFirstCase) {
  TempFolder folder("qv-e2e-pad-menus");
  GameSession game(folder.path());
  ControllerSteps pad(game);
  game.driver().world().scenes().LoadScene("SplashScene");
  for (int i = 0; i < 60 && !GameSession::LogosShown(); ++i) game.driver().Frames(1);
  ASSERT_TRUE(GameSession::LogosShown());
  pad.Use();
  EXPECT_EQ(ControllerSteps::Highlighted(), "Splash/Skip") << "the skip is the splash's only stop";
  pad.Submit(5);
  int frames = 0;
  for (; frames < 300 && !GameSession::MenuInteractive(); ++frames) game.driver().Frames(1);
  ASSERT_TRUE(GameSession::MenuInteractive());
  EXPECT_LT(frames, 150) << "the submit skipped the splash as a tap does";

  // The title screen: the highlight goes round the casebook and exit, and the frame shows it.
  ASSERT_TRUE(pad.Reach("MainMenu/Exit"));
  EXPECT_TRUE(ControllerSteps::FrameShown());
  ASSERT_TRUE(pad.Reach("MainMenu/Packages/MainGame"));
  EXPECT_GE(pad.visited.size(), 1u);
  KeepPicture(game, "controller-menu.png");
  pad.Submit();
  ASSERT_TRUE(WaitForScene(game, SELECTION));
  WaitForFade(game);

  // The selection: cards and the way back are stops; a locked card answers as to a tap.
  ASSERT_TRUE(pad.Reach(std::string(PAGE) + "Back"));
  ASSERT_TRUE(pad.Reach(std::string(PAGE) + "Case03"));
  KeepPicture(game, "controller-selection.png");
  EXPECT_FALSE(Shown(std::string(PAGE) + "LockedMessage"));
  pad.Submit();
  EXPECT_TRUE(Shown(std::string(PAGE) + "LockedMessage")) << "the locked case says which to solve first";
  EXPECT_EQ(ActiveScene(game), SELECTION);

  ASSERT_TRUE(pad.Press(std::string(PAGE) + "Case01"));
  ASSERT_TRUE(WaitForIntermission(game)) << "the chapter's intro comes first";
  // The intro: its skip is in reach of the controller, and only it.
  pad.Move(game::NavigationDirection::Next);
  EXPECT_EQ(ControllerSteps::Highlighted().rfind(INTERMISSION, 0), 0u) << ControllerSteps::Highlighted();
  ASSERT_TRUE(pad.Press(std::string(INTERMISSION) + "/" + game::IntermissionAnimationPlayer::SKIP_BUTTON, 10));
  EXPECT_FALSE(IntermissionShown());
  bool started = false;
  for (int i = 0; i < 300 && !started; ++i) {
    game.driver().Frames(1);
    started = game.Started();
  }
  ASSERT_TRUE(started) << "the first case opens";
}

// A solved case's record, opened by its eye with the controller: the record holds the
// highlight while it is open and its close hands it back to the cards.
TEST(MenusByController, TheRecordOfASolvedCase) {
  TempFolder folder("qv-e2e-pad-record");
  GameSession game(folder.path());
  StoreSolvedUpTo(game, "MainGame", 1);
  OpenScene(game, SELECTION);
  WaitForFade(game);
  ControllerSteps pad(game);
  pad.Use();
  ASSERT_TRUE(pad.Press(std::string(PAGE) + "Case01/Eye", 40));
  const std::string panel = game::CompletionPanelPrefab::NAME;
  pad.Move(game::NavigationDirection::Next);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(ControllerSteps::Highlighted().rfind(panel + "/", 0), 0u) << ControllerSteps::Highlighted();
    pad.Move(game::NavigationDirection::Next);
  }
  ASSERT_TRUE(pad.Press(game::CompletionPanelPrefab::CLOSE, 40));
  pad.Move(game::NavigationDirection::Next);
  EXPECT_EQ(ControllerSteps::Highlighted().rfind(PAGE, 0), 0u) << "back on the cards: " << ControllerSteps::Highlighted();
}

}  // namespace
}  // namespace e2e
