// Quick travel played with the pointer: the button on a case's top bar, the panel of cases and
// the journey to another case. The shipped cases lie below the ones that open quick travel, so
// each run first sets the travel manager's scene values to open it in cases 01-03, as a scene
// that wants quick travel there would; everything after that is taps and frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/navigation/QuickTravelButton.h"
#include "game/navigation/QuickTravelManager.h"
#include "host/scene/GameObject.h"
#include "host/ui/Canvas.h"
#include "tests/e2e/playthrough/ScriptPlayer.h"
#include "tests/e2e/selection/SelectionSession.h"

namespace e2e {
namespace {

constexpr const char* OPEN_BUTTON = "TopMenu/QuickTravel";
constexpr const char* PANEL = "QuickTravel/Panel";

void OpenQuickTravelInTheShippedCases() {
  game::QuickTravelManager* manager = game::QuickTravelManager::Instance();
  ASSERT_NE(manager, nullptr) << "the start-up services make the travel manager";
  manager->firstAllowedScenario = 1;
  manager->lastAllowedScenario = 3;
}

std::string Case(int n) { return "chapter_01_scenario_0" + std::to_string(n); }

bool Shown(const std::string& path) {
  const host::GameObject* go = host::GameObject::Find(path);
  return go != nullptr && go->activeInHierarchy();
}

// The cases the panel offers: its buttons on the screen, by the case they travel to.
std::vector<int> OfferedCases() {
  std::vector<int> offered;
  const host::GameObject* panel = host::GameObject::Find(PANEL);
  if (panel == nullptr) return offered;
  for (const auto& child : panel->children()) {
    const auto* button = child->GetComponent<game::QuickTravelButton>();
    if (button != nullptr && child->activeInHierarchy() && !button->IsBackButton()) {
      offered.push_back(button->scenarioNumber);
    }
  }
  return offered;
}

TEST(QuickTravelFlow, OffersTheUnlockedCasesAndNoPointerReachesALockedOne) {
  struct State {
    int solvedUpTo;
    std::vector<int> offered;
  };
  for (const State& state : std::vector<State>{{0, {1}}, {1, {1, 2}}, {2, {1, 2, 3}}}) {
    TempFolder folder{"qv-e2e-quicktravel"};
    GameSession game(folder.path());
    if (state.solvedUpTo > 0) StoreSolvedUpTo(game, "MainGame", state.solvedUpTo);
    OpenQuickTravelInTheShippedCases();
    ASSERT_TRUE(game.Open(Case(1)));
    ScriptPlayer player(game);
    ASSERT_TRUE(player.Press(OPEN_BUTTON));
    ASSERT_TRUE(Shown(PANEL));
    EXPECT_FALSE(Shown(OPEN_BUTTON)) << "the panel stands in for its button";
    EXPECT_EQ(OfferedCases(), state.offered) << "solved up to " << state.solvedUpTo;
    // A locked case has no button on the screen; every button there leads to an open case.
    for (int n = state.solvedUpTo + 2; n <= 3; ++n) {
      const host::GameObject* hidden = host::GameObject::Find(PANEL)->FindChild("Case0" + std::to_string(n));
      ASSERT_NE(hidden, nullptr);
      EXPECT_FALSE(hidden->activeSelf()) << "case " << n << " is locked";
    }
    for (int n : state.offered) {
      ASSERT_TRUE(player.Press(std::string(PANEL) + "/Case0" + std::to_string(n)));
      ASSERT_TRUE(WaitForScene(game, Case(n)));
      for (int i = 0; i < GameSession::MAX_START_FRAMES && !game.Started(); ++i) game.driver().Frames(1);
      ASSERT_TRUE(game.Started());
      game.driver().Frames(2);
      EXPECT_EQ(OfferedCases(), std::vector<int>{}) << "the panel of the new case is closed";
      ASSERT_TRUE(player.Press(OPEN_BUTTON)) << "quick travel stays open in case " << n;
      EXPECT_EQ(OfferedCases(), state.offered);
    }
    // Back closes the panel and brings the button back, in the same case.
    ASSERT_TRUE(player.Press(std::string(PANEL) + "/Back"));
    EXPECT_FALSE(Shown(PANEL));
    EXPECT_TRUE(Shown(OPEN_BUTTON));
    EXPECT_EQ(ActiveScene(game), Case(state.offered.back()));
  }
}

TEST(QuickTravelFlow, TheWordsCollectedJustBeforeTravellingAreKept) {
  TempFolder folder{"qv-e2e-quicktravel-save"};
  std::string word;
  {
    GameSession game(folder.path());
    StoreSolvedUpTo(game, "MainGame", 1);
    OpenQuickTravelInTheShippedCases();
    ScriptPlayer player(game);
    std::vector<ScriptPlayer::Step> steps =
        ScriptPlayer::Read(ScriptPlayer::SolutionFile(Case(1)), [](const std::string& f) { ADD_FAILURE() << f; });
    // Up to the first word collected in a dialog, and not a frame more.
    std::vector<ScriptPlayer::Step> opening;
    for (const ScriptPlayer::Step& step : steps) {
      opening.push_back(step);
      if (step.command == "collect") break;
    }
    ASSERT_FALSE(opening.empty());
    ASSERT_EQ(opening.back().command, "collect");
    word = opening.back().args.at(0);
    ASSERT_TRUE(player.Play(opening));
    ASSERT_TRUE(ScriptPlayer::InSlots(word));
    ASSERT_TRUE(player.Press(OPEN_BUTTON));
    game.driver().Tap(game.driver().CentreOf(std::string(PANEL) + "/Case02"));
    ASSERT_TRUE(WaitForScene(game, Case(2)));
    for (int i = 0; i < GameSession::MAX_START_FRAMES && !game.Started(); ++i) game.driver().Frames(1);
    EXPECT_TRUE(game.Started()) << "the second case starts";
  }
  // The game started again on the same folder finds what was durable when the journey began.
  GameSession again(folder.path());
  const std::string slots = again.store().GetString("LOCALUSER_MainGame_01_hintslots");
  EXPECT_NE(slots.find(word), std::string::npos) << word << " in " << slots;
}

TEST(QuickTravelGallery, ThePanelOverTheSecondCase) {
  TempFolder folder{"qv-e2e-quicktravel-gallery"};
  GameSession game(folder.path());
  StoreSolvedUpTo(game, "MainGame", 1);
  OpenQuickTravelInTheShippedCases();
  ASSERT_TRUE(game.Open(Case(2)));
  ScriptPlayer player(game);
  ASSERT_TRUE(player.Press(OPEN_BUTTON));
  game.driver().Frames(10);
  KeepPicture(game, "quick-travel.png");
}

}  // namespace
}  // namespace e2e
