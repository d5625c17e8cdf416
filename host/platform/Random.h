#pragma once
// The run's random numbers: one generator for the whole process, seeded once at start-up (from
// the command line's --seed, from a recording being replayed, or from the system), so that a
// recorded session plays the same again. Anything in the game that wants chance draws from
// Engine(), never from its own generator or the clock.
#include <cstdint>
#include <random>

namespace host {

class Random {
 public:
  using Engine = std::mt19937_64;

  // Starts the generator over from `seed`.
  static void Seed(std::uint64_t seed);
  // The seed the generator last started from.
  static std::uint64_t seed();
  // A seed from the system's entropy source (for a run that is given none).
  static std::uint64_t FreshSeed();
  static Engine& engine();
};

}  // namespace host
