// The top bar's reset of the whole profile, the developer action that has no button in the
// game (the developer panel calls it): a headless world with the player profile over a memory
// store and a scenario scene registered under its identifier, so that the reload it asks for
// really builds the scene again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/EventHandler.h"
#include "game/core/events/DynamicTextEvents.h"
#include "game/core/events/ProgressEvents.h"
#include "game/progress/PlayerPrefsHelper.h"
#include "game/progress/PlayerProfileController.h"
#include "game/progress/ProgressPlatform.h"
#include "game/scenario/ScenarioController.h"
#include "game/scenario/ScenarioMenuReloadBlock.h"
#include "game/scenario/TopScenarioMenu.h"
#include "host/platform/PreferenceStore.h"
#include "host/scene/GameObject.h"
#include "host/scene/SceneManager.h"
#include "tests/support/Driver.h"

namespace {

using game::PlayerProfileController;
using game::ScenarioController;

// The fixture sets up a profile controller over an in-memory store, counts cloud save requests,
// counter updates and scene builds, and registers a builder that wires a controller to a top bar.
// Each test first calls OpenCase and then calls the bar's handlers directly, so no pointer input
// is involved. One test follows a reset from the cleared profile, through the span in which saves
// are held, to the second build of the scene. The other sets and lifts the hold by hand, without a
// reload, and watches whether the back button gets through.
constexpr const char* CASE = "chapter_01_scenario_01";

// The automatic word HINT_KEEPER matters to the expectations below: it takes hint slot 0, so a
// word added in play lands in slot 1, and it is the one word found after the restart.
std::shared_ptr<game::ScenarioSetupData> MakeScenario() {
  auto scenario = std::make_shared<game::ScenarioSetupData>();
  scenario->chapterNumber = "01";
  scenario->scenarioNumber = "01";
  scenario->packageName = game::PackageName::MainGame;
  scenario->identifier = CASE;
  scenario->automaticallyAddedHints = {{"Hints", "HINT_KEEPER"}};
  return scenario;
}

class TopScenarioMenuTest : public ::testing::Test {
 protected:
  TopScenarioMenuTest() : driver(1920, 1080) {
    // The store has to be current before the profile component is created, and the bus
    // subscriptions come first too, so that events sent while the profile starts are counted.
    host::PreferenceStore::SetCurrent(&store);
    game::EventHandler& bus = game::EventHandler::Instance();
    bus.SubscribeTo<game::RequestCloudSave>(
        host::Delegate<void(const game::RequestCloudSave&)>([this](const game::RequestCloudSave&) { ++cloudSaves; }));
    bus.SubscribeTo<game::HintCounterUpdateEvent>(host::Delegate<void(const game::HintCounterUpdateEvent&)>(
        [this](const game::HintCounterUpdateEvent&) { ++counterUpdates; }));
    host::GameObject::Create("Profile")->AddComponent<PlayerProfileController>();
    driver.Frames(2);
    // The scene of the case: the controller and the top bar, as the scene builder wires them.
    driver.world().scenes().Register(CASE, [this](host::Scene&) {
      ++builds;
      host::GameObject* root = host::GameObject::Create("Scenario");
      // The root stays inactive until the setup data and the top bar are assigned, so the
      // controller is never activated half wired. Both builds share the same scenario object.
      root->SetActive(false);
      auto* controller = root->AddComponent<ScenarioController>();
      controller->scenarioSetupData = scenario;
      controller->topScenarioMenu = host::GameObject::Create("TopMenu")->AddComponent<game::TopScenarioMenu>();
      root->SetActive(true);
    });
  }
  // This body runs before the members are destroyed, and store goes before driver, so the current
  // store pointer is cleared while the store still exists.
  ~TopScenarioMenuTest() override { host::PreferenceStore::SetCurrent(nullptr); }

  // Steps at most ten frames and returns false if the controller has not started by then, so a
  // broken start fails the caller's assertion instead of looping forever.
  bool OpenCase() {
    driver.world().scenes().LoadScene(CASE);
    for (int i = 0; i < 10; ++i) {
      driver.Frames(1);
      if (ScenarioController::Instance() != nullptr && ScenarioController::Instance()->IsStarted()) return true;
    }
    return false;
  }

