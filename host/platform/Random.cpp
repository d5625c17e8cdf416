/*
 * Keeps one generator and its seed in a static made on first use.
 */
#include "host/platform/Random.h"

#include "host/core/ProcessState.h"

namespace host {
namespace {

constexpr std::uint64_t DEFAULT_SEED = 1;

struct State {
  std::uint64_t seed = DEFAULT_SEED;
  Random::Engine engine{DEFAULT_SEED};
};

State& Current() {
  static State state;
  // The callback replaces the whole State, so seed and engine return to DEFAULT_SEED together.
  static const ProcessStateReset reset([] { state = State{}; });
  return state;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
  Current().seed = seed;
  Current().engine.seed(seed);
}

std::uint64_t Random::seed() { return Current().seed; }

std::uint64_t Random::FreshSeed() {
  std::random_device device;
  // Each draw gives 32 bits: one fills the upper half, the other the lower.
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

Random::Engine& Random::engine() { return Current().engine; }

}  // namespace host
