// The how-to-play sheet of the first case, reached as a player reaches it: the menu button,
// then "How to play" on the pause menu, both with the pointer. Its pages are turned with the
// next and back buttons, the last page's button closes it back onto the menu, and the cross
// closes it from any page. A player new to the game meets it by itself on entering the first
// case, once: not in later cases, and not in the first case again, also after a restart. Also
// its first page as a picture (docs/gallery/how-to-play.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "game/core/UIDialogManager.h"
#include "game/scenario/HowToPlayPanel.h"
#include "game/scenario/ScenarioController.h"
#include "game/scenario/ScenarioMenu.h"
#include "host/scene/GameObject.h"
#include "tests/e2e/playthrough/GameSession.h"
#include "tests/e2e/playthrough/ScriptPlayer.h"

namespace e2e {
namespace {

constexpr const char* CASE = "chapter_01_scenario_01";
constexpr const char* SHEET = "HowToPlay/Panel/Sheet";

bool Shown(const std::string& path) {
  const host::GameObject* object = host::GameObject::Find(path);
  return object != nullptr && object->activeInHierarchy();
}

class HowToPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path().empty());
    game = std::make_unique<GameSession>(folder.path());
    player = std::make_unique<ScriptPlayer>(*game);
    ASSERT_TRUE(game->Open(CASE));
    panel = host::GameObject::Find("HowToPlay") != nullptr
                ? host::GameObject::Find("HowToPlay")->GetComponent<game::HowToPlayPanel>()
                : nullptr;
    ASSERT_NE(panel, nullptr);
  }
  // The menu button, then the menu's how-to-play button; the sheet comes 0.1 s later.
  void OpenFromTheMenu() {
    ASSERT_TRUE(player->Press("TopMenu/Menu"));
    ASSERT_TRUE(player->Press("ScenarioMenu/HowToPlay"));
    game->driver().Frames(12);
    ASSERT_TRUE(panel->IsVisible());
  }
  game::ScenarioMenu* Menu() const { return game::ScenarioController::Instance()->scenarioMenu.Get(); }

  TempFolder folder{"qv-e2e-howtoplay"};
  std::unique_ptr<GameSession> game;
  std::unique_ptr<ScriptPlayer> player;
  game::HowToPlayPanel* panel = nullptr;
};

TEST_F(HowToPlay, OpensFromThePauseMenuAndPagesThroughToItsEnd) {
  ASSERT_FALSE(panel->IsVisible());
  OpenFromTheMenu();
  EXPECT_EQ(game::UIDialogManager::GetActivedialog(), panel) << "the sheet lies over the menu";
  EXPECT_TRUE(Shown(std::string(SHEET) + "/Pages/Page1"));
  EXPECT_FALSE(Shown(std::string(SHEET) + "/Previous"));

  for (int page = 2; page <= panel->PageCount(); ++page) {
    ASSERT_TRUE(player->Press(std::string(SHEET) + "/Next"));
    EXPECT_TRUE(Shown(std::string(SHEET) + "/Pages/Page" + std::to_string(page)));
    EXPECT_FALSE(Shown(std::string(SHEET) + "/Pages/Page" + std::to_string(page - 1)));
  }
  ASSERT_TRUE(player->Press(std::string(SHEET) + "/Previous"));
  EXPECT_EQ(panel->page(), panel->PageCount() - 2);
  ASSERT_TRUE(player->Press(std::string(SHEET) + "/Next"));
  EXPECT_TRUE(Shown(std::string(SHEET) + "/Next/CloseLabel"));

  ASSERT_TRUE(player->Press(std::string(SHEET) + "/Next"));
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_TRUE(Menu()->IsScenarioMenuOpened()) << "closing the sheet goes back to the menu";
  ASSERT_TRUE(player->Press("ScenarioMenu/Continue"));
  EXPECT_FALSE(Menu()->IsScenarioMenuOpened());
}

