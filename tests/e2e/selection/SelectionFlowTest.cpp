// The scenario selection played with the pointer: locked cases stay shut whatever part of them
// is pressed, an open case is entered, a solved one shows its seal and its record, and the page
// shown is remembered across screens the way the game remembers it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/navigation/ScreenFader.h"
#include "game/platform/SoundManager.h"
#include "host/platform/Localization.h"
#include "host/scene/GameObject.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"
#include "tests/e2e/selection/IntermissionSteps.h"
#include "tests/e2e/selection/SelectionSession.h"

namespace e2e {
namespace {

// Frames until a faded change of screens has cleared, at most `maxFrames`.
void WaitForFade(GameSession& game, int maxFrames = 120) {
  for (int i = 0; i < maxFrames && game::ScreenFader::isAnimating(); ++i) game.driver().Frames(1);
  game.driver().Frames(2);
}

bool Shown(const std::string& path) { return host::GameObject::Find(path) != nullptr; }

// Points all over a card, in screen pixels: its middle, its title, its corners and edges, and
// the corner where a solved card has its eye.
std::vector<host::Vec2> PointsOn(GameSession& game, const std::string& card) {
  host::GameObject* object = game.driver().Find(card);
  if (object == nullptr) return {};
  const host::Rect r = object->transform()->WorldRect();
  std::vector<host::Vec2> points;
  for (float fx : {0.08f, 0.5f, 0.85f, 0.92f}) {
    for (float fy : {0.08f, 0.14f, 0.5f, 0.62f, 0.9f}) {
      points.push_back(host::Canvas::WorldToScreenPoint({r.x + fx * r.width, r.y + fy * r.height}));
    }
  }
  return points;
}

class SelectionFlow : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(folder.path().empty()); }
  TempFolder folder{"qv-e2e-selection"};
};

TEST_F(SelectionFlow, ALockedCaseIsNotEnteredWhereverItIsPressed) {
  GameSession game(folder.path());
  OpenScene(game, SELECTION);
  ASSERT_EQ(ActiveScene(game), SELECTION);
  ASSERT_FALSE(Shown(std::string(PAGE) + "Case02/Eye"));
  for (const char* card : {"Case02", "Case03"}) {
    const std::vector<host::Vec2> points = PointsOn(game, std::string(PAGE) + card);
    ASSERT_FALSE(points.empty());
    for (const host::Vec2& at : points) {
      game.driver().Tap(at);
      game.driver().Frames(3);
      ASSERT_EQ(ActiveScene(game), SELECTION) << card << " pressed at " << at.x << "," << at.y;
      EXPECT_TRUE(Shown(std::string(PAGE) + "LockedMessage"))
          << card << " pressed at " << at.x << "," << at.y;
    }
  }
  // Long after the last press nothing has been loaded, and the message has gone.
  game.driver().Frames(240);
  EXPECT_EQ(ActiveScene(game), SELECTION);
  EXPECT_FALSE(Shown(std::string(PAGE) + "LockedMessage"));
}

TEST_F(SelectionFlow, AnOpenCaseIsEnteredBehindTheFade) {
  GameSession game(folder.path());
  OpenScene(game, SELECTION);
  ASSERT_NE(game::SoundManager::Instance(), nullptr);
  EXPECT_EQ(game::SoundManager::Instance()->CurrentMusic(), game::SoundManager::MENU_MUSIC);
  ASSERT_TRUE(Shown(std::string(PAGE) + "Case01/Open"));
  game.driver().Tap(std::string(PAGE) + "Case01");
  ASSERT_TRUE(SkipIntermission(game)) << "the chapter's intro comes first";
  ASSERT_TRUE(WaitForScene(game, "chapter_01_scenario_01"));
  for (int i = 0; i < GameSession::MAX_START_FRAMES && !game.Started(); ++i)
    game.driver().Frames(1);
  EXPECT_TRUE(game.Started());
  EXPECT_FALSE(Shown(std::string(PAGE) + "LockedMessage"));
}

