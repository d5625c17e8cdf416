// The how-to-play sheet as the scenario scene builds it, stepped at 60 frames a second: its
// pages and dots, the ends of the page turning, the requests of the scenario controller, and
// the first-time step it reports (once per player, again after a reset of the progress).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/UIDialogManager.h"
#include "game/platform/AnalyticsHelper.h"
#include "game/progress/PlayerProfileController.h"
#include "game/scenario/HowToPlayPanel.h"
#include "game/scenario/HowToPlayPanelPrefab.h"
#include "game/scenario/ScenarioController.h"
#include "game/scenario/TutorialRecord.h"
#include "host/core/ProcessState.h"
#include "host/platform/Analytics.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "tests/support/TestWorld.h"

namespace {

using game::HowToPlayPanel;
using game::TutorialRecord;

// Forwards to the base recorder first and keeps a name when the base accepts the event. An event
// dropped while collection is stopped therefore leaves no trace in either list, which is how the
// tests tell a dropped step from a reported one.
class RecordingAnalytics : public host::Analytics {
 public:
  bool RecordEvent(const std::string& name, const host::AnalyticsParams& params) override {
    const bool recorded = host::Analytics::RecordEvent(name, params);
    if (recorded) {
      names.push_back(name);
      for (const auto& [key, value] : params) {
        // std::get throws if the value has another type, so a step_name parameter must be sent as
        // a string. Events without that parameter add to names alone.
        if (key == "step_name") stepNames.push_back(std::get<std::string>(value));
      }
    }
    return recorded;
  }
  std::vector<std::string> names;
  std::vector<std::string> stepNames;
};

class HowToPlayPanelTest : public qvtest::WorldTest {
 protected:
  // The recorder becomes the current analytics and starts collecting before the panel is created,
  // so the first showing in a test is already recorded. The closing Step gives the new components
  // a frame before the test body runs.
  HowToPlayPanelTest() {
    host::Analytics::SetCurrent(&analytics);
    host::GameObject::Create("AnalyticsHelper")->AddComponent<game::AnalyticsHelper>();
    host::GameObject::Create("UIDialogManager")->AddComponent<game::UIDialogManager>();
    analytics.StartDataCollection("LOCALUSER");
    panel = game::HowToPlayPanelPrefab::Create(62);
    Step();
  }
  // The current analytics points at a member of this fixture. The destructor body runs before
  // members are destroyed, so the pointer is cleared while the recorder still exists.
  ~HowToPlayPanelTest() override {
    host::Analytics::SetCurrent(nullptr);
    host::ResetProcessState();
  }
  bool PreviousShown() const { return panel->previousButton->gameObject()->activeSelf(); }
  bool CloseIconShown() const { return panel->closeButtonIcon->activeSelf(); }
  // Opens and closes the panel as the scenario controller asks, 0.1 s each.
  void OpenAndClose() {
    // Opening goes through the controller's event, so the panel's subscription is exercised along
    // with the showing. A failed ASSERT here leaves this helper but not the calling test, which
    // then goes on with the panel not closed.
    game::ScenarioController::OnShowHowToPlay().Invoke(true);
    Step();
    ASSERT_TRUE(panel->IsVisible());
    panel->ShowPanel(false);
    Step();
  }

