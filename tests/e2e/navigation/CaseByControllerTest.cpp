// The first case played with a controller only: the typed introduction and the how-to-play
// sheet closed, a hotspot of the room pressed, the words of its dialog collected one by one and
// the dialog closed by its cross, the desk slid up, its note closed, a blank chosen and filled
// from the notebook's grid of cells, the case's menu and its tips. Each press is a submit on
// the highlight, and each answers exactly as the tap on the same thing does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/dynamictext/DTDropInLabelHintSelection.h"
#include "game/dynamictext/DTDropinLabel.h"
#include "game/dynamictext/DTTextHint.h"
#include "game/inventory/HintSelectionPanel.h"
#include "game/scenario/ExplorationController.h"
#include "game/scenario/ExplorationDialog.h"
#include "game/scenario/ScenarioController.h"
#include "game/scenario/TextIntroScreen.h"
#include "game/thinking/ThinkingController.h"
#include "game/thinking/ThinkingElement.h"
#include "tests/e2e/navigation/ControllerSteps.h"
#include "tests/e2e/playthrough/GameSession.h"
#include "tests/e2e/selection/SelectionSession.h"

namespace e2e {
namespace {

using game::NavigationDirection;

constexpr const char* FIRST = "chapter_01_scenario_01";

bool Shown(const std::string& path) {
  const host::GameObject* object = host::GameObject::Find(path);
  return object != nullptr && object->activeInHierarchy();
}

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

game::ExplorationDialog* OpenDialog() {
  const game::ExplorationController* rooms = game::ExplorationController::Instance();
  if (rooms == nullptr) return nullptr;
  for (const auto& ref : rooms->dialogs) {
    host::GameObject* object = ref.Get();
    auto* dialog = object != nullptr ? object->GetComponent<game::ExplorationDialog>() : nullptr;
    if (dialog != nullptr && object->activeInHierarchy() && !dialog->IsClosing()) return dialog;
  }
  return nullptr;
}

class CaseByController : public ::testing::Test {
 protected:
  // Loads the case and gets past its introduction and the how-to-play sheet by controller.
  void SetUp() override {
    game.driver().world().scenes().LoadScene(FIRST);
    for (int i = 0; i < GameSession::MAX_START_FRAMES && !game.Started(); ++i) game.driver().Frames(1);
    ASSERT_TRUE(game.Started());
    pad.Use();
    // The typed introduction takes a press once its text is out; its blackout is its only stop.
    for (int i = 0; i < 400 && Shown(game::TextIntroScreen::NAME); ++i) {
      if (i % 40 == 39) pad.Submit(1);
      game.driver().Frames(1);
    }
    ASSERT_FALSE(Shown(game::TextIntroScreen::NAME)) << "the introduction went with a submit";
    for (int i = 0; i < 60 && !Shown(GameSession::HOW_TO_PLAY_CLOSE); ++i) game.driver().Frames(1);
    ASSERT_TRUE(Shown(GameSession::HOW_TO_PLAY_CLOSE)) << "the how-to-play sheet opens on the first case";
    // The sheet's pages: its own buttons only, none of the room under it.
    pad.Move(NavigationDirection::Next);
    EXPECT_TRUE(StartsWith(ControllerSteps::Highlighted(), "HowToPlay/")) << ControllerSteps::Highlighted();
    ASSERT_TRUE(pad.Press(GameSession::HOW_TO_PLAY_CLOSE));
    game.driver().Frames(30);
    ASSERT_FALSE(Shown(GameSession::HOW_TO_PLAY_CLOSE));
  }

  TempFolder folder{"qv-e2e-pad-case"};
  GameSession game{folder.path()};
  ControllerSteps pad{game};
};

TEST_F(CaseByController, RoomDialogWordsAndClose) {
  // The room: its hotspots and the bars over it are stops.
  ASSERT_TRUE(pad.Reach("Hotspot:hs_logbook")) << "visited " << pad.visited.size();
  EXPECT_TRUE(ControllerSteps::FrameShown());
  bool barSeen = false;
  for (const std::string& stop : pad.visited) barSeen = barSeen || StartsWith(stop, "TopMenu/");
  ASSERT_TRUE(pad.Reach("TopMenu/Menu"));
  ASSERT_TRUE(pad.Reach("Hotspot:hs_logbook"));
  pad.Submit(60);
  game::ExplorationDialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr) << "the hotspot opened its dialog";
  EXPECT_EQ(dialog->gameObject()->name(), "dlg_logbook");

