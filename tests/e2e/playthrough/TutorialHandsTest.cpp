// The tutorials of the first case as a new player meets them, acted on with the pointer only:
// the pointing hands (on a hotspot of the first room, on the first word of the logbook, in the
// zoomed logbook), the note on the first card found wrong, and the help seal's note whose
// check is reported to analytics. Each appears on its trigger, goes once the player has done
// what it shows, does not come back for that player (also not after a restart of the game),
// and reports its first-time step once. Also the hand over the first room as a picture
// (docs/gallery/tutorial-room.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/dynamictext/DTTextHint.h"
#include "game/scenario/ExplorationDialog.h"
#include "game/scenario/ScenarioController.h"
#include "game/scenario/TutorialTouchAnimation.h"
#include "game/scenario/ZoomPanel.h"
#include "game/thinking/ThinkingElement.h"
#include "host/platform/Analytics.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/scene/World.h"
#include "host/ui/Canvas.h"
#include "host/ui/UISystem.h"
#include "tests/e2e/playthrough/GameSession.h"
#include "tests/e2e/playthrough/ScriptPlayer.h"

namespace e2e {
namespace {

using Hand = game::TutorialTouchAnimation::TutorialType;

constexpr const char* CASE = "chapter_01_scenario_01";
constexpr const char* LOGBOOK = "dlg_logbook";

// Keeps the events recorded while it is installed, with their parameters.
class RecordingAnalytics : public host::Analytics {
 public:
  RecordingAnalytics() { host::Analytics::SetCurrent(this); }
  ~RecordingAnalytics() override { host::Analytics::SetCurrent(nullptr); }
  RecordingAnalytics(const RecordingAnalytics&) = delete;
  RecordingAnalytics& operator=(const RecordingAnalytics&) = delete;
  bool RecordEvent(const std::string& name, const host::AnalyticsParams& params) override {
    const bool recorded = host::Analytics::RecordEvent(name, params);
    if (recorded) events.push_back({name, params});
    return recorded;
  }
  struct Event {
    std::string name;
    host::AnalyticsParams params;
  };
  // How many "ftue_step_complete" events named the step.
  int Steps(const std::string& stepName) const {
    int n = 0;
    for (const Event& event : events) {
      if (event.name != "ftue_step_complete") continue;
      for (const auto& [key, value] : event.params) {
        if (key == "step_name" && std::get<std::string>(value) == stepName) ++n;
      }
    }
    return n;
  }
  std::vector<Event> events;
};

bool Shown(const std::string& path) {
  const host::GameObject* object = host::GameObject::Find(path);
  return object != nullptr && object->activeInHierarchy();
}

// The hands of a kind in the scene, and whether one of them shows.
std::vector<game::TutorialTouchAnimation*> Hands(Hand type) {
  std::vector<game::TutorialTouchAnimation*> found;
  for (auto* hand : host::World::Current().FindObjectsOfType<game::TutorialTouchAnimation>(true)) {
    if (hand->tutorialType == type) found.push_back(hand);
  }
  return found;
}
bool HandShown(Hand type) {
  for (auto* hand : Hands(type)) {
    if (hand->IsHandShown()) return true;
  }
  return false;
}

ScriptPlayer::Step Command(const std::string& command, std::vector<std::string> args) {
  std::string text = command;
  for (const std::string& arg : args) text += " " + arg;
  return ScriptPlayer::Step{0, command, std::move(args), text};
}

class TutorialHands : public ::testing::Test {
 public:
  void SetUp() override { ASSERT_FALSE(folder.path().empty()); }
  // Starts the game on the data folder and enters the first case; the how-to-play sheet of a
  // new player is closed as it would be.
  void Start() {
    player.reset();
    game.reset();
    game = std::make_unique<GameSession>(folder.path());
    player = std::make_unique<ScriptPlayer>(*game);
    ASSERT_TRUE(game->Open(CASE));
    game->driver().Frames(10);
  }
  void Play(const std::string& command, std::vector<std::string> args) {
    ASSERT_TRUE(player->Play(Command(command, std::move(args))));
  }
  void Frames(int n) { game->driver().Frames(n); }
  // The middle of the open dialog's picture, in screen pixels.
  host::Vec2 DialogCentre() {
    game::ExplorationDialog* dialog = ScriptPlayer::OpenDialog();
    EXPECT_NE(dialog, nullptr);
    if (dialog == nullptr) return {};
    return host::Canvas::WorldToScreenPoint(dialog->ViewportTransform->WorldRect().center());
  }
  // Turns the mouse wheel over the open dialog, one notch a frame.
  void Wheel(int notches) {
    const host::Vec2 at = DialogCentre();
    game->driver().Pointer(host::PointerInput::Type::Move, at);
    for (int i = 0; i < notches; ++i) {
      host::PointerInput wheel;
      wheel.type = host::PointerInput::Type::Wheel;
      wheel.position = at;
      wheel.wheelDelta = {0, 1};
      game->driver().world().System<host::UISystem>().QueuePointer(wheel);
      Frames(1);
    }
    Frames(5);
  }
  void DragTheDialog() {
    const host::Vec2 at = DialogCentre();
    game->driver().Drag(at, at + host::Vec2{-160, 40});
  }
  // The dialog's first word, tapped as the hand shows it.
  void TapTheFirstWord() {
    game::ExplorationDialog* dialog = ScriptPlayer::OpenDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_FALSE(dialog->allHintReferences.empty());
    game::DTTextHint* word = dialog->allHintReferences.front().Get();
    ASSERT_NE(word, nullptr);
    Play("collect", {word->GetColletHintTextKey()});
  }
  void Keep(const char* name) {
    game->driver().SetDrawing(true);
    game->driver().Frames(1);
    game->driver().SetDrawing(false);
    const char* galleryDir = std::getenv("QV_GALLERY_DIR");
    const std::filesystem::path dir = galleryDir != nullptr ? galleryDir : std::filesystem::temp_directory_path();
    ASSERT_TRUE(game->driver().Screenshot((dir / name).string()));
    EXPECT_GT(std::filesystem::file_size(dir / name), 1000u);
  }

