#include "tools/casecheck/CaseCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "game/content/CSVError.h"
#include "game/content/CSVReader.h"
#include "game/content/ScenarioContentLoader.h"
#include "game/dynamictext/DTLineTokenizer.h"
#include "game/dynamictext/DTShared.h"
#include "host/core/Log.h"
#include "host/platform/ResourceStore.h"
#include "host/platform/StringTable.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class Checker {
 public:
  explicit Checker(fs::path root) : root_(root), store_(std::move(root)) {}

  CaseCheckReport Run() {
    CheckScenarioFiles();
    CheckDefinitionTables();
    LoadStringTables();
    CheckTexts();
    CheckReferences();
    return std::move(report_);
  }

 private:
  struct Table {
    std::string file;  // as reported: "strings/Hints.csv"
    host::StringTable table;
  };
  struct TextRef {
    std::string table, key, where;
  };
  struct AssetRef {
    std::string path, where;
  };

  void Error(std::string text) { report_.findings.push_back({Finding::Severity::Error, std::move(text)}); }
  void Warning(std::string text) { report_.findings.push_back({Finding::Severity::Warning, std::move(text)}); }

  // Scenario files go through the game's own strict loader; its errors are the findings.
  void CheckScenarioFiles() {
    host::Log::Capture quiet;  // the loader logs each error too; the report carries them
    game::ScenarioContentLoader loader(root_);
    const auto chapters = loader.LoadChapters();
    ++report_.filesRead;
    for (const std::string& e : loader.errors()) Error(e);
    for (const auto& chapter : chapters) {
      for (const auto& scenario : chapter->scenarioData) {
        ++report_.filesRead;
        scenarios_.push_back(scenario->identifier);
        for (const auto& p : scenario->solutions.puzzles) puzzleIds_[scenario->identifier].insert(p.pid);
      }
    }
  }

  void CheckDefinitionTables() {
    for (const char* name : {"chapterdata", "scenariodata", "hinttype_lookup"}) {
      const std::string file = fmt::format("tables/{0}.csv", name);
      const auto text = Read(file);
      ++report_.filesRead;
      if (!text) {
        Error(fmt::format("{0}: missing (the game loads it at start)", file));
        continue;
      }
      host::Log::Capture rows;
      try {
        game::CSVReader reader = game::CSVReader::LoadFromText(*text, name);
        const bool kinds = std::string(name) == "hinttype_lookup";
        while (reader.NextLine()) {
          if (!kinds) continue;
          const std::string key = reader.Get("textKey", "");
          if (!key.empty()) hintKinds_.insert(key);
        }
      } catch (const game::CSVError& e) {
        Error(e.what());
      }
      for (const auto& entry : rows.Entries()) {
        if (entry.level != host::Log::Level::Information) Warning(fmt::format("{0}: {1}", file, entry.text));
      }
    }
  }

  void LoadStringTables() {
    const fs::path dir = root_ / "strings";
    if (!fs::is_directory(dir)) {
      Error("strings: missing (no string table can be read)");
      return;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.path().extension() == ".csv") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
      const std::string file = "strings/" + path.filename().string();
      ++report_.filesRead;
      const auto text = Read(file);
      if (!text) {
        Error(file + ": unreadable");
        continue;
      }
      auto parsed = host::StringTable::Parse(*text, file);
      if (!parsed.table) {
        Error(parsed.error);
        malformed_.insert(path.stem().string());  // its references are not reported again
        continue;
      }
      tables_.emplace(path.stem().string(), Table{file, std::move(*parsed.table)});
    }
  }

  // Every text must read as markup; its hint words need a kind, its blanks a puzzle.
  void CheckTexts() {
    const auto hints = tables_.find("Hints");
    for (const auto& [name, table] : tables_) {
      const std::string scenario = name.rfind("LocTable_", 0) == 0 ? name.substr(9) : std::string();
      for (const auto& [key, line] : table.table.keysInOrder()) {
        for (const std::string& locale : table.table.locales()) {
          const std::string text = table.table.Get(key, locale).value_or("");
          const std::string at = fmt::format("{0} line {1}: {2} ({3})", table.file, line, key, locale);
          std::string error;
          if (!game::DTShared::ValidateFormat(text, error)) {
            Error(fmt::format("{0}: {1}", at, error));
            continue;
          }
          CheckTags(text, at, scenario, hints != tables_.end() ? &hints->second.table : nullptr);
        }
      }
    }
  }

  void CheckTags(const std::string& text, const std::string& at, const std::string& scenario,
                 const host::StringTable* hints) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
      const std::string marked = game::DTShared::ReplaceSpaces(line);
      game::DTLineTokenizer tokens(marked);
      while (auto token = tokens.Next()) {
        if (token->kind != game::DTToken::Kind::Tag) continue;
        const auto params = game::DTLineTokenizer::SplitParameters(token->content);
        const std::string& first = params.front();
        const std::size_t eq = first.find('=');
        if (eq == std::string::npos) {
          Error(fmt::format("{0}: tag [{1}] has no value", at, token->content));
          continue;
        }
        const std::string name = first.substr(0, eq);
        const std::string value = first.substr(eq + 1);
        if (name == "hint") {
          for (const std::string& k : game::DTLineTokenizer::GetValuesFromkeys({"hint", "extrahint"}, params)) {
            if (hints != nullptr && !hints->HasKey(k)) Error(fmt::format("{0}: hint word {1} is not in strings/Hints.csv", at, k));
            if (!hintKinds_.empty() && !hintKinds_.count(k)) {
              Warning(fmt::format("{0}: hint word {1} has no kind in tables/hinttype_lookup.csv", at, k));
            }
          }
        } else if (name == "labelid") {
          const std::string placed = game::DTLineTokenizer::GetPropertyFromValues("textkey", params);
          if (!scenario.empty() && puzzleIds_.count(scenario) && !puzzleIds_[scenario].count(value)) {
            Error(fmt::format("{0}: blank {1} has no puzzle in the solution of {2}", at, value, scenario));
          }
          if (!placed.empty() && hints != nullptr && !hints->HasKey(placed)) {
            Error(fmt::format("{0}: blank {1} holds {2}, which is not in strings/Hints.csv", at, value, placed));
          }
        } else if (name != "dttext" && name != "image") {
          Error(fmt::format("{0}: dt tag {1} is not supported", at, name));
        }
      }
    }
  }

  // Every {"table", "key"} a scenario file names must have a text, at least in English.
  void CheckReferences() {
    for (const std::string& id : scenarios_) {
      const std::string file = fmt::format("scenarios/{0}.json", id);
      const auto text = Read(file);
      if (!text) continue;
      std::vector<TextRef> refs;
      std::vector<AssetRef> assets;
      Collect(json::parse(*text, nullptr, false), "", refs, assets);
      for (const AssetRef& a : assets) {
        std::error_code ec;
        if (!fs::is_regular_file(root_ / a.path, ec)) {
          Error(fmt::format("{0}: {1}: {2} does not exist", file, a.where, a.path));
        }
      }
      for (const TextRef& r : refs) {
        if (malformed_.count(r.table)) continue;
        auto table = tables_.find(r.table);
        if (table == tables_.end()) {
          Error(fmt::format("{0}: {1}: string table {2} does not exist (strings/{2}.csv)", file, r.where, r.table));
          continue;
        }
        if (!table->second.table.HasKey(r.key)) {
          Error(fmt::format("{0}: {1}: {2} has no entry {3}", file, r.where, table->second.file, r.key));
          continue;
        }
        for (const std::string& locale : table->second.table.locales()) {
          if (table->second.table.Get(r.key, locale).value_or("").empty()) {
            const std::string what = fmt::format("{0}: {1}: {2} {3} has no {4} text", file, r.where, table->second.file, r.key, locale);
            if (locale == "en") {
              Error(what);
            } else {
              Warning(what + " (English is shown)");
            }
          }
        }
      }
    }
  }

  static bool IsAssetPath(const std::string& s) {
    for (const char* ext : {".svg", ".png", ".ogg", ".wav", ".json"}) {
      const std::size_t n = std::char_traits<char>::length(ext);
      if (s.size() > n && s.compare(s.size() - n, n, ext) == 0) return true;
    }
    return false;
  }

  // The text references and the picture and sound paths below `j`.
  static void Collect(const json& j, const std::string& where, std::vector<TextRef>& texts,
                      std::vector<AssetRef>& assets) {
    if (j.is_object()) {
      if (j.contains("table") && j.contains("key") && j["table"].is_string() && j["key"].is_string()) {
        texts.push_back({j["table"].get<std::string>(), j["key"].get<std::string>(), where});
      }
      for (const auto& [k, v] : j.items()) Collect(v, where + "/" + k, texts, assets);
    } else if (j.is_array()) {
      for (std::size_t i = 0; i < j.size(); ++i) Collect(j[i], where + "/" + std::to_string(i), texts, assets);
    } else if (j.is_string() && IsAssetPath(j.get<std::string>())) {
      assets.push_back({j.get<std::string>(), where});
    }
  }

  // A content file's text; a missing or unreadable one is this checker's finding to report.
  std::optional<std::string> Read(const std::string& file) const {
    host::Log::Capture quiet;
    return store_.LoadText(file);
  }

  fs::path root_;
  host::ResourceStore store_;
  CaseCheckReport report_;
  std::vector<std::string> scenarios_;
  std::map<std::string, std::set<std::string>> puzzleIds_;
  std::set<std::string> hintKinds_;
  std::map<std::string, Table> tables_;
  std::set<std::string> malformed_;
};

}  // namespace

int CaseCheckReport::errors() const {
  return static_cast<int>(std::count_if(findings.begin(), findings.end(),
                                        [](const Finding& f) { return f.severity == Finding::Severity::Error; }));
}

int CaseCheckReport::warnings() const { return static_cast<int>(findings.size()) - errors(); }

CaseCheckReport CheckContent(const std::filesystem::path& contentRoot) { return Checker(contentRoot).Run(); }

}  // namespace tools
