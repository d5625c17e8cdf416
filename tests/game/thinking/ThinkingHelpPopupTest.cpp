// The help note of the puzzle panels: a panel's help seal opens it for that panel, and each of
// its three buttons hides it and does its one thing (the panel's check, the tips, nothing).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/ScenarioRecords.h"
#include "game/core/UIDialogManager.h"
#include "game/thinking/ThinkingElement.h"
#include "game/thinking/ThinkingElementHelp.h"
#include "game/thinking/ThinkingHelpPopup.h"
#include "game/thinking/ThinkingHelpPopupPrefab.h"
#include "host/core/ProcessState.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "tests/support/TestWorld.h"

namespace {

// Two panels share the one popup, so a test can tell whether an action reached the panel whose
// seal was pressed or the other one.
class ThinkingHelpPopupTest : public qvtest::WorldTest {
 protected:
  ThinkingHelpPopupTest() {
    host::GameObject::Create("UIDialogManager")->AddComponent<game::UIDialogManager>();
    popup = game::ThinkingHelpPopupPrefab::Create(58);
    // The tips action is replaced by a counter, so pressing Tips leaves only a number to compare.
    popup->openTips = [this] { ++tipsOpened; };
    // Both panels get the same components. The name is compared as a std::string, by content,
    // since comparing two char pointers would compare addresses.
    for (const char* name : {"Story", "Identity"}) {
      host::GameObject* panel = host::GameObject::Create(name);
      panel->AddComponent<game::ThinkingElement>();
      (name == std::string("Story") ? story : identity) = panel->AddComponent<game::ThinkingElementHelp>();
    }
    Step();
  }
  // Process-wide state would carry over into the next test. This body runs before the base class
  // takes its world down.
  ~ThinkingHelpPopupTest() override { host::ResetProcessState(); }

  game::ThinkingHelpPopup* popup = nullptr;
  game::ThinkingElementHelp* story = nullptr;
  game::ThinkingElementHelp* identity = nullptr;
  int tipsOpened = 0;
};

TEST_F(ThinkingHelpPopupTest, TheSealOpensItAndEachButtonClosesItWithItsAction) {
  ASSERT_FALSE(popup->IsVisible());
  struct Case {
    const char* button;
    int checksOfIdentity;
    int tips;
  };
  // The expected numbers are running totals, because popup, panel and counters live through the
  // whole loop. Tips raises the tips to 1, and Check leaves them there while the checks go from 0
  // to 1, so the order of the rows matters.
  for (const Case& c : {Case{"Back", 0, 0}, Case{"Tips", 0, 1}, Case{"Check", 1, 1}}) {
    // Each button hides the popup, so every row has to open it again through the seal.
    identity->OnHelpButtonPress();
    ASSERT_TRUE(popup->IsVisible()) << c.button;
    EXPECT_EQ(popup->thinkingElementHelpClicked.Get(), identity);
    host::GameObject* button = popup->holder->FindChild(std::string("Sheet/") + c.button);
    ASSERT_NE(button, nullptr) << c.button;
    // The click listeners are invoked directly, so neither pointer input nor the button's place on
    // screen plays a part.
    button->GetComponent<host::Button>()->onClick.Invoke();
    EXPECT_FALSE(popup->IsVisible()) << c.button;
    EXPECT_EQ(identity->mistakeChecksUsed, c.checksOfIdentity) << c.button;
    EXPECT_EQ(tipsOpened, c.tips) << c.button;
  }
  EXPECT_EQ(story->mistakeChecksUsed, 0) << "only the panel whose seal was pressed is checked";
  EXPECT_EQ(game::UIDialogManager::GetActivedialog(), nullptr);
}

// The report of a check: the scenario's numbers, the name of its first panel ("unknown" with
// none) and the checks left before this one.
TEST_F(ThinkingHelpPopupTest, TheCheckIsReportedWithThePanelNameAndTheChecksLeft) {
  struct Case {
    std::vector<std::string> panels;
    int checksUsed;
    std::string panelName;
    int usesLeft;
  };
  // The checks left are 3 minus those used: 0 used gives 3, 2 gives 1, 1 gives 2. With two panels
  // listed, the first one gives the name.
  for (const Case& c : {Case{{"Postcard_Story", "Panel_Traces"}, 0, "Postcard_Story", 3},
                        Case{{"Postcard_Story"}, 2, "Postcard_Story", 1}, Case{{}, 1, "unknown", 2}}) {
    game::ScenarioSetupData scenario;
    // The scenario keeps its numbers as text with a leading zero, while the report carries
    // integers: "01" becomes 1 and "02" becomes 2.
    scenario.chapterNumber = "01";
    scenario.scenarioNumber = "02";
    scenario.packageName = game::PackageName::MainGame;
    scenario.totalHints = 20;
    for (const std::string& name : c.panels) {
      scenario.thinkingElements.emplace_back();
      scenario.thinkingElements.back().thinkingElementName = name;
    }
    // Only the used count comes from this panel; the reported name comes from the scenario's list,
    // even though the panel itself is called Identity.
    identity->mistakeChecksUsed = c.checksUsed;
    const host::AnalyticsParams parameters = game::ThinkingHelpPopup::MistakeCheckerUsedParameters(scenario, identity);
    const host::AnalyticsParams expected{{"profile_id", std::string()},
                                         {"chapter_number", 1},
                                         {"scenario_number", 2},
                                         {"scenario_package_name", std::string("MainGame")},
                                         {"hints_collected", 0},
                                         {"hints_total", 20},
                                         {"puzzle_panel_name", c.panelName},
                                         {"mistakechecker_uses_left", c.usesLeft}};
    EXPECT_EQ(parameters, expected) << c.panelName << " " << c.checksUsed;
  }
}

}  // namespace
