#pragma once
// The device haptics service: a default vibration, three short presets ("pop", "peek",
// "nope"), timed patterns and cancel. It rumbles the current gamepad (the one used last) when
// there is one that can; otherwise each request is logged at information level and nothing
// else happens. Patterns run on real time, advanced in the world's Advance phase.
//
// A pattern is in the alternating convention: off, on, off, on, ... in milliseconds, starting
// with a wait. `repeat` is the index to loop back to after the last entry, or -1 to play once.
#include <cstdint>
#include <string>
#include <vector>

namespace host {

class InputDevice;
class InputSystem;

class Haptics {
 public:
  static constexpr float DEFAULT_STRENGTH = 1.0f;
  static constexpr std::int64_t DEFAULT_MS = 400;
  static constexpr float POP_STRENGTH = 0.9f;
  static constexpr std::int64_t POP_MS = 40;
  static constexpr float PEEK_STRENGTH = 0.4f;
  static constexpr std::int64_t PEEK_MS = 25;
  static constexpr float NOPE_STRENGTH = 0.8f;
  static constexpr float PATTERN_STRENGTH = 1.0f;

  explicit Haptics(InputSystem& input) : input_(input) {}

  void Initialise();
  bool initialised() const { return initialised_; }

  // Each request initialises the service first when that has not happened yet, and replaces
  // a pattern that is still running.
  void Vibrate();
  void Pop();
  void Peek();
  void Nope();  // three short buzzes
  // Negative durations count as 0. A repeat index outside the pattern, or a repeating part
  // that lasts no time at all, plays the pattern once (with a warning).
  void PlayPattern(const std::vector<std::int64_t>& patternMs, int repeat);
  void Cancel();
  bool isPlaying() const { return !pattern_.empty(); }

  void Advance(double realSeconds);

 private:
  void Start(std::string what, std::vector<std::int64_t> patternMs, int repeat, float strength);
  // Moves through entries that end by `elapsedMs_`, switching the motor on at each "on" entry.
  void Run();
  InputDevice* Pad() const;

  InputSystem& input_;  // the owner
  bool initialised_ = false;
  std::vector<std::int64_t> pattern_;
  int repeat_ = -1;
  float strength_ = 0;
  std::size_t index_ = 0;
  double elapsedMs_ = 0;  // time spent in the current entry
  bool entryStarted_ = false;
};

}  // namespace host