TEST_F(SelectionFlow, ASolvedCaseShowsItsSealAndItsRecordAndCanBePlayedAgain) {
  GameSession game(folder.path());
  StoreSolvedUpTo(game, "MainGame", 1);
  OpenScene(game, SELECTION);
  EXPECT_TRUE(Shown(std::string(PAGE) + "Case01/Solved"));
  EXPECT_FALSE(Shown(std::string(PAGE) + "Case01/Clip"));
  EXPECT_TRUE(Shown(std::string(PAGE) + "Case02/Open"));
  EXPECT_FALSE(Shown(std::string(PAGE) + "Case02/Locked"));
  EXPECT_TRUE(Shown(std::string(PAGE) + "Case03/Locked"));
  auto* number =
      game.driver().Find(std::string(PAGE) + "Case01/Number")->GetComponent<host::Image>();
  EXPECT_EQ(number->sprite()->path(), "art/selection/numbers/number_01_solved.svg");
  EXPECT_FALSE(game.driver()
                   .Find(std::string(PAGE) + "Case02/Card")
                   ->GetComponent<host::Image>()
                   ->grayscale());
  EXPECT_TRUE(game.driver()
                  .Find(std::string(PAGE) + "Case03/Card")
                  ->GetComponent<host::Image>()
                  ->grayscale());

  // The eye opens the case's record over the screen; it loads nothing.
  game.driver().Tap(std::string(PAGE) + "Case01/Eye");
  game.driver().Frames(10);
  EXPECT_EQ(ActiveScene(game), SELECTION);
  ASSERT_TRUE(Shown("CompletionPanel/Standard/Close"));
  EXPECT_FALSE(Shown("CompletionPanel/Standard/ReturnToSelection"));
  game.driver().Tap("CompletionPanel/Standard/Close");
  game.driver().Frames(10);
  EXPECT_FALSE(Shown("CompletionPanel"));

  game.driver().Tap(std::string(PAGE) + "Case01");
  ASSERT_TRUE(SkipIntermission(game)) << "no word collected in it yet: the intro comes first";
  EXPECT_TRUE(WaitForScene(game, "chapter_01_scenario_01"));
}

// ---- the page across screens ----

std::string Heading(GameSession& game, const char* part) {
  host::GameObject* label = game.driver().Find(std::string(PAGE) + "Heading/" + part);
  return label != nullptr ? label->GetComponent<host::Label>()->text() : "";
}

std::vector<std::string> ShownCases() {
  std::vector<std::string> shown;
  for (const char* card : {"Case01", "Case02", "Case03", "Case13", "Case14"}) {
    if (Shown(std::string(PAGE) + card)) shown.emplace_back(card);
  }
  return shown;
}

// Presses the package's button on the main menu (and, for a further package not begun yet,
// "Begin" in the question it asks) and waits for its selection.
void Choose(GameSession& game, const char* package) {
  game.driver().Tap(std::string("MainMenu/Packages/") + package);
  game.driver().Frames(5);
  if (Shown("MainMenu/StartPackagePopup/Sheet/Start"))
    game.driver().Tap("MainMenu/StartPackagePopup/Sheet/Start");
  ASSERT_TRUE(WaitForScene(game, SELECTION));
  WaitForFade(game);
}

void Back(GameSession& game) {
  game.driver().Tap(std::string(PAGE) + "Back");
  ASSERT_TRUE(WaitForScene(game, "MainMenu"));
  WaitForFade(game);
}

