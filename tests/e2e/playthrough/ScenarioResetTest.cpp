// The pause menu's reset of a case, played with the pointer: part of the first case is played
// (words collected, places looked at, a card filled in, a dialog left open), the case is reset
// from the menu and, while it loads again, the player keeps tapping where the rooms' hotspots,
// the notebook and the menu were. The case must come back fresh, nothing of the old play may
// return to the preference file, and the fresh case must still play to its end.
// Also the top bar's back button, and the menu opened and closed.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "game/core/EventHandler.h"
#include "game/core/UIDialog.h"
#include "game/core/UIDialogManager.h"
#include "game/core/events/InputEvents.h"
#include "game/inventory/HintSelectionPanel.h"
#include "game/navigation/ScreenFader.h"
#include "game/progress/PlayerProfileController.h"
#include "game/scenario/ScenarioMenu.h"
#include "game/scenario/ScenarioMenuReloadBlock.h"
#include "host/scene/SceneManager.h"
#include "tests/e2e/playthrough/GameSession.h"
#include "tests/e2e/playthrough/PlayState.h"
#include "tests/e2e/playthrough/ScriptPlayer.h"

namespace e2e {
namespace {

constexpr const char* CASE = "chapter_01_scenario_01";
constexpr const char* PREFIX = "LOCALUSER_MainGame_01_";

// What the preference file holds, read through a connection of its own: what a restarted
// game would find.
std::map<std::string, std::string> Durable(const std::filesystem::path& dataFolder) {
  std::map<std::string, std::string> values;
  sqlite3* db = nullptr;
  const std::string file = PreferenceFile(dataFolder).string();
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "the preference file can not be read";
    sqlite3_close(db);
    return values;
  }
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &statement, nullptr);
  while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    values[key != nullptr ? key : ""] = value != nullptr ? value : "";
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return values;
}

// The records of the case, without the bookkeeping that every save stamps.
std::map<std::string, std::string> CaseRecords(const std::map<std::string, std::string>& all) {
  std::map<std::string, std::string> records;
  for (const auto& [key, value] : all) {
    if (key.rfind(PREFIX, 0) == 0) records[key] = value;
  }
  return records;
}

class ScenarioReset : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path().empty());
    game = std::make_unique<GameSession>(folder.path());
    player = std::make_unique<ScriptPlayer>(*game);
    steps = ScriptPlayer::Read(ScriptPlayer::SolutionFile(CASE), player->onFault);
    ASSERT_FALSE(steps.empty());
  }

  void PlayThrough(const std::string& text) {
    const auto until = std::find_if(steps.begin() + static_cast<long>(next), steps.end(),
                                    [&text](const ScriptPlayer::Step& s) { return s.text == text; });
    ASSERT_NE(until, steps.end()) << "the script has no step " << text;
    ASSERT_TRUE(player->Play(std::vector<ScriptPlayer::Step>(steps.begin() + static_cast<long>(next), until + 1)));
    next = static_cast<std::size_t>(until + 1 - steps.begin());
  }

  host::Vec2 CentreOf(const std::string& path) { return game->driver().CentreOf(path); }
  void ResetMidCaseAndTapThroughTheLoad(bool withoutFader);

  TempFolder folder{"qv-e2e-reset"};
  std::unique_ptr<GameSession> game;
  std::unique_ptr<ScriptPlayer> player;
  std::vector<ScriptPlayer::Step> steps;
  std::size_t next = 0;
};

