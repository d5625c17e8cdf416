#pragma once
// Whether every blank of a scenario's thinking elements is wide enough for its longest answer,
// in every language, at the normal text size and at double it (every font size of the theme
// doubled). The widths are those the game lays out: the postcards' own sizes
// (ThinkingPrefabs), the text layout (host::LayoutText) and the real fonts, measured headless.
//
// A blank in a text is as wide as its word, so it fails only when the word is wider than the
// text itself; a loose blank has a fixed width in underscores, and fails when the word is
// wider than that.
#include <functional>
#include <string>
#include <vector>

#include "game/content/ScenarioRecords.h"
#include "tools/casecheck/CaseCheck.h"

namespace tools {

struct BlankFitInputs {
  const game::ScenarioSetupData* scenario = nullptr;
  std::string file;  // "scenarios/<identifier>.json"
  std::vector<std::string> locales;
  // A text in a language, as the game reads it (English for an empty cell); empty for none.
  std::function<std::string(const std::string& table, const std::string& key,
                            const std::string& locale)>
      text;
  // Where a text's cell is, as findings name it: "strings/<table>.csv line <n>: <key> (<locale>)".
  std::function<std::string(const std::string& table, const std::string& key,
                            const std::string& locale)>
      place;
};

class BlankFit {
 public:
  static constexpr int SCALES[] = {1, 2};
  static void Check(const BlankFitInputs& in, CaseCheckReport& report);
};

}  // namespace tools
