// The pointing hands on their own, stepped at 60 frames a second, a table of the three kinds:
// each shows until its own trigger (and no other kind's), then goes with every hand of its
// kind, reports its first-time step once, stays away for that player and comes back after a
// reset of the whole progress. Also the word hand's move onto its word, and its error without
// a dialog above it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/content/ScenarioRecords.h"
#include "game/core/EventHandler.h"
#include "game/core/GameGlobals.h"
#include "game/core/events/DynamicTextEvents.h"
#include "game/platform/AnalyticsHelper.h"
#include "game/progress/PlayerProfileController.h"
#include "game/scenario/ExplorationDialog.h"
#include "game/scenario/HotspotController.h"
#include "game/scenario/TutorialTouchAnimation.h"
#include "game/scenario/TutorialTouchAnimationPrefab.h"
#include "game/scenario/ZoomPanel.h"
#include "host/core/ProcessState.h"
#include "host/platform/Analytics.h"
#include "host/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using game::TutorialTouchAnimation;
using Type = TutorialTouchAnimation::TutorialType;

class RecordingAnalytics : public host::Analytics {
 public:
  bool RecordEvent(const std::string& name, const host::AnalyticsParams& params) override {
    const bool recorded = host::Analytics::RecordEvent(name, params);
    if (recorded && name == "ftue_step_complete") stepNames.push_back(std::get<std::string>(params.front().second));
    return recorded;
  }
  std::vector<std::string> stepNames;
};

void ClickAHotspot() { game::HotspotController::OnHotspotClicked().Invoke("hs_any", {}, host::Vec2{}); }
void TapAWord() { game::EventHandler::Instance().Publish(game::HintspotsCollectedEvent("word", "0", "dlg_any")); }
void DragAZoomedDialog() { game::ZoomPanel::OnZoomPanelMoved().Invoke(); }

struct HandCase {
  const char* name;
  Type type;
  const char* stepName;
  std::function<void()> trigger;
  std::vector<std::function<void()>> otherTriggers;
};

class TutorialHand : public qvtest::WorldTest, public ::testing::WithParamInterface<HandCase> {
 protected:
  TutorialHand() {
    host::Analytics::SetCurrent(&analytics);
    analytics.StartDataCollection("LOCALUSER");
    host::GameObject::Create("AnalyticsHelper")->AddComponent<game::AnalyticsHelper>();
    profile = host::GameObject::Create("PlayerProfileController")->AddComponent<game::PlayerProfileController>();
    Step();
  }
  ~TutorialHand() override {
    host::Analytics::SetCurrent(nullptr);
    host::ResetProcessState();
  }
  // A hand as the scene makes it; a word hand under a dialog of its own.
  host::Ref<TutorialTouchAnimation> Make(Type type) {
    host::GameObject* parent = host::GameObject::Create("Room");
    if (type == Type::TouchPhrase) parent->AddComponent<game::ExplorationDialog>();
    // Held by id: a hand whose task is done is gone after these frames.
    const host::Ref<TutorialTouchAnimation> hand = game::TutorialTouchAnimationPrefab::Create(type, parent);
    Step(2);
    return hand;
  }
  // Alive and, but for a word hand that has no word to move to, showing.
  static bool Showing(const host::Ref<TutorialTouchAnimation>& hand, Type type) {
    return hand.Get() != nullptr && (type == Type::TouchPhrase || hand->IsHandShown());
  }

  RecordingAnalytics analytics;
  game::PlayerProfileController* profile = nullptr;
};

