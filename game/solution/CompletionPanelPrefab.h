#pragma once
// Builds the case-closed panel (ScenarioCompletionPanelController) on a canvas root of its own
// in the scene being built, hidden, with its four layouts laid out on the 1920 x 1080
// reference canvas:
//   "CompletionPanel"                         the root: a dimmed cover that keeps the screen
//                                             behind out of reach; the dialog's holder
//   "CompletionPanel/<Layout>"                "Standard", "Scenario11", "Epilogue", "Scenario18"
//   "CompletionPanel/<Layout>/Title"          the title
//   "CompletionPanel/<Layout>/Tips"           the tips line
//   "CompletionPanel/<Layout>/Message"        the closing message (of a layout without holders)
//   "CompletionPanel/<Layout>/Body/ImageHolder/Picture" and ".../Body/MessageHolder/Message"
//                                             the end picture beside the message (Standard,
//                                             Epilogue); the other layouts have "<Layout>/Picture"
//   "CompletionPanel/<Layout>/ReturnToSelection"  "Back to the cases"  (after the case is solved)
//   "CompletionPanel/<Layout>/StayAndExplore"     "Stay and explore"   (after the case is solved)
//   "CompletionPanel/<Layout>/Close"              "Close"              (from the case selection)
// The end pictures are content/art/completion/end_<NN>.svg for the shipped cases; a case
// without one keeps the layout's own picture (art/completion/end_none.svg).
namespace game {

class ScenarioCompletionPanelController;

struct CompletionPanelPrefab {
  static constexpr const char* NAME = "CompletionPanel";
  static constexpr int SORTING_ORDER = 40;  // above the scenario's rooms, desk and menus

  // The layouts' child names.
  static constexpr const char* STANDARD = "Standard";
  static constexpr const char* SCENARIO11 = "Scenario11";
  static constexpr const char* EPILOGUE = "Epilogue";
  static constexpr const char* SCENARIO18 = "Scenario18";
  static constexpr const char* RETURN_TO_SELECTION = "ReturnToSelection";
  static constexpr const char* STAY_AND_EXPLORE = "StayAndExplore";
  static constexpr const char* CLOSE = "Close";

  // Builds the panel (four layouts, hidden) as a root of the scene being built.
  static ScenarioCompletionPanelController* Create();
};

}  // namespace game