  RecordingAnalytics analytics;
  HowToPlayPanel* panel = nullptr;
};

TEST_F(HowToPlayPanelTest, PagesTurnBetweenTheEndsAndTheLastPageCloses) {
  game::ScenarioController::OnShowHowToPlay().Invoke(true);
  Step();
  ASSERT_TRUE(panel->IsVisible());
  ASSERT_EQ(panel->PageCount(), game::HowToPlayPanelPrefab::PAGE_COUNT);
  EXPECT_EQ(panel->page(), 0);
  EXPECT_FALSE(PreviousShown()) << "nothing before the first page";
  EXPECT_FALSE(CloseIconShown());
  panel->PreviousPage();
  EXPECT_EQ(panel->page(), 0) << "previous stops at the first page";

  // Starts at 1 because page 0 is checked above, and makes PageCount() - 1 calls. It ends on the
  // last page without the extra call that would close the panel.
  for (int expected = 1; expected < panel->PageCount(); ++expected) {
    panel->NextOrClosePage();
    EXPECT_EQ(panel->page(), expected);
    EXPECT_TRUE(PreviousShown());
  }
  EXPECT_TRUE(CloseIconShown()) << "the last page's next button closes";
  EXPECT_FALSE(panel->nextButtonIcon->activeSelf());
  // NextPage stays on the last page, where NextOrClosePage would close the panel. The panel must
  // still be open for the page and dot checks below.
  panel->NextPage();
  EXPECT_EQ(panel->page(), panel->PageCount() - 1) << "next stops at the last page";

  // Exactly the page in view is shown, and its dot is the large lit one.
  for (int j = 0; j < panel->PageCount(); ++j) {
    const bool current = j == panel->page();
    EXPECT_EQ(panel->pages[j]->activeSelf(), current) << "page " << j;
    const host::Image* dot = panel->pageIndicators[j].Get();
    EXPECT_EQ(dot->transform()->sizeDelta().x, current ? panel->pageIndicatorSizeOn : panel->pageIndicatorSizeOff);
    EXPECT_EQ(dot->color(), current ? panel->pageIndicatorColourOn : panel->pageIndicatorColourOff);
  }

  panel->NextOrClosePage();
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_EQ(game::UIDialogManager::GetActivedialog(), nullptr) << "closing leaves the dialog stack";
}

TEST_F(HowToPlayPanelTest, OpeningAgainStartsOnTheFirstPage) {
  panel->ShowPanel(true);
  // Two turns move the panel off its first page before it closes, so a page index kept from the
  // previous showing would be noticed.
  panel->NextPage();
  panel->NextPage();
  panel->ShowPanel(false);
  panel->ShowPanel(true);
  EXPECT_EQ(panel->page(), 0);
  EXPECT_FALSE(PreviousShown());
}

TEST_F(HowToPlayPanelTest, TheInstructionStepIsReportedOncePerPlayerAndAgainAfterAReset) {
  auto* profile = host::GameObject::Create("PlayerProfileController")->AddComponent<game::PlayerProfileController>();
  Step();
  OpenAndClose();
  OpenAndClose();
  EXPECT_EQ(analytics.stepNames, std::vector<std::string>{"Instruction dialog"});
  // The start event is counted for both showings while the step appears once: the once-per-player
  // record guards the step and not the start event.
  EXPECT_EQ(std::count(analytics.names.begin(), analytics.names.end(), std::string(TutorialRecord::FTUE_START)), 2)
      << "every showing starts the first-time experience";

  // A new panel, as on the next scenario load, reports nothing again.
  host::Destroy(panel->gameObject());
  // The frame between destroying the old panel and building the new one lets the removal take
  // effect, so one panel is left to answer the next request.
  Step();
  panel = game::HowToPlayPanelPrefab::Create(62);
  Step();
  OpenAndClose();
  EXPECT_EQ(analytics.stepNames.size(), 1u);

  EXPECT_TRUE(TutorialRecord::IsDone(HowToPlayPanel::TUTORIAL_NAME)) << "the first case will not show it again";
  profile->ResetAll();
  EXPECT_FALSE(TutorialRecord::IsDone(HowToPlayPanel::TUTORIAL_NAME)) << "a reset of the progress brings it back";
  OpenAndClose();
  // The panel that stayed silent before the reset reports after it. It must therefore consult the
  // stored record at each showing; a flag remembered in the panel would fail here.
  EXPECT_EQ(analytics.stepNames, (std::vector<std::string>{"Instruction dialog", "Instruction dialog"}));
}

// A step may be marked as done only when analytics accepted it. Of the three showings the first is
// dropped, the second reports and the third is silent, which leaves one entry.
TEST_F(HowToPlayPanelTest, AStepDroppedWhileCollectionIsStoppedIsReportedNextTime) {
  analytics.StopDataCollection();
  OpenAndClose();
  EXPECT_TRUE(analytics.stepNames.empty());
  analytics.StartDataCollection("LOCALUSER");
  OpenAndClose();
  OpenAndClose();
  EXPECT_EQ(analytics.stepNames, std::vector<std::string>{"Instruction dialog"});
}

TEST(TutorialRecordSteps, StepTextsFollowTheTable) {
  struct Case {
    int step;
    const char* name;
    const char* description;
  };
  // Known steps have a name and an empty description, while the numbers 7 and 0 give "none" for
  // both. An empty description is thus distinct from an unknown step.
  for (const Case& c : {Case{1, "Instruction dialog", ""}, Case{2, "First hotspot", ""}, Case{3, "First text hotspot", ""},
                        Case{4, "First drag dialog", ""}, Case{7, "none", "none"}, Case{0, "none", "none"}}) {
    EXPECT_EQ(TutorialRecord::StepName(c.step), c.name) << c.step;
    EXPECT_EQ(TutorialRecord::StepDescription(c.step), c.description) << c.step;
  }
}

}  // namespace
