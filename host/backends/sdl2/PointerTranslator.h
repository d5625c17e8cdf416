#pragma once
// Turns SDL mouse, touch and window events into the UI's PointerInput, in drawable pixels.
//
// SDL reports the mouse in window points; on a HiDPI display the drawable has more pixels
// than the window has points, so positions are scaled by drawable / window size. Touch comes
// normalised to the window and is scaled to the drawable. The mouse acts as a single touch:
// the first finger down is the pointer until it lifts, other fingers are ignored, and the
// mouse events SDL synthesises from touch are dropped so a tap is not delivered twice.
#include <SDL.h>

#include <optional>

#include "host/ui/PointerInput.h"

namespace host::sdl2 {

class PointerTranslator {
 public:
  void SetSizes(int windowW, int windowH, int drawableW, int drawableH);

  std::optional<PointerInput> Translate(const SDL_Event& event);

 private:
  Vec2 FromWindowPoints(float x, float y) const { return {x * scaleX_, y * scaleY_}; }

  float scaleX_ = 1, scaleY_ = 1;
  float drawableW_ = 0, drawableH_ = 0;
  Vec2 last_;                     // last pointer position, where the wheel acts
  bool fingerActive_ = false;
  SDL_FingerID finger_ = 0;       // the finger that acts as the pointer
};

}  // namespace host::sdl2
