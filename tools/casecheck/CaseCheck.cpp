/*
 * Reads a content folder through the game's own loaders and collects what is wrong with it as
 * errors and warnings. A run first gathers scenarios, definition tables, string tables and what
 * the markup of each text holds; the later checks look up names, words and puzzles in that
 * collected state, so the order of the steps matters. Checks of references also remember the
 * pictures they meet, which are read at the very end. Findings are added to one report, which is
 * handed over when the run is done.
 */
#include "tools/casecheck/CaseCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/content/CSVReader.h"
#include "game/content/ScenarioContentLoader.h"
#include "game/core/GameGlobals.h"
#include "host/backends/sdl2/SdlSpriteLoader.h"
#include "host/core/Log.h"
#include "host/platform/Localization.h"
#include "host/platform/ResourceStore.h"
#include "host/platform/StringTable.h"
#include "tools/casecheck/DefinitionTables.h"
#include "tools/casecheck/IntermissionCheck.h"
#include "tools/casecheck/MarkupCheck.h"
#include "tools/casecheck/SvgCheck.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using game::HintTypeDef;
using HintTypes = HintTypeDef::HintTypes;

// The file kinds a content path may name, as the game's loaders tell them apart.
struct AssetKind {
  const char* noun;                     // "picture"
  std::vector<std::string> extensions;  // lower case, as the loaders compare them
  bool picture;                         // read again with the game's picture loader
};
// The list serves twice: for the paths the content names, and to pick out the picture files when
// the folder is searched.
const AssetKind PICTURE{"picture", {".svg", ".png"}, true};
// A sound file must exist and have the right ending, but it is not opened.
const AssetKind SOUND{"sound", {".ogg", ".wav"}, false};

std::string Join(const std::vector<std::string>& items) {
  std::string out;
  // The separator is put before an item once something has been written, so "en" and "de" give
  // "en, de" and an empty list gives an empty text.
  for (const std::string& s : items) out += (out.empty() ? "" : ", ") + s;
  return out;
}

// A set is sorted, so the same words give the same message on each run.
std::string Join(const std::set<std::string>& items) {
  return Join(std::vector<std::string>(items.begin(), items.end()));
}

// Words for the message that an id names an element of the wrong type, as in "is a dialog, not a
// background".
const char* ElementTypeName(game::ExplorationElementType type) {
  switch (type) {
    case game::ExplorationElementType::Dialog:
      return "dialog";
    case game::ExplorationElementType::Background:
      return "background";
    default:
      return "None-type element";
  }
}

// One run over a content folder, in the order of its findings: the scenario files (through
// the game's loader), the definition tables, the string tables and the markup of every text,
// the tables' texts, each scenario's references, words, puzzles and files, and last every
// picture of the folder.
class Checker {
 public:
  explicit Checker(const fs::path& root) : root_(root), store_(root), pictures_(root) {}

  // Can be used once per Checker, because the report is moved out at the end.
  CaseCheckReport Run() {
    std::error_code ec;
    // Without a folder each later step would fail in its own way, so one error ends the run here.
    if (!fs::is_directory(root_, ec)) {
      report_.Error(fmt::format("{0}: not a content folder", root_.string()));
      return std::move(report_);
    }
    LoadScenarios();
    // Built here and not in the constructor so that what it reports comes after the scenario
    // files. The later checks use it without a test, so none of them may run before this line.
    tables_.emplace(store_, report_);
    LoadStringTables();
    // Needs the three steps before it: the scenarios for the blanks, the tables for the kinds of
    // words, and the string tables themselves. What it reads from the texts is kept for the checks
    // of the scenarios.
    CheckTexts();
    CheckTableTexts();
    for (const auto& scenario : scenarios_) CheckScenario(*scenario);
    // Intermissions have a finding type of their own with file and line. Located gives the text
    // without the severity, which the report stores separately, so the word "error" is not
    // repeated.
    for (const IntermissionCheck::Finding& f : IntermissionCheck::Run(root_, &report_.filesRead)) {
      if (f.level == IntermissionCheck::Finding::Level::Error) {
        report_.Error(f.Located());
      } else {
        report_.Warning(f.Located());
      }
    }
    // Must follow the scenarios, since they fill the set of pictures the content refers to.
    CheckPictureFiles();
    return std::move(report_);
  }

 private:
  struct Table {
    std::string file;  // as reported: "strings/Hints.csv"
    host::StringTable table;
  };
  using TextKey = std::tuple<std::string, std::string, std::string>;  // table, key, locale

  // ---- scenario files ----

  // Scenario files go through the game's own strict loader; its errors are the findings.
  void LoadScenarios() {
    // The loader does the strict reading; this takes over the scenarios it returns for the later
    // checks and its error texts for the report.
    game::ScenarioContentLoader loader(root_);
    {
      host::Log::Capture quiet;  // the loader logs each error too; the report carries them
      for (const auto& chapter : loader.LoadChapters()) {
        // Kept as text, as written in the file, and compared with the chapter table later on.
        chapterNumbers_.push_back(chapter->chapterNumber);
        for (const auto& scenario : chapter->scenarioData) scenarios_.push_back(scenario);
      }
    }
    // The 1 is chapters.json; the rest are the scenarios the loader returned.
    report_.filesRead += 1 + static_cast<int>(scenarios_.size());
    // The loader names files after the content folder ("content/chapters.json"); the report
    // names them relative to it.
    const std::string prefix = loader.DisplayName("");
    for (std::string e : loader.errors()) {
      // With the prefix "content/", an error that starts with "content/chapters.json" becomes one
      // that starts with "chapters.json". Position 0 makes sure that just a prefix is cut, not the
      // same letters further on.
      if (!prefix.empty() && e.rfind(prefix, 0) == 0) e.erase(0, prefix.size());
      report_.Error(std::move(e));
    }
    CheckUnlistedScenarioFiles();
  }

