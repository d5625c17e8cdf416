/*
 * Builds tweens out of getter and setter functions by wrapping them in plugins, one kind for each
 * shape of motion. A factory hands its plugin to the current world's TweenSystem, which later
 * calls Startup to read the start value and then Apply with eased progress. Start values are thus
 * read when a tween begins and not when it is made, so parts of a sequence continue from where
 * earlier parts left off. The RectTransform versions supply lambdas for one property and set the
 * transform as target, which ends the tween when the transform goes away.
 */
#include "host/tween/Tweens.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "host/scene/RectTransform.h"
#include "host/tween/TweenSystem.h"
#include "host/tween/TypeOnText.h"

namespace host {

namespace {

constexpr float kPi = 3.14159265358979f;

// Extrapolates when an ease goes past the ends: from 10 to 20 with e = 1.1 gives 21. The overloads
// let ValuePlugin use one expression for its value types.
float Mix(float a, float b, float e) { return a + (b - a) * e; }
Vec2 Mix(Vec2 a, Vec2 b, float e) { return a + (b - a) * e; }
Color Mix(const Color& a, const Color& b, float e) { return Color::Lerp(a, b, e); }

// Moves a value in a straight line from what the getter returned at startup to a fixed end.
// Without a getter it starts from a default-constructed value.
template <class T>
class ValuePlugin final : public TweenPlugin {
 public:
  ValuePlugin(std::function<T()> get, std::function<void(T)> set, T to)
      : get_(std::move(get)), set_(std::move(set)), to_(to) {}
  void Startup() override { from_ = get_ ? get_() : T{}; }
  void Apply(float e) override {
    if (set_) set_(e == 1 ? to_ : Mix(from_, to_, e));  // exact end; overshoot stays
  }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T from_{};
  T to_;
};

// Changes alpha alone. Each step reads the current colour again and replaces just its alpha, so
// changes made to red, green or blue while the fade runs are kept.
class FadePlugin final : public TweenPlugin {
 public:
  FadePlugin(std::function<Color()> get, std::function<void(Color)> set, float to)
      : get_(std::move(get)), set_(std::move(set)), to_(to) {}
  // Without a getter the fade starts from full opacity, and Apply writes its alpha into a default
  // Color.
  void Startup() override { from_ = get_ ? get_().a : 1.0f; }
  void Apply(float e) override {
    if (!set_) return;
    Color c = get_ ? get_() : Color{};
    c.a = e == 1 ? to_ : Mix(from_, to_, e);
    set_(c);
  }

 private:
  std::function<Color()> get_;
  std::function<void(Color)> set_;
  float from_ = 1;
  float to_;
};

// Turns by the shorter way round, then writes the requested angle itself at the end.
class RotatePlugin final : public TweenPlugin {
 public:
  RotatePlugin(std::function<float()> get, std::function<void(float)> set, float to)
      : get_(std::move(get)), set_(std::move(set)), to_(to) {}
  void Startup() override {
    from_ = get_ ? get_() : 0.0f;
    // From 350 to 10 the difference of -340 becomes 20, so the angle passes 360 halfway and the
    // last step writes 10, not 370. A target exactly one full turn away gives 0 and therefore no
    // visible turn.
    delta_ = std::remainder(to_ - from_, 360.0f);  // in [-180, 180]
  }
  void Apply(float e) override {
    if (set_) set_(e == 1 ? to_ : from_ + delta_ * e);
  }

 private:
  std::function<float()> get_;
  std::function<void(float)> set_;
  float from_ = 0, delta_ = 0;
  float to_;
};

// Reveals a text from its first character on, counting visible characters so that markup does not
// use up time. It replaces whatever was shown before and so needs no start value.
class TextPlugin final : public TweenPlugin {
 public:
  // count_ is computed from the member text_, because the parameter has been moved from by then.
  // This relies on text_ being declared before count_.
  TextPlugin(std::function<void(const std::string&)> set, std::string text)
      : set_(std::move(set)), text_(std::move(text)), count_(CountVisibleCharacters(text_)) {}
  void Apply(float e) override {
    // The small addition makes up for rounding, so that a product such as 2.99999 counts as 3
    // characters and not 2.
    int n = e == 1 ? count_ : static_cast<int>(std::floor(e * static_cast<float>(count_) + 1e-4f));
    // An ease that overshoots can take the count outside the text on either side.
    if (n > count_) n = count_;
    if (n < 0) n = 0;
    // The setter runs only when the count changes, which spares the text a rebuild on frames that
    // add nothing. shown_ begins at -1, so the first step with count 0 still clears the old text.
    if (n == shown_) return;
    shown_ = n;
    if (set_) set_(n >= count_ ? text_ : RevealRichText(text_, n));
  }

