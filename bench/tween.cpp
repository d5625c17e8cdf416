// Advancing many running tweens: the cost of one tween phase with 10,000 tweens, side by side
// with an empty phase, with tweens on rect transforms, and with sequences of the same tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "host/core/Log.h"
#include "host/scene/GameObject.h"
#include "host/tween/TweenSystem.h"
#include "host/tween/Tweens.h"

namespace {

// Each benchmark builds its world and tweens before the timing loop, so the loop times nothing but
// whole calls of World::Step. The empty world gives the baseline to read the other three against.
// These run one untimed step first, which keeps the cost of a tween's first step out of the
// figures.
constexpr int kTweens = 10000;
constexpr float kDt = 1.0f / 60.0f;

// Tweens long enough never to finish during the run.
constexpr float kForever = 1e9f;

void BM_EmptyFrame(benchmark::State& state) {
  host::Log::SetConsoleEnabled(false);
  host::World world;
  world.System<host::TweenSystem>();
  for (auto _ : state) world.Step(kDt);
}
BENCHMARK(BM_EmptyFrame);

void BM_FloatTweens(benchmark::State& state) {
  host::Log::SetConsoleEnabled(false);
  host::World world;
  // Sized once and never grown: the lambdas keep raw pointers into this buffer, which a
  // reallocation would leave dangling.
  std::vector<float> values(kTweens, 0);
  for (int i = 0; i < kTweens; ++i) {
    float* v = &values[static_cast<std::size_t>(i)];
    host::DoFloat([v] { return *v; }, [v](float x) { *v = x; }, 100, kForever);
  }
  world.Step(kDt);
  for (auto _ : state) world.Step(kDt);
  benchmark::DoNotOptimize(values.data());
  // Gives a rate per tween instead of per step: a step of 1 ms shows as 10 million items per
  // second.
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_FloatTweens);

void BM_RectTransformTweens(benchmark::State& state) {
  host::Log::SetConsoleEnabled(false);
  host::World world;
  for (int i = 0; i < kTweens; ++i) {
    auto* go = host::GameObject::Create("Box");
    // Sets an ease, which the float tweens leave at its default, so the two results differ by more
    // than the kind of target.
    host::DoAnchorPos(go->transform(), {100, 50}, kForever).SetEase(host::Ease::InOutSine);
  }
  world.Step(kDt);
  for (auto _ : state) world.Step(kDt);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_RectTransformTweens);

void BM_SequencesOfTenTweens(benchmark::State& state) {
  host::Log::SetConsoleEnabled(false);
  host::World world;
  std::vector<float> values(kTweens, 0);
  for (int s = 0; s < kTweens / 10; ++s) {
    host::Sequence seq = host::NewSequence();
    for (int i = 0; i < 10; ++i) {
      float* v = &values[static_cast<std::size_t>(s * 10 + i)];
      // Joined to run side by side: the item count below takes all ten as advancing in each step,
      // while one after another only 1,000 of the 10,000 would.
      seq.Join(host::DoFloat([v] { return *v; }, [v](float x) { *v = x; }, 100, kForever));
    }
  }
  world.Step(kDt);
  for (auto _ : state) world.Step(kDt);
  benchmark::DoNotOptimize(values.data());
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_SequencesOfTenTweens);

}  // namespace

BENCHMARK_MAIN();