TEST_F(HowToPlay, TheCrossClosesItFromAnyPageAndItOpensAgainAtTheStart) {
  OpenFromTheMenu();
  ASSERT_TRUE(player->Press(std::string(SHEET) + "/Next"));
  ASSERT_TRUE(player->Press(std::string(SHEET) + "/Close"));
  EXPECT_FALSE(panel->IsVisible());
  ASSERT_TRUE(player->Press("ScenarioMenu/HowToPlay"));
  game->driver().Frames(12);
  ASSERT_TRUE(panel->IsVisible());
  EXPECT_EQ(panel->page(), 0);
}

// Loads `scenario` the way the session does, but without tapping anything away; true when the
// how-to-play sheet is up once the case has started.
bool ShownOnEntry(GameSession& session, const std::string& scenario) {
  session.driver().world().scenes().LoadScene(scenario);
  for (int i = 0; i < GameSession::MAX_START_FRAMES && !session.Started(); ++i) session.driver().Frames(1);
  EXPECT_TRUE(session.Started()) << scenario;
  session.driver().Frames(2);
  return Shown(SHEET);
}

TEST(HowToPlayOnEntry, TheFirstCaseShowsItOncePerPlayerAndNoOtherCaseDoes) {
  struct Entry {
    const char* scenario;
    bool shown;
  };
  TempFolder folder("qv-e2e-howtoplay-entry");
  {
    GameSession session(folder.path());
    ScriptPlayer player(session);
    for (const Entry& entry : {Entry{"chapter_01_scenario_02", false}, Entry{CASE, true}, Entry{CASE, false}}) {
      EXPECT_EQ(ShownOnEntry(session, entry.scenario), entry.shown) << entry.scenario;
      if (Shown(SHEET)) {
        ASSERT_TRUE(player.Press(std::string(SHEET) + "/Close"));
        EXPECT_FALSE(Shown(SHEET));
      }
    }
  }
  GameSession again(folder.path());
  EXPECT_FALSE(ShownOnEntry(again, CASE)) << "remembered across a restart";
}

// The note on the desk: up the first time a new player slides the desk up, closed with its
// button, and not again when the desk comes up a second time. Also as a picture
// (docs/gallery/tutorial.png).
TEST_F(HowToPlay, TheDeskNoteComesWithTheFirstDeskOnly) {
  constexpr const char* NOTE = "TutorialDesk/Panel/Sheet";
  EXPECT_FALSE(Shown(NOTE));
  ASSERT_TRUE(player->Press("TopMenu/ThinkingToggle/Arrow"));
  game->driver().Frames(30);
  ASSERT_TRUE(Shown(NOTE)) << "the desk's note comes with the desk";
  game->driver().SetDrawing(true);
  game->driver().Frames(1);
  game->driver().SetDrawing(false);
  const char* galleryDir = std::getenv("QV_GALLERY_DIR");
  const std::filesystem::path dir = galleryDir != nullptr ? galleryDir : std::filesystem::temp_directory_path();
  ASSERT_TRUE(game->driver().Screenshot((dir / "tutorial.png").string()));

  ASSERT_TRUE(player->Press(std::string(NOTE) + "/Close"));
  EXPECT_FALSE(Shown(NOTE));
  ASSERT_TRUE(player->Press("TopMenu/ThinkingToggle/Arrow"));  // back to the rooms
  ASSERT_TRUE(player->Press("TopMenu/ThinkingToggle/Arrow"));  // and the desk again
  game->driver().Frames(30);
  EXPECT_FALSE(Shown(NOTE)) << "once per player";
}

TEST_F(HowToPlay, TheFirstPageAsAPicture) {
  OpenFromTheMenu();
  game->driver().SetDrawing(true);
  game->driver().Frames(1);
  game->driver().SetDrawing(false);
  const char* galleryDir = std::getenv("QV_GALLERY_DIR");
  const std::filesystem::path dir = galleryDir != nullptr ? galleryDir : std::filesystem::temp_directory_path();
  ASSERT_TRUE(game->driver().Screenshot((dir / "how-to-play.png").string()));
  EXPECT_GT(std::filesystem::file_size(dir / "how-to-play.png"), 1000u);
}

}  // namespace
}  // namespace e2e
