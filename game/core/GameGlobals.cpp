/*
 * Builds scenario names from the fixed prefixes and checks language codes against the fixed lists.
 */
#include "game/core/GameGlobals.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

std::string GameGlobals::GetPrefixForScenario(int chapterNumber, int scenarioNumber) {
  return fmt::format("{}{:02}_{}{:02}", chapterNamePrefix, chapterNumber, scenarioNamePrefix, scenarioNumber);
}

std::string GameGlobals::GetStringTableNameForScenario(int chapterNumber, int scenarioNumber) {
  // The prefix is a string_view, so it becomes a string before the concatenation.
  return std::string(locTablePrefix) + GetPrefixForScenario(chapterNumber, scenarioNumber);
}

std::string GameGlobals::FormattedValidationText(bool valid) {
  return valid ? "<color=#00FF00>TRUE</color>" : "<color=#FF0000>FALSE</color>";
}

bool GameGlobals::IsDisabledLanguage(std::string_view code) {
  // Exact, case-sensitive match: "zh-CN" is found, "zh-TW" and "ZH" are not.
  return std::find(DISABLED_LANGUAGES_CODES.begin(), DISABLED_LANGUAGES_CODES.end(), code) !=
         DISABLED_LANGUAGES_CODES.end();
}

bool GameGlobals::UsesCharacterWrapping(std::string_view localeCode) {
  // Independent of the disabled list: "zh-CN" is in both, "zh" only in that one.
  return std::find(asianCharacterWrappingLanguages.begin(), asianCharacterWrappingLanguages.end(), localeCode) !=
         asianCharacterWrappingLanguages.end();
}

}  // namespace game
