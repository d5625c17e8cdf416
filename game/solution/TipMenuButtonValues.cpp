/*
 * Maps menu actions to names and back through one table, searched from the front in both
 * directions.
 */
#include "game/solution/TipMenuButtonValues.h"

#include <array>
#include <utility>

namespace game {

namespace {
// A new enum value needs a row here and a larger array size; without a row its name does not
// parse.
constexpr std::array<std::pair<TipMenuButtonValues, std::string_view>, 7> NAMES{{
    {TipMenuButtonValues::Typo, "Typo"},
    {TipMenuButtonValues::Evidence, "Evidence"},
    {TipMenuButtonValues::Assumptions, "Assumptions"},
    {TipMenuButtonValues::CheckEarnedTips, "CheckEarnedTips"},
    {TipMenuButtonValues::MiniGame, "MiniGame"},
    {TipMenuButtonValues::MiniGameSuccess, "MiniGameSuccess"},
    {TipMenuButtonValues::SelectTip, "SelectTip"},
}};
}  // namespace

std::optional<TipMenuButtonValues> ParseTipMenuButtonValues(std::string_view name) {
  for (const auto& [value, text] : NAMES) {
    if (text == name) return value;
  }
  return std::nullopt;
}

// The view points at a string literal, so it stays valid. A value without a row gives an empty
// text.
std::string_view TipMenuButtonValuesName(TipMenuButtonValues value) {
  for (const auto& [candidate, text] : NAMES) {
    if (candidate == value) return text;
  }
  return "";
}

}  // namespace game