  TempFolder folder{"qv-e2e-hands"};
  RecordingAnalytics analytics;
  std::unique_ptr<GameSession> game;
  std::unique_ptr<ScriptPlayer> player;
};

// One pointing hand: what brings it into view, what the player does that it shows, and the
// step it reports.
struct HandCase {
  const char* name;
  Hand type;
  const char* stepName;
  std::function<void(TutorialHands&)> bringIntoView;
  std::function<void(TutorialHands&)> doWhatItShows;
};

class HandOnItsTrigger : public TutorialHands, public ::testing::WithParamInterface<HandCase> {};

TEST_P(HandOnItsTrigger, ShowsUntilDoneThenNeverAgainForThatPlayer) {
  const HandCase& c = GetParam();
  Start();
  c.bringIntoView(*this);
  ASSERT_TRUE(HandShown(c.type)) << "shown on its trigger";
  EXPECT_EQ(analytics.Steps(c.stepName), 0);

  c.doWhatItShows(*this);
  Frames(3);
  EXPECT_FALSE(HandShown(c.type)) << "gone once done";
  for (auto* hand : Hands(c.type)) {
    EXPECT_FALSE(hand->initialised) << "every hand of its kind that woke goes: " << hand->gameObject()->Path();
  }
  EXPECT_EQ(analytics.Steps(c.stepName), 1) << "its first-time step is reported";

  // Its trigger again, in the same run: a dialog closed and opened again.
  if (ScriptPlayer::OpenDialog() != nullptr) Play("close", {ScriptPlayer::OpenDialog()->gameObject()->name()});
  c.bringIntoView(*this);
  EXPECT_FALSE(HandShown(c.type)) << "once per player";

  // And after the game is started again.
  Start();
  c.bringIntoView(*this);
  EXPECT_FALSE(HandShown(c.type)) << "remembered across a restart";
  EXPECT_EQ(analytics.Steps(c.stepName), 1) << "reported once per player";
}

void NoMove(TutorialHands&) {}

INSTANTIATE_TEST_SUITE_P(
    FirstCase, HandOnItsTrigger,
    ::testing::Values(
        HandCase{"TapAHotspot", Hand::TouchHotspot, "First hotspot", NoMove,
                 [](TutorialHands& t) { t.Play("tap", {"hs_logbook"}); }},
        HandCase{"TapAWord", Hand::TouchPhrase, "First text hotspot",
                 [](TutorialHands& t) {
                   if (ScriptPlayer::OpenDialog() == nullptr) t.Play("tap", {"hs_logbook"});
                   t.Frames(70);  // it moves to its word a second after the texts are ready
                 },
                 [](TutorialHands& t) { t.TapTheFirstWord(); }},
        HandCase{"DragADialog", Hand::DragDialog, "First drag dialog",
                 [](TutorialHands& t) {
                   if (ScriptPlayer::OpenDialog() == nullptr) t.Play("tap", {"hs_logbook"});
                   t.Wheel(3);
                 },
                 [](TutorialHands& t) { t.DragTheDialog(); }}),
    [](const ::testing::TestParamInfo<HandCase>& info) { return std::string(info.param.name); });

TEST_F(TutorialHands, TheWordHandPointsFromBelowAtTheFirstWordOfTheLogbook) {
  Start();
  Play("tap", {"hs_logbook"});
  EXPECT_FALSE(HandShown(Hand::TouchPhrase)) << "not before it has moved to its word";
  Frames(70);
  ASSERT_TRUE(HandShown(Hand::TouchPhrase));
  game::ExplorationDialog* dialog = ScriptPlayer::OpenDialog();
  ASSERT_NE(dialog, nullptr);
  game::DTTextHint* word = dialog->allHintReferences.front().Get();
  ASSERT_NE(word, nullptr);
  const host::GameObject* area = word->touchArea.Get() != nullptr ? word->touchArea->gameObject() : word->gameObject();
  const host::Vec2 tip = Hands(Hand::TouchPhrase).front()->transform()->position();
  const host::Rect rect = area->transform()->WorldRect();
  EXPECT_NEAR(tip.x, rect.center().x, 1.0f);
  EXPECT_NEAR(tip.y, rect.y, 1.0f) << "at the word's bottom edge";
}

TEST_F(TutorialHands, AWordAddedByAHotspotLeavesTheWordHandInPlace) {
  Start();
  Play("tap", {"hs_lantern"});  // adds a word without tapping one
  EXPECT_TRUE(Hands(Hand::TouchHotspot).empty()) << "a hotspot was tapped";
  Play("tap", {"hs_logbook"});
  Frames(70);
  EXPECT_TRUE(HandShown(Hand::TouchPhrase)) << "the player has not tapped a word yet";
}

TEST_F(TutorialHands, ARoomOfTheFirstCaseAsAPicture) {
  Start();
  Frames(40);
  ASSERT_TRUE(HandShown(Hand::TouchHotspot));
  Keep("tutorial-room.png");
}

// The note on the first card found wrong, and the help seal's check reported to analytics.
class WrongCard : public TutorialHands {
 protected:
  static constexpr const char* NOTE = "TutorialIncorrect/Panel/Sheet";
  // Collects the words of the lamp room and the landing and opens the desk.
  void CollectAndOpenTheDesk() {
    Play("tap", {"hs_logbook"});
    for (const char* word : {"HINT_SIX", "HINT_LIT", "HINT_LAMP", "HINT_MIDNIGHT", "HINT_MARTA", "HINT_ROWED",
                             "HINT_LOGBOOK"}) {
      Play("collect", {word});
    }
    Play("close", {LOGBOOK});
    Play("tap", {"hs_stairs_down"});
    Play("tap", {"hs_boat"});
    Play("tap", {"hs_letter"});
    Play("collect", {"HINT_ELIAS"});
    Play("collect", {"HINT_HOLM"});
    Play("close", {"dlg_letter"});
    Play("open-thinking", {});
    game->TapTutorialsAway();  // the desk's own note
  }

