#pragma once
// The look of the scenario screen's hotspots and context popup, taken from the game's theme
// when a prefab builds (game/core/Theme.h); what the theme has no entry for is derived here.
#include "game/core/Theme.h"
#include "host/core/Math.h"

namespace game {

struct HotspotLook {
  // A hotspot without a picture of its own shows a marker in the theme's paper colour, and in
  // the seen gold once seen; its touch area is clear.
  static host::Color BareIncomplete() { return WithAlpha(Theme::Current().paper, 0.9f); }
  static host::Color BareComplete() { return {0.9843137f, 0.9490196f, 0.21176471f, 0.85f}; }
  static constexpr host::Color TOUCH_AREA{0, 0, 0, 0};
  static constexpr float MARKER_SIZE = 76;
  static constexpr host::Vec2 MIN_SIZE{96, 96};  // a record without a size still takes a finger

  // The context popup: a clear backdrop that only catches presses, a paper bubble, ink text.
  static constexpr host::Color POPUP_BACKDROP{0, 0, 0, 0};
  static host::Color PopupPaper() { return Theme::Current().paper; }
  static host::Color PopupInk() { return Theme::Current().ink; }
  static host::Font::Family PopupFont() { return Theme::Current().textFont; }
  static int PopupFontSize() { return Theme::Current().smallTextSize; }
  static constexpr host::Vec2 POPUP_PADDING{24, 16};

 private:
  static host::Color WithAlpha(host::Color c, float a) {
    c.a = a;
    return c;
  }
};

}  // namespace game