  qvtest::Driver driver;
  host::MemoryPreferenceStore store;
  std::shared_ptr<game::ScenarioSetupData> scenario = MakeScenario();
  int cloudSaves = 0;
  int counterUpdates = 0;
  int builds = 0;
};

TEST_F(TopScenarioMenuTest, TheProfileResetEmptiesTheCaseRefreshesTheCountersAndStartsTheCaseAgainFromNothing) {
  ASSERT_TRUE(OpenCase());
  PlayerProfileController* profile = PlayerProfileController::Instance();
  ScenarioController* before = ScenarioController::Instance();
  before->AddHint("HINT_LAMP", false);
  before->NewItemDiscovered("Lantern");
  profile->SaveDiscoveredItems(*scenario);
  store.SetString("acc1_MainGame_01_hintslots", "HINT_OTHER");  // another player's progress
  store.SetInt("SoundPreference", 1);                           // a device setting
  ASSERT_EQ(profile->GetCurrentPlayerData().hintSlots[1], "HINT_LAMP");
  // Opening the case and adding a word may already have published updates, so only the increase
  // after this point counts.
  const int updatesBefore = counterUpdates;
  // The id is copied because the old controller may be gone after the reload, and a new object
  // could even reuse its address.
  const host::ObjectId oldController = before->Id();

  game::TopScenarioMenu* top = before->topScenarioMenu.Get();
  ASSERT_NE(top, nullptr);
  top->OnResetProfileButton();

  // No frame is stepped between the reset and the wait for the second build, so before and top can
  // still be used in these checks.
  EXPECT_FALSE(store.HasKey("LOCALUSER_MainGame_01_discovereditems"));
  EXPECT_TRUE(before->discoveredItems.empty()) << "the scene left holds nothing of the old play";
  EXPECT_EQ(profile->GetCurrentPlayerData().hintSlots, std::vector<std::string>(66));
  EXPECT_EQ(store.GetString("acc1_MainGame_01_hintslots"), "HINT_OTHER");
  EXPECT_EQ(store.GetInt("SoundPreference"), 1);
  EXPECT_EQ(cloudSaves, 1);
  EXPECT_GT(counterUpdates, updatesBefore) << "the reset callback the controller set at its start";
  EXPECT_TRUE(profile->IsSaveHeld());
  EXPECT_NE(game::ScenarioMenuReloadBlock::Instance(), nullptr);

  // The scene left may still try to save: nothing gets through.
  before->AddHint("HINT_LAMP", false);
  EXPECT_FALSE(store.HasKey("LOCALUSER_MainGame_01_hintslots"));
  // A second reset while the case loads is ignored.
  top->OnResetProfileButton();
  EXPECT_EQ(cloudSaves, 1);

  // Stops at the second build or after 30 frames; the three further frames give the new controller
  // time to start.
  for (int i = 0; i < 30 && builds < 2; ++i) driver.Frames(1);
  driver.Frames(3);
  ASSERT_EQ(builds, 2) << "the case is loaded again";
  ScenarioController* after = ScenarioController::Instance();
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after->Id(), oldController);
  EXPECT_TRUE(after->IsStarted());
  EXPECT_FALSE(profile->IsSaveHeld());
  EXPECT_EQ(game::ScenarioMenuReloadBlock::Instance(), nullptr);
  // The 66 slots are joined by 65 commas: the first holds HINT_KEEPER and the other 65 are empty.
  // HINT_LAMP must not reappear.
  EXPECT_EQ(store.GetString("LOCALUSER_MainGame_01_hintslots"), "HINT_KEEPER" + std::string(65, ','))
      << "the fresh start's automatic word is saved again";
}

TEST_F(TopScenarioMenuTest, WhileAResetHoldsTheSavesTheBarDoesNothing) {
  ASSERT_TRUE(OpenCase());
  int selections = 0;
  driver.world().scenes().Register("ScenarioSelection", [&selections](host::Scene&) { ++selections; });
  // The hold is set directly, with no reset, so no reload follows that could lift it before the
  // presses.
  PlayerProfileController::Instance()->HoldSavesUntilScenarioStart();
  game::TopScenarioMenu* top = ScenarioController::Instance()->topScenarioMenu.Get();
  top->OnBackButton();
  top->OnTipsButton();
  // A scene load needs frames to show up; without them the zero below would prove nothing.
  driver.Frames(3);
  EXPECT_EQ(selections, 0);
  EXPECT_EQ(cloudSaves, 0);

  // The same back press now opens the selection and asks for one cloud save, which shows that the
  // hold alone had stopped it.
  PlayerProfileController::Instance()->ReleaseSaveHold();
  top->OnBackButton();
  driver.Frames(3);
  EXPECT_EQ(selections, 1);
  EXPECT_EQ(cloudSaves, 1);
}

}  // namespace
