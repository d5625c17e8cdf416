// The title screen as the player meets it after the splash: the version line, "new game" or
// "continue" by what the data folder holds, the start question of a further package (over a
// content folder that has one), and a package button that leads on to the case selection
// behind the black fade. Everything is pressed with the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/navigation/ScreenFader.h"
#include "game/platform/SoundManager.h"
#include "game/progress/PlayerProfileController.h"
#include "host/platform/Analytics.h"
#include "host/scene/Scene.h"
#include "host/ui/Label.h"
#include "tests/e2e/playthrough/GameSession.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using host::Log;

constexpr const char* SELECTION = "ScenarioSelection";

bool Active(const std::string& path) {
  const host::GameObject* go = host::GameObject::Find(path);
  return go != nullptr && go->activeInHierarchy();
}

// Keeps the names of the events recorded while it is installed.
class RecordingAnalytics : public host::Analytics {
 public:
  RecordingAnalytics() { host::Analytics::SetCurrent(this); }
  ~RecordingAnalytics() override { host::Analytics::SetCurrent(nullptr); }
  bool RecordEvent(const std::string& name, const host::AnalyticsParams& params) override {
    const bool recorded = host::Analytics::RecordEvent(name, params);
    if (recorded) names.push_back(name);
    return recorded;
  }
  std::vector<std::string> names;
};

// A copy of the game's content with one more chapter, in the first further package: a
// scenario of the main game's first chapter under a chapter and scenario number the game's
// own content does not use.
class ContentWithFurtherPackage {
 public:
  ContentWithFurtherPackage() {
    const fs::path source = QV_CONTENT_DIR;
    fs::copy(source, root(), fs::copy_options::recursive);
    const std::string id = "chapter_12_scenario_30";
    std::ifstream in(source / "scenarios" / "chapter_01_scenario_03.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Replace(text, "\"chapterNumber\": \"01\"", "\"chapterNumber\": \"12\"");
    Replace(text, "\"scenarioNumber\": \"03\"", "\"scenarioNumber\": \"30\"");
    Replace(text, "\"packageName\": \"MainGame\"", "\"packageName\": \"DLC1\"");
    std::ofstream(root() / "scenarios" / (id + ".json")) << text;
    fs::copy_file(source / "strings" / "LocTable_chapter_01_scenario_03.csv",
                  root() / "strings" / ("LocTable_" + id + ".csv"));
    std::ofstream(root() / "chapters.json")
        << "{\"chapters\": [{\"chapterNumber\": \"01\", \"scenarios\": [\"chapter_01_scenario_01\", "
           "\"chapter_01_scenario_02\", \"chapter_01_scenario_03\"]},\n"
           "{\"chapterNumber\": \"12\", \"scenarios\": [\"" + id + "\"]}]}\n";
    std::ofstream(root() / "tables" / "chapterdata.csv", std::ios::app) << "12,CHAPTER_01_NAME\n";
    std::ofstream(root() / "tables" / "scenariodata.csv", std::ios::app) << "30,12," << id << ",SOLUTION_PANEL_03\n";
  }
  fs::path root() const { return folder_.path() / "content"; }

 private:
  static void Replace(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  TempFolder folder_{"qv-e2e-content"};
};

class MainMenuPlay : public ::testing::Test {
 protected:
  explicit MainMenuPlay(const fs::path& content = QV_CONTENT_DIR) : game(folder.path(), content) {}

  // A stand-in for the case selection when the game has none yet: the press's way there is
  // what is looked at.
  void ProvideSelection() {
    if (game.driver().world().scenes().BuildIndexOf(SELECTION) < 0) {
      game.driver().world().scenes().Register(SELECTION, [](host::Scene&) { host::GameObject::Create("Selection"); });
    }
  }
  // Presses and steps until the selection is loaded; whether the black fade was seen on the way.
  bool PressAndReachSelection(const std::string& path, bool& faded) {
    game.driver().Tap(path);
    faded = false;
    for (int i = 0; i < 120; ++i) {
      faded = faded || game::ScreenFader::isAnimating();
      const host::Scene* scene = game.driver().world().scenes().GetActiveScene();
      if (scene != nullptr && scene->name() == SELECTION) return true;
      game.driver().Frames(1);
    }
    return false;
  }

  RecordingAnalytics analytics;
  TempFolder folder{"qv-e2e-menu"};
  GameSession game;
};

TEST_F(MainMenuPlay, ShowsTheVersionAndOnlyThePackagesThatHaveCases) {
  ASSERT_TRUE(game.Boot());
  const host::GameObject* version = game.driver().Find("MainMenu/Version");
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->GetComponent<host::Label>()->text(), std::string("VERSION ") + QV_VERSION);
  EXPECT_TRUE(Active("MainMenu/Packages/MainGame"));
  EXPECT_EQ(host::GameObject::Find("MainMenu/Packages/DLC1"), nullptr);
  EXPECT_EQ(host::GameObject::Find("MainMenu/Packages/DLC2"), nullptr);
  EXPECT_EQ(host::GameObject::Find("MainMenu/Settings"), nullptr) << "the game has no settings screen yet";
  EXPECT_TRUE(Active("MainMenu/Exit"));
  ASSERT_NE(game::SoundManager::Instance(), nullptr);
  EXPECT_EQ(game::SoundManager::Instance()->CurrentMusic(), game::SoundManager::MENU_MUSIC);
}

