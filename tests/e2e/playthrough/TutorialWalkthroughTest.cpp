// A player new to the game, from a fresh data folder, from the launch into the first case and
// through what it teaches, with the pointer only: the how-to-play sheet on entering, the hand on
// a hotspot of the first room, the hand on the first word of the logbook, the hand in the
// zoomed logbook, the note on the desk, the note on the first wrong card, the help seal's note
// and the tips it leads to. Each tutorial is checked to be on screen when the player needs it
// and gone once they have done what it shows. With QV_WALKTHROUGH_DIR set, every step is kept
// there as a numbered picture ("01-how-to-play.png", ...), the way a new player sees it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/dynamictext/DTTextHint.h"
#include "game/navigation/ScreenFader.h"
#include "game/scenario/ExplorationDialog.h"
#include "game/scenario/ScenarioController.h"
#include "game/scenario/TutorialTouchAnimation.h"
#include "game/thinking/ThinkingElement.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "host/ui/Canvas.h"
#include "host/ui/UISystem.h"
#include "tests/e2e/playthrough/GameSession.h"
#include "tests/e2e/playthrough/ScriptPlayer.h"
#include "tests/e2e/selection/IntermissionSteps.h"
#include "tests/e2e/selection/SelectionSession.h"

namespace e2e {
namespace {

using Hand = game::TutorialTouchAnimation::TutorialType;

constexpr const char* CASE = "chapter_01_scenario_01";

bool Shown(const std::string& path) {
  const host::GameObject* object = host::GameObject::Find(path);
  return object != nullptr && object->activeInHierarchy();
}

bool HandShown(Hand type) {
  for (auto* hand : host::World::Current().FindObjectsOfType<game::TutorialTouchAnimation>(true)) {
    if (hand->tutorialType == type && hand->IsHandShown()) return true;
  }
  return false;
}

ScriptPlayer::Step Command(const std::string& command, std::vector<std::string> args) {
  std::string text = command;
  for (const std::string& arg : args) text += " " + arg;
  return ScriptPlayer::Step{0, command, std::move(args), text};
}

class Walkthrough : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path().empty());
    game = std::make_unique<GameSession>(folder.path());
    player = std::make_unique<ScriptPlayer>(*game);
    const char* dir = std::getenv("QV_WALKTHROUGH_DIR");
    if (dir != nullptr) pictures = dir;
  }
  // Keeps the frame in view as the next numbered picture, when asked to.
  void See(const std::string& what) {
    if (pictures.empty()) return;
    game->driver().SetDrawing(true);
    game->driver().Frames(1);
    game->driver().SetDrawing(false);
    ++seen;
    const std::string name = (seen < 10 ? "0" : "") + std::to_string(seen) + "-" + what + ".png";
    ASSERT_TRUE(game->driver().Screenshot((pictures / name).string()));
  }
  void Play(const std::string& command, std::vector<std::string> args) {
    ASSERT_TRUE(player->Play(Command(command, std::move(args))));
  }
  void Frames(int n) { game->driver().Frames(n); }
  host::Vec2 DialogCentre() {
    game::ExplorationDialog* dialog = ScriptPlayer::OpenDialog();
    if (dialog == nullptr) return {};
    return host::Canvas::WorldToScreenPoint(dialog->ViewportTransform->WorldRect().center());
  }

  TempFolder folder{"qv-e2e-walkthrough"};
  std::unique_ptr<GameSession> game;
  std::unique_ptr<ScriptPlayer> player;
  std::filesystem::path pictures;
  int seen = 0;
};

