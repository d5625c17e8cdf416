// casecheck: checks a content folder for everything a case author can get wrong.
//   casecheck [--content DIR]    exit status 1 when there are errors
#include <CLI/CLI.hpp>

#include <iostream>

#include "host/core/Log.h"
#include "host/core/PrintableText.h"
#include "host/platform/ResourceStore.h"
#include "tools/casecheck/CaseCheck.h"

int main(int argc, char** argv) {
  CLI::App app{"Checks the game's content: scenario files, tables, string tables and their markup"};
  std::string content = QV_CONTENT_DIR;
  app.add_option("--content", content, "The content folder")
      ->capture_default_str()
      ->check(CLI::Validator([](std::string& dir) { return host::ContentFolderProblem(dir); }, "FOLDER"));
  CLI11_PARSE(app, argc, argv);

  host::Log::SetConsoleEnabled(false);
  const tools::CaseCheckReport report = tools::CheckContent(content);
  for (const tools::Finding& f : report.findings) {
    std::cout << (f.severity == tools::Finding::Severity::Error ? "error: " : "warning: ") << host::PrintableText(f.text) << "\n";
  }
  std::cout << "casecheck: " << report.errors() << " errors, " << report.warnings() << " warnings in "
            << report.filesRead << " files\n";
  return report.errors() > 0 ? 1 : 0;
}
