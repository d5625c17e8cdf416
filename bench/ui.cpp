// UI costs: a layout rebuild of 200 labels in nested groups with warm label caches, and
// label measurement warm (width cache) against cold (cache cleared before each pass).
#include <benchmark/benchmark.h>

#include "host/backends/ttf/TtfTextMeasurer.h"
#include "host/core/Log.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "host/ui/Canvas.h"
#include "host/ui/ContentSizeFitter.h"
#include "host/ui/Label.h"
#include "host/ui/LayoutGroup.h"
#include "host/ui/UISystem.h"

using namespace host;

namespace {

// Times the layout of a label tree and bare width lookups separately. The layout benchmark
// installs its own measurer as the current one, builds the panel in a fresh world, lets one step
// run and then forces rebuilds from the column down. The other two need no world: they call
// MeasureAll on a local measurer and differ only in clearing its cache within the loop.
const char* kWords[] = {"The", "butler", "was", "seen", "in", "the", "garden", "at", "nine", "o'clock", "with", "a", "lantern"};

// 20 rows of 10 labels in a fitted column: 200 labels, 221 objects with layout components.
GameObject* BuildPanel() {
  GameObject* canvasGo = GameObject::Create("Canvas");
  canvasGo->AddComponent<Canvas>();
  GameObject* column = GameObject::Create("Column", canvasGo);
  auto* v = column->AddComponent<VerticalLayoutGroup>();
  v->SetSpacing(4);
  auto* fitter = column->AddComponent<ContentSizeFitter>();
  fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  for (int r = 0; r < 20; ++r) {
    GameObject* row = GameObject::Create("Row", column);
    row->AddComponent<HorizontalLayoutGroup>()->SetSpacing(8);
    for (int c = 0; c < 10; ++c) {
      auto* label = GameObject::Create("Word", row)->AddComponent<Label>();
      label->SetFontSize(28);
      // The 13 must stay equal to the number of words in kWords. As a row has 10 labels, rows
      // start on different words: row 1 at index 10 ("with"), row 2 at 20 % 13 = 7 ("at").
      label->SetText(kWords[(r * 10 + c) % 13]);
    }
  }
  return column;
}

void BM_LayoutRebuild200LabelsWarm(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  TtfTextMeasurer measurer;
  TextMeasurer::SetCurrent(&measurer);
  {
    // The inner scope destroys the world and its labels while the measurer is still the current
    // one.
    World world;
    GameObject* column = BuildPanel();
    world.Step(1.0f / 60);
    for (auto _ : state) {
      LayoutRebuilder::ForceRebuildLayoutImmediate(column->transform());
    }
  }
  // The measurer is a local, so the global pointer to it has to be cleared before it goes out of
  // scope.
  TextMeasurer::SetCurrent(nullptr);
}
BENCHMARK(BM_LayoutRebuild200LabelsWarm)->Unit(benchmark::kMicrosecond);

void MeasureAll(TextMeasurer& m) {
  // One pass asks for 42 widths: 13 single words and one whole sentence at each of 3 sizes.
  for (int size : {24, 28, 32}) {
    const Font font(Font::SERIF_PATH, size);
    for (const char* w : kWords) benchmark::DoNotOptimize(m.Width(font, w));
    benchmark::DoNotOptimize(m.Width(font, "The butler was seen in the garden at nine o'clock with a lantern"));
  }
}

void BM_MeasureLabelsWarm(benchmark::State& state) {
  TtfTextMeasurer measurer;
  MeasureAll(measurer);
  for (auto _ : state) MeasureAll(measurer);
}
BENCHMARK(BM_MeasureLabelsWarm)->Unit(benchmark::kMicrosecond);

void BM_MeasureLabelsCold(benchmark::State& state) {
  TtfTextMeasurer measurer;
  MeasureAll(measurer);  // fonts opened once; only the widths are measured again
  for (auto _ : state) {
    // Runs inside the timed loop, so the cold figure includes the clearing itself.
    measurer.ClearCache();
    MeasureAll(measurer);
  }
}
BENCHMARK(BM_MeasureLabelsCold)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
