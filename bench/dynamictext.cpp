// Rebuilding a dynamic text panel against measuring its words with SDL_ttf.
//
// The panel: 200 words with 5 pictures, 10 hint words and 20 blanks, 1400 wide (15 lines in
// two paragraphs). A rebuild (SetText) takes the old lines and components back, sets every
// one up again from the text and lays each line out, measuring each word through the width
// cache; the baseline measures the same 200 words one by one with SDL_ttf, uncached. Also
// measured: the rebuild after one blank got a word (raw text encoded from the panel, then
// decoded again), as a drop does, and the full rebuild while the log file is written.
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/dynamictext/DTCollaborators.h"
#include "game/dynamictext/DTDropinLabel.h"
#include "game/dynamictext/DTPanel.h"
#include "game/dynamictext/DTPrefabs.h"
#include "host/backends/ttf/TtfTextMeasurer.h"
#include "host/core/Log.h"
#include "host/scene/World.h"
#include "host/ui/Canvas.h"
#include "host/ui/UISystem.h"

namespace {

const char* WORDS[] = {"the", "keeper", "said", "that", "nobody", "rowed", "out", "at", "dawn", "and",
                       "lantern", "was", "still", "burning", "when", "we", "found", "boat", "near", "mill"};

std::vector<std::string> Words() {
  std::vector<std::string> out;
  for (int i = 0; i < 200; ++i) out.push_back(WORDS[(i * 7) % 20] + std::string(i % 3 == 0 ? "," : ""));
  return out;
}

std::string PanelText() {
  std::string text;
  const auto words = Words();
  int pictures = 0, hints = 0, blanks = 0;
  for (int i = 0; i < 200; ++i) {
    text += words[i] + " ";
    if (i % 40 == 20 && pictures < 5) text += "[image=eye" + std::to_string(pictures++) + "] ";
    if (i % 20 == 5 && hints < 10) text += "[hint=K_HINT" + std::to_string(hints++) + "] ";
    if (i % 10 == 7 && blanks < 20) text += "[labelid=" + std::to_string(blanks++) + "] ";
    if (i == 99) text += "\n";
  }
  return text;
}

struct Scene {
  Scene() {
    host::Log::SetConsoleEnabled(false);
    host::TextMeasurer::SetCurrent(&measurer);
    // Every blank has solution data, as in a case: each takes one kind of word.
    game::DTCollaborators::Get().puzzleHintType = [](const std::string& id) {
      return std::optional<game::HintTypeDef::HintTypes>(id.back() % 2 == 0 ? game::HintTypeDef::HintTypes::Name
                                                                            : game::HintTypeDef::HintTypes::Noun);
    };
    world.System<host::UISystem>().SetScreenSize(1920, 1080);
    host::GameObject* canvas = host::GameObject::Create("Canvas");
    canvas->AddComponent<host::Canvas>();
    panel = game::DTPrefabs::CreatePanel(canvas, {1400, 900});
    text = PanelText();
  }
  ~Scene() {
    host::TextMeasurer::SetCurrent(nullptr);
    game::DTCollaborators::Reset();
  }
  void Rebuild(const std::string& s) {
    panel->SetText(s, false);
    world.FlushDestroyed();  // the old lines are freed as part of the rebuild
  }
  // The timed rebuilds, apart from the warming one, so a profiler can be pointed at them alone
  // (valgrind --tool=callgrind --toggle-collect='*TimedRebuild*').
  [[gnu::noinline]] void TimedRebuild(const std::string& s) { Rebuild(s); }
  host::TtfTextMeasurer measurer;
  host::World world;
  game::DTPanel* panel = nullptr;
  std::string text;
};

void BM_SdlTtfMeasure200Words(benchmark::State& state) {
  const host::Font font(host::Font::Family::Serif, game::DTPrefabs::FONT_SIZE);
  TTF_Font* ttf = host::TtfFontCache::Shared().Get(font.Face(), font.size);
  const auto words = Words();
  for (auto _ : state) {
    for (const std::string& w : words) {
      int width = 0, height = 0;
      TTF_SizeUTF8(ttf, (w + " ").c_str(), &width, &height);
      benchmark::DoNotOptimize(width);
    }
  }
}
BENCHMARK(BM_SdlTtfMeasure200Words)->Unit(benchmark::kMicrosecond);

void BM_PanelRebuild(benchmark::State& state) {
  Scene scene;
  scene.Rebuild(scene.text);  // warm the width cache
  for (auto _ : state) scene.TimedRebuild(scene.text);
  state.counters["lines"] = static_cast<double>(scene.panel->gameObject()->childCount());
  state.counters["labels"] = static_cast<double>(scene.panel->dropInLabelRefences.size());
}
BENCHMARK(BM_PanelRebuild)->Unit(benchmark::kMicrosecond);

void BM_PanelRebuildAfterLabelChange(benchmark::State& state) {
  Scene scene;
  scene.Rebuild(scene.text);
  bool filled = false;
  for (auto _ : state) {
    game::DTDropinLabel* label = scene.panel->dropInLabelRefences.at(3).Get();
    label->SetTextKey("Hints", filled ? "" : "K_PLACED", false, !filled);
    filled = !filled;
    scene.TimedRebuild(scene.panel->GetRawText());
  }
}
BENCHMARK(BM_PanelRebuildAfterLabelChange)->Unit(benchmark::kMicrosecond);

// The same full rebuild with the game's log file open (the rebuild logs its whole text, and a
// line per picture). Last, because a log file stays open for the rest of the run.
void BM_PanelRebuildWritingTheLogFile(benchmark::State& state) {
  Scene scene;
  const std::string file = (std::filesystem::temp_directory_path() / "qv-bench-dynamictext.log").string();
  std::filesystem::remove(file);
  host::Log::OpenFile(file);
  scene.Rebuild(scene.text);
  for (auto _ : state) scene.TimedRebuild(scene.text);
  std::filesystem::remove(file);
}
BENCHMARK(BM_PanelRebuildWritingTheLogFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
