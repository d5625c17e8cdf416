// The analytics events a player's actions leave in the data folder's JSON-lines file: a new
// player starts the main game, meets the intro and the how-to-play sheet, solves the first
// case, goes back to the cases, opens the second and leaves it by the top menu's back button
// and by the case menu. Every event is read back from the file with its exact name and its
// parameters in their order and type; nothing else is recorded.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/progress/PlayerPrefsHelper.h"
#include "game/solution/CompletionPanelPrefab.h"
#include "host/platform/Analytics.h"
#include "tests/e2e/playthrough/GameSession.h"
#include "tests/e2e/playthrough/ScriptPlayer.h"
#include "tests/e2e/selection/IntermissionSteps.h"
#include "tests/e2e/selection/SelectionSession.h"

namespace e2e {
namespace {

constexpr const char* FIRST = "chapter_01_scenario_01";
constexpr const char* SECOND = "chapter_01_scenario_02";

struct Recorded {
  std::string event;
  std::string params;  // the parameters as JSON, in their order
};

// The analytics service's events in the file, and how many lines the attribution service
// mirrored with the same name and parameters.
struct EventFile {
  std::vector<Recorded> analytics;
  std::vector<Recorded> attribution;
  std::vector<std::string> users;  // the user of every analytics line that names one
};

EventFile ReadEvents(const std::filesystem::path& file) {
  EventFile out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    const auto json = nlohmann::ordered_json::parse(line);
    if (json.contains("user") && json["user"].is_string() && json["service"] == "analytics") {
      out.users.push_back(json["user"]);
    }
    if (json["type"] != "event") continue;
    Recorded r{json["event"], json["params"].dump()};
    (json["service"] == "analytics" ? out.analytics : out.attribution).push_back(r);
  }
  return out;
}

// The game's analytics and attribution write into the data folder, as the app sets them up.
class RecordingSession {
 public:
  explicit RecordingSession(const std::filesystem::path& data)
      : log_(data / "analytics.jsonl"), analytics_(&log_), attribution_(&log_), game_(data) {
    log_.clock = [] { return std::int64_t{1700000000}; };
    host::Analytics::SetCurrent(&analytics_);
    host::Attribution::SetCurrent(&attribution_);
  }
  ~RecordingSession() {
    game_.End();
    host::Analytics::SetCurrent(nullptr);
    host::Attribution::SetCurrent(nullptr);
  }
  GameSession& game() { return game_; }

