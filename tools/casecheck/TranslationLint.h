#pragma once
// The translation lint over every string table: every text in every language the content
// offers, each translation's markup holding the same hint words, blanks and pictures as the
// English source, German texts that grow far beyond their English source, and blanks too
// narrow for their longest answer at the normal and at the doubled text size.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/platform/StringTable.h"
#include "tools/casecheck/CaseCheck.h"
#include "tools/casecheck/MarkupCheck.h"

namespace tools {

struct LintTable {
  std::string file;  // "strings/Hints.csv"
  std::string name;  // as the facts are kept: the file's stem
  const host::StringTable* table = nullptr;
};

class TranslationLint {
 public:
  // German may be this much longer than its English source (as a fraction) before a warning.
  static constexpr double LONGER_BY = 0.6;
  // Texts whose English is shorter than this many characters are single words or labels,
  // whose length says nothing about the translation.
  static constexpr std::size_t SHORTEST_COMPARED = 20;

  using FactsOf = std::function<const MarkupFacts*(const std::string& table, const std::string& key,
                                                   const std::string& locale)>;

  TranslationLint(std::vector<LintTable> tables, FactsOf facts);

  // The line a row's cell in `locale` starts on: the row's line plus the line breaks before it.
  static int CellLine(const host::StringTable& table, const std::string& key, int line,
                      const std::string& locale);

  // Every language of some table, English first.
  const std::vector<std::string>& languages() const { return languages_; }
  // Runs every check; findings go into `report`.
  void Run(CaseCheckReport& report);
  // Whether every text of that table is present in that language (after Run).
  bool Complete(const std::string& tableName, const std::string& locale) const;

 private:
  void CheckParity(const LintTable& t, const std::string& key, int line, const std::string& locale,
                   CaseCheckReport& report) const;
  std::size_t ShownLength(const std::string& text, const std::string& locale) const;

  std::vector<LintTable> tables_;
  FactsOf facts_;
  std::vector<std::string> languages_;
  std::map<std::string, std::vector<std::string>>
      incomplete_;  // table name -> languages lacking a text
};

}  // namespace tools
