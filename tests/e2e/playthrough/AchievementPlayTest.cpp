// Commendations as a signed-in player earns them: solving a case reports its achievement to
// the games service once, and the list behind the title screen's Commendations button shows
// it earned and the others not yet, also after the game is started again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/EventHandler.h"
#include "game/core/events/ProgressEvents.h"
#include "game/solution/CompletionPanelPrefab.h"
#include "host/platform/GamesService.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"
#include "tests/e2e/playthrough/GameSession.h"
#include "tests/e2e/playthrough/ScriptPlayer.h"
#include "tests/e2e/selection/SelectionSession.h"

namespace e2e {
namespace {

constexpr const char* FIRST = "chapter_01_scenario_01";
constexpr const char* LIST = "MainMenu/AchievementsPanel/Sheet/List/";

// The folder games service, counting the progress reports it is given.
class CountingGamesService : public host::FolderGamesService {
 public:
  using FolderGamesService::FolderGamesService;
  void ReportProgress(const std::string& achievementId, double percent, ReportAnswer answer) override {
    reports.push_back(achievementId);
    FolderGamesService::ReportProgress(achievementId, percent, std::move(answer));
  }
  std::vector<std::string> reports;
};

// A run signed in to one account whose cloud folder lies in the data folder.
class SignedInSession {
 public:
  explicit SignedInSession(const std::filesystem::path& data)
      : games_("player-7", data / "cloud"), game_(data) {
    host::GamesService::SetCurrent(&games_);
  }
  ~SignedInSession() {
    game_.End();
    host::GamesService::SetCurrent(nullptr);
  }
  GameSession& game() { return game_; }
  CountingGamesService& games() { return games_; }

 private:
  CountingGamesService games_;
  GameSession game_;
};

std::string Text(const std::string& path) {
  const host::GameObject* object = host::GameObject::Find(path);
  const host::Label* label = object != nullptr ? object->GetComponent<host::Label>() : nullptr;
  return label != nullptr ? label->text() : "";
}

std::string Seal(const std::string& row) {
  const host::GameObject* object = host::GameObject::Find(std::string(LIST) + row + "/Seal");
  const host::Image* image = object != nullptr ? object->GetComponent<host::Image>() : nullptr;
  return image != nullptr && image->sprite() != nullptr ? image->sprite()->path() : "";
}

// Find() reaches only active objects.
bool Shown(const std::string& path) {
  const host::GameObject* object = host::GameObject::Find(path);
  return object != nullptr && object->activeInHierarchy();
}

// Opens the list from the title screen.
void OpenTheList(GameSession& game, ScriptPlayer& player) {
  ASSERT_TRUE(player.Press("MainMenu/Achievements"));
  ASSERT_TRUE(Shown("MainMenu/AchievementsPanel"));
  game.driver().Frames(2);
}

TEST(AchievementPlay, SolvingACaseReportsItsCommendationOnceAndTheListShowsIt) {
  TempFolder folder("qv-e2e-achievements");
  {
    SignedInSession session(folder.path());
    GameSession& game = session.game();
    ScriptPlayer player(game);
    std::vector<std::string> unlocked;
    game::EventHandler::Instance().SubscribeTo<game::AchievementUnlockedEvent>(
        game::EventHandler::Callback<game::AchievementUnlockedEvent>(
            [&](const game::AchievementUnlockedEvent& e) { unlocked.push_back(e.Data()); }));

    const auto steps = ScriptPlayer::Read(ScriptPlayer::SolutionFile(FIRST), player.onFault);
    ASSERT_FALSE(steps.empty());
    ASSERT_TRUE(player.Play(steps));
    EXPECT_EQ(unlocked, std::vector<std::string>{"achievement_01_completed"});
    // Staying in the solved case and going on does not report it again.
    host::GameObject* layout = ScriptPlayer::CompletionLayout();
    ASSERT_NE(layout, nullptr);
    ASSERT_TRUE(player.Press(layout->Path() + "/" + game::CompletionPanelPrefab::RETURN_TO_SELECTION));
    ASSERT_TRUE(WaitForScene(game, SELECTION, 240));
    game.driver().Frames(60);
    EXPECT_EQ(session.games().reports, std::vector<std::string>{"qv_case_01_solved"});
    EXPECT_EQ(unlocked.size(), 1u);

    ASSERT_TRUE(player.Press(std::string(PAGE) + "Back"));
    ASSERT_TRUE(WaitForScene(game, "MainMenu", 240));
    for (int i = 0; i < 120 && !GameSession::MenuInteractive(); ++i) game.driver().Frames(1);
    OpenTheList(game, player);
    EXPECT_EQ(Text(std::string(LIST) + "achievement_01_completed/Title"), "The Keeper's Last Night");
    EXPECT_EQ(Text(std::string(LIST) + "achievement_01_completed/State"), "Earned");
    EXPECT_EQ(Seal("achievement_01_completed"), "art/ui/achievement_seal.svg");
    EXPECT_EQ(Text(std::string(LIST) + "achievement_02_completed/State"), "Not yet earned");
    EXPECT_EQ(Seal("achievement_02_completed"), "art/ui/achievement_seal_locked.svg");
    EXPECT_FALSE(Shown("MainMenu/AchievementsPanel/Sheet/SignedOut")) << "the signed-out note with an account";
    KeepPicture(game, "achievements.png");
    ASSERT_TRUE(player.Press("MainMenu/AchievementsPanel/Sheet/Back"));
    EXPECT_FALSE(Shown("MainMenu/AchievementsPanel"));
  }
  // The account keeps it: started again, the list still shows it.
  SignedInSession again(folder.path());
  ScriptPlayer player(again.game());
  ASSERT_TRUE(again.game().Boot(GameSession::Splash::Press));
  OpenTheList(again.game(), player);
  EXPECT_EQ(Text(std::string(LIST) + "achievement_01_completed/State"), "Earned");
  EXPECT_EQ(Text(std::string(LIST) + "achievement_03_completed/State"), "Not yet earned");
  EXPECT_TRUE(again.games().reports.empty());
}

}  // namespace
}  // namespace e2e