 private:
  host::EventLogFile log_;
  host::Analytics analytics_;
  host::Attribution attribution_;
  GameSession game_;
};

void WaitForFade(GameSession& game) {
  for (int i = 0; i < 120 && game::ScreenFader::isAnimating(); ++i) game.driver().Frames(1);
  game.driver().Frames(2);
}

std::string ScenarioSet(const std::string& profile, int scenario, int collected, int total) {
  return "\"profile_id\":\"" + profile + "\",\"chapter_number\":1,\"scenario_number\":" + std::to_string(scenario) +
         ",\"scenario_package_name\":\"MainGame\",\"hints_collected\":" + std::to_string(collected) +
         ",\"hints_total\":" + std::to_string(total);
}

TEST(AnalyticsPlay, EachActionRecordsItsEventsWithTheirExactParameters) {
  TempFolder folder("qv-e2e-analytics");
  const std::filesystem::path file = folder.path() / "analytics.jsonl";
  std::string profile;
  {
    RecordingSession session(folder.path());
    GameSession& game = session.game();
    ScriptPlayer player(game);
    const auto steps = ScriptPlayer::Read(ScriptPlayer::SolutionFile(FIRST), player.onFault);
    ASSERT_FALSE(steps.empty());

    ASSERT_TRUE(game.Boot(GameSession::Splash::Press));
    ASSERT_TRUE(player.Press("MainMenu/Packages/MainGame"));
    ASSERT_TRUE(WaitForScene(game, SELECTION));
    WaitForFade(game);
    ASSERT_TRUE(player.Press(std::string(PAGE) + "Case01"));
    ASSERT_TRUE(SkipIntermission(game));
    ASSERT_TRUE(WaitForScene(game, FIRST, 240));
    // The script's first step opens the case, which is open already.
    ASSERT_TRUE(player.Play(std::vector<ScriptPlayer::Step>(steps.begin() + 1, steps.end())));
    host::GameObject* layout = ScriptPlayer::CompletionLayout();
    ASSERT_NE(layout, nullptr);
    ASSERT_TRUE(player.Press(layout->Path() + "/" + game::CompletionPanelPrefab::RETURN_TO_SELECTION));
    ASSERT_TRUE(WaitForScene(game, SELECTION, 240));
    WaitForFade(game);

    ASSERT_TRUE(player.Press(std::string(PAGE) + "Case02"));
    ASSERT_TRUE(WaitForScene(game, SECOND, 240));
    WaitForFade(game);
    game.TapTutorialsAway();
    ASSERT_TRUE(player.Press("TopMenu/Back"));
    ASSERT_TRUE(WaitForScene(game, SELECTION, 240));
    WaitForFade(game);
    ASSERT_TRUE(player.Press(std::string(PAGE) + "Case02"));
    ASSERT_TRUE(WaitForScene(game, SECOND, 240));
    WaitForFade(game);
    ASSERT_TRUE(player.Press("TopMenu/Menu"));
    ASSERT_TRUE(player.Press("ScenarioMenu/BackToSelection"));
    ASSERT_TRUE(WaitForScene(game, SELECTION, 240));
    profile = game.store().GetString(game::PlayerPrefsHelper::GetCurrentPlayerId() + "_analyticsId", "");
  }
  ASSERT_EQ(profile.size(), 32u) << "the analytics id is made at the first event";

  const EventFile events = ReadEvents(file);
  const std::string first = ScenarioSet(profile, 1, 1, 17);
  const std::string second = ScenarioSet(profile, 2, 1, 20);  // one word comes with the case
  struct Row {
    const char* action;
    const char* event;
    std::string params;
  };
  const std::vector<Row> expected = {
      {"the main game chosen by a new player", "new_game_start", "{}"},
      {"the first case has started", "scenario_enter", "{" + first + ",\"scenario_completed\":false}"},
      {"the how-to-play sheet shows", "ftue_start", "{}"},
      {"the how-to-play sheet is closed", "ftue_step_complete",
       "{\"step_name\":\"Instruction dialog\",\"step_description\":\"\"}"},
      {"the first hotspot is tapped where the hand points", "ftue_step_complete",
       "{\"step_name\":\"First hotspot\",\"step_description\":\"\"}"},
      {"the first word of a dialog is tapped", "ftue_step_complete",
       "{\"step_name\":\"First text hotspot\",\"step_description\":\"\"}"},
      {"the last word of the case is collected", "all_hints_collected", "{" + ScenarioSet(profile, 1, 17, 17) + "}"},
      {"the first case is solved", "ftue_complete", "{}"},
      {"the first case is solved for the first time", "completed_first_time", "{" + ScenarioSet(profile, 1, 17, 17) + "}"},
      {"back to the cases from the case-closed panel", "checkpoint_complete",
       "{\"checkpoint_name\":\"package_MainGame_chapter_01_scenario_01\",\"checkpoint_description\":\"The Keeper's Last "
       "Night completed\"}"},
      {"back to the cases from the case-closed panel", "scenario_exit",
       "{" + ScenarioSet(profile, 1, 17, 17) + ",\"scenario_completed\":true}"},
      {"the second case has started", "scenario_enter", "{" + second + ",\"scenario_completed\":false}"},
      {"the top menu's back button", "scenario_exit", "{" + second + ",\"scenario_completed\":false}"},
      {"the second case has started again", "scenario_enter", "{" + second + ",\"scenario_completed\":false}"},
      {"the case menu's way back to the cases", "scenario_exit", "{" + second + ",\"scenario_completed\":false}"},
  };
  std::string recorded;
  for (const Recorded& r : events.analytics) recorded += "\n  " + r.event + " " + r.params;
  ASSERT_EQ(events.analytics.size(), expected.size()) << "recorded:" << recorded;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].action);
    EXPECT_EQ(events.analytics[i].event, expected[i].event);
    EXPECT_EQ(events.analytics[i].params, expected[i].params);
  }
  // Every event is mirrored to attribution, and no line names the player's own id.
  ASSERT_EQ(events.attribution.size(), events.analytics.size());
  for (std::size_t i = 0; i < events.analytics.size(); ++i) {
    EXPECT_EQ(events.attribution[i].event, events.analytics[i].event);
    EXPECT_EQ(events.attribution[i].params, events.analytics[i].params);
  }
  std::ifstream in(file);
  const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all.find("LOCALUSER"), std::string::npos) << "the player's id left the game";
}

}  // namespace
}  // namespace e2e
