// The case-closed panel in the game: the first case played to its end by its solution script
// with the pointer, the panel shown over the solved case, and each of its two buttons pressed
// as a player would. Where the game has no case selection screen yet, a stand-in that only
// notes it was reached takes its name.
#include <gtest/gtest.h>

#include <string>

#include "game/core/GameGlobals.h"
#include "game/navigation/ScreenFader.h"
#include "game/scenario/ScenarioController.h"
#include "game/solution/CompletionPanelPrefab.h"
#include "host/platform/Localization.h"
#include "host/scene/SceneManager.h"
#include "host/ui/Label.h"
#include "tests/e2e/playthrough/GameSession.h"
#include "tests/e2e/playthrough/ScriptPlayer.h"

namespace e2e {
namespace {

constexpr const char* CASE = "chapter_01_scenario_01";

class CompletionPanelFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path().empty());
    game = std::make_unique<GameSession>(folder.path());
    host::SceneManager& scenes = game->driver().world().scenes();
    if (scenes.BuildIndexOf(SELECTION) < 0) scenes.Register(SELECTION, [](host::Scene&) {});
    player = std::make_unique<ScriptPlayer>(*game);
    ASSERT_TRUE(player->Play(ScriptPlayer::Read(ScriptPlayer::SolutionFile(CASE), player->onFault)));
    layout = ScriptPlayer::CompletionLayout();
    ASSERT_NE(layout, nullptr);
  }

  std::string Shown(const std::string& child) const {
    host::GameObject* go = layout->FindChild(child);
    if (go == nullptr || !go->activeInHierarchy()) return "<hidden>";
    const auto* label = go->GetComponent<host::Label>();
    return label != nullptr ? label->text() : "<shown>";
  }
  bool AtSelection() const {
    const host::Scene* active = game->driver().world().scenes().GetActiveScene();
    return active != nullptr && active->name() == SELECTION;
  }

  const std::string SELECTION{game::GameGlobals::sceneNameScenarionSelection};
  TempFolder folder{"qv-e2e-panel"};
  std::unique_ptr<GameSession> game;
  std::unique_ptr<ScriptPlayer> player;
  host::GameObject* layout = nullptr;
};

TEST_F(CompletionPanelFlow, TheSolvedCaseShowsItsPanelAndBackToTheCasesFadesToTheSelection) {
  EXPECT_EQ(layout->Path(), "CompletionPanel/Standard");
  EXPECT_EQ(Shown("Title"), "The scroll is complete");
  EXPECT_EQ(Shown("Body/MessageHolder/Message"), "The keeper's last night is no longer a mystery.");
  EXPECT_EQ(Shown("Tips"), " Solved without a single tip.");
  EXPECT_EQ(Shown("ReturnToSelection/Label"), "Back to the cases");
  EXPECT_EQ(Shown("StayAndExplore/Label"), "Stay and explore");
  EXPECT_EQ(Shown("Close"), "<hidden>");

  ASSERT_TRUE(player->Press("CompletionPanel/Standard/ReturnToSelection"));
  EXPECT_TRUE(game::ScreenFader::isAnimating() || AtSelection()) << "the screen fades to black first";
  for (int f = 0; f < GameSession::MAX_START_FRAMES && !AtSelection(); ++f) game->driver().Frames(1);
  ASSERT_TRUE(AtSelection());
  EXPECT_TRUE(game->driver().log().Contains(host::Log::Level::Information, "Scene loaded: ScenarioSelection"));
  EXPECT_EQ(game::ScenarioController::Instance(), nullptr);
}

TEST_F(CompletionPanelFlow, StayAndExploreLeavesThePlayerInTheSolvedCase) {
  ASSERT_TRUE(player->Press("CompletionPanel/Standard/StayAndExplore"));
  EXPECT_EQ(ScriptPlayer::CompletionLayout(), nullptr);
  game->driver().Frames(30);
  EXPECT_FALSE(AtSelection());
  const game::ScenarioController* scenario = game::ScenarioController::Instance();
  ASSERT_NE(scenario, nullptr);
  EXPECT_TRUE(scenario->IsScenarioSavedAsCompleted());
  // The desk is in reach again: its toggle slides it away.
  ASSERT_TRUE(scenario->IsThinkingPanelVisable());
  ASSERT_TRUE(player->Press("TopMenu/ThinkingToggle/Arrow"));
  EXPECT_FALSE(game::ScenarioController::Instance()->IsThinkingPanelVisable());
}

// The buttons are made with the scene, before the player's language is applied.
TEST_F(CompletionPanelFlow, ItsButtonsFollowAChangeOfTheLanguage) {
  host::Localization::Current().SelectLocale("de");
  game->driver().Frames(3);
  EXPECT_EQ(Shown("ReturnToSelection/Label"), "Zurück zu den Fällen");
  EXPECT_EQ(Shown("StayAndExplore/Label"), "Noch umsehen");
}

}  // namespace
}  // namespace e2e
