#pragma once
// The screen the game draws on: its size in pixels (set by the backend when the window opens
// or resizes), the safe area and the allowed orientations.
//
// The safe area is the part of the screen free of notches and rounded corners, in pixels with
// the origin at the bottom left (y up, like RectTransform). On the desktop it is the whole
// window unless insets were given (--safe-area L,T,R,B); insets larger than the screen leave
// an empty area at the clamped position, never a negative size.
#include "host/core/Math.h"
#include "host/core/Signal.h"

namespace host {

struct SafeAreaInsets {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const SafeAreaInsets&, const SafeAreaInsets&) = default;
};

class Screen {
 public:
  enum class Orientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 4, LandscapeRight = 8 };

  int width() const { return width_; }
  int height() const { return height_; }
  // Called by the backend; notifies `sizeChanged` when the size changes.
  void SetSize(int width, int height);

  Rect SafeArea() const;
  void SetSafeAreaInsets(const SafeAreaInsets& insets);
  const SafeAreaInsets& safeAreaInsets() const { return insets_; }

  // Recorded only: a desktop window does not rotate. A bit set of Orientation values.
  void SetAllowedOrientations(int orientations) { allowedOrientations_ = orientations; }
  int allowedOrientations() const { return allowedOrientations_; }
  bool IsOrientationAllowed(Orientation o) const { return (allowedOrientations_ & static_cast<int>(o)) != 0; }

  Signal<> sizeChanged;

  // The screen the game uses. Never null: a 1280x720 screen stands in.
  static Screen& Current();
  // Installs `screen` (not owned; it must outlive its use). Null restores the stand-in.
  static void SetCurrent(Screen* screen);

 private:
  int width_ = 1280, height_ = 720;
  SafeAreaInsets insets_;
  int allowedOrientations_ = static_cast<int>(Orientation::LandscapeLeft) | static_cast<int>(Orientation::LandscapeRight);
};

}  // namespace host
