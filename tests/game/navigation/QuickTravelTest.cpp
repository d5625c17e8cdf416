// Quick travel over a small database: the main game's chapter 1 (cases 01-03) and chapter 4
// (cases 10-13), where quick travel opens in 11 and 12. Every scene of a case is registered as
// a scene whose stand-in for the scenario controller tells which case is played, as the
// controller does from the moment it wakes until it is destroyed.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "game/core/EventHandler.h"
#include "game/core/events/NavigationEvents.h"
#include "game/navigation/QuickTravelButton.h"
#include "game/navigation/QuickTravelManager.h"
#include "game/navigation/QuickTravelMenuButton.h"
#include "game/navigation/QuickTravelPanel.h"
#include "game/navigation/QuickTravelPrefab.h"
#include "game/progress/ScenarioProgressSource.h"
#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "tests/game/progress/ProfileFixture.h"

namespace {

using game::QuickTravelManager;

// Wires itself into the shared ScenarioProgressSource when it wakes and takes itself out when it
// is destroyed, so whoever asks which case is played in between gets the value held here.
class PlayingCase : public host::Component {
 public:
  game::ScenarioProgressSource::ChapterAndScenario playing;

 protected:
  void Awake() override {
    // The callable keeps a pointer to this component and reads playing at the time of the call. It
    // is therefore valid only as long as the component lives, which is why OnDestroy has to
    // replace it.
    game::ScenarioProgressSource::Current().currentScenario = [this] {
      return std::optional<game::ScenarioProgressSource::ChapterAndScenario>(playing);
    };
  }
  void OnDestroy() override {
    // Puts back the callable of a freshly made source, so nothing calls into the destroyed
    // component. The reset is unconditional: it would also wipe what a newer case had installed,
    // so the old case has to be destroyed before the next one wakes.
    game::ScenarioProgressSource::Current().currentScenario = game::ScenarioProgressSource().currentScenario;
  }
};

// Usual order in a test: SolveUpTo sets the progress, Enter loads a case, BuildPanel makes the
// panel for that case, and then buttons or events drive it.
class QuickTravelTest : public progresstest::ProfileTest {
 protected:
  QuickTravelTest() {
    // The numbers jump from 03 to 10. That gap lets a test set a last completed number, such as 9,
    // that belongs to no case.
    database->SetChapterData({Chapter("1", {"01", "02", "03"}, game::PackageName::MainGame),
                              Chapter("4", {"10", "11", "12", "13"}, game::PackageName::MainGame)});
    // These scenes hold nothing; their names alone are enough for the manager to notice that the
    // player has left the cases.
    for (const char* name : {"SplashScene", "MainMenu", "ScenarioSelection"}) {
      world.scenes().Register(name, [](host::Scene&) {});
    }
    for (const auto& chapter : database->chapterData()) {
      for (const auto& scenario : chapter->scenarioData) {
        // Chapter "1" with scenario "02" gives chapter_01_scenario_02. The tests load by the name
        // from SceneNameFor, so the two formats must agree or the scene is not found.
        const std::string name = fmt::format("chapter_{:02d}_scenario_{}", std::stoi(chapter->chapterNumber),
                                             scenario->scenarioNumber);
        // The scenario pointer is copied into the builder, which runs at a later load, when the
        // loop variable is long gone.
        world.scenes().Register(name, [this, scenario](host::Scene&) {
          // Notes how many saves the store had seen at the moment this case was built. The travel
          // test uses it to tell a save before the load from one after it.
          savesWhenBuilt.push_back(store.saveCount());
          host::GameObject* root = host::GameObject::Create("Scenario");
          // Kept inactive while the component is added, so that playing is filled in before Awake
          // runs.
          root->SetActive(false);
          auto* stand = root->AddComponent<PlayingCase>();
          stand->playing = {std::stoi(scenario->chapterNumber), std::stoi(scenario->scenarioNumber)};
          current = scenario.get();
          root->SetActive(true);
        });
      }
    }
    profile = LocalProfile();
    manager = QuickTravelManager::Create();
    Step(1);
  }

