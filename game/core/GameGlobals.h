#pragma once
// System-wide names, limits and naming rules. Every value is fixed for the whole run.
#include <array>
#include <string>
#include <string_view>

namespace game {

class GameGlobals {
 public:
  // Shared localized string tables.
  static constexpr std::string_view stringTableGeneral = "General";
  static constexpr std::string_view stringTableHints = "Hints";
  static constexpr std::string_view stringTableIntermissions = "Intermissions";

  // Fixed scene names.
  static constexpr std::string_view sceneNameSplash = "SplashScene";
  static constexpr std::string_view sceneNameMainMenu = "MainMenu";
  static constexpr std::string_view sceneNameSettings = "Settings";
  static constexpr std::string_view sceneNameScenarionSelection = "ScenarioSelection";

  // Limits and sizes.
  static constexpr int MAX_HINT_SLOTS = 66;           // inventory slots of a scenario
  static constexpr int MAX_PUZZLE_AMOUNT = 30;        // a capacity, not a limit
  static constexpr int ALLOC_EXPLORATION_HINTS = 20;  // a capacity, not a limit
  static constexpr int MAX_TEXT_LENGTH_FOR_LASTPLAYEDSCENARIO = 20;
  static constexpr int MINSCENARIOCOMPLETEDBEFORERATEDIALOG = 3;

  // Quick travel.
  static constexpr int QUICKTRAVALLOWEDSCENARIO = 11;
  static constexpr int DLCENABLEDAFTERSCENARIOCOMPLETED = 12;
  static constexpr int OUTOFSCOPELEVEL = 99;

  // Naming rules.
  static constexpr std::string_view chapterNamePrefix = "chapter_";
  static constexpr std::string_view scenarioNamePrefix = "scenario_";
  static constexpr std::string_view locTablePrefix = "LocTable_";

  // Players and languages.
  static constexpr std::string_view LOCALUSER = "LOCALUSER";
  static constexpr std::array<std::string_view, 2> DISABLED_LANGUAGES_CODES = {"zh", "zh-CN"};
  static constexpr std::array<std::string_view, 3> asianCharacterWrappingLanguages = {"ja", "zh-TW", "zh-CN"};

  // Cloud-save details.
  static constexpr std::string_view GOOGLEPLAY_CLOUD_SAVENAME = "qv1_cloud_save";
  static constexpr std::string_view LAST_PLAYED = "LAST_PLAYED";
  static constexpr std::string_view SOLVED_CASES_TOTAL = "SOLVED_CASES_TOTAL";
  static constexpr std::string_view DATE_AND_TIME = "DATE_AND_TIME";
  static constexpr std::string_view DEVICE_NAME = "DEVICE";
  static constexpr std::string_view ColorMaroonOpen = "<color=#800000>";
  static constexpr std::string_view ColorMaroonClose = "</color>";

  // "chapter_03_scenario_09": both numbers zero-padded to at least two digits, never cut.
  static std::string GetPrefixForScenario(int chapterNumber, int scenarioNumber);
  // "LocTable_" + the scenario identifier.
  static std::string GetStringTableNameForScenario(int chapterNumber, int scenarioNumber);
  // "<color=#00FF00>TRUE</color>" or "<color=#FF0000>FALSE</color>".
  static std::string FormattedValidationText(bool valid);

  static bool IsDisabledLanguage(std::string_view code);
  static bool UsesCharacterWrapping(std::string_view localeCode);
};

}  // namespace game