TEST_F(SelectionFlow, TheMainGamesPageIsKeptForTheRunAndAFurtherPackageStartsAfresh) {
  GameSession game(folder.path(), QV_FIXTURES_DIR "/content/selection");
  StoreSolvedUpTo(game, "MainGame", 2);
  OpenScene(game, "MainMenu");
  WaitForFade(game);

  // The first visit shows the chapter of the next case to solve.
  Choose(game, "MainGame");
  EXPECT_EQ(ShownCases(), std::vector<std::string>{"Case03"});
  EXPECT_EQ(Heading(game, "Chapter"), "Chapter II");
  EXPECT_EQ(Heading(game, "Name"), "The Town");
  ASSERT_TRUE(Shown(std::string(PAGE) + "PreviousChapter"));
  game.driver().Tap(std::string(PAGE) + "PreviousChapter");
  game.driver().Frames(2);
  EXPECT_EQ(ShownCases(), (std::vector<std::string>{"Case01", "Case02"}));
  EXPECT_EQ(Heading(game, "Chapter"), "Chapter I");
  EXPECT_EQ(Heading(game, "Name"), "The Shore");

  // Leaving the main game and coming back: the page last viewed.
  Back(game);
  Choose(game, "MainGame");
  EXPECT_EQ(ShownCases(), (std::vector<std::string>{"Case01", "Case02"}));

  // A further package opens on its own first case; leaving it forgets the page, so the main
  // game shows the page of its progress again.
  Back(game);
  Choose(game, "DLC1");
  EXPECT_EQ(ShownCases(), (std::vector<std::string>{"Case13", "Case14"}));
  EXPECT_EQ(Heading(game, "Name"), "The Island");
  EXPECT_TRUE(Shown(std::string(PAGE) + "Case13/Open"));
  EXPECT_TRUE(Shown(std::string(PAGE) + "Case14/Locked"));
  Back(game);
  Choose(game, "MainGame");
  EXPECT_EQ(ShownCases(), std::vector<std::string>{"Case03"});
}

TEST_F(SelectionFlow, TheNextChapterArrowWaitsForACaseOfTheNextChapter) {
  GameSession game(folder.path(), QV_FIXTURES_DIR "/content/selection");
  OpenScene(game, SELECTION);
  EXPECT_EQ(ShownCases(), (std::vector<std::string>{"Case01", "Case02"}));
  ASSERT_TRUE(Shown(std::string(PAGE) + "NextChapter"));
  EXPECT_FALSE(Shown(std::string(PAGE) + "NextChapterLabel"));
  game.driver().Tap(std::string(PAGE) + "NextChapter");
  game.driver().Frames(2);
  EXPECT_EQ(ShownCases(), (std::vector<std::string>{"Case01", "Case02"}));
  game.End();

  GameSession later(folder.path(), QV_FIXTURES_DIR "/content/selection");
  StoreSolvedUpTo(later, "MainGame", 2);
  OpenScene(later, SELECTION);
  // The run starts on the chapter of the next case; back on the first page the arrow leads on.
  EXPECT_EQ(ShownCases(), std::vector<std::string>{"Case03"});
  later.driver().Tap(std::string(PAGE) + "PreviousChapter");
  later.driver().Frames(2);
  ASSERT_TRUE(Shown(std::string(PAGE) + "NextChapterLabel"));
  later.driver().Tap(std::string(PAGE) + "NextChapter");
  later.driver().Frames(2);
  EXPECT_EQ(ShownCases(), std::vector<std::string>{"Case03"});
  EXPECT_FALSE(Shown(std::string(PAGE) + "NextChapter"));
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// The language changes under the screen (as the settings or a signed-in profile change it):
// every text of the screen follows.
TEST(SelectionLanguage, EveryTextFollowsAChangeOfLanguage) {
  TempFolder folder{"qv-e2e-selection-language"};
  GameSession game(folder.path());
  OpenScene(game, SELECTION);
  const auto text = [&](const std::string& path) {
    host::GameObject* label = game.driver().Find(std::string(PAGE) + path);
    return label != nullptr ? label->GetComponent<host::Label>()->text() : "";
  };
  ASSERT_EQ(text("Heading/Name"), "The Lighthouse");
  ASSERT_EQ(text("Case01/Title"), "The Keeper's Last Night");
  host::Localization::Current().SelectLocale("de");
  game.driver().Frames(3);
  EXPECT_EQ(text("Heading/Chapter"), "Kapitel I");
  EXPECT_EQ(text("Heading/Name"), "Der Leuchtturm");
  EXPECT_EQ(text("Case01/Title"), "Die letzte Nacht des Wärters");
  EXPECT_EQ(text("Case01/Open/Caption"), "Offener Fall");
  EXPECT_EQ(text("Back/Label"), "Hauptmenü");
}

}  // namespace
}  // namespace e2e