TEST_F(Walkthrough, ANewPlayerIsShownEachMoveOfTheFirstCaseWhenTheyNeedIt) {
  // From the launch to the first case.
  ASSERT_TRUE(game->Boot(GameSession::Splash::Press));
  ASSERT_TRUE(player->Press("MainMenu/Packages/MainGame"));
  ASSERT_TRUE(WaitForScene(*game, "ScenarioSelection"));
  for (int i = 0; i < 120 && game::ScreenFader::isAnimating(); ++i) Frames(1);
  ASSERT_TRUE(player->Press(std::string(PAGE) + "Case01"));
  ASSERT_TRUE(SkipIntermission(*game));
  for (int i = 0; i < GameSession::MAX_START_FRAMES * 2 && !game->Started(); ++i) Frames(1);
  ASSERT_TRUE(game->Started());
  for (int i = 0; i < 120 && game::ScreenFader::isAnimating(); ++i) Frames(1);
  Frames(20);

  // The how-to-play sheet, page by page.
  const std::string sheet = "HowToPlay/Panel/Sheet";
  ASSERT_TRUE(Shown(sheet)) << "the sheet greets a new player";
  for (int page = 1; page <= 4; ++page) {
    See("how-to-play-" + std::to_string(page));
    ASSERT_TRUE(player->Press(sheet + "/Next"));
  }
  ASSERT_FALSE(Shown(sheet));
  Frames(30);

  // The room: a hand on the logbook.
  ASSERT_TRUE(HandShown(Hand::TouchHotspot));
  See("room-hand");
  Play("tap", {"hs_logbook"});
  EXPECT_FALSE(HandShown(Hand::TouchHotspot));

  // The logbook: a hand on its first word, a second later.
  Frames(70);
  ASSERT_TRUE(HandShown(Hand::TouchPhrase));
  See("logbook-word-hand");
  game::ExplorationDialog* logbook = ScriptPlayer::OpenDialog();
  ASSERT_NE(logbook, nullptr);
  Play("collect", {logbook->allHintReferences.front()->GetColletHintTextKey()});
  EXPECT_FALSE(HandShown(Hand::TouchPhrase));
  Frames(40);
  See("logbook-word-collected");

  // The wheel zooms in; a hand shows the drag.
  const host::Vec2 at = DialogCentre();
  game->driver().Pointer(host::PointerInput::Type::Move, at);
  for (int i = 0; i < 3; ++i) {
    host::PointerInput wheel;
    wheel.type = host::PointerInput::Type::Wheel;
    wheel.position = at;
    wheel.wheelDelta = {0, 1};
    game->driver().world().System<host::UISystem>().QueuePointer(wheel);
    Frames(1);
  }
  Frames(20);
  ASSERT_TRUE(HandShown(Hand::DragDialog));
  See("logbook-zoomed-drag-hand");
  game->driver().Drag(at, at + host::Vec2{-160, 40});
  EXPECT_FALSE(HandShown(Hand::DragDialog));
  // And back out, to reach every word.
  for (int i = 0; i < 4; ++i) {
    host::PointerInput wheel;
    wheel.type = host::PointerInput::Type::Wheel;
    wheel.position = at;
    wheel.wheelDelta = {0, -1};
    game->driver().world().System<host::UISystem>().QueuePointer(wheel);
    Frames(1);
  }
  Frames(10);

  // The rest of the words, as the solution script gathers them.
  for (const char* word : {"HINT_SIX", "HINT_LIT", "HINT_LAMP", "HINT_MIDNIGHT", "HINT_MARTA", "HINT_ROWED", "HINT_LOGBOOK"}) {
    if (!ScriptPlayer::InSlots(word)) Play("collect", {word});
  }
  Play("close", {"dlg_logbook"});
  Play("tap", {"hs_stairs_down"});
  Play("tap", {"hs_boat"});
  Play("tap", {"hs_letter"});
  Play("collect", {"HINT_ELIAS"});
  Play("collect", {"HINT_HOLM"});
  Play("close", {"dlg_letter"});
  See("landing");

  // The desk, with its note.
  ASSERT_TRUE(player->Press("TopMenu/ThinkingToggle/Arrow"));
  Frames(30);
  ASSERT_TRUE(Shown("TutorialDesk/Panel/Sheet"));
  See("desk-note");
  ASSERT_TRUE(player->Press("TutorialDesk/Panel/Sheet/Close"));
  See("desk");

  // A card filled in wrong: its note, then the seal's note and the tips.
  Play("place", {"Postcard_Visitor", "pid_visitor_first", "HINT_HOLM"});
  See("card-half-filled");
  Play("place", {"Postcard_Visitor", "pid_visitor_last", "HINT_MARTA"});
  Frames(10);
  ASSERT_TRUE(Shown("TutorialIncorrect/Panel/Sheet"));
  See("wrong-card-note");
  ASSERT_TRUE(player->Press("TutorialIncorrect/Panel/Sheet/Close"));
  See("wrong-card");
  host::GameObject* seal = ScriptPlayer::FindBelow(ScriptPlayer::Element("Postcard_Visitor")->gameObject(), "HelpButton");
  ASSERT_NE(seal, nullptr);
  ASSERT_TRUE(player->Press(seal->Path()));
  ASSERT_TRUE(Shown("ThinkingHelp/Panel/Sheet"));
  See("help-note");
  ASSERT_TRUE(player->Press("ThinkingHelp/Panel/Sheet/Check"));
  Frames(30);
  See("mistakes-checked");
  ASSERT_TRUE(player->Press(seal->Path()));
  ASSERT_TRUE(player->Press("ThinkingHelp/Panel/Sheet/Tips"));
  Frames(30);
  See("tips");
}

}  // namespace
}  // namespace e2e
