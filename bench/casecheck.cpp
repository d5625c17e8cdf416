// The case checker over a content folder of 18 cases (the shipped ones, each copied into six
// chapters under new numbers): the whole check with its proofs (reachability, solvability,
// fairness, translation lint and blank widths), beside the reference checks alone and beside
// merely loading the same scenario files and string tables the way the game does (the floor
// any checker pays). The goal is the whole check under 2 s.
#include "tools/casecheck/CaseCheck.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "game/content/ScenarioContentLoader.h"
#include "host/core/Log.h"
#include "host/platform/StringTable.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The shipped content with its three cases repeated into six chapters; made once.
class EighteenCases {
 public:
  static const fs::path& Root() {
    static EighteenCases made;
    return made.root_;
  }

 private:
  static constexpr int CHAPTERS = 6;

  EighteenCases()
      : root_(fs::temp_directory_path() / ("qv-bench-casecheck-" + std::to_string(::getpid()))) {
    fs::remove_all(root_);
    fs::copy(QV_CONTENT_DIR, root_, fs::copy_options::recursive);
    std::string chapters = "{\n  \"chapters\": [\n";
    std::string chapterRows = "chapterid,namekey\n";
    std::string scenarioRows = "scenarioid,chapterid,vornscene,solutionpaneltextkey\n";
    int number = 0;
    for (int c = 1; c <= CHAPTERS; ++c) {
      chapters += std::string(c > 1 ? ",\n" : "") + "    { \"chapterNumber\": \"" + Two(c) +
                  "\", \"scenarios\": [";
      chapterRows += std::to_string(c) + ",CHAPTER_01_NAME\n";
      for (int s = 1; s <= 3; ++s) {
        ++number;
        const std::string from = "chapter_01_scenario_" + Two(s);
        const std::string to = "chapter_" + Two(c) + "_scenario_" + Two(number);
        chapters += std::string(s > 1 ? ", " : "") + "\"" + to + "\"";
        scenarioRows += std::to_string(number) + "," + std::to_string(c) + "," + to +
                        ",SOLUTION_PANEL_" + Two(s) + "\n";
        if (c == 1) continue;
        // The copy keeps the original's pictures; only its identity and its own table move.
        std::string json = Read(root_ / "scenarios" / (from + ".json"));
        json = std::regex_replace(json, std::regex("LocTable_" + from), "LocTable_" + to);
        json = std::regex_replace(json, std::regex("\"chapterNumber\": \"01\""),
                                  "\"chapterNumber\": \"" + Two(c) + "\"");
        json = std::regex_replace(json, std::regex("\"scenarioNumber\": \"" + Two(s) + "\""),
                                  "\"scenarioNumber\": \"" + Two(number) + "\"");
        Write(root_ / "scenarios" / (to + ".json"), json);
        fs::copy_file(root_ / "strings" / ("LocTable_" + from + ".csv"),
                      root_ / "strings" / ("LocTable_" + to + ".csv"));
      }
      chapters += "] }";
    }
    Write(root_ / "chapters.json", chapters + "\n  ]\n}\n");
    Write(root_ / "tables/chapterdata.csv", chapterRows);
    Write(root_ / "tables/scenariodata.csv", scenarioRows);
  }
  ~EighteenCases() { fs::remove_all(root_); }

  fs::path root_;
};

void BM_LoadOnly(benchmark::State& state) {
  const fs::path& root = EighteenCases::Root();
  host::Log::Capture quiet;
  for (auto _ : state) {
    game::ScenarioContentLoader loader(root);
    std::size_t scenarios = 0;
    for (const auto& chapter : loader.LoadChapters()) scenarios += chapter->scenarioData.size();
    std::size_t entries = 0;
    for (const auto& file : fs::directory_iterator(root / "strings")) {
      auto parsed = host::StringTable::Parse(Read(file.path()), file.path().filename().string());
      if (parsed.table) entries += parsed.table->keysInOrder().size();
    }
    benchmark::DoNotOptimize(scenarios + entries);
  }
}
BENCHMARK(BM_LoadOnly)->Unit(benchmark::kMillisecond);

void BM_CaseCheck(benchmark::State& state) {
  const fs::path& root = EighteenCases::Root();
  tools::CheckOptions options;
  options.proofs = state.range(0) != 0;
  for (auto _ : state) {
    const tools::CaseCheckReport report = tools::CheckContent(root, options);
    if (options.proofs && report.cases.size() != 18) state.SkipWithError("not 18 cases");
    benchmark::DoNotOptimize(report.findings.size());
  }
}
BENCHMARK(BM_CaseCheck)->ArgName("proofs")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