// Plays part of the case, resets it from the menu and taps through the load; then checks the
// fresh case, the preference file, and plays the case to its end.
void ScenarioReset::ResetMidCaseAndTapThroughTheLoad(bool withoutFader) {
  PlayThrough("expect-solved Panel_Traces");
  ASSERT_TRUE(player->Press("TopMenu/ThinkingToggle/Arrow"));  // back to the rooms
  const game::HintSelectionPanel* notebook = game::ScenarioController::Instance()->hintSelectionPanel.Get();
  if (notebook != nullptr && notebook->isShowing()) {
    ASSERT_TRUE(player->Press("Inventory/Panel/InventoryButton"));
  }
  const std::string room = "Exploration/VisibleBackgrounds/bg_lamp_room/Picture/";
  // Where a player's finger would fall during the load: the room's marks, the notebook, the
  // desk's tab and the menu button.
  std::vector<host::Vec2> taps = {CentreOf(room + "Hotspot:hs_lantern"), CentreOf(room + "Hotspot:hs_stairs_down"),
                                  CentreOf("TopMenu/ThinkingToggle/Arrow"), CentreOf("TopMenu/Menu")};
  ASSERT_TRUE(player->Play(ScriptPlayer::Step{0, "tap", {"hs_logbook"}, "tap hs_logbook"}));
  ASSERT_NE(ScriptPlayer::OpenDialog(), nullptr) << "the logbook stays open while the case is reset";
  taps.push_back(CentreOf(room + "Hotspot:hs_logbook"));

  const PlayState before = PlayState::Read();
  ASSERT_GT(before.WordCount(), 1);
  ASSERT_FALSE(before.seenHotspots.empty());
  ASSERT_FALSE(before.placements.at("Panel_Traces").empty());
  const std::map<std::string, std::string> storeBefore = Durable(folder.path());

  ASSERT_TRUE(player->Press("TopMenu/Menu"));
  game::ScenarioMenu* menu = game::ScenarioController::Instance()->scenarioMenu.Get();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->IsScenarioMenuOpened());
  ASSERT_TRUE(player->Press("ScenarioMenu/Reset"));
  const host::ObjectId oldController = game::ScenarioController::Instance()->Id();
  if (withoutFader) {
    // A game whose fade takes no time: the old scene runs on with nothing over it.
    if (game::ScreenFader* fader = game::ScreenFader::Instance()) host::Destroy(fader->gameObject());
    game->driver().Frames(1);
    ASSERT_EQ(game::ScreenFader::Instance(), nullptr);
  }
  game->driver().Tap("ResetConfirmation/Confirm");

  // Tap, a frame at a time, until the reloaded case has started.
  int frames = 0;
  for (; frames < 600; ++frames) {
    const game::ScenarioController* now = game::ScenarioController::Instance();
    if (now != nullptr && now->Id() != oldController && now->IsStarted()) break;
    game->driver().Tap(taps[static_cast<std::size_t>(frames) % taps.size()]);
    const game::ScenarioController* started = game::ScenarioController::Instance();
    const bool fresh = started != nullptr && started->Id() != oldController && started->IsStarted();
    EXPECT_TRUE(fresh || game::ScenarioMenuReloadBlock::Instance() != nullptr) << "the pointer is free at frame " << frames;
  }
  ASSERT_LT(frames, 600) << "the case never started again";
  game->driver().Frames(60);
  EXPECT_EQ(game::ScenarioMenuReloadBlock::Instance(), nullptr) << "the pointer is given back";
  EXPECT_FALSE(game::PlayerProfileController::Instance()->IsSaveHeld());

  const PlayState after = PlayState::Read();
  EXPECT_EQ(after.WordCount(), 1) << "only the word the case gives at its start";
  EXPECT_TRUE(ScriptPlayer::InSlots("HINT_KEEPER"));
  EXPECT_TRUE(after.seenHotspots.empty());
  EXPECT_TRUE(after.collectedHintspots.empty());
  EXPECT_TRUE(after.discoveredItems.empty());
  EXPECT_TRUE(after.hotspotsLookingSeen.empty());
  for (const auto& [card, blanks] : after.placements) EXPECT_TRUE(blanks.empty()) << card;
  EXPECT_EQ(ScriptPlayer::OpenDialog(), nullptr);
  EXPECT_FALSE(game::ScenarioController::Instance()->IsScenarioSavedAsCompleted());

  // The whole file: every record of the case is empty (the slots hold the start's word; the
  // reset writes each record it clears, so records never written before appear, empty, and
  // join the registry at its end); every other key is as it was, apart from the bookkeeping
  // of the saves.
  const std::map<std::string, std::string> storeAfter = Durable(folder.path());
  const std::string slotsKey = std::string(PREFIX) + "hintslots";
  for (const auto& [key, value] : CaseRecords(storeBefore)) EXPECT_EQ(storeAfter.count(key), 1u) << key;
  for (const auto& [key, value] : CaseRecords(storeAfter)) {
    EXPECT_EQ(value, key == slotsKey ? "HINT_KEEPER" + std::string(65, ',') : "") << key;
  }
  for (const auto& [key, value] : storeBefore) {
    if (key.rfind(PREFIX, 0) == 0 || key.find("_LastLocalSaveTime") != std::string::npos ||
        key.find("_timesSaved") != std::string::npos) {
      continue;
    }
    const std::string now = storeAfter.count(key) ? storeAfter.at(key) : "<deleted>";
    if (key == "LOCALUSER") {
      EXPECT_EQ(now.rfind(value, 0), 0u) << "the registry only gains entries";
    } else {
      EXPECT_EQ(now, value) << key;
    }
  }

  // The fresh case plays to its end as the first time.
  ASSERT_TRUE(player->Play(std::vector<ScriptPlayer::Step>(steps.begin() + 1, steps.end())));
  EXPECT_TRUE(game::ScenarioController::Instance()->IsScenarioSavedAsCompleted());
  EXPECT_EQ(PlayState::Read().WordCount(), 17);
}

TEST_F(ScenarioReset, AResetCaseComesBackFreshWhateverIsTappedDuringTheLoadAndPlaysToTheEnd) {
  ResetMidCaseAndTapThroughTheLoad(false);
}

