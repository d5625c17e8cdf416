/*
 * Turns each haptic request into a list of alternating off and on durations and plays it on
 * whichever gamepad is current. The presets and PlayPattern all go through Start, which stops a
 * running pattern, stores the new one and calls Run at once. After that each Advance adds real
 * time and lets Run step through the entries that have ended. A non-empty pattern_ is what counts
 * as playing, so clearing it ends playback.
 */
#include "host/input/Haptics.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

#include "host/core/Log.h"
#include "host/input/InputSystem.h"

namespace host {

void Haptics::Initialise() {
  if (initialised_) return;
  initialised_ = true;
  Log::Information("Haptics initialised");
}

// Looked up afresh for each use, so a pattern that began without a usable pad rumbles from its
// next "on" entry once there is one.
InputDevice* Haptics::Pad() const {
  InputDevice* pad = input_.currentGamepad();
  return pad != nullptr && pad->canRumble() ? pad : nullptr;
}

void Haptics::Vibrate() { Start("vibrate", {0, DEFAULT_MS}, -1, DEFAULT_STRENGTH); }
void Haptics::Pop() { Start("pop", {0, POP_MS}, -1, POP_STRENGTH); }
void Haptics::Peek() { Start("peek", {0, PEEK_MS}, -1, PEEK_STRENGTH); }
void Haptics::Nope() { Start("nope", {0, 40, 80, 40, 80, 40}, -1, NOPE_STRENGTH); }

void Haptics::PlayPattern(const std::vector<std::int64_t>& patternMs, int repeat) {
  std::vector<std::int64_t> pattern = patternMs;
  for (std::int64_t& ms : pattern) ms = std::max<std::int64_t>(ms, 0);
  // Tested before the sum below, which needs a start inside the pattern. An empty pattern with
  // repeat 0 also ends here.
  if (repeat >= static_cast<int>(pattern.size())) {
    Log::Warning(fmt::format("Haptic pattern repeat index {0} is outside the pattern of {1} entries; playing it once",
                             repeat, pattern.size()));
    repeat = -1;
  } else if (repeat >= 0 &&
             std::accumulate(pattern.begin() + repeat, pattern.end(), std::int64_t{0}) == 0) {
    // Run would never leave its loop on such a part: {100, 0, 0} repeating from 1 sums to 0.
    Log::Warning("Haptic pattern repeats a part that lasts no time; playing it once");
    repeat = -1;
  }
  std::string what = "pattern";
  for (std::int64_t ms : pattern) what += fmt::format(" {0}", ms);
  if (repeat >= 0) what += fmt::format(" repeating from {0}", repeat);
  Start(std::move(what), std::move(pattern), repeat < 0 ? -1 : repeat, PATTERN_STRENGTH);
}

void Haptics::Cancel() {
  if (!initialised_) Initialise();
  // Read before the clear, which makes isPlaying() false.
  const bool wasPlaying = isPlaying();
  pattern_.clear();
  if (InputDevice* pad = Pad()) {
    pad->Rumble(0, 0, 0);
  } else if (wasPlaying) {
    Log::Information("Haptics: cancel (no gamepad to rumble)");
  }
}

void Haptics::Start(std::string what, std::vector<std::int64_t> patternMs, int repeat, float strength) {
  if (!initialised_) Initialise();
  if (isPlaying()) {
    pattern_.clear();
    if (InputDevice* pad = Pad()) pad->Rumble(0, 0, 0);
  }
  if (Pad() == nullptr) Log::Information(fmt::format("Haptics: {0} (no gamepad to rumble)", what));
  // Comes after the stop above, so an empty pattern still ends the one that was running.
  if (patternMs.empty()) return;
  pattern_ = std::move(patternMs);
  repeat_ = repeat;
  strength_ = strength;
  index_ = 0;
  elapsedMs_ = 0;
  entryStarted_ = false;
  // Passes a leading wait of 0 immediately, so the presets rumble without waiting for the next
  // Advance.
  Run();
}

void Haptics::Advance(double realSeconds) {
  if (!isPlaying() || realSeconds <= 0) return;
  elapsedMs_ += realSeconds * 1000.0;
  Run();
}

void Haptics::Run() {
  while (!pattern_.empty()) {
    const auto duration = static_cast<double>(pattern_[index_]);
    const bool on = index_ % 2 == 1;
    // The motor is commanded once per entry, however many frames the entry lasts.
    if (!entryStarted_) {
      entryStarted_ = true;
      if (on && duration > 0) {
        if (InputDevice* pad = Pad()) pad->Rumble(strength_, strength_, static_cast<std::uint32_t>(duration));
      }
    }
    // Frame times are floats: an entry that is within a microsecond of its end has ended.
    if (elapsedMs_ + 1e-3 < duration) return;
    // The surplus carries into the next entry: 50 ms spent on a 40 ms entry leaves 10, so late
    // frames do not stretch the pattern.
    elapsedMs_ -= duration;
    entryStarted_ = false;
    ++index_;
    if (index_ >= pattern_.size()) {
      if (repeat_ < 0) {
        pattern_.clear();
        return;
      }
      index_ = static_cast<std::size_t>(repeat_);
    }
  }
}

}  // namespace host
