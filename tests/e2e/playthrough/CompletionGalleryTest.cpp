// The pictures of the case-closed panel's four layouts and of a case's introduction, as the
// gallery (docs/gallery) shows them: the first case played to its end by its solution script
// shows the standard layout over the solved desk; the other layouts are the same panel shown
// for the third case written with another completionPanelType; the introduction is the first
// case written without automatic words. Set QV_GALLERY_DIR to keep the pictures; otherwise
// they go to the temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/content/ScenarioDatabase.h"
#include "game/scenario/ScenarioController.h"
#include "game/scenario/TextIntroScreen.h"
#include "game/solution/ScenarioCompletionPanelController.h"
#include "tests/e2e/playthrough/FixtureContent.h"
#include "tests/e2e/playthrough/GameSession.h"
#include "tests/e2e/playthrough/ScriptPlayer.h"

namespace e2e {
namespace {

using Panel = game::ScenarioCompletionPanelController;

void Keep(GameSession& game, const char* name) {
  game.driver().SetDrawing(true);
  game.driver().Frames(1);
  game.driver().SetDrawing(false);
  const char* galleryDir = std::getenv("QV_GALLERY_DIR");
  const std::filesystem::path dir = galleryDir != nullptr ? galleryDir : std::filesystem::temp_directory_path();
  const std::filesystem::path file = dir / name;
  ASSERT_TRUE(game.driver().Screenshot(file.string()));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

const game::ScenarioSetupData* Scenario(const std::string& identifier) {
  for (const auto& chapter : game::ScenarioDatabase::Instance()->chapterData()) {
    for (const auto& scenario : chapter->scenarioData) {
      if (scenario && scenario->identifier == identifier) return scenario.get();
    }
  }
  return nullptr;
}

TEST(CompletionGallery, TheFourLayoutsOfTheCaseClosedPanel) {
  TempFolder folder{"qv-e2e-gallery"};
  GameSession game(folder.path());
  ScriptPlayer player(game);
  ASSERT_TRUE(player.Play(ScriptPlayer::Read(ScriptPlayer::SolutionFile("chapter_01_scenario_01"), player.onFault)));
  game.driver().Frames(30);
  ASSERT_NE(ScriptPlayer::CompletionLayout(), nullptr);
  Keep(game, "completion-standard.png");

  Panel* panel = game::ScenarioController::Instance()->scenarioCompletionPanelController.Get();
  ASSERT_NE(panel, nullptr);
  const game::ScenarioSetupData* third = Scenario("chapter_01_scenario_03");
  ASSERT_NE(third, nullptr);
  struct Shot {
    game::CompletionPanelType type;
    Panel::ContextType context;
    int earned, total;
    const char* file;
  };
  for (const Shot& shot : {Shot{game::CompletionPanelType::Scenario11, Panel::ContextType::ScenarioSelection, 2, 0,
                                "completion-scenario11.png"},
                           Shot{game::CompletionPanelType::Epilogue, Panel::ContextType::ScenarioCompletion, 1, 3,
                                "completion-epilogue.png"},
                           Shot{game::CompletionPanelType::Scenario18, Panel::ContextType::ScenarioCompletion, 0, 3,
                                "completion-scenario18.png"}}) {
    SCOPED_TRACE(shot.file);
    game::ScenarioSetupData written = *third;
    written.completionPanelType = shot.type;
    panel->Hide();
    panel->Show(written, shot.context, shot.earned, shot.total);
    game.driver().Frames(2);
    Keep(game, shot.file);
  }
}

TEST(CompletionGallery, TheIntroductionOfACaseNotBegun) {
  FixtureContent content;
  content.EditScenario("chapter_01_scenario_01",
                       [](nlohmann::json& s) { s["automaticallyAddedHints"] = nlohmann::json::array(); });
  TempFolder folder{"qv-e2e-gallery"};
  GameSession game(folder.path(), content.root());
  ASSERT_TRUE(game.Open("chapter_01_scenario_01"));
  game.driver().Frames(170);
  ASSERT_NE(host::GameObject::Find("TextIntro/Blackout/Continue"), nullptr);
  Keep(game, "intro.png");
}

}  // namespace
}  // namespace e2e
