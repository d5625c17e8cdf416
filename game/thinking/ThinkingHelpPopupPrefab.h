#pragma once
// The help note of the puzzle panels as the scenario scene shows it: a sheet over the desk with
// a title, a line of text and three buttons. Objects: "ThinkingHelp/Panel/Sheet/Check",
// ".../Tips", ".../Back".
namespace game {

class ThinkingHelpPopup;

class ThinkingHelpPopupPrefab {
 public:
  static constexpr const char* ROOT = "ThinkingHelp";
  // Builds the note at the root of the scene being built, hidden.
  static ThinkingHelpPopup* Create(int sortingOrder);
};

}  // namespace game
