/*
 * Turns a hint row's kind text into bit flags, prints flags back as names and tests whether a word
 * fits a blank. Load keeps the row's texts and derives hintType from one of them. Both name
 * conversions walk kNames, so a kind absent there can be neither read nor printed by name.
 */
#include "game/content/HintTypeDef.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace game {

namespace {

using HintTypes = HintTypeDef::HintTypes;

// In ascending order of value: the first name that matches wins.
constexpr std::array<std::pair<HintTypes, std::string_view>, 16> kNames = {{
    {HintTypes::None, "None"},
    {HintTypes::Name, "Name"},
    {HintTypes::Verb, "Verb"},
    {HintTypes::Noun, "Noun"},
    {HintTypes::Name_Noun, "Name_Noun"},
    {HintTypes::Noun_Verb, "Noun_Verb"},
    {HintTypes::Special, "Special"},
    {HintTypes::Name_Special, "Name_Special"},
    {HintTypes::Number, "Number"},
    {HintTypes::Sign, "Sign"},
    {HintTypes::ChapterName, "ChapterName"},
    {HintTypes::ChapterVerb, "ChapterVerb"},
    {HintTypes::ChapterNoun, "ChapterNoun"},
    {HintTypes::ChapterSpecial, "ChapterSpecial"},
    {HintTypes::ChapterNumber, "ChapterNumber"},
    {HintTypes::ChapterSign, "ChapterSign"},
}};

std::string Lower(std::string_view s) {
  std::string out(s);
  // std::tolower is undefined for negative values, hence the unsigned char parameter for bytes
  // above 127.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

bool HintTypeDef::Load(CSVReader& csv, const std::string&, int) {
  textKey = csv.Get("textKey", "");
  hintTypeString = csv.Get("hintType", "");
  hintTypeCollectedOverrideString = csv.Get("collectedTextKeyOverride", "");
  hintType = GetHintTypeFromString(hintTypeString);
  // An unknown kind does not reject the row; it stays with hintType None.
  return true;
}

HintTypeDef::HintTypes HintTypeDef::GetHintTypeFromString(std::string_view name) {
  const std::string lowered = Lower(name);
  for (const auto& [value, memberName] : kNames) {
    if (Lower(memberName) == lowered) return value;
  }
  host::Log::Warning("HinType with string " + std::string(name) + " does not exist");
  return HintTypes::None;
}

std::string HintTypeDef::ToString(HintTypes type) {
  for (const auto& [value, memberName] : kNames) {
    if (value == type) return std::string(memberName);
  }
  return std::to_string(static_cast<std::int32_t>(type));
}

// With `accepted` Name_Noun (5), Noun fits since 4 & ~5 is 0, but Noun_Verb does not since 6 & ~5
// leaves 2 (Verb). None fits everything.
bool HintTypeDef::Fits(HintTypes word, HintTypes accepted) { return (word & ~accepted) == HintTypes::None; }

}  // namespace game