TEST_F(MainMenuPlay, ASettingsScreenGetsItsButtonWhichOpensItAtOnce) {
  game.driver().world().scenes().Register("Settings", [](host::Scene&) { host::GameObject::Create("SettingsRoot"); });
  ASSERT_TRUE(game.Boot());
  ASSERT_TRUE(Active("MainMenu/Settings"));
  game.driver().Tap("MainMenu/Settings");
  game.driver().Frames(2);
  EXPECT_EQ(game.driver().world().scenes().GetActiveScene()->name(), "Settings");
  EXPECT_FALSE(game::ScreenFader::isAnimating());
}

TEST_F(MainMenuPlay, TheMainGameOpensTheSelectionBehindTheFadeAndCountsANewGame) {
  ProvideSelection();
  ASSERT_TRUE(game.Boot(GameSession::Splash::Press));
  EXPECT_TRUE(Active("MainMenu/Packages/MainGame/NewGame"));
  EXPECT_FALSE(Active("MainMenu/Packages/MainGame/Continue"));
  bool faded = false;
  ASSERT_TRUE(PressAndReachSelection("MainMenu/Packages/MainGame", faded));
  EXPECT_TRUE(faded);
  EXPECT_TRUE(game.driver().log().Contains(Log::Level::Information, "Scene loaded: ScenarioSelection"));
  EXPECT_EQ(game::PlayerProfileController::Instance()->GetCurrentPlayerData().currentSelectedPackage,
            game::PackageName::MainGame);
  EXPECT_EQ(std::count(analytics.names.begin(), analytics.names.end(), "new_game_start"), 1);
}

TEST(MainMenuContinue, AfterACaseWasEnteredTheButtonSaysContinueAndCountsNoNewGame) {
  TempFolder folder("qv-e2e-menu");
  {
    GameSession first(folder.path());
    ASSERT_TRUE(first.Open("chapter_01_scenario_01"));  // the case gives its first word on entry
    first.store().Save();
  }
  RecordingAnalytics analytics;
  GameSession game(folder.path());
  ASSERT_TRUE(game.Boot());
  EXPECT_TRUE(Active("MainMenu/Packages/MainGame/Continue"));
  EXPECT_FALSE(Active("MainMenu/Packages/MainGame/NewGame"));
  game.driver().world().scenes().Register(SELECTION, [](host::Scene&) { host::GameObject::Create("Selection"); });
  game.driver().Tap("MainMenu/Packages/MainGame");
  game.driver().Frames(60);
  EXPECT_EQ(std::count(analytics.names.begin(), analytics.names.end(), "new_game_start"), 0);
}

// The content is a base made before the session's base, so the session reads it.
class FurtherPackageMenu : private ContentWithFurtherPackage, public MainMenuPlay {
 protected:
  FurtherPackageMenu() : ContentWithFurtherPackage(), MainMenuPlay(ContentWithFurtherPackage::root()) {}
};

TEST_F(FurtherPackageMenu, AsksBeforeTheFirstStartAndCancelLeavesTheMenu) {
  ProvideSelection();
  ASSERT_TRUE(game.Boot());
  ASSERT_TRUE(Active("MainMenu/Packages/DLC1"));
  EXPECT_FALSE(Active("MainMenu/StartPackagePopup"));

  game.driver().Tap("MainMenu/Packages/DLC1");
  game.driver().Frames(5);
  ASSERT_TRUE(Active("MainMenu/StartPackagePopup"));
  EXPECT_TRUE(Active("MainMenu/StartPackagePopup/Sheet/HeaderDLC1"));
  EXPECT_FALSE(Active("MainMenu/StartPackagePopup/Sheet/HeaderDLC2"));

  game.driver().Tap("MainMenu/StartPackagePopup/Sheet/Cancel");
  game.driver().Frames(30);
  EXPECT_FALSE(Active("MainMenu/StartPackagePopup"));
  EXPECT_EQ(game.driver().world().scenes().GetActiveScene()->name(), "MainMenu");

  game.driver().Tap("MainMenu/Packages/DLC1");
  game.driver().Frames(5);
  bool faded = false;
  ASSERT_TRUE(PressAndReachSelection("MainMenu/StartPackagePopup/Sheet/Start", faded));
  EXPECT_TRUE(faded);
  EXPECT_EQ(game::PlayerProfileController::Instance()->GetCurrentPlayerData().currentSelectedPackage,
            game::PackageName::DLC1);
}

TEST_F(FurtherPackageMenu, TheMainGameNeverAsks) {
  ProvideSelection();
  ASSERT_TRUE(game.Boot());
  bool faded = false;
  ASSERT_TRUE(PressAndReachSelection("MainMenu/Packages/MainGame", faded));
  EXPECT_FALSE(Active("MainMenu/StartPackagePopup"));
}

}  // namespace
}  // namespace e2e
