/*
 * Keeps the screen's size and insets, raising negative values to 0 as they come in, and works out
 * the safe area on each call.
 */
#include "host/platform/Screen.h"

#include <algorithm>

#include "host/core/ServiceSlot.h"

namespace host {
namespace {
constinit ServiceSlot<Screen> slot;
}

void Screen::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // Compared after clamping, so a repeated size raises no signal.
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  sizeChanged.Invoke();
}

void Screen::SetSafeAreaInsets(const SafeAreaInsets& insets) {
  insets_ = {std::max(insets.left, 0), std::max(insets.top, 0), std::max(insets.right, 0), std::max(insets.bottom, 0)};
}

Rect Screen::SafeArea() const {
  const int x = std::min(insets_.left, width_);
  const int y = std::min(insets_.bottom, height_);
  // With width 1280, left 1000 and right 400 this is max(0, -120) = 0, at x = 1000.
  const int w = std::max(0, width_ - insets_.left - insets_.right);
  const int h = std::max(0, height_ - insets_.top - insets_.bottom);
  return Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
}

Screen& Screen::Current() { return slot.Current(); }

void Screen::SetCurrent(Screen* screen) { slot.Install(screen); }

}  // namespace host
