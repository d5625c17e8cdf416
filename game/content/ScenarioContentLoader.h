#pragma once
// Reads the case content: <root>/chapters.json (the chapters in order, each naming its
// scenarios) and <root>/scenarios/<scenario identifier>.json (one scenario's records).
//
// Loading is strict. An unknown field, a value of the wrong type, a missing required field,
// an unknown enumeration name, or numbers that contradict the file name are errors; each is
// logged as "<file>: <JSON pointer>: <what>" (for example
// "content/scenarios/chapter_01_scenario_01.json: /explorationElements/0/type: unknown value 'Foo'")
// and the file is skipped. Every other file still loads. The format is described in
// content/README.md.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/content/ScenarioRecords.h"
#include "host/platform/ResourceStore.h"

namespace game {

class ScenarioContentLoader {
 public:
  // Reads below `contentRoot` through a resource store of its own.
  explicit ScenarioContentLoader(std::filesystem::path contentRoot);

  // Every chapter of chapters.json with the scenarios that loaded. A chapter entry that is
  // itself malformed is skipped; a missing or unreadable chapters.json gives no chapters.
  std::vector<std::shared_ptr<ChapterSetupData>> LoadChapters();
  // One scenario file; null (with the error logged) when it does not load.
  std::shared_ptr<ScenarioSetupData> LoadScenario(const std::string& identifier);

  // Every error logged so far, in order.
  const std::vector<std::string>& errors() const { return errors_; }
  int errorCount() const { return static_cast<int>(errors_.size()); }

  // The name a file is reported under: the content folder's name, then the relative path.
  std::string DisplayName(const std::filesystem::path& relative) const;

 private:
  void Report(const std::string& line);

  std::optional<std::string> Read(const std::filesystem::path& relative) const;

  std::filesystem::path root_;
  host::ResourceStore store_;
  std::vector<std::string> errors_;
};

}  // namespace game
