#pragma once
// The look of the scenario screen's hotspots and context popup, in one place so that the
// game's theme table can take it over whole.
#include "host/core/Math.h"

namespace game {

struct HotspotLook {
  // A hotspot without a picture of its own shows a faint patch of paper, gold once seen.
  static constexpr host::Color BARE_INCOMPLETE{1, 1, 1, 0.22f};
  static constexpr host::Color BARE_COMPLETE{0.9843137f, 0.9490196f, 0.21176471f, 0.45f};
  static constexpr host::Vec2 MIN_SIZE{96, 96};  // a record without a size still takes a finger

  // The context popup: a clear backdrop that only catches presses, a paper bubble, ink text.
  static constexpr host::Color POPUP_BACKDROP{0, 0, 0, 0};
  static constexpr host::Color POPUP_PAPER{0.97f, 0.94f, 0.86f, 1};
  static constexpr host::Color POPUP_INK{0.13f, 0.12f, 0.20f, 1};
  static constexpr int POPUP_FONT_SIZE = 28;
  static constexpr host::Vec2 POPUP_PADDING{24, 16};
};

}  // namespace game
