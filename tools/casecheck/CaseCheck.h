#pragma once
// The case checker: reads a content folder the way the game does and reports, for case
// authors, everything that would go wrong in play — malformed scenario files, tables and
// string tables, texts whose markup does not read, references to missing texts, elements,
// puzzles and hint kinds, word counts that disagree, art and sound paths the game refuses or
// cannot read, and SVG features the game's renderer ignores. Each finding names the file and,
// where there is one, the line or JSON pointer. Everything is read with the game's own
// loaders and rules, so the checker and the game cannot disagree about what is valid.
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

struct Finding {
  enum class Severity { Error, Warning };
  Severity severity = Severity::Error;
  std::string text;  // "<file>[ line <n>]: <what>" or "<file>: <JSON pointer>: <what>"
};

struct CaseCheckReport {
  std::vector<Finding> findings;
  int filesRead = 0;
  int errors() const;
  int warnings() const;
  void Error(std::string text) { findings.push_back({Finding::Severity::Error, std::move(text)}); }
  void Warning(std::string text) { findings.push_back({Finding::Severity::Warning, std::move(text)}); }
};

// Paths in the findings are relative to `contentRoot`.
CaseCheckReport CheckContent(const std::filesystem::path& contentRoot);

}  // namespace tools