  // Two steps follow the request so that the new scene is built and running before a test looks at
  // it.
  void Enter(const std::string& scene) {
    world.scenes().LoadScene(scene);
    Step(2);
  }
  static std::string Case(int chapter, int scenario) { return QuickTravelManager::SceneNameFor(chapter, scenario); }
  std::string ActiveScene() {
    const host::Scene* scene = world.scenes().GetActiveScene();
    return scene != nullptr ? scene->name() : "";
  }
  // Numbers missing from the database are skipped, and nothing is ever taken back: a second call
  // with a higher number adds to the first, a lower one does not undo it.
  void SolveUpTo(int number) {
    for (int n = 1; n <= number; ++n) {
      if (game::ScenarioDatabase::GetScenarioDataForNumber(fmt::format("{:02d}", n)) != nullptr) {
        profile->SaveScenarioCompletion(Scenario(fmt::format("{:02d}", n)), n);
      }
    }
    // The last completed number is set apart from the saved completions. SolveUpTo(9) saves 01, 02
    // and 03 but leaves 9 here, which opens case 10; SolveUpTo(0) saves nothing and sets 0.
    profile->SetLastCompletedScenario(Scenario("01"), number, true);
  }
  // The panel and the menu button of the case being played, as a case scene has them.
  void BuildPanel() {
    // Needs a case entered before it, since the scene builder sets current. A failure here leaves
    // only this helper, not the calling test.
    ASSERT_NE(current, nullptr);
    panel = game::QuickTravelPrefab::Create(*current, 16);
    host::GameObject* open = host::GameObject::Create("QuickTravelOpen");
    // Inactive until its button is assigned, so the menu button does not wake half wired.
    open->SetActive(false);
    auto* button = open->AddComponent<host::Button>();
    menuButton = open->AddComponent<game::QuickTravelMenuButton>();
    menuButton->button = button;
    row = host::GameObject::Create("ThinkingRow");
    // The panel hides this row while it is open and shows it again when it closes.
    panel->thinkingElementSelectionButtons = row;
    open->SetActive(true);
    Step(1);
  }
  // Also takes a path: "Case02/Selected" finds the selection mark below the button of case 02.
  host::GameObject* ButtonObject(const std::string& name) {
    return panel->quickTravelPanel.Get()->FindChild(name);
  }
  // Names of the visible travel buttons in child order, Back among them. Children without a
  // QuickTravelButton are passed over.
  std::vector<std::string> Offered() {
    std::vector<std::string> shown;
    for (const auto& child : panel->quickTravelPanel.Get()->children()) {
      if (child->GetComponent<game::QuickTravelButton>() != nullptr && child->activeSelf()) shown.push_back(child->name());
    }
    return shown;
  }
  // Scenario numbers in the order the cycling walks them. Empty references are skipped, and Back
  // appears as 99.
  std::vector<int> Cycle() {
    std::vector<int> numbers;
    for (const auto& ref : panel->quicktravelButtons) {
      if (ref) numbers.push_back(ref->GetScenarioNumber());
    }
    return numbers;
  }
  void Press(const std::string& name) {
    host::GameObject* go = ButtonObject(name);
    // The click is invoked directly further down, so these two checks stand in for the player
    // being able to see and reach the button at all.
    ASSERT_NE(go, nullptr) << name;
    ASSERT_TRUE(go->activeInHierarchy()) << name;
    go->GetComponent<host::Button>()->onClick.Invoke();
    Step(2);
  }