// Without the fader's black over the old scene the reset itself keeps the taps and the saves
// of the scene being left away.
TEST_F(ScenarioReset, WithoutTheFadeTheOldSceneStillCanNotTouchTheResetCase) {
  ResetMidCaseAndTapThroughTheLoad(true);
}

TEST_F(ScenarioReset, TheMenuOpensAndClosesWithItsButtonsAndThePadButtons) {
  ASSERT_TRUE(player->Play(steps.front()));
  game::ScenarioMenu* menu = game::ScenarioController::Instance()->scenarioMenu.Get();
  ASSERT_NE(menu, nullptr);
  const struct {
    const char* what;
    std::function<void()> open;
    std::function<void()> close;
  } cases[] = {
      {"menu button, then a tap beside the sheet", [&] { player->Press("TopMenu/Menu"); },
       [&] {
         game->driver().Tap(host::Vec2{60, 660});
         game->driver().Frames(2);
       }},
      {"menu button, then continue", [&] { player->Press("TopMenu/Menu"); },
       [&] { player->Press("ScenarioMenu/Continue"); }},
      {"start button, then back button",
       [&] {
         game::EventHandler::Instance().Publish(game::StartButtonEvent());
         game->driver().Frames(2);
       },
       [&] {
         game::EventHandler::Instance().Publish(game::BackButtonEvent());
         game->driver().Frames(2);
       }},
  };
  // The sheet tells the chapter and the case, their hint words as plain words.
  ASSERT_NE(menu->chapterText.Get(), nullptr);
  EXPECT_EQ(menu->chapterText->text(), "Chapter One: The Lighthouse");
  ASSERT_NE(menu->introText.Get(), nullptr);
  EXPECT_EQ(menu->introText->text(),
            "The lamp burned all night, yet by morning the keeper was gone. Only the sea saw what happened.");

  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.open();
    EXPECT_TRUE(menu->IsScenarioMenuOpened());
    EXPECT_EQ(game::UIDialogManager::GetActivedialog(), menu->GetScenarioMenuDialog());
    c.close();
    EXPECT_FALSE(menu->IsScenarioMenuOpened());
    EXPECT_FALSE(game::UIDialogManager::HasDialogActive());
  }

  // A cancelled reset changes nothing and leaves the menu open.
  player->Press("TopMenu/Menu");
  player->Press("ScenarioMenu/Reset");
  ASSERT_NE(host::GameObject::Find("ResetConfirmation/Cancel"), nullptr);
  player->Press("ResetConfirmation/Cancel");
  EXPECT_EQ(host::GameObject::Find("ResetConfirmation"), nullptr);
  EXPECT_TRUE(menu->IsScenarioMenuOpened());
  EXPECT_TRUE(ScriptPlayer::InSlots("HINT_KEEPER"));
}

TEST_F(ScenarioReset, TheBackButtonGoesToTheCaseSelectionAtOnce) {
  // The selection screen is another screen's; a stand-in is enough to see it asked for.
  if (host::SceneManager::Current().BuildIndexOf("ScenarioSelection") < 0) {
    host::SceneManager::Current().Register("ScenarioSelection", [](host::Scene&) {});
  }
  ASSERT_TRUE(player->Play(steps.front()));
  ASSERT_TRUE(player->Press("TopMenu/Back"));
  ASSERT_NE(host::SceneManager::Current().GetActiveScene(), nullptr);
  EXPECT_EQ(host::SceneManager::Current().GetActiveScene()->name(), "ScenarioSelection");
  EXPECT_EQ(game::ScenarioController::Instance(), nullptr);
}

// The menu over the room and the question before a reset, as pictures. Set QV_GALLERY_DIR to
// keep them (docs/gallery); otherwise they go to the temporary folder.
TEST_F(ScenarioReset, TheMenuAndTheResetQuestionAsPictures) {
  ASSERT_TRUE(player->Play(steps.front()));
  const auto keep = [&](const char* name) {
    game->driver().SetDrawing(true);
    game->driver().Frames(1);
    game->driver().SetDrawing(false);
    const char* galleryDir = std::getenv("QV_GALLERY_DIR");
    const std::filesystem::path dir = galleryDir != nullptr ? galleryDir : std::filesystem::temp_directory_path();
    ASSERT_TRUE(game->driver().Screenshot((dir / name).string()));
    EXPECT_GT(std::filesystem::file_size(dir / name), 1000u);
  };
  ASSERT_TRUE(player->Press("TopMenu/Menu"));
  keep("scenario-menu.png");
  ASSERT_TRUE(player->Press("ScenarioMenu/Reset"));
  keep("scenario-menu-reset.png");
}

}  // namespace
}  // namespace e2e
