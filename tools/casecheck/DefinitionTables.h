#pragma once
// The three definition tables ("chapterdata", "scenariodata", "hinttype_lookup") read row by
// row with the game's own records (ChapterDef, ScenarioDef, HintTypeDef), in the loop the
// game's DefLoader runs, keeping the file line of every row so that a fault is reported where
// the author wrote it.
//
// Reported as errors: a missing or unreadable table, a header without a column the records
// read, a row two or more fields short (it keeps the values of the row before it in the
// columns it does not reach), a row the game rejects (a bad id), whatever a record logs while it reads its row (an
// unknown kind), a repeated key (the game keeps only the later row), two scenario rows with
// the same numbers in one chapter (the game then stops loading), and a hint word collected
// under a key that has no row of its own.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/content/ChapterDef.h"
#include "game/content/HintTypeDef.h"
#include "game/content/ScenarioDef.h"
#include "host/platform/ResourceStore.h"
#include "tools/casecheck/CaseCheck.h"

namespace tools {

template <class T>
struct TableRow {
  std::unique_ptr<T> def;
  int line = 0;  // where the row begins in its file
};

class DefinitionTables {
 public:
  static constexpr const char* CHAPTERS_FILE = "tables/chapterdata.csv";
  static constexpr const char* SCENARIOS_FILE = "tables/scenariodata.csv";
  static constexpr const char* HINT_TYPES_FILE = "tables/hinttype_lookup.csv";

  // Reads the tables below the store's root; every fault goes into `report`.
  DefinitionTables(const host::ResourceStore& store, CaseCheckReport& report);

  // Every row the game accepts, in file order (a repeated key included).
  const std::vector<TableRow<game::ChapterDef>>& chapters() const { return chapters_; }
  const std::vector<TableRow<game::ScenarioDef>>& scenarios() const { return scenarios_; }
  const std::vector<TableRow<game::HintTypeDef>>& hintTypes() const { return hintTypes_; }

  // Whether the kinds of hint words can be told: the table read and has its key and kind
  // columns. When it is false no word's kind is reported (the table's fault already is).
  bool kindsKnown() const { return kindsKnown_; }
  // The row the game keeps for `textKey` (the last one), or null.
  const TableRow<game::HintTypeDef>* HintRow(const std::string& textKey) const;
  // The word's kind; None for a key without a row.
  game::HintTypeDef::HintTypes KindOf(const std::string& textKey) const;
  // The key a word is collected under: its row's override, else the key itself.
  std::string CollectedKey(const std::string& textKey) const;

 private:
  // The columns the records asked for and the header lacks; nothing when the table could not
  // be read at all.
  template <class T>
  std::optional<std::set<std::string>> Read(const char* file, const char* keyColumn, std::vector<TableRow<T>>& rows);
  void CheckScenarioNumbers();
  void CheckCollectedKeys();

  const host::ResourceStore& store_;
  CaseCheckReport& report_;
  std::vector<TableRow<game::ChapterDef>> chapters_;
  std::vector<TableRow<game::ScenarioDef>> scenarios_;
  std::vector<TableRow<game::HintTypeDef>> hintTypes_;
  std::map<std::string, std::size_t> hintIndex_;  // text key -> index of its last row in hintTypes_
  bool kindsKnown_ = false;
};

}  // namespace tools
