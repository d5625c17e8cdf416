#pragma once
// The proofs over one scenario that go beyond its references: what the player can reach from
// the first background, whether every thinking element can be solved with the words reached
// (judged by the game's own solution code), and how fair each element is — the expected
// number of blind tries, and of tries with the mistake check's per-blank verdicts.
//
// Reachability follows every hotspot action of every background and dialog the player can
// enter or open (navigation, dialogs, context popups, added words, discovered items, collected
// cards) and every hint word of every text shown on the way, the intros and the postcards. It
// is worked out per language, since the texts (and so their words) differ between languages.
//
// Fairness counts placements, never enumerates them: an element's placements are the product
// of the numbers of reached words that fit each open blank. Only the placements made of
// accepted answers (one per unique blank, the group's answers for a group) are put to the
// game's judge one by one, and only while they are few; past that limit the solving ones are
// counted per group.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/content/ScenarioRecords.h"
#include "tools/casecheck/CaseCheck.h"
#include "tools/casecheck/DefinitionTables.h"
#include "tools/casecheck/MarkupCheck.h"

namespace tools {

struct ProofInputs {
  const game::ScenarioSetupData* scenario = nullptr;
  std::string file;      // "scenarios/<identifier>.json"
  std::string locTable;  // the scenario's own string table
  const DefinitionTables* tables = nullptr;
  std::vector<std::string> locales;
  // A text's markup in a language (English for an empty cell); null for none.
  std::function<const MarkupFacts*(const std::string& table, const std::string& key,
                                   const std::string& locale)>
      facts;
  // A text as the game reads it in a language (English for an empty cell); empty for none.
  std::function<std::string(const std::string& table, const std::string& key,
                            const std::string& locale)>
      text;
  // The words (collected keys) some text or action of the scenario gives, reached or not, in
  // each language; the reference checks report an answer missing from these.
  std::function<bool(const std::string& word, const std::string& locale)> givenAnywhere;
  double threshold = 20;
};

// Adds its findings to `report` and returns the case's figures.
CaseSummary ProveCase(const ProofInputs& in, CaseCheckReport& report);

}  // namespace tools
