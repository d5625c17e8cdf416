// A case whose file names what the content does not have (tests/fixtures/content/faulty_case):
// its room's picture is missing, a hotspot opens a dialog the file does not have, another adds
// a word no string table knows, a third leads to a room the file does not have. The case
// still opens and plays, the broken picture shows where the room's picture is missing (and
// only there), and each fault is logged once in the run, naming the file and the field,
// however often the scene is built and the hotspots pressed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scenario/ExplorationDialog.h"
#include "host/ui/Image.h"
#include "tests/e2e/playthrough/GameSession.h"
#include "tests/e2e/playthrough/ScriptPlayer.h"

namespace e2e {
namespace {

constexpr const char* CASE = "chapter_01_scenario_01";
constexpr const char* FILE_NAME = "faulty_case/scenarios/chapter_01_scenario_01.json";

struct Fault {
  const char* pointer;  // the field
  const char* names;    // what the line names
};
const std::vector<Fault>& Faults() {
  static const std::vector<Fault> faults = {
      {"/explorationElements/0/backgroundParameters/backgroundAsset", "art/faulty_case/no_such_room.svg"},
      {"/explorationElements/0/hotspots/0/hotspotActions/0/actionValue", "dlg_nowhere"},
      {"/explorationElements/0/hotspots/1/hotspotActions/0/actionValue", "HINT_NOWHERE"},
      {"/explorationElements/0/hotspots/2/hotspotActions/0/actionValue", "bg_cellar"},
  };
  return faults;
}

class FaultyCase : public ::testing::Test {
 protected:
  FaultyCase() : game(folder.path(), std::string(QV_FIXTURES_DIR) + "/content/faulty_case") {}

  host::GameObject* Hotspot(const std::string& id) {
    const game::ScenarioController* scenario = game::ScenarioController::Instance();
    return ScriptPlayer::FindBelow(scenario != nullptr ? scenario->CurrentBackground() : nullptr, "Hotspot:" + id);
  }
  void Tap(const std::string& hotspot) {
    host::GameObject* object = Hotspot(hotspot);
    ASSERT_NE(object, nullptr) << hotspot;
    game.driver().Tap(host::Canvas::WorldToScreenPoint(object->transform()->WorldRect().center()));
    game.driver().Frames(30);
  }
  // The lines logged so far that name the file and the field, and the whole of each.
  std::vector<std::string> LinesOf(const Fault& fault) {
    std::vector<std::string> lines;
    const std::string start = std::string(FILE_NAME) + ": " + fault.pointer + ": ";
    for (const auto& entry : game.driver().log().Entries()) {
      if (entry.text.rfind(start, 0) == 0) lines.push_back(entry.text);
    }
    return lines;
  }

  TempFolder folder;
  GameSession game;
};

TEST_F(FaultyCase, OpensAndLogsEachFaultOnceWithItsFileAndField) {
  ASSERT_TRUE(game.Open(CASE)) << "the case opens";
  const game::ScenarioController* scenario = game::ScenarioController::Instance();
  ASSERT_NE(scenario->CurrentBackground(), nullptr);
  EXPECT_EQ(scenario->CurrentBackground()->name(), "bg_room");

  // Pressing what is broken does nothing of it, twice over, and the scene built again.
  for (int round = 0; round < 2; ++round) {
    Tap("hs_cupboard");
    EXPECT_EQ(ScriptPlayer::OpenDialog(), nullptr) << "no dialog to open";
    Tap("hs_scrap");
    Tap("hs_cellar_door");
    EXPECT_EQ(scenario->CurrentBackground()->name(), "bg_room") << "no room to go to";
    ASSERT_TRUE(game.Open(CASE)) << "built again";
    scenario = game::ScenarioController::Instance();
  }
  for (const Fault& fault : Faults()) {
    const std::vector<std::string> lines = LinesOf(fault);
    ASSERT_EQ(lines.size(), 1u) << fault.pointer;
    EXPECT_NE(lines[0].find(fault.names), std::string::npos) << lines[0];
  }

  // What is sound still plays: the note opens and its word is collected.
  Tap("hs_note");
  game::ExplorationDialog* note = ScriptPlayer::OpenDialog();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->gameObject()->name(), "dlg_note");
  ScriptPlayer player(game);
  EXPECT_TRUE(player.Play(ScriptPlayer::Step{0, "collect", {"HINT_LAMP"}, "collect HINT_LAMP"}));
  EXPECT_TRUE(ScriptPlayer::InSlots("HINT_LAMP"));
}

TEST_F(FaultyCase, TheBrokenPictureShowsWhereTheRoomsPictureIsMissing) {
  ASSERT_TRUE(game.Open(CASE));
  host::GameObject* picture = host::GameObject::Find("Exploration/VisibleBackgrounds/bg_room/Picture");
  ASSERT_NE(picture, nullptr);
  const host::Image* image = picture->GetComponent<host::Image>();
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image->sprite(), nullptr);
  EXPECT_TRUE(image->sprite()->missing());
  // Only there: the hotspots' marks and the interface have their pictures.
  const host::GameObject* mark = ScriptPlayer::FindBelow(Hotspot("hs_cupboard"), "Marker");
  ASSERT_NE(mark, nullptr);
  ASSERT_NE(mark->GetComponent<host::Image>()->sprite(), nullptr);
  EXPECT_FALSE(mark->GetComponent<host::Image>()->sprite()->missing());
  const host::GameObject* toggle = host::GameObject::Find("TopMenu/ThinkingToggle");
  ASSERT_NE(toggle, nullptr);
  EXPECT_FALSE(toggle->GetComponent<host::Image>()->sprite()->missing());
}

}  // namespace
}  // namespace e2e
