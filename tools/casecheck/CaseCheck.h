#pragma once
// The case checker: reads a content folder the way the game does and reports, for case
// authors, everything that would go wrong in play — malformed scenario files, tables and
// string tables, texts whose markup does not read, references to missing texts, elements,
// puzzles and hint kinds, word counts that disagree, art and sound paths the game refuses or
// cannot read, and SVG features the game's renderer ignores. Each finding names the file and,
// where there is one, the line or JSON pointer. Everything is read with the game's own
// loaders and rules, so the checker and the game cannot disagree about what is valid.
//
// With CheckOptions::proofs it also proves every case (CaseProof: what can be reached from the
// first background, whether every thinking element can be solved by the game's own judge, and
// how many tries blind trial and the mistake check need), lints the translations
// (TranslationLint) and measures every blank against its longest answer (BlankFit); each
// case's figures go into the report's summary.
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

struct Finding {
  enum class Severity { Error, Warning };
  Finding() = default;
  Finding(Severity severity_, std::string text_) : severity(severity_), text(std::move(text_)) {}
  Severity severity = Severity::Error;
  std::string text;  // "<file>[ line <n>]: <what>" or "<file>: <JSON pointer>: <what>"
  // Filled in when the report is complete, from `text`: the file, its line (0 where the file
  // has none, or the finding names none) and what is wrong (for a JSON file starting with the
  // pointer).
  std::string file;
  int line = 0;
  std::string message;
};

// The fairness figures of one thinking element in one language.
struct ElementFigures {
  std::string element;
  std::string locale;
  int openBlanks = 0;
  double placements = 0;    // of reached words of fitting kinds, one per open blank
  double solutions = 0;     // the placements that the game judges solved
  double blindTries = 0;    // expected tries without feedback, (placements + 1) / (solutions + 1)
  double checkedTries = 0;  // expected tries using the mistake check's verdict per blank
};

// One case as the summary table shows it.
struct CaseSummary {
  std::string identifier;
  int words = 0;       // words the player can reach (the fewest over the languages)
  int totalHints = 0;
  int elements = 0;
  std::vector<ElementFigures> figures;
  std::vector<std::string> languages;  // every language the content offers
  std::vector<std::string> complete;   // those in which every text of the case is translated
  // The fewest expected blind tries over its elements and languages; 0 without figures.
  double FewestBlindTries() const;
};

// Which checks run beyond the references (files, tables, texts and what they name).
struct CheckOptions {
  // Reachability, solvability, fairness and the translation lint.
  bool proofs = false;
  // An element whose expected blind tries are fewer is reported as guessable.
  double threshold = 20;
};

struct CaseCheckReport {
  std::vector<Finding> findings;
  std::vector<CaseSummary> cases;
  int filesRead = 0;
  int errors() const;
  int warnings() const;
  void Error(std::string text) { findings.push_back({Finding::Severity::Error, std::move(text)}); }
  void Warning(std::string text) { findings.push_back({Finding::Severity::Warning, std::move(text)}); }
};

// Paths in the findings are relative to `contentRoot`.
CaseCheckReport CheckContent(const std::filesystem::path& contentRoot, const CheckOptions& options = {});

// "<file>:<line>: error: <message>" (without ":<line>" where there is none).
std::string FormatFinding(const Finding& finding);
// The summary table, one row per case, with its heading.
std::string FormatSummary(const CaseCheckReport& report);
// The whole report as one JSON document, for tools.
std::string FormatJson(const CaseCheckReport& report);

}  // namespace tools
