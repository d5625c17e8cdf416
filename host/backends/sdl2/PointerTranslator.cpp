/*
 * Converts each SDL event into at most one pointer input in drawable pixels, and an empty result
 * means the UI has nothing to handle. Mouse positions go through the scale factors kept by
 * SetSizes, while touch positions are multiplied by the drawable size, so SetSizes must run before
 * Translate and again when either size changes. Moves, presses and releases also update the
 * remembered position, which wheel and leave events report.
 */
#include "host/backends/sdl2/PointerTranslator.h"

namespace host::sdl2 {

// With an 800-point window and a 1600-pixel drawable the scale is 2, so mouse x 100 becomes 200. A
// window size of zero keeps the scale at 1 instead of dividing by zero.
void PointerTranslator::SetSizes(int windowW, int windowH, int drawableW, int drawableH) {
  scaleX_ = windowW > 0 ? static_cast<float>(drawableW) / static_cast<float>(windowW) : 1.0f;
  scaleY_ = windowH > 0 ? static_cast<float>(drawableH) / static_cast<float>(windowH) : 1.0f;
  drawableW_ = static_cast<float>(drawableW);
  drawableH_ = static_cast<float>(drawableH);
}

std::optional<PointerInput> PointerTranslator::Translate(const SDL_Event& e) {
  PointerInput in;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      in.type = PointerInput::Type::Move;
      in.position = FromWindowPoints(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      switch (e.button.button) {
        case SDL_BUTTON_LEFT: in.button = 0; break;
        case SDL_BUTTON_RIGHT: in.button = 1; break;
        case SDL_BUTTON_MIDDLE: in.button = 2; break;
        default: return std::nullopt;  // side buttons mean nothing to the UI
      }
      in.type = e.type == SDL_MOUSEBUTTONDOWN ? PointerInput::Type::Down : PointerInput::Type::Up;
      in.position = FromWindowPoints(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      // A flipped wheel reports its deltas with the opposite sign, so negating both axes gives one
      // direction convention on every setup.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      in.type = PointerInput::Type::Wheel;
      in.position = last_;
      in.wheelDelta = Vec2(e.wheel.preciseX, e.wheel.preciseY) * flip;
      return in;  // the wheel does not move the pointer
    }
    case SDL_FINGERDOWN:
      if (fingerActive_) return std::nullopt;
      fingerActive_ = true;
      finger_ = e.tfinger.fingerId;
      in.type = PointerInput::Type::Down;
      in.position = {e.tfinger.x * drawableW_, e.tfinger.y * drawableH_};
      break;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // Only the finger that went down first may move or lift the pointer; its release frees the
      // slot for the next finger that goes down.
      if (!fingerActive_ || e.tfinger.fingerId != finger_) return std::nullopt;
      in.type = e.type == SDL_FINGERUP ? PointerInput::Type::Up : PointerInput::Type::Move;
      if (e.type == SDL_FINGERUP) fingerActive_ = false;
      in.position = {e.tfinger.x * drawableW_, e.tfinger.y * drawableH_};
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event != SDL_WINDOWEVENT_LEAVE) return std::nullopt;
      in.type = PointerInput::Type::Leave;
      in.position = last_;
      return in;
    default:
      return std::nullopt;
  }
  last_ = in.position;
  return in;
}

}  // namespace host::sdl2
