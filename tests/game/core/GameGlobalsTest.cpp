/*
 * Checks stateless helpers by their exact results: scenario identifiers and table names built from
 * two numbers, coloured validation text, two language lists, and package names turned into strings
 * and back.
 */
#include <gtest/gtest.h>

#include "game/core/GameGlobals.h"
#include "game/core/PackageName.h"

namespace game {
namespace {

TEST(GameGlobals, ScenarioIdentifiersAndTableNames) {
  struct Case {
    int chapter, scenario;
    const char* identifier;
  };
  // Two digits are a minimum width and not a limit: 3 becomes 03, 18 stays as it is and 100 keeps
  // all three digits.
  for (const Case& c : {Case{3, 9, "chapter_03_scenario_09"}, Case{12, 3, "chapter_12_scenario_03"},
                        Case{1, 18, "chapter_01_scenario_18"}, Case{1, 100, "chapter_01_scenario_100"}}) {
    EXPECT_EQ(GameGlobals::GetPrefixForScenario(c.chapter, c.scenario), c.identifier);
    EXPECT_EQ(GameGlobals::GetStringTableNameForScenario(c.chapter, c.scenario), std::string("LocTable_") + c.identifier);
  }
  EXPECT_EQ(GameGlobals::FormattedValidationText(true), "<color=#00FF00>TRUE</color>");
  EXPECT_EQ(GameGlobals::FormattedValidationText(false), "<color=#FF0000>FALSE</color>");
}

TEST(GameGlobals, LanguageListsAreIndependent) {
  EXPECT_TRUE(GameGlobals::IsDisabledLanguage("zh-CN"));
  EXPECT_TRUE(GameGlobals::UsesCharacterWrapping("zh-CN"));
  // The whole code is compared, so zh and zh-CN can differ.
  EXPECT_TRUE(GameGlobals::IsDisabledLanguage("zh"));
  EXPECT_FALSE(GameGlobals::UsesCharacterWrapping("zh"));
  EXPECT_FALSE(GameGlobals::IsDisabledLanguage("ja"));
  EXPECT_TRUE(GameGlobals::UsesCharacterWrapping("ja"));
}

TEST(PackageNames, RoundTripThroughTheirKeyNames) {
  for (auto p : {PackageName::None, PackageName::MainGame, PackageName::DLC1, PackageName::DLC2}) {
    EXPECT_EQ(PackageNameFromString(ToString(p)), p);
  }
  // Case matters, and an unknown name gives nullopt, which stays distinct from None.
  EXPECT_EQ(PackageNameFromString("dlc1"), std::nullopt);
}

}  // namespace
}  // namespace game