 private:
  std::function<void(const std::string&)> set_;
  std::string text_;
  int count_;
  int shown_ = -1;
};

// Swings along the strength vector around the position read at startup, making vibrato full sine
// waves over the tween. Each step writes origin plus offset, so another tween on the same property
// would be overwritten, not added to.
class ShakePlugin final : public TweenPlugin {
 public:
  // With a vibrato of 0 the sine would stay at 0 and nothing would move, hence the minimum of 1.
  ShakePlugin(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 strength, int vibrato,
              bool fadeOut)
      : get_(std::move(get)), set_(std::move(set)), strength_(strength),
        vibrato_(vibrato < 1 ? 1 : vibrato), fadeOut_(fadeOut) {}
  void Startup() override { origin_ = get_ ? get_() : Vec2{}; }
  void Apply(float e) override {
    if (!set_) return;
    // Writes the exact origin at both ends, since a float sine of a multiple of pi is not quite 0.
    // Rewinding a tween calls Apply(0) and relies on this too.
    if (e == 1 || e == 0) {
      set_(origin_);
      return;
    }
    // With fadeOut, vibrato 10 and e = 0.025, the sine is at its peak of 1 and the amplitude is
    // 0.975, so a strength of 8 gives an offset of 7.8.
    const float amplitude = fadeOut_ ? 1 - e : 1;
    set_(origin_ + strength_ * (std::sin(2 * kPi * static_cast<float>(vibrato_) * e) * amplitude));
  }

 private:
  std::function<Vec2()> get_;
  std::function<void(Vec2)> set_;
  Vec2 strength_;
  int vibrato_;
  bool fadeOut_;
  Vec2 origin_;
};

// Pushes out along the punch vector and swings back through the origin in vibrato + 1 half waves,
// ending where it began.
class PunchPlugin final : public TweenPlugin {
 public:
  PunchPlugin(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 punch, int vibrato,
              float elasticity)
      : get_(std::move(get)), set_(std::move(set)), punch_(punch),
        vibrato_(vibrato < 0 ? 0 : vibrato), elasticity_(Clamp01(elasticity)) {}
  void Startup() override { origin_ = get_ ? get_() : Vec2{}; }
  void Apply(float e) override {
    if (!set_) return;
    if (e == 1 || e == 0) {
      set_(origin_);
      return;
    }
    // With vibrato 1 and elasticity 0.5, e = 0.25 gives 1 * 0.75 = 0.75 of the punch, and e = 0.75
    // gives -1 * 0.25 * 0.5 = -0.125. With vibrato 0 there is a single half wave out and back,
    // which is not damped. Elasticity 0 removes the swing to the opposite side.
    float s = std::sin(kPi * e * static_cast<float>(vibrato_ + 1));
    if (vibrato_ > 0) s *= 1 - e;
    if (s < 0) s *= elasticity_;
    set_(origin_ + punch_ * s);
  }

 private:
  std::function<Vec2()> get_;
  std::function<void(Vec2)> set_;
  Vec2 punch_;
  int vibrato_;
  float elasticity_;
  Vec2 origin_;
};

// Travels in a straight line to the end while adding count equal hops to y. At least one hop is
// made.
class JumpPlugin final : public TweenPlugin {
 public:
  JumpPlugin(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float power,
             int count)
      : get_(std::move(get)), set_(std::move(set)), to_(to), power_(power),
        count_(count < 1 ? 1 : count) {}
  void Startup() override { from_ = get_ ? get_() : Vec2{}; }
  void Apply(float e) override {
    if (!set_) return;
    if (e == 1) {
      set_(to_);
      return;
    }
    Vec2 p = Mix(from_, to_, e);
    // With two hops, e = 0.25 gives phase 0.5 and so the top of the first hop; e = 0.5 gives phase
    // 1 and hop 0, back on the line.
    const float phase = e * static_cast<float>(count_);
    const float hop = phase - std::floor(phase);  // progress through the current hop
    // 4 * hop * (1 - hop) is 1 at hop 0.5, so power is the full height of a hop.
    p.y += power_ * 4 * hop * (1 - hop);          // a parabola, highest halfway
    set_(p);
  }

