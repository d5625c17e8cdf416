// The logo splash's hand-over and the main menu's own behaviour, each component on its own
// in a bare world (no profile, no services unless a case makes them).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/EventHandler.h"
#include "game/core/UIDialogManager.h"
#include "game/navigation/MainMenu.h"
#include "game/navigation/PackageSelectionButton.h"
#include "game/navigation/ScreenFader.h"
#include "game/navigation/SplashSceneManager.h"
#include "game/navigation/StartDLCPopup.h"
#include "host/anim/AnimationEvents.h"
#include "host/scene/GameObject.h"
#include "host/ui/Label.h"
#include "tests/support/TestWorld.h"

namespace {

using game::MainMenu;
using game::PackageName;
using game::SplashSceneManager;
using host::GameObject;

class SplashHandOver : public qvtest::WorldTest {
 protected:
  SplashHandOver() {
    // The event is reached through the class, so the fixture can listen before any manager exists.
    // The handler writes into this fixture's list and must not be called after the fixture is
    // gone.
    SplashSceneManager::OnSceneReadyToLoad().Add([this](int index) { raised.push_back(index); });
  }
  SplashSceneManager* Make(bool withForwarder) {
    GameObject* root = GameObject::Create("Splash");
    auto* manager = root->AddComponent<SplashSceneManager>();
    if (withForwarder) manager->animationEventHandler = GameObject::Create("Logos", root)->AddComponent<host::AnimationEventForwarder>();
    // Starting from 4 makes the expected hand-over 5, the index that follows the active scene.
    manager->activeSceneIndex = 4;
    return manager;
  }
  std::vector<int> raised;
};

TEST_F(SplashHandOver, TheEndOfTheLogosRaisesTheNextIndexOnceBehindTheFade) {
  game::ScreenFader::Create();
  SplashSceneManager* manager = Make(true);
  Step(1);
  manager->OnAnimationEvent("SomethingElse");
  Step(30);
  EXPECT_TRUE(raised.empty()) << "other events are ignored";

  // The event is sent twice on purpose: the list must end up holding a single 5. It is still empty
  // straight after the calls because the index is raised from the end of the fade, which the next
  // 30 frames cover.
  manager->OnAnimationEvent(SplashSceneManager::ANIMATIONS_COMPLETED);
  manager->OnAnimationEvent(SplashSceneManager::ANIMATIONS_COMPLETED);
  EXPECT_TRUE(raised.empty()) << "raised only once the screen is black";
  Step(30);
  EXPECT_EQ(raised, std::vector<int>{5});
  EXPECT_TRUE(log.Contains(host::Log::Level::Information, "Logo animations completed event received."));
}

TEST_F(SplashHandOver, WithoutAFaderTheHandOverIsAtOnce) {
  SplashSceneManager* manager = Make(true);
  manager->OnAnimationEvent(SplashSceneManager::ANIMATIONS_COMPLETED);
  // No frame is stepped between the event and this check, so without a fader the index has to be
  // raised inside the call itself.
  EXPECT_EQ(raised, std::vector<int>{5});
}

class MenuTest : public qvtest::WorldTest {
 protected:
  // The name is a parameter so that a test with two menus can look for one of them by name
  // afterwards.
  MainMenu* Make(const char* name = "MainMenu") {
    GameObject* root = GameObject::Create(name);
    auto* menu = root->AddComponent<MainMenu>();
    menu->buildVersion = GameObject::Create("Version", root)->AddComponent<host::Label>();
    return menu;
  }
  std::string Version(const MainMenu& menu) const { return menu.buildVersion->text(); }
};

TEST_F(MenuTest, TheVersionLabelGainsThePlayerPartOnTheNextProfileChange) {
  MainMenu* menu = Make();
  Step(2);
  EXPECT_EQ(Version(*menu), std::string("VERSION ") + QV_VERSION);
  game::EventHandler::Instance().Publish(game::PlayerProfileChangedEvent());
  // No profile exists in this world, so nothing follows the dash. The comparison is exact,
  // including the space at the end.
  EXPECT_EQ(Version(*menu), std::string("VERSION ") + QV_VERSION + " - ");
}

TEST_F(MenuTest, ASecondMenuGoesQuietly) {
  MainMenu* first = Make("First");
  Step(1);
  // The number of log lines is taken once the first menu has settled. An equal number at the end
  // shows that the second menu was removed without writing a line.
  const int lines = static_cast<int>(log.Entries().size());
  Make("Second");
  Step(2);
  EXPECT_EQ(MainMenu::Instance(), first);
  EXPECT_EQ(GameObject::Find("Second"), nullptr);
  EXPECT_EQ(static_cast<int>(log.Entries().size()), lines);
}

TEST_F(MenuTest, ExitSaysSoAndEndsTheRunThroughTheAppsQuit) {
  MainMenu* menu = Make();
  Step(1);
  int quits = 0;
  // The quit action is replaced by a counter, so the test can watch the exit without ending its
  // own process. The counter is a local captured by reference, so this action is valid only while
  // the test runs.
  MainMenu::QuitApplication() = [&quits] { ++quits; };
  menu->OnExitButton();
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(MainMenu::QuitRequested());
  EXPECT_TRUE(log.Contains(host::Log::Level::Information, "Application Quit"));
}

// ---- the start question of a further package ----

struct HeaderCase {
  PackageName package;
  // Which of the two headers is expected to show for the package.
  bool dlc1, dlc2;
};

class StartQuestion : public qvtest::WorldTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(StartQuestion, ShowsTheHeaderOfThePackageThatAsked) {
  // A dialog manager is needed because the test ends by asking it whether a dialog is still
  // active.
  GameObject::Create("Dialogs")->AddComponent<game::UIDialogManager>();
  GameObject* holder = GameObject::Create("Popup");
  auto* popup = holder->AddComponent<game::StartDLCPopup>();
  popup->headerDLC1 = GameObject::Create("HeaderDLC1", holder);
  popup->headerDLC2 = GameObject::Create("HeaderDLC2", holder);
  // The popup is hidden first, so finding it active later proves that Show switched it on. The
  // headers are compared by their own switch, which does not depend on the holder's.
  holder->SetActive(false);
  auto* button = GameObject::Create("Package")->AddComponent<game::PackageSelectionButton>();
  button->packageName = GetParam().package;

  popup->Show(button);
  EXPECT_TRUE(holder->activeSelf());
  EXPECT_EQ(popup->headerDLC1->activeSelf(), GetParam().dlc1);
  EXPECT_EQ(popup->headerDLC2->activeSelf(), GetParam().dlc2);
  // The popup keeps the button that asked, so a later answer can be matched to its package.
  EXPECT_EQ(popup->buttonPressed.Get(), button);

  popup->OnPressCancel();
  EXPECT_FALSE(holder->activeSelf());
  EXPECT_FALSE(game::UIDialogManager::HasDialogActive());
}

// The two rows are opposites, so a header that was left on or off regardless of the package would
// fail in one of them.
INSTANTIATE_TEST_SUITE_P(Packages, StartQuestion,
                         ::testing::Values(HeaderCase{PackageName::DLC1, true, false},
                                           HeaderCase{PackageName::DLC2, false, true}));

}  // namespace