  // Over the dialog only its words, hotspots and cross are in reach.
  pad.Move(NavigationDirection::Next);
  const std::string dialogPath = dialog->gameObject()->Path();
  for (int i = 0; i < 12; ++i) {
    EXPECT_TRUE(StartsWith(ControllerSteps::Highlighted(), dialogPath + "/")) << ControllerSteps::Highlighted();
    pad.Move(i % 2 == 0 ? NavigationDirection::Right : NavigationDirection::Down);
  }

  // Each word not collected yet: highlighted and pressed, it is collected as by a tap.
  int collected = 0;
  for (game::DTTextHint* hint : dialog->gameObject()->GetComponentsInChildren<game::DTTextHint>()) {
    if (hint->isCollected) continue;
    const host::GameObject* area = hint->touchArea.Get() != nullptr ? hint->touchArea->gameObject() : hint->gameObject();
    ASSERT_TRUE(pad.Reach(area)) << "the word " << hint->GetColletHintTextKey() << " is a stop";
    pad.Submit(20);
    EXPECT_TRUE(hint->isCollected) << hint->GetColletHintTextKey();
    ++collected;
  }
  EXPECT_GE(collected, 5);
  game.driver().Frames(300);  // the words fly into the notebook

  ASSERT_TRUE(pad.Press(dialogPath + "/DialogTransform/Close", 60)) << ::testing::PrintToString(pad.visited);
  EXPECT_EQ(OpenDialog(), nullptr) << "the cross closes the dialog";
  pad.Move(NavigationDirection::Next);
  EXPECT_FALSE(StartsWith(ControllerSteps::Highlighted(), dialogPath)) << "back in the room";

  // The notebook opened by its button: its cells make a grid, down from the first cell is the
  // one under it and up again the first.
  ASSERT_TRUE(pad.Press("Inventory/Panel/InventoryButton", 60));
  ASSERT_TRUE(pad.Reach("Inventory/Panel/Page1/Slot0")) << ::testing::PrintToString(pad.visited);
  pad.Move(NavigationDirection::Down);
  const std::string below = ControllerSteps::Highlighted();
  EXPECT_TRUE(StartsWith(below, "Inventory/Panel/Page1/Slot")) << below;
  EXPECT_NE(below, "Inventory/Panel/Page1/Slot0");
  pad.Move(NavigationDirection::Up);
  EXPECT_EQ(ControllerSteps::Highlighted(), "Inventory/Panel/Page1/Slot0");
  KeepPicture(game, "controller-notebook-grid.png");
}

TEST_F(CaseByController, DeskBlanksAndTheNotebookGrid) {
  // A word for the notebook first: the letter on the landing.
  ASSERT_TRUE(pad.Press("Hotspot:hs_logbook", 60));
  ASSERT_NE(OpenDialog(), nullptr);
  for (game::DTTextHint* hint : OpenDialog()->gameObject()->GetComponentsInChildren<game::DTTextHint>()) {
    if (hint->isCollected || hint->GetColletHintTextKey() != "HINT_LOGBOOK") continue;
    ASSERT_TRUE(pad.Reach(hint->touchArea.Get() != nullptr ? hint->touchArea->gameObject() : hint->gameObject()));
    pad.Submit(20);
  }
  game.driver().Frames(300);
  ASSERT_TRUE(pad.Press(OpenDialog()->gameObject()->Path() + "/DialogTransform/Close", 60)) << ::testing::PrintToString(pad.visited);

  ASSERT_TRUE(pad.Press("TopMenu/ThinkingToggle/Arrow", 90));
  const game::ScenarioController* scenario = game::ScenarioController::Instance();
  ASSERT_TRUE(scenario->IsThinkingPanelVisable()) << "the toggle slid the desk up";
  // The desk's note, the first time: a dialog of its own.
  for (int i = 0; i < 60 && !Shown(GameSession::TUTORIAL_DESK_CLOSE); ++i) game.driver().Frames(1);
  if (Shown(GameSession::TUTORIAL_DESK_CLOSE)) {
    ASSERT_TRUE(pad.Press(GameSession::TUTORIAL_DESK_CLOSE, 30));
    EXPECT_FALSE(Shown(GameSession::TUTORIAL_DESK_CLOSE));
  }

  // The card chosen by its selector medallion, then its first blank.
  ASSERT_TRUE(pad.Press("Selector/Buttons/Panel_Traces/Medallion", 120));
  game::ThinkingController* thinking = scenario->thinkingController.Get();
  ASSERT_NE(thinking, nullptr);
  const game::ThinkingElement* focused = thinking->GetFocussedScenarioElement();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->thinkingElementName, "Panel_Traces");
  game::DTDropinLabel* blank = nullptr;
  for (game::DTDropinLabel* label : focused->GetDropinLabels()) {
    if (label->GetPuzzleId() == "pid_trace_1") blank = label;
  }
  ASSERT_NE(blank, nullptr);
  if (!blank->IsSelected()) {
    ASSERT_TRUE(pad.Reach(blank->gameObject())) << blank->gameObject()->Path();
    pad.Submit(30);
  }
  const game::HintSelectionPanel* notebook = scenario->hintSelectionPanel.Get();
  ASSERT_NE(notebook, nullptr);
  for (int i = 0; i < 60 && !notebook->isShowing(); ++i) game.driver().Frames(1);
  ASSERT_TRUE(notebook->isShowing()) << "the blank opened the notebook";
  game.driver().Frames(30);

