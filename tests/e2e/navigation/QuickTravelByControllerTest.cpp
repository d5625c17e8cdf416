// Quick travel with a controller: the top bar's travel button pressed by a submit, the panel of
// cases holding the highlight (with the notebook's button drawn over it), and a case of it pressed to travel there. The shipped
// cases lie below the ones that open quick travel, so the travel manager's scene values are set
// to open it in cases 01-03, as the pointer's quick travel test does.
#include <gtest/gtest.h>

#include <string>

#include "game/navigation/QuickTravelManager.h"
#include "tests/e2e/navigation/ControllerSteps.h"
#include "tests/e2e/playthrough/GameSession.h"
#include "tests/e2e/selection/SelectionSession.h"

namespace e2e {
namespace {

constexpr const char* PANEL = "QuickTravel/Panel";

TEST(QuickTravelByController, ThePanelHoldsTheHighlightAndTravels) {
  TempFolder folder{"qv-e2e-pad-travel"};
  GameSession game(folder.path());
  StoreSolvedUpTo(game, "MainGame", 1);
  game::QuickTravelManager* manager = game::QuickTravelManager::Instance();
  ASSERT_NE(manager, nullptr);
  manager->firstAllowedScenario = 1;
  manager->lastAllowedScenario = 3;
  ControllerSteps pad(game);
  ASSERT_TRUE(pad.EnterCase("chapter_01_scenario_02"));

  ASSERT_TRUE(pad.Press("TopMenu/QuickTravel", 20));
  ASSERT_TRUE(ControllerSteps::Shown(PANEL)) << "the submit opened the panel";
  // The panel's buttons, and the notebook's button drawn over it, are in reach; the rooms
  // and the top bar under the panel are not.
  bool caseSeen = false;
  for (int i = 0; i < 8; ++i) {
    pad.Move(game::NavigationDirection::Next);
    const std::string now = ControllerSteps::Highlighted();
    caseSeen = caseSeen || now.rfind(std::string(PANEL) + "/", 0) == 0;
    EXPECT_TRUE(now.rfind(std::string(PANEL) + "/", 0) == 0 || now.rfind("Inventory/", 0) == 0) << now;
  }
  EXPECT_TRUE(caseSeen);
  ASSERT_TRUE(pad.Press(std::string(PANEL) + "/Case01", 5));
  ASSERT_TRUE(WaitForScene(game, "chapter_01_scenario_01")) << "the case's button travelled there";
}

}  // namespace
}  // namespace e2e
