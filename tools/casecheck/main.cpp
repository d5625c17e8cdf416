// casecheck: checks a content folder for everything a case author can get wrong, proves every
// case solvable and fair, and lints its translations.
//   casecheck [--content DIR] [--threshold N] [--json] [--references-only]
// One line per finding ("file:line: level: message"), then a table of the cases; the exit
// status is 1 when there are errors.
#include <CLI/CLI.hpp>
#include <iostream>

#include "host/core/Log.h"
#include "host/core/PrintableText.h"
#include "host/platform/ResourceStore.h"
#include "tools/casecheck/CaseCheck.h"

int main(int argc, char** argv) {
  CLI::App app{
      "Checks the game's content: scenario files, tables, string tables and their markup, whether "
      "every "
      "case can be solved and not guessed, and the translations"};
  std::string content = QV_CONTENT_DIR;
  tools::CheckOptions options;
  options.proofs = true;
  bool json = false, referencesOnly = false;
  app.add_option("--content", content, "The content folder")
      ->capture_default_str()
      ->check(CLI::Validator([](std::string& dir) { return host::ContentFolderProblem(dir); },
                             "FOLDER"));
  app.add_option("--threshold", options.threshold,
                 "An element that blind trial solves in fewer tries than this on average is "
                 "guessable (an error)")
      ->capture_default_str()
      ->check(CLI::NonNegativeNumber);
  app.add_flag("--json", json,
               "Write the findings and the figures of every case as one JSON document");
  app.add_flag("--references-only", referencesOnly,
               "Check only files and references: no reachability, solvability, fairness or "
               "translation lint");
  CLI11_PARSE(app, argc, argv);
  options.proofs = !referencesOnly;

  host::Log::SetConsoleEnabled(false);
  const tools::CaseCheckReport report = tools::CheckContent(content, options);
  if (json) {
    std::cout << tools::FormatJson(report);
  } else {
    for (const tools::Finding& f : report.findings)
      std::cout << host::PrintableText(tools::FormatFinding(f)) << "\n";
    if (!report.cases.empty())
      std::cout << tools::FormatSummary(report);  // identifiers are plain ASCII
    std::cout << "casecheck: " << report.errors() << " errors, " << report.warnings()
              << " warnings in " << report.filesRead << " files\n";
  }
  return report.errors() > 0 ? 1 : 0;
}
