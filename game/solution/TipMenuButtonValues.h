#pragma once
// The actions of the tips menu's buttons. A button carries its action as the value's name
// ("SelectTip"); the menu parses that name when the button is pressed.
#include <optional>
#include <string_view>

namespace game {

enum class TipMenuButtonValues {
  Typo = 0,             // the check-your-work page on slips of the pen
  Evidence = 1,         // the check-your-work page on evidence
  Assumptions = 2,      // the check-your-work page on assumptions
  CheckEarnedTips = 3,  // the page of the tips earned so far
  MiniGame = 4,
  MiniGameSuccess = 5,
  SelectTip = 6,        // the page of the chests still closed
};

// The value named exactly `name` (case-sensitive); nothing for any other text.
std::optional<TipMenuButtonValues> ParseTipMenuButtonValues(std::string_view name);
// The value's name, as a button carries it.
std::string_view TipMenuButtonValuesName(TipMenuButtonValues value);

}  // namespace game
