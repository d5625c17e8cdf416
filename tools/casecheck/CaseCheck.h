#pragma once
// The case checker: reads a content folder the way the game does and reports, for case
// authors, everything that would go wrong in play — malformed scenario files, tables and
// string tables, texts whose markup does not read, references to missing texts, hint words
// without a kind, blanks without a puzzle. Each finding names the file and, where there is
// one, the line or JSON path.
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

struct Finding {
  enum class Severity { Error, Warning };
  Severity severity = Severity::Error;
  std::string text;  // "<file>[ line <n>]: <what>"
};

struct CaseCheckReport {
  std::vector<Finding> findings;
  int filesRead = 0;
  int errors() const;
  int warnings() const;
};

CaseCheckReport CheckContent(const std::filesystem::path& contentRoot);

}  // namespace tools