 private:
  std::function<Vec2()> get_;
  std::function<void(Vec2)> set_;
  Vec2 to_;
  float power_;
  int count_;
  Vec2 from_;
};

// Changes nothing; it lets a tween serve as a plain timer.
class NothingPlugin final : public TweenPlugin {
 public:
  void Apply(float) override {}
};

// Needs a current world, as the tween goes into that world's system. Motions that carry their own
// shape (text, shake, punch, jump) pass Ease::Linear so that a default ease does not distort it.
Tween Make(std::unique_ptr<TweenPlugin> plugin, float duration, Ease ease = DEFAULT_EASE) {
  Tween t = TweenSystem::Current().Create(std::move(plugin), duration);
  t.SetEase(ease);
  return t;
}

}  // namespace

// These general factories set no target, so nothing stops the tween when an object captured by the
// functions dies. The caller has to call SetTarget or kill the tween in time.
Tween DoFloat(std::function<float()> getter, std::function<void(float)> setter, float to,
              float duration) {
  return Make(std::make_unique<ValuePlugin<float>>(std::move(getter), std::move(setter), to), duration);
}

Tween DoVec2(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to,
             float duration) {
  return Make(std::make_unique<ValuePlugin<Vec2>>(std::move(getter), std::move(setter), to), duration);
}

Tween DoColor(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
              float duration) {
  return Make(std::make_unique<ValuePlugin<Color>>(std::move(getter), std::move(setter), to), duration);
}

Tween DoFade(std::function<Color()> getter, std::function<void(Color)> setter, float toAlpha,
             float duration) {
  return Make(std::make_unique<FadePlugin>(std::move(getter), std::move(setter), toAlpha), duration);
}

// The angle is in degrees and takes the shorter way round, so this cannot make a spin of more than
// half a turn.
Tween DoRotateAngle(std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration) {
  return Make(std::make_unique<RotatePlugin>(std::move(getter), std::move(setter), to), duration);
}

// Linear progress makes the characters appear at an even pace.
Tween DoText(std::function<void(const std::string&)> setter, std::string text, float duration) {
  return Make(std::make_unique<TextPlugin>(std::move(setter), std::move(text)), duration, Ease::Linear);
}

Tween DoShake(std::function<Vec2()> getter, std::function<void(Vec2)> setter, float duration,
              Vec2 strength, int vibrato, bool fadeOut) {
  return Make(std::make_unique<ShakePlugin>(std::move(getter), std::move(setter), strength, vibrato, fadeOut),
              duration, Ease::Linear);
}

Tween DoPunch(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 punch,
              float duration, int vibrato, float elasticity) {
  return Make(std::make_unique<PunchPlugin>(std::move(getter), std::move(setter), punch, vibrato, elasticity),
              duration, Ease::Linear);
}

Tween DoJump(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to, float power,
             int count, float duration) {
  return Make(std::make_unique<JumpPlugin>(std::move(getter), std::move(setter), to, power, count),
              duration, Ease::Linear);
}

// The wait is the tween's duration and the function is its completion callback, so killing with
// complete runs it early and a plain kill drops it. Zero or negative seconds still wait for the
// first step in a later frame.
Tween DoDelayedCall(float seconds, std::function<void()> fn, bool realtime) {
  Tween t = Make(std::make_unique<NothingPlugin>(), seconds, Ease::Linear);
  return t.SetUpdate(realtime).OnComplete(std::move(fn));
}

Sequence NewSequence() { return TweenSystem::Current().CreateSequence(); }

// Compares ids exactly. The tweens below target the RectTransform itself, so passing its game
// object does not reach them.
int KillTweensOf(Object* target, bool complete) {
  if (target == nullptr) return 0;
  return TweenSystem::Current().KillTweensOf(target->Id(), complete);
}

// ---- rect transforms ----
// The lambdas hold the raw transform: the tween targets it and never steps once it is
// destroyed, so the pointer is only used while the transform lives.

namespace {
// Creation stores the lambdas without calling them; the getter first runs at startup. Killing a
// tween for a null transform right here thus keeps them from using the null pointer, and the
// caller still gets a handle back.
Tween Targeted(Tween t, RectTransform* rt) {
  if (rt == nullptr) t.Kill();  // nothing to move: the tween never steps
  return t.SetTarget(rt);
}
}  // namespace

// Builds a getter that copies the pointer, and expects the enclosing function to name its
// parameter rt.
#define QV_RT_GET(expr) [rt] { return rt->expr; }

Tween DoMove(RectTransform* rt, Vec2 to, float duration) {
  return Targeted(DoVec2(QV_RT_GET(position()), [rt](Vec2 v) { rt->SetPosition(v); }, to, duration), rt);
}
Tween DoLocalMove(RectTransform* rt, Vec2 to, float duration) {
  return Targeted(DoVec2(QV_RT_GET(localPosition()), [rt](Vec2 v) { rt->SetLocalPosition(v); }, to, duration), rt);
}
// The setter reads the other axis at each step, so an X tween and a Y tween can run on the same
// transform at once. The other single-axis versions below work the same way.
Tween DoLocalMoveX(RectTransform* rt, float to, float duration) {
  return Targeted(DoFloat(QV_RT_GET(localPosition().x),
                          [rt](float x) { rt->SetLocalPosition({x, rt->localPosition().y}); }, to, duration), rt);
}
Tween DoLocalMoveY(RectTransform* rt, float to, float duration) {
  return Targeted(DoFloat(QV_RT_GET(localPosition().y),
                          [rt](float y) { rt->SetLocalPosition({rt->localPosition().x, y}); }, to, duration), rt);
}
Tween DoAnchorPos(RectTransform* rt, Vec2 to, float duration) {
  return Targeted(DoVec2(QV_RT_GET(anchoredPosition()), [rt](Vec2 v) { rt->SetAnchoredPosition(v); }, to, duration), rt);
}
Tween DoAnchorPosX(RectTransform* rt, float to, float duration) {
  return Targeted(DoFloat(QV_RT_GET(anchoredPosition().x),
                          [rt](float x) { rt->SetAnchoredPosition({x, rt->anchoredPosition().y}); }, to, duration), rt);
}
Tween DoAnchorPosY(RectTransform* rt, float to, float duration) {
  return Targeted(DoFloat(QV_RT_GET(anchoredPosition().y),
                          [rt](float y) { rt->SetAnchoredPosition({rt->anchoredPosition().x, y}); }, to, duration), rt);
}
Tween DoScale(RectTransform* rt, Vec2 to, float duration) {
  return Targeted(DoVec2(QV_RT_GET(localScale()), [rt](Vec2 v) { rt->SetLocalScale(v); }, to, duration), rt);
}
// Uses one factor for both axes.
Tween DoScale(RectTransform* rt, float to, float duration) { return DoScale(rt, Vec2{to, to}, duration); }
Tween DoRotate(RectTransform* rt, float degrees, float duration) {
  return Targeted(DoRotateAngle(QV_RT_GET(localRotation()), [rt](float d) { rt->SetLocalRotation(d); }, degrees, duration), rt);
}
Tween DoPivot(RectTransform* rt, Vec2 to, float duration) {
  return Targeted(DoVec2(QV_RT_GET(pivot()), [rt](Vec2 v) { rt->SetPivot(v); }, to, duration), rt);
}
Tween DoPivotX(RectTransform* rt, float to, float duration) {
  return Targeted(DoFloat(QV_RT_GET(pivot().x), [rt](float x) { rt->SetPivot({x, rt->pivot().y}); }, to, duration), rt);
}
Tween DoSizeDelta(RectTransform* rt, Vec2 to, float duration) {
  return Targeted(DoVec2(QV_RT_GET(sizeDelta()), [rt](Vec2 v) { rt->SetSizeDelta(v); }, to, duration), rt);
}
// Shakes around the local position found when the tween starts, and returns there at the end.
Tween DoShakePosition(RectTransform* rt, float duration, Vec2 strength, int vibrato, bool fadeOut) {
  return Targeted(DoShake(QV_RT_GET(localPosition()), [rt](Vec2 v) { rt->SetLocalPosition(v); }, duration,
                          strength, vibrato, fadeOut), rt);
}
// The punch is added to the current scale: from scale 1, a punch of 0.2 peaks at no more than 1.2.
Tween DoPunchScale(RectTransform* rt, Vec2 punch, float duration, int vibrato, float elasticity) {
  return Targeted(DoPunch(QV_RT_GET(localScale()), [rt](Vec2 v) { rt->SetLocalScale(v); }, punch, duration,
                          vibrato, elasticity), rt);
}
// Resolves to the getter and setter overload above. The three jump versions differ only in which
// position property they read and write, so the target must be given in that same space.
Tween DoJump(RectTransform* rt, Vec2 to, float power, int count, float duration) {
  return Targeted(DoJump(QV_RT_GET(position()), [rt](Vec2 v) { rt->SetPosition(v); }, to, power, count, duration), rt);
}
Tween DoLocalJump(RectTransform* rt, Vec2 to, float power, int count, float duration) {
  return Targeted(DoJump(QV_RT_GET(localPosition()), [rt](Vec2 v) { rt->SetLocalPosition(v); }, to, power, count,
                         duration), rt);
}
Tween DoAnchorJump(RectTransform* rt, Vec2 to, float power, int count, float duration) {
  return Targeted(DoJump(QV_RT_GET(anchoredPosition()), [rt](Vec2 v) { rt->SetAnchoredPosition(v); }, to, power,
                         count, duration), rt);
}

#undef QV_RT_GET

}  // namespace host
