// Costs of the frame loop's basic machinery, side by side in one run:
// Update dispatch per component, Ref<T> resolution, routine resume, and an empty World::Step.
#include <benchmark/benchmark.h>

#include <vector>

#include "host/core/Log.h"
#include "host/routine/Routine.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"

namespace {

// Times whole World::Step calls under different loads, and Ref lookups on their own. Each
// benchmark declares its own World first and then fills it through GameObject::Create, which is
// passed no world. The per-item rates still contain the fixed cost of a step, which EmptyStep
// shows alone.
struct Ticker : host::Component {
  int ticks = 0;
  void Update() override { ++ticks; }
};

void UpdateDispatch(benchmark::State& state) {
  host::Log::SetConsoleEnabled(false);
  host::World world;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) host::GameObject::Create("T")->AddComponent<Ticker>();
  // One step outside the timed loop keeps the work of the components' first frame out of the
  // figures.
  world.Step(1.0f / 60);
  for (auto _ : state) world.Step(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * n);  // items/s -> ns per component update
}
BENCHMARK(UpdateDispatch)->Arg(10000);

void EmptyStep(benchmark::State& state) {
  host::World world;
  for (auto _ : state) world.Step(1.0f / 60);
}
BENCHMARK(EmptyStep);

void RefResolve(benchmark::State& state) {
  host::World world;
  std::vector<host::Ref<host::GameObject>> refs;
  for (int i = 0; i < 1000; ++i) refs.emplace_back(host::GameObject::Create("R"));
  for (auto _ : state) {
    for (const auto& r : refs) benchmark::DoNotOptimize(r.Get());
  }
  // Must match the number of refs created above, as one iteration resolves them all.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(RefResolve);

// Suspends again after every resume and never finishes, so the number of live routines stays at n.
host::Routine Forever() {
  while (true) co_await host::NextFrame();
}

struct Owner : host::Component {};

void RoutineResume(benchmark::State& state) {
  host::World world;
  const int n = static_cast<int>(state.range(0));
  auto* owner = host::GameObject::Create("O")->AddComponent<Owner>();
  for (int i = 0; i < n; ++i) owner->StartRoutine(Forever());
  for (auto _ : state) world.Step(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(RoutineResume)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
