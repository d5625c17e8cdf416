#pragma once
// The selector of collected thinking elements as prefabs built by code from the theme: a row
// of round paper medallions along the bottom left of the thinking screen, one per element, each
// with the element's icon (a question mark while undiscovered), a wax check mark once solved,
// an accent ring and a "required" or "optional" line while its card is in focus.
//
// Laid out on the 1920 x 1080 reference canvas. Names a player or a test finds: the row is
// "Selector" (its buttons under "Selector/Buttons"); a button is named after its element
// ("Selector/Buttons/Postcard_Story"), with its parts "Medallion", "Icon", "CheckMark",
// "Focus" and "Required/RequiredLabel" or "Required/OptionalLabel".
#include "host/scene/Prefab.h"

namespace game {

class CollectedThinkingElementsSelector;

class CollectedThinkingElementsSelectorPrefabs {
 public:
  static constexpr const char* SELECTOR = "Selector";
  static constexpr const char* BUTTON = "SelectorButton";
  static constexpr float BUTTON_WIDTH = 150;
  static constexpr float BUTTON_HEIGHT = 176;
  static constexpr float ROW_HEIGHT = 190;

  static constexpr const char* DEFAULT_ICON = "art/ui/icon_card.svg";
  static constexpr const char* QUESTION_MARK_ICON = "art/ui/icon_question.svg";

  // One button: its CollectedThinkingElementsSelectorButton and every part it shows.
  static host::Prefab Button();
  // The row along the bottom edge of its parent, with the selector component (whose
  // controller and positioner the screen sets) and Button() as its template.
  static host::Prefab Selector();
};

}  // namespace game
