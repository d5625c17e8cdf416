// A tutorial popup on its own, stepped at 60 frames a second: on which moment of its panel it
// appears (a table of triggers), that it appears once per player across scenes, and again
// after a reset of the whole progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/UIDialogManager.h"
#include "game/progress/PlayerProfileController.h"
#include "game/scenario/TutorialPopup.h"
#include "game/scenario/TutorialRecord.h"
#include "game/thinking/ThinkingElement.h"
#include "host/core/ProcessState.h"
#include "host/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using game::TutorialPopup;

// Popups are built in a bare world with a dialog manager and a player profile, and the tests call
// their OnOpened and OnIncorrect handlers directly instead of opening real panels. After each call
// the popup's visibility is compared with what its trigger, threshold and panel state allow. What
// has been seen is kept per tutorial name outside the popup, so a new popup with a used name stays
// hidden until the profile is reset.
class TutorialPopupTest : public qvtest::WorldTest {
 protected:
  TutorialPopupTest() {
    host::GameObject::Create("UIDialogManager")->AddComponent<game::UIDialogManager>();
    profile = host::GameObject::Create("PlayerProfileController")->AddComponent<game::PlayerProfileController>();
    Step();
  }
  ~TutorialPopupTest() override { host::ResetProcessState(); }

  // A popup as a scene makes it: the component on an active object, its sheet the holder.
  TutorialPopup* Make(const std::string& name, int threshold = 1) {
    // The fields are filled in while the root is inactive, so the popup starts with its holder,
    // name and threshold in place. The sheet is a child, so the popup can hide it while its own
    // object stays active.
    host::GameObject* root = host::GameObject::Create("Tutorial");
    root->SetActive(false);
    host::GameObject* sheet = host::GameObject::Create("Sheet", root);
    auto* popup = root->AddComponent<TutorialPopup>();
    popup->holder = sheet;
    popup->tutorialName = name;
    popup->counterThreshold = threshold;
    root->SetActive(true);
    Step();
    return popup;
  }

  game::PlayerProfileController* profile = nullptr;
};

// The length of shownAfterEachMoment also sets how many times the moment is fired, and each entry
// is the visibility expected right after that call.
struct TriggerCase {
  const char* name;
  TutorialPopup::ShowOnEvent event;
  int threshold;
  bool panelSolved;
  std::vector<bool> shownAfterEachMoment;
};

class TutorialTriggers : public TutorialPopupTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TutorialTriggers, AppearsOnItsMomentAndOnlyOnce) {
  const TriggerCase& c = GetParam();
  host::GameObject* panel = host::GameObject::Create("Panel");
  auto* element = panel->AddComponent<game::ThinkingElement>();
  element->isPuzzleCompletlyFilledIn = c.panelSolved;
  TutorialPopup* popup = Make(c.name, c.threshold);
  // The event and the panel are assigned after the popup has started, so the test relies on both
  // being read when the moment comes.
  popup->showOnEvent = c.event;
  popup->thinkingElement = element;
  ASSERT_FALSE(popup->IsVisible()) << "hidden when created";
  for (std::size_t i = 0; i < c.shownAfterEachMoment.size(); ++i) {
    if (c.event == TutorialPopup::ShowOnEvent::OnPanelOpen) {
      popup->OnOpened();
    } else {
      popup->OnIncorrect();
    }
    EXPECT_EQ(popup->IsVisible(), c.shownAfterEachMoment[i]) << "after moment " << i + 1;
    // Hiding after every moment makes a later true mean a new appearance; otherwise a sheet left
    // open would break the false that follows.
    popup->Hide();
  }
}

// With threshold 2 the first opening only counts, the second shows the popup, and the third does
// not because it has been shown: false, true, false. The solved panel suppresses a popup that
// threshold 1 would show at once. Each name serves as both tutorial name and test name suffix, so
// it must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Popup, TutorialTriggers,
    ::testing::Values(TriggerCase{"desk", TutorialPopup::ShowOnEvent::OnPanelOpen, 1, false, {true, false, false}},
                      TriggerCase{"second_opening", TutorialPopup::ShowOnEvent::OnPanelOpen, 2, false, {false, true, false}},
                      TriggerCase{"first_mistake", TutorialPopup::ShowOnEvent::OnPanelIncorrect, 1, false, {true, false}},
                      TriggerCase{"solved_panel", TutorialPopup::ShowOnEvent::OnPanelOpen, 1, true, {false, false}}),
    [](const ::testing::TestParamInfo<TriggerCase>& info) { return std::string(info.param.name); });

TEST_F(TutorialPopupTest, OncePerPlayerAcrossScenesAndAgainAfterAProgressReset) {
  TutorialPopup* first = Make("desk");
  first->OnOpened();
  EXPECT_TRUE(first->IsVisible());
  first->Hide();
  EXPECT_TRUE(game::TutorialRecord::IsDone("desk"));

  // A second component with the same name stands for the next scene; it has no memory of its own,
  // so staying hidden must come from the record.
  TutorialPopup* nextScene = Make("desk");
  nextScene->OnOpened();
  EXPECT_FALSE(nextScene->IsVisible()) << "the player has seen it";
  TutorialPopup* other = Make("first_mistake");
  other->OnOpened();
  EXPECT_TRUE(other->IsVisible()) << "each tutorial is its own record";
  other->Hide();

  profile->ResetAll();
  // A new popup is made after the reset, so the result does not depend on anything the earlier
  // popups still hold.
  TutorialPopup* afterReset = Make("desk");
  afterReset->OnOpened();
  EXPECT_TRUE(afterReset->IsVisible());
}

}  // namespace