  // The open notebook offers the words that fit, beside the card's blanks.
  ASSERT_TRUE(pad.Reach("Inventory/Panel/Page1/Slot1")) << ::testing::PrintToString(pad.visited);
  KeepPicture(game, "controller-notebook.png");
  ASSERT_TRUE(pad.Reach(blank->gameObject())) << "the blanks stay in reach beside the open notebook";
  game::DTDropInLabelHintSelection* cell = nullptr;
  for (const auto& ref : notebook->GetDropinLabelReferences()) {
    if (ref.Get() != nullptr && ref->textKey == "HINT_LOGBOOK" && ref->gameObject()->activeInHierarchy()) cell = ref.Get();
  }
  ASSERT_NE(cell, nullptr) << "the notebook offers the word";
  ASSERT_TRUE(pad.Reach(cell->gameObject()));
  pad.Submit(60);
  EXPECT_EQ(blank->textKey, "HINT_LOGBOOK") << "the cell's word went into the blank";
}

TEST_F(CaseByController, TheMenuAndTheTipsAreLayersOfTheirOwn) {
  ASSERT_TRUE(pad.Press("TopMenu/Menu", 40));
  ASSERT_TRUE(Shown("ScenarioMenu/Continue")) << "the menu opened";
  pad.Move(NavigationDirection::Next);
  for (int i = 0; i < 8; ++i) {
    EXPECT_TRUE(StartsWith(ControllerSteps::Highlighted(), "ScenarioMenu/")) << ControllerSteps::Highlighted();
    pad.Move(NavigationDirection::Down);
  }
  ASSERT_TRUE(pad.Press("ScenarioMenu/Continue", 40));
  EXPECT_FALSE(Shown("ScenarioMenu/Continue")) << "continue closed the menu";

  ASSERT_TRUE(pad.Press("TopMenu/Tips", 40));
  pad.Move(NavigationDirection::Next);
  EXPECT_TRUE(StartsWith(ControllerSteps::Highlighted(), "Tips/")) << ControllerSteps::Highlighted();
  ASSERT_TRUE(pad.Press("Close", 40));
  pad.Move(NavigationDirection::Next);
  EXPECT_FALSE(StartsWith(ControllerSteps::Highlighted(), "Tips/")) << "the tips closed";
}

// The pictures of the frame on the case's screens (QV_GALLERY_DIR, else the temporary folder):
// a hotspot of the room, a word of a dialog, a blank of the desk.
TEST_F(CaseByController, GalleryOfTheFrame) {
  ASSERT_TRUE(pad.Reach("Hotspot:hs_logbook"));
  game.driver().Frames(2);
  KeepPicture(game, "controller-room.png");
  pad.Submit(60);
  ASSERT_NE(OpenDialog(), nullptr);
  pad.Move(NavigationDirection::Next);
  pad.Move(NavigationDirection::Next);
  game.driver().Frames(2);
  KeepPicture(game, "controller-dialog.png");
  ASSERT_TRUE(pad.Press(OpenDialog()->gameObject()->Path() + "/DialogTransform/Close", 60)) << ::testing::PrintToString(pad.visited);
  ASSERT_TRUE(pad.Press("TopMenu/ThinkingToggle/Arrow", 90));
  for (int i = 0; i < 60 && !Shown(GameSession::TUTORIAL_DESK_CLOSE); ++i) game.driver().Frames(1);
  if (Shown(GameSession::TUTORIAL_DESK_CLOSE)) {
    ASSERT_TRUE(pad.Press(GameSession::TUTORIAL_DESK_CLOSE, 30));
  }
  ASSERT_TRUE(pad.Reach("Selector/Buttons/Panel_Traces/Medallion"));
  game.driver().Frames(2);
  KeepPicture(game, "controller-desk.png");
}

}  // namespace
}  // namespace e2e
