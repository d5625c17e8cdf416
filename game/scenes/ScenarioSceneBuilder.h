#pragma once
// Builds a scenario scene from its description alone: the scene named by a scenario
// identifier ("chapter_01_scenario_02") is made of that scenario's file, its string table and
// its art, with no code of its own.
//
// Laid out on the 1920 x 1080 reference canvas, drawn in this order (later above earlier):
//   "Exploration"                       the rooms: a canvas
//     "Exploration/VisibleBackgrounds"  the background shown (the first of the file at start)
//     "Exploration/InvisibleBackgrounds"  the others, inactive
//     "Exploration/Dialogs/<id>"        the dialogs, hidden until a hotspot opens one
//     "Exploration/ContextPopup"        the popup of context texts and discoveries
//   "ThinkingPanel/Slide/Thinking"      the deduction desk (ThinkingScreenBuilder), slid in
//                                       from below by the toggle and out again
//   "TopMenu/ThinkingToggle"            the toggle between the rooms and the desk
//   "TopMenu/Title"                     the case's name
//   "TopMenu/Menu", "TopMenu/Tips", "TopMenu/Back"  the pause menu, the tips, back to the cases
//   "Inventory"                         the notebook (InventoryPrefabs)
//   "TextIntro"                         the typed-out introduction of a case not begun
//                                       (TextIntroScreen), hidden otherwise
//   "Tips"                              the tips' pages (TipsPrefab), hidden until the tips
//                                       button opens the menu
//   "CompletionPanel"                   the case-closed panel, shown when the case is solved
//                                       (CompletionPanelPrefab)
//   "Flights/HintFlights"               collected words on their way to the notebook
//   "ScenarioMenu"                      the pause menu (hidden): "ScenarioMenu/Continue", "/Tips",
//                                       "/HowToPlay", "/Reset", "/BackToSelection", "/Dim"
//   "ResetConfirmation"                 the question before a reset: "ResetConfirmation/Confirm",
//                                       "ResetConfirmation/Cancel"
//   "HowToPlay/Panel"                   the how-to-play sheet (HowToPlayPanelPrefab), hidden until
//                                       asked for: "HowToPlay/Panel/Sheet/Next", "/Previous", "/Close"
//   "TutorialDesk/Panel"                the first case's note on the desk (TutorialPopupPrefab),
//                                       shown once per player: "TutorialDesk/Panel/Sheet/Close"
//   "TutorialIncorrect/Panel"           its note on the first panel found incorrect, once per
//                                       player: "TutorialIncorrect/Panel/Sheet/Close"
// and in the first case the pointing hands (TutorialTouchAnimationPrefab): "TutorialHand:
// TouchHotspot" on a hotspot of the first room, "TutorialHand:TouchPhrase" in each dialog's
// picture, "TutorialHand:DragDialog" in each zoomed dialog;
// and, without a place on screen: "Scenario" (ScenarioController), "ExplorationController",
// "ScenarioMenuController" (ScenarioMenu), "UIDialogManager",
// "Context" (InteractableContext, a layer per exploration element), "SolutionController".
//
// A background is named after its element id, so a hotspot is found as
// "Exploration/VisibleBackgrounds/bg_office/Picture/Hotspot:hs_ledger" (ExplorationPrefabs).
//
// What the scenario's file names but the content does not have (a picture, a dialog, a
// word) is logged once with its file and field (ScenarioContentCheck); the scene is built
// without it.
//
// The services a scenario scene needs (definition tables, localized text, the scenario
// database, the label pools, the player profile) are expected to run already (GameServices).
#include <memory>
#include <string>

#include "game/content/ScenarioRecords.h"

namespace host {
class SceneManager;
}

namespace game {

class ScenarioController;

class ScenarioSceneBuilder {
 public:
  static constexpr const char* TUTORIAL_DESK = "TutorialDesk";
  static constexpr const char* TUTORIAL_INCORRECT = "TutorialIncorrect";
  static constexpr int EXPLORATION_SORTING_ORDER = 0;
  static constexpr int THINKING_SORTING_ORDER = 10;
  static constexpr int TOP_MENU_SORTING_ORDER = 15;
  static constexpr int INTRO_SORTING_ORDER = 30;
  static constexpr int COMPLETION_SORTING_ORDER = 40;
  static constexpr int FLIGHTS_SORTING_ORDER = 50;
  static constexpr float REFERENCE_HEIGHT = 1080;

  // Builds the scene of `scenario` as roots of the active scene; returns its controller.
  static ScenarioController* Build(std::shared_ptr<ScenarioSetupData> scenario);

  // Registers a scene for every scenario of the running ScenarioDatabase, named by its
  // identifier; returns how many.
  static int RegisterAll(host::SceneManager& scenes);
};

}  // namespace game