TEST_P(TutorialHand, ShowsUntilItsTriggerOncePerPlayerAndAgainAfterAProgressReset) {
  const HandCase& c = GetParam();
  host::Ref<TutorialTouchAnimation> first = Make(c.type);
  host::Ref<TutorialTouchAnimation> second = Make(c.type);
  ASSERT_TRUE(Showing(first, c.type));
  for (const auto& other : c.otherTriggers) other();
  Step();
  EXPECT_TRUE(Showing(first, c.type)) << "another kind's trigger leaves it";

  c.trigger();
  Step();
  EXPECT_EQ(first.Get(), nullptr) << "done";
  EXPECT_EQ(second.Get(), nullptr) << "every hand of its kind is done";
  EXPECT_EQ(analytics.stepNames, std::vector<std::string>{c.stepName}) << "reported once, not once per hand";

  host::Ref<TutorialTouchAnimation> later = Make(c.type);
  EXPECT_EQ(later.Get(), nullptr) << "the player has done it: gone at once in a later scene";
  c.trigger();
  Step();
  EXPECT_EQ(analytics.stepNames.size(), 1u);

  profile->ResetAll();
  host::Ref<TutorialTouchAnimation> afterReset = Make(c.type);
  EXPECT_TRUE(Showing(afterReset, c.type)) << "back after a reset of the whole progress";
  c.trigger();
  Step();
  EXPECT_EQ(afterReset.Get(), nullptr);
  EXPECT_EQ(analytics.stepNames.size(), 2u) << "the reset player's first time is reported again";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TutorialHand,
    ::testing::Values(HandCase{"TouchHotspot", Type::TouchHotspot, "First hotspot", ClickAHotspot,
                               {TapAWord, DragAZoomedDialog}},
                      HandCase{"TouchPhrase", Type::TouchPhrase, "First text hotspot", TapAWord,
                               {ClickAHotspot, DragAZoomedDialog}},
                      HandCase{"DragDialog", Type::DragDialog, "First drag dialog", DragAZoomedDialog,
                               {ClickAHotspot, TapAWord}}),
    [](const ::testing::TestParamInfo<HandCase>& info) { return std::string(info.param.name); });

TEST_F(TutorialHand, AWordHandWithoutADialogAboveItSaysSo) {
  host::GameObject* parent = host::GameObject::Create("Room");
  game::TutorialTouchAnimationPrefab::Create(Type::TouchPhrase, parent);
  EXPECT_TRUE(log.Contains(
      host::Log::Level::Error, "TutorialTouchAnimation found no Dialog in parents. Ensure it is placed below a Dialog in the hierarchy."));
}

// A case entered with words in the notebook: only words beyond the one the case adds by itself
// count as played before, and then the hotspot and word hands go at once, the drag hand stays.
TEST_F(TutorialHand, EnteringACasePlayedBeforeRemovesTheHotspotAndWordHands) {
  struct Entry {
    std::vector<std::string> slots;
    bool playedBefore;
  };
  for (const Entry& entry : {Entry{{"HINT_KEEPER"}, false}, Entry{{"HINT_KEEPER", "HINT_LAMP"}, true}}) {
    game::ScenarioSetupData scenario;
    scenario.identifier = "chapter_01_scenario_01";
    scenario.chapterNumber = "01";
    scenario.scenarioNumber = "01";
    scenario.packageName = game::PackageName::MainGame;
    scenario.automaticallyAddedHints.push_back({"Hints", "HINT_KEEPER"});
    std::vector<std::string> slots(game::GameGlobals::MAX_HINT_SLOTS);
    std::copy(entry.slots.begin(), entry.slots.end(), slots.begin());
    profile->SaveHintSlots(scenario, slots, false);

    EXPECT_EQ(TutorialTouchAnimation::CompleteWordTasksWhenPlayedBefore(scenario), entry.playedBefore);
    EXPECT_EQ(Make(Type::TouchHotspot).Get() == nullptr, entry.playedBefore) << entry.slots.size() << " words";
    EXPECT_EQ(Make(Type::TouchPhrase).Get() == nullptr, entry.playedBefore);
    EXPECT_NE(Make(Type::DragDialog).Get(), nullptr) << "nothing in the notebook says a dialog was dragged";
    profile->ResetAll();
  }
}

}  // namespace