  // Reads chapters.json a second time as plain JSON, to compare the ids it lists with the files
  // that are there. A scenario that the loader refused still counts as listed, so it is not
  // reported here as well.
  void CheckUnlistedScenarioFiles() {
    const std::optional<std::string> text = Read("chapters.json");
    if (!text) return;
    // With exceptions turned off, a broken file gives a discarded value, which is not an object,
    // so the next line leaves.
    const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    // Without a usable list each scenario file would look unlisted, so nothing is compared.
    if (!document.is_object() || !document.contains("chapters") || !document["chapters"].is_array()) return;
    std::set<std::string> listed;
    for (const auto& chapter : document["chapters"]) {
      if (!chapter.is_object() || !chapter.contains("scenarios") || !chapter["scenarios"].is_array()) continue;
      for (const auto& id : chapter["scenarios"]) {
        if (id.is_string()) listed.insert(id.get<std::string>());
      }
    }
    std::error_code ec;
    std::vector<std::string> files;
    // The error code versions are used so that a folder that is missing or cannot be read ends the
    // loop without an exception.
    for (fs::directory_iterator it(root_ / "scenarios", ec), end; !ec && it != end; it.increment(ec)) {
      // The id is the file name without ".json", so scenarios/chapter_01_scenario_01.json is
      // looked up as chapter_01_scenario_01.
      if (it->path().extension() == ".json" && !listed.count(it->path().stem().string())) {
        files.push_back(it->path().filename().string());
      }
    }
    // A directory is listed in no fixed order; sorting gives the same report on each run.
    std::sort(files.begin(), files.end());
    for (const std::string& f : files) {
      report_.Error(fmt::format("scenarios/{0}: not listed in chapters.json, so the game never loads it", f));
    }
  }

  // ---- string tables ----

