#pragma once
// Making tweens. Every function starts a tween in the current world's TweenSystem and returns
// its handle (see Tween.h for timing, callbacks and targets).
//
// Generic tweens drive any value through a getter and a setter; the getter is read once, when
// the tween begins. Give such a tween a target (SetTarget) when the setter writes into a scene
// object, so it stops when that object is destroyed. The RectTransform helpers below set their
// transform as the target themselves.
//
// Curves: value tweens start with DEFAULT_EASE (out-quad); the type-on text, shake, punch and
// jump start linear (their shape is their own). SetEase changes either.
#include <functional>
#include <string>

#include "host/core/Math.h"
#include "host/tween/Tween.h"

namespace host {

class RectTransform;

// ---- any value ----
Tween DoFloat(std::function<float()> getter, std::function<void(float)> setter, float to,
              float duration);
Tween DoVec2(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to,
             float duration);
Tween DoColor(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
              float duration);
// Only the alpha moves; red, green and blue are read anew at each step and kept.
Tween DoFade(std::function<Color()> getter, std::function<void(Color)> setter, float toAlpha,
             float duration);
// An angle in degrees, turning the shorter way round (170 to -170 passes 180, not 0).
// The end value is exactly `to`.
Tween DoRotateAngle(std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration);

// Types `text` out at an even rate: after a fraction f of the duration, the first
// floor(f x N) of its N visible characters are shown, tags kept whole (TypeOnText.h). The
// setter is called only when the shown text changes; it starts from the empty text.
Tween DoText(std::function<void(const std::string&)> setter, std::string text, float duration);

// Shakes a position about where it was: `vibrato` full swings along `strength` over the
// duration, the same every time (no randomness); with `fadeOut` the swing shrinks to nothing.
// Ends exactly at the start position.
Tween DoShake(std::function<Vec2()> getter, std::function<void(Vec2)> setter, float duration,
              Vec2 strength, int vibrato = 10, bool fadeOut = true);
// Punches a value towards start + punch and back. vibrato 0: one swing out and back (no
// oscillation); vibrato n > 0: n + 1 half swings dying away, the backward ones scaled by
// `elasticity` (0 never goes below the start). Ends exactly at the start value.
Tween DoPunch(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 punch,
              float duration, int vibrato = 10, float elasticity = 1);
// Moves to `to` in `count` hops, each rising `power` above the straight line (negative
// power hops downwards). Ends exactly at `to`.
Tween DoJump(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to,
             float power, int count, float duration);

// ---- timers and timelines ----
// Calls `fn` after `seconds` (game time, or real time); killing the handle cancels it.
Tween DoDelayedCall(float seconds, std::function<void()> fn, bool realtime = false);
Sequence NewSequence();

// Kills the tweens whose target is `target` (not those inside sequences); returns how many.
int KillTweensOf(Object* target, bool complete = false);

// ---- rect transforms (each targets the transform) ----
Tween DoMove(RectTransform* rt, Vec2 to, float duration);           // world position
Tween DoLocalMove(RectTransform* rt, Vec2 to, float duration);
Tween DoLocalMoveX(RectTransform* rt, float to, float duration);
Tween DoLocalMoveY(RectTransform* rt, float to, float duration);
Tween DoAnchorPos(RectTransform* rt, Vec2 to, float duration);
Tween DoAnchorPosX(RectTransform* rt, float to, float duration);
Tween DoAnchorPosY(RectTransform* rt, float to, float duration);
Tween DoScale(RectTransform* rt, Vec2 to, float duration);
Tween DoScale(RectTransform* rt, float to, float duration);
Tween DoRotate(RectTransform* rt, float degrees, float duration);   // local rotation, shortest way
Tween DoPivot(RectTransform* rt, Vec2 to, float duration);
Tween DoPivotX(RectTransform* rt, float to, float duration);
Tween DoSizeDelta(RectTransform* rt, Vec2 to, float duration);
// Shakes the local position (in the parent's space).
Tween DoShakePosition(RectTransform* rt, float duration, Vec2 strength, int vibrato = 10,
                      bool fadeOut = true);
Tween DoPunchScale(RectTransform* rt, Vec2 punch, float duration, int vibrato = 10,
                   float elasticity = 1);
Tween DoJump(RectTransform* rt, Vec2 to, float power, int count, float duration);       // world
Tween DoLocalJump(RectTransform* rt, Vec2 to, float power, int count, float duration);
Tween DoAnchorJump(RectTransform* rt, Vec2 to, float power, int count, float duration);

}  // namespace host
