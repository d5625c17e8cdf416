#pragma once
// Keeps the window's frames to the display's rate when presenting does not: a vsync'd
// present normally waits for the display, but some setups (a virtual X server, a minimised
// or hidden window, a driver that ignores the request) report vsync and return at once, and
// the loop would spin through hundreds of frames a second.
//
// Measured per frame: the time from the frame's start to the end of its present. A frame
// that took less than the display's period sleeps for the rest of it; one whose present
// waited for the display (or that was slow) does not sleep at all, so real vsync is never
// delayed by a frame. Sleeps shorter than MIN_SLEEP are skipped: the wake-up would cost more
// than it saves.
namespace host {

class FramePacer {
 public:
  static constexpr double DEFAULT_REFRESH_HZ = 60;  // when the display does not tell
  static constexpr double MIN_SLEEP = 0.001;        // seconds

  // `refreshHz` <= 0: DEFAULT_REFRESH_HZ.
  explicit FramePacer(double refreshHz = DEFAULT_REFRESH_HZ) { SetRefreshRate(refreshHz); }
  void SetRefreshRate(double refreshHz) { period_ = 1.0 / (refreshHz > 0 ? refreshHz : DEFAULT_REFRESH_HZ); }
  double period() const { return period_; }

  // Seconds to sleep after a frame that took `frameSeconds`, start to end of present.
  double SleepAfter(double frameSeconds) const {
    const double rest = period_ - frameSeconds;
    return rest >= MIN_SLEEP ? rest : 0.0;
  }

 private:
  double period_ = 1.0 / DEFAULT_REFRESH_HZ;
};

}  // namespace host
