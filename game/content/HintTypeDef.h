#pragma once
// One row of "hinttype_lookup": a hint word's key, its kind and the key it is collected under.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/content/DefLoader.h"

namespace game {

class HintTypeDef : public DefLoader {
 public:
  // Kinds of hint words, as bit flags. The chapter kinds are bits of their own; they only
  // take part in the fitting rule.
  enum class HintTypes : std::int32_t {
    None = 0,
    Name = 1,
    Verb = 2,
    Noun = 4,
    Special = 8,
    Number = 16,
    Sign = 32,
    Name_Noun = 5,
    Noun_Verb = 6,
    Name_Special = 9,
    ChapterName = 1024,
    ChapterVerb = 2048,
    ChapterNoun = 4096,
    ChapterSpecial = 8192,
    ChapterNumber = 16384,
    ChapterSign = 32768,
  };

  std::string textKey;                          // "textKey": the word's key in the "Hints" table
  std::string hintTypeString;                   // "hintType"
  std::string hintTypeCollectedOverrideString;  // "collectedTextKeyOverride"
  HintTypes hintType = HintTypes::None;

  bool Load(CSVReader& csv, const std::string& file, int lineNumber) override;
  bool HasHintOverrideTextKey() const { return !hintTypeCollectedOverrideString.empty(); }

  // The member whose name equals `name` in any letter case; otherwise logs
  // "HinType with string <name> does not exist" and gives None.
  static HintTypes GetHintTypeFromString(std::string_view name);
  // The member's name ("Name_Noun"); the number for a combination without a name.
  static std::string ToString(HintTypes type);
  // A word of kinds `word` fits a blank that accepts `accepted` when it has no kind outside it.
  static bool Fits(HintTypes word, HintTypes accepted);
};

constexpr HintTypeDef::HintTypes operator|(HintTypeDef::HintTypes a, HintTypeDef::HintTypes b) {
  return static_cast<HintTypeDef::HintTypes>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr HintTypeDef::HintTypes operator&(HintTypeDef::HintTypes a, HintTypeDef::HintTypes b) {
  return static_cast<HintTypeDef::HintTypes>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr HintTypeDef::HintTypes operator~(HintTypeDef::HintTypes a) {
  return static_cast<HintTypeDef::HintTypes>(~static_cast<std::int32_t>(a));
}

}  // namespace game