  game::PlayerProfileController* profile = nullptr;
  QuickTravelManager* manager = nullptr;
  // This and the next two pointers are null until BuildPanel runs, and it has to run again after
  // another scene is entered.
  game::QuickTravelPanel* panel = nullptr;
  game::QuickTravelMenuButton* menuButton = nullptr;
  host::GameObject* row = nullptr;
  // Grows by one entry for each case scene built. A test that cares about one load clears it
  // first.
  std::vector<int> savesWhenBuilt;
  const game::ScenarioSetupData* current = nullptr;
};

TEST_F(QuickTravelTest, AllowedOnlyFromTheCasesThatOpenItAndKeptBelowThem) {
  struct Road {
    const char* what;
    std::vector<std::string> scenes;
    bool allowed;
  };
  const std::vector<Road> roads = {
      {"a case below from the selection", {"ScenarioSelection", Case(1, 2)}, false},
      {"the first case that opens it", {"ScenarioSelection", Case(4, 11)}, true},
      {"the last case that opens it", {"ScenarioSelection", Case(4, 12)}, true},
      {"a case above", {"ScenarioSelection", Case(4, 13)}, false},
      {"from 11 down to 2 it stays", {"ScenarioSelection", Case(4, 11), Case(1, 2)}, true},
      {"from 11 up to 13 it goes", {"ScenarioSelection", Case(4, 11), Case(4, 13)}, false},
      {"the selection switches it off", {Case(4, 11), "ScenarioSelection", Case(1, 2)}, false},
      {"the main menu switches it off", {Case(4, 12), "MainMenu", Case(1, 2)}, false},
  };
  for (const Road& road : roads) {
    // The manager lives on from road to road and carries its state over. The first six roads begin
    // at the selection, which switches quick travel off; the last two begin in a case that
    // switches it on, so no road depends on the one before.
    for (const std::string& scene : road.scenes) Enter(scene);
    EXPECT_EQ(QuickTravelManager::IsQuickTravelAllowed(), road.allowed) << road.what;
  }
}

TEST_F(QuickTravelTest, OffersExactlyTheUnlockedCases) {
  struct State {
    int lastCompleted;
    std::vector<std::string> offered;
  };
  // A case is offered up to one past the last completed number: 9 gives Case10, 10 adds Case11, 12
  // adds Case13. Back is there in each state. The rows rise because the profile only gains
  // completions.
  const std::vector<State> states = {
      {0, {"Case01", "Back"}},
      {1, {"Case01", "Case02", "Back"}},
      {3, {"Case01", "Case02", "Case03", "Back"}},
      {9, {"Case01", "Case02", "Case03", "Case10", "Back"}},
      {10, {"Case01", "Case02", "Case03", "Case10", "Case11", "Back"}},
      {12, {"Case01", "Case02", "Case03", "Case10", "Case11", "Case12", "Case13", "Back"}},
  };
  for (const State& state : states) {
    SolveUpTo(state.lastCompleted);
    Enter(Case(1, 1));
    BuildPanel();
    // Called directly, so it opens the panel although the way here never passed case 11 or 12 and
    // quick travel is not allowed.
    menuButton->OnButtonClick();
    Step(1);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_EQ(Offered(), state.offered) << "last completed " << state.lastCompleted;
    std::vector<std::string> cycle;
    // Turns the numbers into button names, 99 into Back, so the cycle can be held against the same
    // list as the visible buttons.
    for (int n : Cycle()) cycle.push_back(n == 99 ? "Back" : game::QuickTravelPrefab::ButtonName(n));
    EXPECT_EQ(cycle, state.offered) << "the cycle leaves the hidden buttons out";
  }
}

TEST_F(QuickTravelTest, TravelMakesTheCaseDurableBeforeTheNextLoads) {
  SolveUpTo(2);
  Enter(Case(4, 11));
  // Coming down from case 11 keeps quick travel allowed in case 01.
  Enter(Case(1, 1));
  BuildPanel();
  menuButton->OnButtonClick();
  Step(1);
  // Counted after all the preparation, and the list is emptied next, so what remains afterwards
  // belongs to the journey to Case03 alone.
  const int savesBefore = store.saveCount();
  savesWhenBuilt.clear();
  Press("Case03");
  EXPECT_EQ(ActiveScene(), Case(1, 3));
  ASSERT_EQ(savesWhenBuilt.size(), 1u);
  // Strictly greater: at least one save must have happened between the count above and the
  // building of case 03.
  EXPECT_GT(savesWhenBuilt[0], savesBefore) << "the store was flushed only after the next case was built";
}

TEST_F(QuickTravelTest, ALockedCaseIsRefusedEvenWhenAskedForDirectly) {
  SolveUpTo(1);
  Enter(Case(1, 1));
  log.Clear();
  // Published by hand to get past the panel, which would not offer case 03. With 1 as the last
  // completed, case 02 is the highest one open.
  game::EventHandler::Instance().Publish(game::QuickTravelMenuButtonPress(1, 3));
  Step(2);
  EXPECT_EQ(ActiveScene(), Case(1, 1));
  EXPECT_TRUE(Logged(host::Log::Level::Warning, "Quick travel refused: chapter_01_scenario_03 is not unlocked."));
  game::EventHandler::Instance().Publish(game::QuickTravelMenuButtonPress(7, 7));
  Step(2);
  EXPECT_EQ(ActiveScene(), Case(1, 1)) << "a case that does not exist";
  // The same event for an open case does travel, which shows that the two refusals above were
  // decisions and not a missing listener.
  game::EventHandler::Instance().Publish(game::QuickTravelMenuButtonPress(1, 2));
  Step(2);
  EXPECT_EQ(ActiveScene(), Case(1, 2));
}

TEST_F(QuickTravelTest, BackClosesThePanelBringsTheButtonBackAndLoadsNothing) {
  SolveUpTo(3);
  Enter(Case(4, 11));
  BuildPanel();
  EXPECT_TRUE(menuButton->gameObject()->activeSelf());
  menuButton->OnButtonClick();
  Step(1);
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_TRUE(manager->IsQuickTravelPanelActive());
  EXPECT_FALSE(menuButton->gameObject()->activeSelf());
  EXPECT_FALSE(row->activeSelf()) << "the panel takes the place of the row of cards";
  // The press runs two steps, time enough for a scene load to show, so the unchanged active scene
  // below means that none was asked for.
  Press("Back");
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_FALSE(manager->IsQuickTravelPanelActive());
  EXPECT_TRUE(menuButton->gameObject()->activeSelf());
  EXPECT_TRUE(row->activeSelf());
  EXPECT_EQ(ActiveScene(), Case(4, 11));
}

TEST_F(QuickTravelTest, TheMenuButtonIsHiddenWhereQuickTravelIsNotAllowed) {
  // Entered without passing case 11 or 12, so quick travel was never switched on.
  Enter(Case(1, 1));
  BuildPanel();
  EXPECT_FALSE(menuButton->gameObject()->activeSelf());
  game::EventHandler::Instance().Publish(game::QuickTravelMenuShowEvent(true));
  EXPECT_FALSE(panel->IsOpen()) << "the quick travel input does nothing where it is not allowed";
}

TEST_F(QuickTravelTest, CyclingWrapsAtBothEndsAndOpensOnTheCurrentCase) {
  SolveUpTo(1);
  Enter(Case(4, 11));  // allowed, and kept in case 02
  Enter(Case(1, 2));
  BuildPanel();
  game::EventHandler::Instance().Publish(game::QuickTravelMenuShowEvent(true));
  Step(1);
  ASSERT_TRUE(panel->IsOpen());
  ASSERT_EQ(Cycle(), (std::vector<int>{1, 2, 99}));
  // An index into the cycle {1, 2, 99}, not a scenario number: case 02 sits at position 1.
  EXPECT_EQ(panel->selectedButtonIndex, 1) << "the case being played";
  EXPECT_TRUE(ButtonObject("Case02/Selected")->activeSelf());
  auto cycle = [](bool right) { game::EventHandler::Instance().Publish(game::QuickTravelMenuCycle(right)); };
  // Two steps to the right: from 1 to 2, which is Back, then round to 0.
  cycle(true);
  cycle(true);
  EXPECT_EQ(panel->selectedButtonIndex, 0) << "right from the last wraps to the first";
  cycle(false);
  EXPECT_EQ(panel->selectedButtonIndex, 2) << "left from the first wraps to the last";
  EXPECT_TRUE(ButtonObject("Back/Selected")->activeSelf());
  EXPECT_FALSE(ButtonObject("Case02/Selected")->activeSelf());
  EXPECT_FALSE(ButtonObject("Case01/Selected")->activeSelf());
  game::EventHandler::Instance().Publish(game::QuickTravelMenuDeSelectAllButtons(true));
  EXPECT_FALSE(ButtonObject("Back/Selected")->activeSelf());
  // The quick travel input closes the open panel again.
  game::EventHandler::Instance().Publish(game::QuickTravelMenuShowEvent(false));
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_TRUE(menuButton->gameObject()->activeSelf());
}

// The first manager stays the instance, and Create hands it out again instead of making another.
TEST_F(QuickTravelTest, ASecondManagerGivesWay) {
  host::GameObject* other = host::GameObject::Create("Another");
  other->AddComponent<QuickTravelManager>();
  Step(1);
  EXPECT_EQ(QuickTravelManager::Instance(), manager);
  EXPECT_EQ(QuickTravelManager::Create(), manager);
}

}  // namespace
