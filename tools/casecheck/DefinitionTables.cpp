/*
 * Loads three CSV tables with the game's own record types and turns their faults into report
 * errors. The constructor does all the work: it reads each table through Read, builds the index
 * from text key to row, then runs two checks that compare rows with each other. That order
 * matters, since both checks use the filled row vectors and CheckCollectedKeys also needs the
 * index and kindsKnown_. Afterwards HintRow, KindOf and CollectedKey only look things up in that
 * state.
 */
#include "tools/casecheck/DefinitionTables.h"

#include <fmt/format.h>

#include <exception>
#include <string_view>
#include <utility>

#include "game/content/CSVError.h"
#include "game/content/CSVReader.h"
#include "host/core/Log.h"

namespace tools {
namespace {

// What the reader logs for a column the header does not have.
constexpr std::string_view INVALID_COLUMN = "CSVReader: invalid column: ";

// A CSVError's text without the table and line it starts with (the finding names them).
std::string WhatOf(const game::CSVError& e) {
  std::string what = e.what();
  const std::string prefix = fmt::format("CSVReader: {0}: line {1}: ", e.table(), e.line());
  // Only a prefix at position 0 is cut; a message in another form is passed on whole.
  if (what.rfind(prefix, 0) == 0) what.erase(0, prefix.size());
  return what;
}

}  // namespace

DefinitionTables::DefinitionTables(const host::ResourceStore& store, CaseCheckReport& report)
    : store_(store), report_(report) {
  Read(CHAPTERS_FILE, "chapterid", chapters_);
  Read(SCENARIOS_FILE, "scenarioid", scenarios_);
  const auto missing = Read(HINT_TYPES_FILE, "textKey", hintTypes_);
  // A table that could not be read to its end gives no set at all, which also makes this false.
  // Other missing columns do not matter here.
  kindsKnown_ = missing && !missing->count("textKey") && !missing->count("hintType");
  // Assignment lets a later row replace an earlier one: rows 0 and 3 with the same key leave index
  // 3, the row the game keeps.
  for (std::size_t i = 0; i < hintTypes_.size(); ++i) hintIndex_[hintTypes_[i].def->textKey] = i;
  CheckScenarioNumbers();
  CheckCollectedKeys();
}

// The game's row loop (DefLoader::EachRecord), with the line of each row kept.
template <class T>
std::optional<std::set<std::string>> DefinitionTables::Read(const char* file, const char* keyColumn,
                                                            std::vector<TableRow<T>>& rows) {
  // Counted before the load, so a missing or empty table is included in the total.
  ++report_.filesRead;
  std::optional<std::string> text;
  {
    host::Log::Capture quiet;  // the finding below says it better
    text = store_.LoadText(file);
  }
  if (!text) {
    report_.Error(fmt::format("{0}: missing (the game loads it at start)", file));
    return std::nullopt;
  }
  if (text->find_first_not_of(" \t\r\n") == std::string::npos) {
    report_.Error(fmt::format("{0}: empty (the first line must name the columns)", file));
    return std::nullopt;
  }
  // A set, because every row logs the same missing column again and it should be reported once.
  std::set<std::string> missing;
  std::vector<std::string> rowErrors;  // reported after the header's faults
  std::map<std::string, int> firstLine;
  bool whole = true;
  try {
    game::CSVReader csv = game::CSVReader::LoadFromText(*text, file);
    if (!csv.ContainsColumn(keyColumn)) missing.insert(keyColumn);
    int rowNumber = 0;
    while (true) {
      // Asked for before NextLine moves the reader on, so it belongs to the row about to be read.
      const int line = csv.NextRowLine();
      if (!csv.NextLine()) break;
      ++rowNumber;
      const int columns = csv.columns() ? static_cast<int>(csv.columns()->size()) : 0;
      // One field short is tolerated: under a header of 5 columns a count of 4 passes and 3 is
      // reported.
      if (csv.FieldsRead() < columns - 1) {
        rowErrors.push_back(fmt::format("{0} line {1}: {2} fields, the header has {3}; the columns the row does not "
                                        "reach {4} (write every column)",
                                        file, line, csv.FieldsRead(), columns,
                                        rowNumber == 1 ? "have no value" : "keep the values of the row before it"));
      }
      // A new capture for each row, so the entries examined below belong to this row alone.
      host::Log::Capture log;
      auto def = std::make_unique<T>();
      bool accepted = false;
      try {
        accepted = def->LoadAndVerify(csv, file, rowNumber);
      } catch (const game::CSVError&) {
        // Passes the error to the outer handler, which ends the table; other standard exceptions
        // cost only their own row.
        throw;
      } catch (const std::exception& e) {
        rowErrors.push_back(fmt::format("{0} line {1}: {2}; the game skips this row", file, line, e.what()));
        continue;
      }
      const std::string key = csv.Get(keyColumn, "");
      for (const host::Log::Entry& entry : log.Entries()) {
        if (entry.level == host::Log::Level::Information) continue;
        if (entry.text.rfind(INVALID_COLUMN, 0) == 0) {
          // A column of the header that a short first row does not reach reads as missing too.
          const std::string column = entry.text.substr(INVALID_COLUMN.size());
          if (!csv.ContainsColumn(column)) missing.insert(column);
        } else {
          rowErrors.push_back(fmt::format("{0} line {1}: {2}", file, line, entry.text));
        }
      }
      // Placed after the log entries, so a rejected row still has its messages reported, but it
      // never counts as the first use of a key.
      if (!accepted) continue;
      if (auto [first, fresh] = firstLine.emplace(key, line); !fresh && !missing.count(keyColumn)) {
        rowErrors.push_back(fmt::format("{0} line {1}: {2} {3} repeats line {4}; the game keeps only this later row",
                                        file, line, keyColumn, key, first->second));
      }
      rows.push_back({std::move(def), line});
    }
  } catch (const game::CSVError& e) {
    report_.Error(fmt::format("{0} line {1}: {2}; the game stops loading the tables here", file, e.line(), WhatOf(e)));
    whole = false;
  }
  for (const std::string& column : missing) {
    report_.Error(
        fmt::format("{0} line 1: the header has no column {1}, which the game reads from every row "
                    "(column names are case-sensitive)",
                    file, column));
  }
  for (std::string& e : rowErrors) report_.Error(std::move(e));
  // Rows read before the fault stay in `rows`; only the result tells the caller that the table is
  // incomplete.
  if (!whole) return std::nullopt;
  return missing;
}

// The game links each chapter to its scenarios by number and stops loading when one chapter
// has two scenarios of the same number (GameDataLoader::PopulateChapterDataWithScenarios).
void DefinitionTables::CheckScenarioNumbers() {
  std::map<std::pair<int, int>, int> seen;  // (chapter, scenario) -> line
  for (const auto& row : scenarios_) {
    // The pair is the key, so scenario 1 may occur in chapters 2 and 3. A second chapter 2,
    // scenario 1 is reported on its own line, with the first one's line in the message.
    auto [first, fresh] = seen.emplace(std::pair(row.def->chapterId, row.def->scenarioId), row.line);
    if (fresh) continue;
    report_.Error(
        fmt::format("{0} line {1}: chapter {2} has scenario {3} already on line {4}; the game stops loading "
                    "the tables",
                    SCENARIOS_FILE, row.line, row.def->chapterId, row.def->scenarioId, first->second));
  }
}

void DefinitionTables::CheckCollectedKeys() {
  // In a table that is cut short or has no keys, a valid target could look absent.
  if (!kindsKnown_) return;
  for (const auto& row : hintTypes_) {
    const game::HintTypeDef& def = *row.def;
    if (!def.HasHintOverrideTextKey() || HintRow(def.hintTypeCollectedOverrideString) != nullptr) continue;
    report_.Error(
        fmt::format("{0} line {1}: {2} is collected as {3}, which has no row of its own (so the collected "
                    "word has no kind)",
                    HINT_TYPES_FILE, row.line, def.textKey, def.hintTypeCollectedOverrideString));
  }
}

// The pointer goes into hintTypes_, which is filled only during construction, so it holds for as
// long as this object does.
const TableRow<game::HintTypeDef>* DefinitionTables::HintRow(const std::string& textKey) const {
  auto it = hintIndex_.find(textKey);
  return it == hintIndex_.end() ? nullptr : &hintTypes_[it->second];
}

game::HintTypeDef::HintTypes DefinitionTables::KindOf(const std::string& textKey) const {
  const auto* row = HintRow(textKey);
  return row == nullptr ? game::HintTypeDef::HintTypes::None : row->def->hintType;
}

// Follows one step only: if a is collected as b and b as c, the result for a is b.
std::string DefinitionTables::CollectedKey(const std::string& textKey) const {
  const auto* row = HintRow(textKey);
  return row != nullptr && row->def->HasHintOverrideTextKey() ? row->def->hintTypeCollectedOverrideString : textKey;
}

}  // namespace tools