  // Fills a card, one blank after the other; true when the note did not show before it was full.
  bool Fill(const std::string& card, const std::vector<std::pair<std::string, std::string>>& words) {
    bool early = false;
    for (const auto& [pid, word] : words) {
      early = early || Shown(NOTE);
      if (!player->Play(Command("place", {card, pid, word}))) return false;
    }
    Frames(10);
    return !early;
  }
};

TEST_F(WrongCard, TheFirstWrongCardBringsItsNoteOnceAndTheSealsCheckIsReported) {
  Start();
  CollectAndOpenTheDesk();
  // The visitor's card, first and last name swapped.
  ASSERT_TRUE(Fill("Postcard_Visitor", {{"pid_visitor_first", "HINT_HOLM"}, {"pid_visitor_last", "HINT_MARTA"}}))
      << "not before the card is full";
  ASSERT_TRUE(Shown(NOTE)) << "the first card found wrong";
  Keep("tutorial-incorrect.png");
  ASSERT_TRUE(player->Press(std::string(NOTE) + "/Close"));
  EXPECT_FALSE(Shown(NOTE));

  // The seal on the wrong card opens the help note; its check is reported before it runs.
  game::ThinkingElement* visitor = ScriptPlayer::Element("Postcard_Visitor");
  ASSERT_NE(visitor, nullptr);
  host::GameObject* seal = ScriptPlayer::FindBelow(visitor->gameObject(), "HelpButton");
  ASSERT_NE(seal, nullptr);
  ASSERT_TRUE(seal->activeInHierarchy()) << "the seal shows on a wrong card";
  ASSERT_TRUE(player->Press(seal->Path()));
  ASSERT_TRUE(Shown("ThinkingHelp/Panel/Sheet"));
  Keep("tutorial-help.png");
  ASSERT_TRUE(player->Press("ThinkingHelp/Panel/Sheet/Check"));
  const RecordingAnalytics::Event* used = nullptr;
  for (const auto& event : analytics.events) {
    if (event.name == "mistake_checker_used") used = &event;
  }
  ASSERT_NE(used, nullptr);
  const host::AnalyticsParams expected{{"profile_id", std::string("TE9DQUxVU0VS")},
                                       {"chapter_number", 1},
                                       {"scenario_number", 1},
                                       {"scenario_package_name", std::string("MainGame")},
                                       {"hints_collected", 12},
                                       {"hints_total", 13},
                                       {"puzzle_panel_name", std::string("Postcard_Story")},
                                       {"mistakechecker_uses_left", 3}};
  EXPECT_EQ(used->params, expected);
  // A second check counts the first.
  ASSERT_TRUE(player->Press(seal->Path()));
  ASSERT_TRUE(player->Press("ThinkingHelp/Panel/Sheet/Check"));
  ASSERT_EQ(analytics.events.back().name, "mistake_checker_used");
  EXPECT_EQ(analytics.events.back().params.back(), (host::AnalyticsParams::value_type{"mistakechecker_uses_left", 2}));

  // A second wrong card brings no note, in this run or the next.
  ASSERT_TRUE(Fill("Postcard_Story", {{"pid_time", "HINT_SIX"}, {"pid_culprit", "HINT_ELIAS"}, {"pid_deed", "HINT_ROWED"},
                                      {"pid_weapon", "HINT_OAR"}}));
  EXPECT_NE(ScriptPlayer::Header("Postcard_Story"), "Everything is filled in correctly.");
  EXPECT_FALSE(Shown(NOTE)) << "once per player";
  Start();
  Play("open-thinking", {});
  ASSERT_TRUE(Fill("Postcard_Story", {{"pid_time", "HINT_MIDNIGHT"}}));
  EXPECT_FALSE(Shown(NOTE)) << "remembered across a restart";
}

}  // namespace
}  // namespace e2e