  void LoadStringTables() {
    // Fills stringTables_ with the tables that could be parsed and malformed_ with the names of
    // those that could not. Each later look-up of a text rests on these two.
    const fs::path dir = root_ / "strings";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
      report_.Error("strings: missing (no string table can be read)");
      return;
    }
    std::vector<fs::path> files;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      if (it->path().extension() == ".csv") files.push_back(it->path());
    }
    // Besides a steady report, the order decides which of two tables with the same name is kept:
    // the first one, while the later one is reported.
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
      const std::string file = "strings/" + path.filename().string();
      ++report_.filesRead;
      const auto text = Read(file);
      if (!text) {
        report_.Error(file + ": unreadable");
        continue;
      }
      auto parsed = host::StringTable::Parse(*text, file);
      if (!parsed.table) {
        report_.Error(parsed.error);
        // References into this table stay silent afterwards. Its parse error is the real cause,
        // and one more error per text would hide it.
        malformed_.insert(host::Localization::TableKey(path.stem().string()));  // not reported again
        continue;
      }
      // The table is kept all the same, so its other languages are still checked.
      if (!parsed.table->HasLocale(host::Localization::FALLBACK_LOCALE)) {
        report_.Error(
            fmt::format("{0} line 1: no {1} column; the game falls back to it for every text a language "
                        "lacks",
                        file, host::Localization::FALLBACK_LOCALE));
      }
      const std::string name = path.stem().string();
      // The look-up ignores letter case, so Hints.csv and hints.csv collide here although a
      // case-sensitive file system holds both.
      if (const Table* same = FindTable(name)) {
        report_.Error(fmt::format("{0}: {1} holds the same table (names differ only in letter case, which the "
                                  "game does not tell apart)",
                                  file, same->file));
        continue;
      }
      stringTables_.emplace(name, Table{file, std::move(*parsed.table)});
    }
  }

  // A table as the game finds it: the exact name, else the name in another letter case.
  const Table* FindTable(const std::string& name) const {
    // The exact name goes first, as it needs no search. The pointer returned stays valid while
    // further tables are added, because a map does not move its entries.
    if (auto it = stringTables_.find(name); it != stringTables_.end()) return &it->second;
    // Both names go through the same key function, so the comparison follows the game's own rule
    // for letter case. Null means no such table.
    const std::string key = host::Localization::TableKey(name);
    for (const auto& [other, table] : stringTables_) {
      if (host::Localization::TableKey(other) == key) return &table;
    }
    return nullptr;
  }
  bool IsMalformed(const std::string& name) const {
    return malformed_.count(host::Localization::TableKey(name)) != 0;
  }

  // ---- texts and their markup ----

  // Every text must read as markup; its hint words must be words of the Hints table, its
  // blanks puzzles of the scenario the table belongs to.
  void CheckTexts() {
    // May be null when the Hints table is missing or malformed. The checks of words against it are
    // then left out, or each hint word in each text would be reported.
    const Table* hints = FindTable(std::string(game::GameGlobals::stringTableHints));
    for (const auto& [name, table] : stringTables_) {
      // A table whose name starts with the prefix belongs to the scenario named by the rest:
      // LocTable_chapter_01_scenario_01 belongs to chapter_01_scenario_01. Other tables get an
      // empty name.
      const std::string scenario = name.rfind(game::GameGlobals::locTablePrefix, 0) == 0
                                       ? name.substr(game::GameGlobals::locTablePrefix.size())
                                       : std::string();
      // Null for a table that belongs to no loaded scenario. Its blanks are then not compared with
      // puzzles.
      const game::ScenarioSetupData* owner = FindScenario(scenario);
      const auto& locales = table.table.locales();
      for (const auto& [key, line] : table.table.keysInOrder()) {
        int lineOfCell = line + static_cast<int>(std::count(key.begin(), key.end(), '\n'));
        for (const std::string& locale : locales) {
          const std::string text = table.table.Get(key, locale).value_or("");
          // The start of this cell is kept before its own line breaks are added for the next one.
          // Both happen ahead of the test for an empty text, so the count goes on across columns.
          const int first = lineOfCell;
          lineOfCell += static_cast<int>(std::count(text.begin(), text.end(), '\n'));
          if (text.empty()) continue;
          MarkupFacts facts = MarkupCheck::Read(text);
          auto at = [&](int paragraph) {
            return fmt::format("{0} line {1}: {2} ({3})", table.file, first + paragraph, key, locale);
          };
          // The text's findings in the order of the tokens they concern.
          std::vector<std::pair<int, Finding>> found;
          auto add = [&](int token, Finding::Severity severity, std::string what) {
            found.push_back({token, {severity, std::move(what)}});
          };
          for (const MarkupProblem& p : facts.problems) {
            add(p.token, Finding::Severity::Error, fmt::format("{0}: {1}", at(p.paragraph), p.what));
          }
          for (const MarkupHint& h : facts.hints) {
            if (hints != nullptr && !hints->table.HasKey(h.key)) {
              add(h.token, Finding::Severity::Error,
                  fmt::format("{0}: hint word {1} is not in {2}", at(h.paragraph), h.key, hints->file));
            }
            // When the table of kinds could not be read, no word has a kind, and a warning for
            // each of them would say nothing new.
            if (tables_->kindsKnown() && tables_->HintRow(h.key) == nullptr) {
              add(h.token, Finding::Severity::Warning,
                  fmt::format("{0}: hint word {1} has no kind in {2}", at(h.paragraph), h.key,
                              DefinitionTables::HINT_TYPES_FILE));
            }
          }
          for (const MarkupBlank& b : facts.blanks) {
            if (owner != nullptr && FindPuzzle(*owner, b.pid) == nullptr) {
              add(b.token, Finding::Severity::Error,
                  fmt::format("{0}: blank {1} has no puzzle in the solution of {2}", at(b.paragraph), b.pid, scenario));
            }
            // A blank may come with a word already in it; that word must be a Hints entry like any
            // other.
            if (!b.textKey.empty() && hints != nullptr && !hints->table.HasKey(b.textKey)) {
              add(b.token, Finding::Severity::Error,
                  fmt::format("{0}: blank {1} holds {2}, which is not in {3}", at(b.paragraph), b.pid, b.textKey,
                              hints->file));
            }
          }
          // A stable sort keeps findings about the same token in the order they were added: markup
          // problem, hint word, blank.
          std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
          for (auto& [token, finding] : found) report_.findings.push_back(std::move(finding));
          // Moved in last, after the loops above have read from it. Empty texts never get here,
          // and Facts relies on that to fall back to English.
          facts_.emplace(TextKey{name, key, locale}, std::move(facts));
        }
      }
    }
  }

  // What a text holds in a language, with the game's fallback to English for an empty cell;
  // null for an unknown or empty text.
  const MarkupFacts* Facts(const std::string& asked, const std::string& key, const std::string& locale) const {
    const Table* found = FindTable(asked);
    if (found == nullptr) return nullptr;
    // The content may write the table's name in another letter case than the file has, while the
    // facts are stored under the file's own name.
    const std::string table = fs::path(found->file).stem().string();  // the name the facts are kept under
    auto it = facts_.find(TextKey{table, key, locale});
    // An empty German cell has no stored facts, so the English ones are used, and the blanks and
    // words of the English text count for German too.
    if (it == facts_.end()) it = facts_.find(TextKey{table, key, host::Localization::FALLBACK_LOCALE});
    return it == facts_.end() ? nullptr : &it->second;
  }

  // A text the content names must exist, at least in English. `where` says who names it.
  bool CheckTextRef(const std::string& where, const std::string& table, const std::string& key) {
    if (IsMalformed(table)) return false;
    const Table* t = FindTable(table);
    if (t == nullptr) {
      report_.Error(fmt::format("{0}: string table {1} does not exist (strings/{1}.csv)", where, table));
      return false;
    }
    if (!t->table.HasKey(key)) {
      report_.Error(fmt::format("{0}: {1} has no entry {2}", where, t->file, key));
      return false;
    }
    // Each language is looked at by itself. An empty English cell is an error because nothing is
    // left to fall back to; an empty German one is a warning, as the English text takes its place.
    for (const std::string& locale : t->table.locales()) {
      if (!t->table.Get(key, locale).value_or("").empty()) continue;
      const std::string what = fmt::format("{0}: {1} {2} has no {3} text", where, t->file, key, locale);
      if (locale == host::Localization::FALLBACK_LOCALE) {
        report_.Error(what);
      } else {
        report_.Warning(what + " (English is shown)");
      }
    }
    return true;
  }

  // ---- the definition tables against the rest ----

  void CheckTableTexts() {
    // Follows the text keys in the chapter, scenario and hint tables. Findings give the table's
    // line, as these rows have no JSON pointer.
    for (const auto& row : tables_->chapters()) {
      const std::string where = fmt::format("{0} line {1}", DefinitionTables::CHAPTERS_FILE, row.line);
      if (row.def->nameKey.empty()) {
        report_.Error(where + ": namekey is empty, so the chapter has no name");
      } else {
        CheckTextRef(where, row.def->stringTableChapterDef, row.def->nameKey);
      }
    }
    for (const auto& row : tables_->scenarios()) {
      // This text is optional, unlike the name of a chapter.
      if (row.def->solutionPanelTextKey.empty()) continue;
      CheckTextRef(fmt::format("{0} line {1}", DefinitionTables::SCENARIOS_FILE, row.line),
                   row.def->stringTableChapterDef, row.def->solutionPanelTextKey);
    }
    // The inventory shows a collected word by the text of the key it is collected under.
    const std::string hints(game::GameGlobals::stringTableHints);
    for (const auto& row : tables_->hintTypes()) {
      // A word without an override is shown by its own key, so there is no further text to check.
      if (!row.def->HasHintOverrideTextKey()) continue;
      CheckTextRef(fmt::format("{0} line {1}", DefinitionTables::HINT_TYPES_FILE, row.line), hints,
                   row.def->hintTypeCollectedOverrideString);
    }
    for (const std::string& number : chapterNumbers_) {
      // Compared as numbers and not as text. A chapter number that cannot be parsed gives an empty
      // value, which equals no row's id, so it is reported as having no row.
      const auto id = game::CSVReader::ParseInt(number);
      const auto& rows = tables_->chapters();
      if (std::none_of(rows.begin(), rows.end(), [&](const auto& r) { return r.def->chapterId == id; })) {
        report_.Error(
            fmt::format("chapters.json: chapter {0} has no row in {1}", number, DefinitionTables::CHAPTERS_FILE));
      }
    }
  }

  // ---- one scenario ----

  void CheckScenario(const game::ScenarioSetupData& s) {
    const std::string file = fmt::format("scenarios/{0}.json", s.identifier);
    // A number that cannot be parsed becomes -1, so the look-up of the row still runs and reports
    // that none was found.
    const int chapter = game::CSVReader::ParseInt(s.chapterNumber).value_or(-1);
    const int number = game::CSVReader::ParseInt(s.scenarioNumber).value_or(-1);
    const std::string loc = game::GameGlobals::GetStringTableNameForScenario(chapter, number);
    auto at = [&](const std::string& pointer) { return fmt::format("{0}: {1}", file, pointer); };

    // Comes first, so a missing or wrong table row leads the scenario's findings.
    CheckScenarioRow(s, file, chapter, number);

    // Texts it names, and the texts a player can read in it (for the blanks and the words).
    std::vector<std::pair<std::string, std::string>> shown;  // table, key
    // An empty reference means that the scenario leaves this text out. One that cannot be found is
    // reported and not added.
    auto text = [&](const std::string& pointer, const game::LocalizedString& ref) {
      if (ref.IsEmpty()) return;
      if (CheckTextRef(at(pointer), ref.table, ref.key)) shown.emplace_back(ref.table, ref.key);
    };
    text("/chapterIntro", s.chapterIntro);
    text("/scenarioIntro", s.scenarioIntro);
    text("/scenarioCompleted", s.scenarioCompleted);
    for (std::size_t i = 0; i < s.automaticallyAddedHints.size(); ++i) {
      const std::string pointer = fmt::format("/automaticallyAddedHints/{0}", i);
      // The kind is checked just for a word that exists, so a misspelt key brings one finding and
      // not two. These words are not texts to read; CheckTotalHints counts them on its own.
      if (CheckTextRef(at(pointer), s.automaticallyAddedHints[i].table, s.automaticallyAddedHints[i].key)) {
        CheckCollectableKind(at(pointer), s.automaticallyAddedHints[i].key);
      }
    }
    // The seen-hotspot record is keyed by hotspot id alone (its element is its value), so two
    // hotspots of one id would share one record and seeing either would un-see the other.
    std::map<std::string, std::string> hotspotPlaces;  // hotspot id -> pointer of its first use
    // A pass of its own over all elements, since two hotspots with the same id may be in different
    // ones.
    for (std::size_t i = 0; i < s.explorationElements.size(); ++i) {
      const auto& e = s.explorationElements[i];
      const std::string base = fmt::format("/explorationElements/{0}", i);
      for (std::size_t j = 0; j < e.hotspots.size(); ++j) {
        const std::string& id = e.hotspots[j].hotspotId;
        const std::string pointer = fmt::format("{0}/hotspots/{1}/hotspotId", base, j);
        if (id.empty()) continue;
        // An id that is already there is left as it was, and the entry found holds the place of
        // its first use. If element 0 and element 3 share an id, the finding stands at element 3
        // and names the pointer in element 0.
        const auto [first, isNew] = hotspotPlaces.emplace(id, pointer);
        if (!isNew) {
          report_.Error(fmt::format("{0}: hotspot {1} is already {2} (a hotspot id is used once in a scenario)",
                                    at(pointer), id, first->second));
        }
      }
    }
    for (std::size_t i = 0; i < s.explorationElements.size(); ++i) {
      const auto& e = s.explorationElements[i];
      const std::string base = fmt::format("/explorationElements/{0}", i);
      for (std::size_t j = 0; j < e.textKeys.size(); ++j) text(fmt::format("{0}/textKeys/{1}", base, j), e.textKeys[j]);
      CheckAsset(at(base + "/backgroundParameters/backgroundAsset"), e.backgroundParameters.backgroundAsset, PICTURE);
      CheckAsset(at(base + "/music"), e.music, SOUND);
      for (std::size_t k = 0; k < e.audio.music.size(); ++k) {
        CheckAsset(at(fmt::format("{0}/audio/music/{1}", base, k)), e.audio.music[k], SOUND);
      }
      for (std::size_t k = 0; k < e.audio.ambience.size(); ++k) {
        CheckAsset(at(fmt::format("{0}/audio/ambience/{1}", base, k)), e.audio.ambience[k], SOUND);
      }
      for (std::size_t j = 0; j < e.hotspots.size(); ++j) {
        const auto& h = e.hotspots[j];
        const std::string spot = fmt::format("{0}/hotspots/{1}", base, j);
        CheckAsset(at(spot + "/asset/image"), h.asset.image, PICTURE);
        for (std::size_t k = 0; k < h.hotspotActions.size(); ++k) {
          // Passes on the scenario's own table name, because a Context action gives a bare key
          // without a table.
          CheckAction(s, at(fmt::format("{0}/hotspotActions/{1}/actionValue", spot, k)), h.hotspotActions[k], loc);
        }
      }
    }
    for (std::size_t i = 0; i < s.storyPostCardLabels.size(); ++i) {
      const auto& p = s.storyPostCardLabels[i];
      text(fmt::format("/storyPostCardLabels/{0}/LocalizationTextKey", i),
           {p.LocalizationTableName, p.LocalizationTextKey});
    }
    for (std::size_t i = 0; i < s.tips.tips.size(); ++i) {
      const auto& tip = s.tips.tips[i];
      // A tip names no table either; its two keys are looked up in the scenario's own one.
      CheckTextRef(at(fmt::format("/tips/tips/{0}/tipTitleTextKey", i)), loc, tip.tipTitleTextKey);
      CheckTextRef(at(fmt::format("/tips/tips/{0}/tipMainTextKey", i)), loc, tip.tipMainTextKey);
    }
    for (std::size_t i = 0; i < s.intermissionProps.size(); ++i) {
      CheckAsset(at(fmt::format("/intermissionProps/{0}/audioClip", i)), s.intermissionProps[i].audioClip, SOUND);
    }
    for (std::size_t i = 0; i < s.mugshots.size(); ++i) {
      CheckAsset(at(fmt::format("/mugshots/{0}/portraitSprite", i)), s.mugshots[i].portraitSprite, PICTURE);
    }

    // Every text of the scenario's own table is a text of the scenario.
    if (const Table* own = FindTable(loc)) {
      for (const auto& [key, line] : own->table.keysInOrder()) shown.emplace_back(loc, key);
    }
    // A malformed table of its own is reported as such; what it would hold is not guessed at.
    if (IsMalformed(loc)) return;
    const std::vector<std::string> locales = LocalesOf(loc);
    CheckPuzzles(s, file, shown, locales);
    CheckTotalHints(s, file, shown, locales);
    CheckThinkingElements(s, file, locales);
  }

  // The thinking screen is built from the thinking elements: each must find its texts,
  // pictures and puzzles, and the answers of every puzzle must be words the player can collect
  // in the scenario. (Names and loose-blank puzzle ids used twice are refused by the loader.)
  void CheckThinkingElements(const game::ScenarioSetupData& s, const std::string& file,
                             const std::vector<std::string>& locales) {
    using Kind = game::ThinkingElementSetupData::Kind;
    auto at = [&](const std::string& pointer) { return fmt::format("{0}: {1}", file, pointer); };
    // With no thinking elements the loop below has nothing to do, so this is the place where
    // puzzles that can never be filled in are noticed.
    if (s.thinkingElements.empty()) {
      if (!s.solutions.puzzles.empty()) {
        report_.Error(at("/thinkingElements") +
                      ": the scenario has puzzles but no thinking element shows them, so it can never be completed");
      }
    }
    for (std::size_t i = 0; i < s.thinkingElements.size(); ++i) {
      const game::ThinkingElementSetupData& e = s.thinkingElements[i];
      const std::string base = fmt::format("/thinkingElements/{0}", i);
      if (!e.title.IsEmpty()) CheckTextRef(at(base + "/title"), e.title.table, e.title.key);
      for (std::size_t j = 0; j < e.address.size(); ++j) {
        CheckTextRef(at(fmt::format("{0}/address/{1}", base, j)), e.address[j].table, e.address[j].key);
      }
      CheckAsset(at(base + "/picture"), e.picture, PICTURE);
      CheckAsset(at(base + "/icon"), e.icon, PICTURE);
      CheckAsset(at(base + "/iconOutline"), e.iconOutline, PICTURE);
      // Card game data is optional, and its pictures are checked just like the others.
      if (e.cardGame) {
        const game::CardGameSetupData& cards = *e.cardGame;
        for (std::size_t j = 0; j < cards.cardPictures.size(); ++j) {
          CheckAsset(at(fmt::format("{0}/cardGame/cardPictures/{1}", base, j)), cards.cardPictures[j], PICTURE);
        }
        for (std::size_t j = 0; j < cards.localizedCardPictures.size(); ++j) {
          const std::vector<std::string>& pictures = cards.localizedCardPictures[j].pictures;
          for (std::size_t k = 0; k < pictures.size(); ++k) {
            CheckAsset(at(fmt::format("{0}/cardGame/localizedCardPictures/{1}/pictures/{2}", base, j, k)), pictures[k],
                       PICTURE);
          }
        }
        CheckAsset(at(base + "/cardGame/emptyCardPicture"), cards.emptyCardPicture, PICTURE);
      }
      for (std::size_t j = 0; j < e.dropInLabels.size(); ++j) {
        const game::LooseBlankSetupData& blank = e.dropInLabels[j];
        const std::string where = fmt::format("{0}/dropInLabels/{1}", base, j);
        // A caption is checked even if the puzzle is missing, so both mistakes show up in one run.
        if (FindPuzzle(s, blank.pid) == nullptr) {
          report_.Error(fmt::format("{0}: blank {1} has no puzzle in the solution of {2}", at(where + "/pid"), blank.pid,
                                    s.identifier));
        }
        if (!blank.caption.IsEmpty()) CheckTextRef(at(where + "/caption"), blank.caption.table, blank.caption.key);
      }

      // The kinds judged in the order of a text need their storyPostCardLabels entry.
      const bool textOrdered = e.thinkingElementType == Kind::StoryPostcard ||
                               e.thinkingElementType == Kind::OtherPostcard ||
                               e.thinkingElementType == Kind::LabelsWithFlexibleOrder;
      const game::StoryPostCardLabels* labels = s.FindStoryPostCardLabels(e.thinkingElementName);
      if (textOrdered && labels == nullptr) {
        report_.Error(fmt::format("{0}: {1} {2} has no storyPostCardLabels entry, so its blanks are never judged",
                                  at(base + "/thinkingElementType"), KindName(e.thinkingElementType),
                                  e.thinkingElementName));
      }
      // A flexible panel's entry lists its loose blanks; the words of its text are not shown.
      if (e.thinkingElementType == Kind::LabelsWithFlexibleOrder && labels != nullptr) {
        // Sets are compared, so neither the order of the blanks nor a repeated one matters here.
        std::set<std::string> loose;
        for (const auto& blank : e.dropInLabels) loose.insert(blank.pid);
        for (const std::string& locale : locales) {
          const MarkupFacts* f = Facts(labels->LocalizationTableName, labels->LocalizationTextKey, locale);
          // A text that is missing or empty even in English is reported where the label entry
          // itself is checked.
          if (f == nullptr) continue;
          std::set<std::string> listed;
          for (const MarkupBlank& b : f->blanks) listed.insert(b.pid);
          // Tested per language: if just the German text leaves out pid_found_2, there is one
          // error, and it names de.
          if (listed != loose) {
            report_.Error(fmt::format("{0}: the text {1}/{2} lists the blanks {3} ({4}), but the loose blanks of {5} "
                                      "are {6}",
                                      at(fmt::format("{0}/dropInLabels", base)), labels->LocalizationTableName,
                                      labels->LocalizationTextKey, Join(listed), locale, e.thinkingElementName,
                                      Join(loose)));
          }
        }
      }
    }
    for (std::size_t i = 0; i < s.storyPostCardLabels.size(); ++i) {
      const std::string& name = s.storyPostCardLabels[i].thinkingElementName;
      // In a scenario without thinking elements each entry would fail this test, so the names are
      // not looked up there.
      if (!s.thinkingElements.empty() && s.FindThinkingElement(name) == nullptr) {
        report_.Error(fmt::format("{0}: no thinking element is named {1}",
                                  at(fmt::format("/storyPostCardLabels/{0}/thinkingElementName", i)), name));
      }
    }
  }

  // The names carry their article and, for the panel, the word "panel", because they are put
  // straight in front of the element's name in a sentence.
  static const char* KindName(game::ThinkingElementSetupData::Kind kind) {
    using Kind = game::ThinkingElementSetupData::Kind;
    switch (kind) {
      case Kind::StoryPostcard: return "the StoryPostcard";
      case Kind::IdentityPostcard: return "the IdentityPostcard";
      case Kind::OtherPostcard: return "the OtherPostcard";
      case Kind::LabelsWithFlexibleOrder: return "the LabelsWithFlexibleOrder panel";
      case Kind::CardGame: return "the CardGame";
      case Kind::CardGame_JustOrder: return "the CardGame_JustOrder";
    }
    return "the element";
  }

  // The scenario table and the scenario file must agree both ways: a row with these two numbers
  // has to exist, and its vornscene has to be the identifier the file was loaded under.
  void CheckScenarioRow(const game::ScenarioSetupData& s, const std::string& file, int chapter, int number) {
    const auto& rows = tables_->scenarios();
    auto row = std::find_if(rows.begin(), rows.end(),
                            [&](const auto& r) { return r.def->chapterId == chapter && r.def->scenarioId == number; });
    if (row == rows.end()) {
      report_.Error(fmt::format("{0}: scenario {1} of chapter {2} has no row in {3} (every scenario needs one)", file,
                                number, chapter, DefinitionTables::SCENARIOS_FILE));
    } else if (row->def->vornscene != s.identifier) {
      report_.Error(fmt::format("{0} line {1}: vornscene is '{2}', but the scene of scenario {3} of chapter {4} is {5}",
                                DefinitionTables::SCENARIOS_FILE, row->line, row->def->vornscene, number, chapter,
                                s.identifier));
    }
  }

  // Each kind of action reads its value in its own way: as one or two element ids, a text key, a
  // word or a sound. The kind decides which look-up the value must pass.
  void CheckAction(const game::ScenarioSetupData& s, const std::string& where, const game::ActionData& action,
                   const std::string& loc) {
    using A = game::ActionData::ActionType;
    const std::string& value = action.actionValue;
    // Tells two mistakes apart: an id that no element has, and one that belongs to an element of
    // the wrong type, such as a dialog as the goal of a navigation.
    auto element = [&](const std::string& id, game::ExplorationElementType wanted) {
      const auto* e = s.FindExplorationElement(id);
      if (e == nullptr) {
        report_.Error(fmt::format("{0}: {1} names no element of this scenario", where, id));
      } else if (e->type != wanted) {
        report_.Error(
            fmt::format("{0}: {1} is a {2}, not a {3}", where, id, ElementTypeName(e->type), ElementTypeName(wanted)));
      }
    };
    switch (action.actionType) {
      case A::Navigation:
      case A::Navigation_Up:
      case A::Navigation_Down:
      case A::Navigation_Left:
      case A::Navigation_Right: {
        // "hall>cellar" is split into "hall" and "cellar", and both must be backgrounds. "hall"
        // alone and "hall>cellar>attic" are reported as they stand, and their ids are not looked
        // up.
        const std::size_t arrow = value.find('>');
        if (arrow == std::string::npos || value.find('>', arrow + 1) != std::string::npos) {
          report_.Error(
              fmt::format("{0}: '{1}' is not two background ids joined by '>' (the one left, then the one "
                          "entered)",
                          where, value));
          break;
        }
        element(value.substr(0, arrow), game::ExplorationElementType::Background);
        element(value.substr(arrow + 1), game::ExplorationElementType::Background);
        break;
      }
      // Names the background entered and nothing else, so there is no arrow to look for.
      case A::Navigation_Time:
        element(value, game::ExplorationElementType::Background);
        break;
      case A::OpenDialog:
        element(value, game::ExplorationElementType::Dialog);
        break;
      case A::Context:
        CheckTextRef(where, loc, value);
        break;
      case A::AddHint:
        // As with the hints added by themselves, the kind is looked at just when the word exists.
        if (CheckTextRef(where, std::string(game::GameGlobals::stringTableHints), value)) {
          CheckCollectableKind(where, value);
        }
        break;
      case A::PlayMusic:
        CheckAsset(where, value, SOUND);
        break;
      // Values of other kinds are not checked here. Those of CardCollection are used by
      // CheckAnswersCollectable.
      default:
        break;
    }
  }

  // A word the player collects is placed by its kind; one without a kind fits no blank.
  void CheckCollectableKind(const std::string& where, const std::string& key) {
    // A warning and not an error: the word can still be collected. If it is also an answer,
    // CheckPuzzles reports the lack of a kind as an error.
    if (tables_->kindsKnown() && tables_->HintRow(key) == nullptr) {
      report_.Warning(
          fmt::format("{0}: hint word {1} has no kind in {2}", where, key, DefinitionTables::HINT_TYPES_FILE));
    }
  }

  // Compares the puzzles with the two sides they join: the blanks a player can see, per language,
  // and the words that may go into them. Afterwards the listed permutations are checked against
  // both.
  void CheckPuzzles(const game::ScenarioSetupData& s, const std::string& file,
                    const std::vector<std::pair<std::string, std::string>>& shown,
                    const std::vector<std::string>& locales) {
    const std::string hints(game::GameGlobals::stringTableHints);
    const auto& puzzles = s.solutions.puzzles;
    // The blanks of every text a player can read in this scenario, per language.
    std::map<std::string, std::set<std::string>> blanks;
    for (const std::string& locale : locales) {
      for (const auto& [table, key] : shown) {
        // Uses the English fallback inside Facts, so a text that is not translated yet does not
        // make its blanks count as missing in German.
        if (const MarkupFacts* f = Facts(table, key, locale)) {
          for (const MarkupBlank& b : f->blanks) blanks[locale].insert(b.pid);
        }
      }
      // The loose blanks of the thinking elements stand on the card in every language.
      for (const auto& element : s.thinkingElements) {
        // Because of this a puzzle whose blank is just a loose one needs no text of its own.
        for (const auto& blank : element.dropInLabels) blanks[locale].insert(blank.pid);
      }
    }
    for (std::size_t i = 0; i < puzzles.size(); ++i) {
      const game::PuzzleData& p = puzzles[i];
      const std::string base = fmt::format("{0}: /solutions/puzzles/{1}", file, i);
      for (std::size_t j = 0; j < i; ++j) {
        // Stops at the first match. If puzzles 1, 4 and 6 share an id, both 4 and 6 are reported
        // as being already number 1.
        if (puzzles[j].pid == p.pid) {
          report_.Error(fmt::format("{0}/pid: puzzle {1} is already /solutions/puzzles/{2}", base, p.pid, j));
          break;
        }
      }
      std::vector<std::string> lacking;
      for (const std::string& locale : locales) {
        // A language without a single blank gets an empty set here, so each puzzle is reported as
        // lacking in it.
        if (!blanks[locale].count(p.pid)) lacking.push_back(locale);
      }
      // One finding per puzzle names all the languages that lack the blank, as in "(en, de)".
      if (!lacking.empty()) {
        report_.Error(fmt::format("{0}/pid: puzzle {1} has no blank [labelid={1}] in the texts of the scenario ({2})",
                                  base, p.pid, Join(lacking)));
      }
      if (p.possibleAnswers.empty()) {
        report_.Error(fmt::format("{0}/possibleAnswers: no answer, so the blank can never be right", base));
      }
      for (std::size_t j = 0; j < p.possibleAnswers.size(); ++j) {
        const std::string& answer = p.possibleAnswers[j];
        const std::string where = fmt::format("{0}/possibleAnswers/{1}", base, j);
        // The kinds are judged just for an answer that exists, and just when the table of kinds
        // could be read.
        if (!CheckTextRef(where, hints, answer) || !tables_->kindsKnown()) continue;
        const auto* row = tables_->HintRow(answer);
        const HintTypes kind = tables_->KindOf(answer);
        // From here one finding per answer at most. The order counts: the second case reads the
        // row, which this one has shown to exist, and a kind is compared with the blank last.
        if (row == nullptr || kind == HintTypes::None) {
          report_.Error(fmt::format("{0}: answer {1} has no kind in {2}, so the hint panel never offers it for a blank",
                                    where, answer, DefinitionTables::HINT_TYPES_FILE));
        } else if (row->def->HasHintOverrideTextKey()) {
          report_.Error(fmt::format("{0}: answer {1} is collected as {2}, so no blank ever holds {1} (name {2})", where,
                                    answer, row->def->hintTypeCollectedOverrideString));
        } else if (!HintTypeDef::Fits(kind, p.hintType)) {
          report_.Error(fmt::format("{0}: answer {1} is a {2} word, which the blank {3} ({4}) does not take", where,
                                    answer, HintTypeDef::ToString(kind), p.pid, HintTypeDef::ToString(p.hintType)));
        }
      }
    }
    // The permutations are optional. Where they exist, each pair must join a puzzle of this
    // scenario to a word of the Hints table.
    if (!s.solutionPermutationsData) return;
    const auto& dictionaries = s.solutionPermutationsData->dictionaries;
    for (std::size_t i = 0; i < dictionaries.size(); ++i) {
      for (std::size_t j = 0; j < dictionaries[i].pairs.size(); ++j) {
        const auto& pair = dictionaries[i].pairs[j];
        const std::string base = fmt::format("{0}: /solutionPermutationsData/dictionaries/{1}/pairs/{2}", file, i, j);
        if (FindPuzzle(s, pair.Key) == nullptr) {
          report_.Error(fmt::format("{0}/Key: {1} is no puzzle of this scenario", base, pair.Key));
        }
        CheckTextRef(base + "/Value", hints, pair.Value);
      }
    }
  }

  // totalHints sizes the inventory and is the goal of the word counter: it must be the number
  // of different words (by the key they are collected under) the scenario gives.
  void CheckTotalHints(const game::ScenarioSetupData& s, const std::string& file,
                       const std::vector<std::pair<std::string, std::string>>& shown,
                       const std::vector<std::string>& locales) {
    // Needs no table of kinds, so it comes before the point where the method may leave.
    if (s.totalHints > game::GameGlobals::MAX_HINT_SLOTS) {
      report_.Error(fmt::format("{0}: /totalHints: {1} is more than the {2} inventory slots", file, s.totalHints,
                                game::GameGlobals::MAX_HINT_SLOTS));
    }
    std::set<std::string> fixed;  // words collected whatever the language
    // Words are entered by the key they are collected under, so two words that are collected as
    // one count once.
    for (const auto& hint : s.automaticallyAddedHints) fixed.insert(tables_->CollectedKey(hint.key));
    for (const auto& e : s.explorationElements) {
      for (const auto& h : e.hotspots) {
        for (const auto& a : h.hotspotActions) {
          if (a.actionType == game::ActionData::ActionType::AddHint) fixed.insert(tables_->CollectedKey(a.actionValue));
        }
      }
    }
    // Which key a word is collected under is known only from a readable kind table.
    if (!tables_->kindsKnown()) return;
    // Languages that give the same words share one entry, so a mistake they have in common is
    // reported once with all of them named.
    std::map<std::set<std::string>, std::vector<std::string>> byWords;  // the words -> the languages giving them
    for (const std::string& locale : locales) {
      // Each language starts with the fixed words and adds the hint words in its own texts; a word
      // that is in both counts once.
      std::set<std::string> words = fixed;
      for (const auto& [table, key] : shown) {
        if (const MarkupFacts* f = Facts(table, key, locale)) {
          for (const MarkupHint& h : f->hints) words.insert(tables_->CollectedKey(h.key));
        }
      }
      byWords[words].push_back(locale);
    }
    for (const auto& [words, languages] : byWords) {
      // If totalHints is 9 and the English texts lead to 9 words but the German ones to 8, there
      // is one error, for de, with the 8 words listed to find the gap.
      if (static_cast<int>(words.size()) == s.totalHints) continue;
      report_.Error(fmt::format("{0}: /totalHints: {1}, but the scenario gives {2} words to collect ({3}): {4}", file,
                                s.totalHints, words.size(), Join(languages), Join(words)));
    }
    CheckAnswersCollectable(s, file, byWords);
  }

  // A blank can be solved only with a word the scenario lets the player collect: the one
  // answer of a "unique" blank, one of the answers of a blank in a group. (Answers that are
  // not Hints entries or not collected under their own key are reported by CheckPuzzles.)
  void CheckAnswersCollectable(const game::ScenarioSetupData& s, const std::string& file,
                               const std::map<std::set<std::string>, std::vector<std::string>>& byWords) {
    const Table* hints = FindTable(std::string(game::GameGlobals::stringTableHints));
    // True for an answer that can be passed over here. Without a Hints table this holds for each
    // answer, so the method reports nothing then.
    auto reported = [&](const std::string& answer) {
      const auto* row = tables_->HintRow(answer);
      return hints == nullptr || !hints->table.HasKey(answer) || (row != nullptr && row->def->HasHintOverrideTextKey());
    };
    // A card found by a CardCollection action goes straight into its card game's slot.
    std::set<std::string> cards;
    for (const auto& e : s.explorationElements) {
      for (const auto& h : e.hotspots) {
        for (const auto& a : h.hotspotActions) {
          if (a.actionType == game::ActionData::ActionType::CardCollection) cards.insert(a.actionValue);
        }
      }
    }
    const auto& puzzles = s.solutions.puzzles;
    for (std::size_t i = 0; i < puzzles.size(); ++i) {
      const game::PuzzleData& p = puzzles[i];
      const bool unique = p.groupid == "unique";
      // A "unique" puzzle is judged by its first answer alone, here and below.
      if (unique && !p.possibleAnswers.empty() && cards.count(p.possibleAnswers[0]) > 0) continue;
      // Leaves out puzzles for which CheckPuzzles has the finding: those without an answer, those
      // whose one answer was reported, and groups in which each answer was.
      if (p.possibleAnswers.empty() || (unique && reported(p.possibleAnswers[0])) ||
          std::all_of(p.possibleAnswers.begin(), p.possibleAnswers.end(), reported)) {
        continue;
      }
      // Run per set of words, so an answer that is given in English and missing from the German
      // texts is reported for de alone.
      for (const auto& [words, languages] : byWords) {
        if (unique) {
          if (words.count(p.possibleAnswers[0])) continue;
          report_.Error(fmt::format("{0}: /solutions/puzzles/{1}/possibleAnswers/0: the answer {2} of the blank {3} is "
                                    "never given to collect in the scenario ({4}), so the blank can never be right",
                                    file, i, p.possibleAnswers[0], p.pid, Join(languages)));
        } else if (std::none_of(p.possibleAnswers.begin(), p.possibleAnswers.end(),
                                [&](const std::string& a) { return words.count(a) > 0 || cards.count(a) > 0; })) {
          report_.Error(fmt::format("{0}: /solutions/puzzles/{1}/possibleAnswers: none of the answers of the blank {2} "
                                    "is given to collect in the scenario ({3}), so the blank can never be right",
                                    file, i, p.pid, Join(languages)));
        }
      }
    }
  }

  std::vector<std::string> LocalesOf(const std::string& table) const {
    const Table* t = FindTable(table);
    // With no such table the fallback language stands for all, so the checks of puzzles and words
    // still run once.
    if (t == nullptr) return {host::Localization::FALLBACK_LOCALE};
    return t->table.locales();
  }

  // The pointer stays valid for the whole run, since scenarios_ keeps its share of each scenario.
  const game::ScenarioSetupData* FindScenario(const std::string& identifier) const {
    for (const auto& s : scenarios_) {
      if (s->identifier == identifier) return s.get();
    }
    return nullptr;
  }

  static const game::PuzzleData* FindPuzzle(const game::ScenarioSetupData& s, const std::string& pid) {
    // Gives the first puzzle with this id. That a later one repeats it is reported by
    // CheckPuzzles.
    for (const auto& p : s.solutions.puzzles) {
      if (p.pid == pid) return &p;
    }
    return nullptr;
  }

  // ---- pictures and sounds ----

  // A path the content names: accepted by the resource store, of a kind the game reads (by
  // its extension, written as the loaders compare it), and a file.
  void CheckAsset(const std::string& where, const std::string& path, const AssetKind& kind) {
    // Paths are optional in many places, and an empty one means there is no picture or sound.
    if (path.empty()) return;
    std::optional<fs::path> file;
    {
      // The store gives its reason for refusing a path through the log, so the entries are
      // captured here to put that reason into the finding.
      host::Log::Capture refusal;
      file = store_.ResolvePath(path);
      if (!file) {
        std::string why = refusal.Entries().empty() ? "refused" : refusal.Entries().front().text;
        const std::string prefix = fmt::format("ResourceStore: refused content path \"{0}\": ", path);
        // The reason repeats the path, which the finding names already, so this part is cut off if
        // it is there.
        if (why.rfind(prefix, 0) == 0) why.erase(0, prefix.size());
        report_.Error(fmt::format("{0}: {1} is refused: {2}", where, path, why));
        return;
      }
    }
    const std::string extension = fs::path(path).extension().string();
    // The comparison is exact, so "knife.PNG" is refused like a path with no extension at all.
    if (std::find(kind.extensions.begin(), kind.extensions.end(), extension) == kind.extensions.end()) {
      report_.Error(
          fmt::format("{0}: {1}: a {2} must end in {3}, in lower case", where, path, kind.noun, Join(kind.extensions)));
      return;
    }
    std::error_code ec;
    // Asked before the test for a file, because a folder is no regular file and would be reported
    // as not existing.
    if (fs::is_directory(*file, ec)) {
      report_.Error(fmt::format("{0}: {1} is a folder, not a {2}", where, path, kind.noun));
    } else if (!fs::is_regular_file(*file, ec)) {
      report_.Error(fmt::format("{0}: {1} does not exist", where, path));
    } else if (kind.picture) {
      // Reached just for a picture that is there. A missing one has its error and must not turn up
      // again as a broken picture.
      referencedPictures_.insert(path);
    }
  }

  // Every picture the content names and every picture file in the content folder is read
  // with the game's picture loader; an SVG is first read as XML, for a broken file and for
  // what its renderer does not draw. (A broken SVG does not reach the loader: SDL_image leaks
  // a little of every SVG it cannot parse.)
  void CheckPictureFiles() {
    // Starts with the pictures the content names and adds those found in the folder. As a set it
    // holds a picture that is both just once, and it puts the findings in order of path.
    std::set<std::string> paths = referencedPictures_;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      const std::string extension = it->path().extension().string();
      if (std::find(PICTURE.extensions.begin(), PICTURE.extensions.end(), extension) == PICTURE.extensions.end())
        continue;
      // Made relative and written with forward slashes, the form the content uses, so that the
      // file art/knife.png and a reference to it are the same entry.
      paths.insert(it->path().lexically_relative(root_).generic_string());
    }
    for (const std::string& path : paths) {
      ++report_.filesRead;
      if (fs::path(path).extension() == ".svg") {
        const auto text = Read(path);
        // SvgCheck writes its findings to the report itself, so there is nothing to add when it
        // says no.
        if (!text || !SvgCheck::Check(*text, path, report_)) continue;
      }
      host::Log::Capture log;
      // The loader does not fail with an error of its own: it gives back a picture marked as
      // missing and writes the reason to the log.
      if (pictures_.Load(path)->missing()) {
        std::string why = log.Entries().empty() ? "" : log.Entries().front().text;
        const std::string prefix = fmt::format("Picture unreadable: {0} ", path);
        if (why.rfind(prefix, 0) == 0) why.erase(0, prefix.size());
        report_.Error(fmt::format("{0}: broken picture, the game cannot read it {1}", path, why));
      }
    }
  }

  // A content file's text; a missing or unreadable one is this checker's finding to report.
  std::optional<std::string> Read(const std::string& file) const {
    // Holds back what the store logs about a file it cannot read. The caller gets an empty value
    // and decides whether that is worth a finding.
    host::Log::Capture quiet;
    return store_.LoadText(file);
  }

  fs::path root_;
  host::ResourceStore store_;
  host::sdl2::SdlSpriteLoader pictures_;
  CaseCheckReport report_;
  std::vector<std::string> chapterNumbers_;
  std::vector<std::shared_ptr<game::ScenarioSetupData>> scenarios_;
  // Empty until LoadScenarios is done, as its constructor already writes to the report.
  std::optional<DefinitionTables> tables_;
  // Keyed by the file name without ".csv", in the letter case of the file.
  std::map<std::string, Table> stringTables_;
  // Names in the form TableKey gives them, so a reference in another letter case is recognised
  // too.
  std::set<std::string> malformed_;
  // Holds an entry for each text that is not empty. A missing entry is what makes Facts try
  // English.
  std::map<TextKey, MarkupFacts> facts_;
  std::set<std::string> referencedPictures_;
};

}  // namespace

int CaseCheckReport::errors() const {
  return static_cast<int>(std::count_if(findings.begin(), findings.end(),
                                        [](const Finding& f) { return f.severity == Finding::Severity::Error; }));
}

// What is not an error counts as a warning, so the two counts add up to the number of findings.
int CaseCheckReport::warnings() const { return static_cast<int>(findings.size()) - errors(); }

// A new Checker for each call, so nothing is carried over from one folder to the next.
CaseCheckReport CheckContent(const std::filesystem::path& contentRoot) { return Checker(contentRoot).Run(); }

}  // namespace tools
