#pragma once
// Tween handles.
//
// A Tween names one running tween of the world's TweenSystem; it is a small value, copy it
// freely. Once the tween has completed or was killed every call on the handle does nothing
// and IsActive() is false, even after the record is reused.
//
//   DoAnchorPos(panel, {0, 0}, 0.3f).SetEase(Ease::OutSine).OnComplete([] { ... });
//   co_await DoFade(...);     // inside a routine: resumes once the tween is no longer active
//
// Timing, for a tween made in frame F (in Update, a routine, a callback, anywhere):
//   - it first advances in the tween phase of frame F+1, by that frame's dt (scaled game time,
//     or real time after SetUpdate(true)); like World::DelayedCall, it never advances in the
//     frame that made it;
//   - its start values are read when its delay is over, at the first step past the delay;
//   - time a frame carries past the end of a part is not lost: a sequence hands it on to the
//     next part, so its parts meet exactly on their boundaries whatever the frame times;
//   - OnComplete runs in the step that reaches the end, after the end values are set.
// Setters (SetEase, SetDelay, SetLoops, SetUpdate) take effect when set before the tween
// begins; they are meant to be chained right after the tween is made.
//
// A tween with a target (the helpers set it; SetTarget for any other) stops silently, with no
// callback, as soon as its target is destroyed: at once when Destroy() is called on it or on an
// ancestor, so nothing is written to a dying object.
#include <cstdint>
#include <functional>
#include <utility>

#include "host/routine/Routine.h"
#include "host/tween/Ease.h"
#include "host/tween/TweenCore.h"

namespace host {

class TweenSystem;

struct TweenId {
  TweenSystem* system = nullptr;
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  bool operator==(const TweenId&) const = default;
};

namespace tween_detail {
TweenCore* Resolve(const TweenId& id);
void Kill(const TweenId& id, bool complete);
void Rewind(const TweenId& id);
void SetPaused(const TweenId& id, bool paused);
void SetTarget(const TweenId& id, Object* target);
void SetLoops(const TweenId& id, int loops, LoopType type);
void SetDelay(const TweenId& id, float delay);
}  // namespace tween_detail

template <class Self>
class TweenControls {
 public:
  // Neither completed nor killed (a paused tween is active).
  bool IsActive() const {
    const TweenCore* c = tween_detail::Resolve(id_);
    return c != nullptr && c->IsActive();
  }
  bool IsPlaying() const {
    const TweenCore* c = tween_detail::Resolve(id_);
    return c != nullptr && c->IsActive() && !c->paused;
  }
  // Stops the tween. With `complete`, first jumps to the end: end values are set and the
  // completion callbacks run (a sequence completes every part and fires every callback left).
  void Kill(bool complete = false) const { tween_detail::Kill(id_, complete); }
  void Complete() const { tween_detail::Kill(id_, true); }
  // Puts back the values the tween started from (if it had begun) and stops it, no callbacks.
  void Rewind() const { tween_detail::Rewind(id_); }

  Self& Pause() { tween_detail::SetPaused(id_, true); return self(); }
  Self& Play() { tween_detail::SetPaused(id_, false); return self(); }
  Self& SetEase(Ease ease) {
    if (TweenCore* c = tween_detail::Resolve(id_)) c->ease = ease;
    return self();
  }
  Self& SetDelay(float seconds) { tween_detail::SetDelay(id_, seconds); return self(); }
  // loops < 0 repeats forever (only for a tween outside a sequence).
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    tween_detail::SetLoops(id_, loops, type);
    return self();
  }
  // Real time ignores the time scale (and a pause of the game by time scale 0).
  Self& SetUpdate(bool realtime) {
    if (TweenCore* c = tween_detail::Resolve(id_)) c->realtime = realtime;
    return self();
  }
  Self& SetTarget(Object* target) { tween_detail::SetTarget(id_, target); return self(); }
  // One callback of each kind; a second call replaces the first.
  Self& OnStart(std::function<void()> fn) {
    if (TweenCore* c = tween_detail::Resolve(id_)) c->onStart = std::move(fn);
    return self();
  }
  Self& OnUpdate(std::function<void()> fn) {
    if (TweenCore* c = tween_detail::Resolve(id_)) c->onUpdate = std::move(fn);
    return self();
  }
  Self& OnComplete(std::function<void()> fn) {
    if (TweenCore* c = tween_detail::Resolve(id_)) c->onComplete = std::move(fn);
    return self();
  }

  // Seconds, delay and loops included (infinite for endless loops); 0 for a dead handle.
  double Duration() const {
    const TweenCore* c = tween_detail::Resolve(id_);
    return c != nullptr ? c->Total() : 0;
  }
  double Elapsed() const {
    const TweenCore* c = tween_detail::Resolve(id_);
    return c != nullptr ? c->position : 0;
  }

  const TweenId& id() const { return id_; }
  bool operator==(const TweenControls& o) const { return id_ == o.id_; }

  // Awaiting a tween in a routine waits, a frame at a time, until it is no longer active
  // (completed, killed or stopped with its target). A dead handle does not wait.
  routine_detail::WaitAwaiter operator co_await() const {
    const TweenId id = id_;
    return Until([id] {
      const TweenCore* c = tween_detail::Resolve(id);
      return c == nullptr || !c->IsActive();
    });
  }

 protected:
  TweenControls() = default;
  explicit TweenControls(TweenId id) : id_(id) {}
  Self& self() { return static_cast<Self&>(*this); }
  TweenId id_;
};

class Tween : public TweenControls<Tween> {
 public:
  Tween() = default;
  explicit Tween(TweenId id) : TweenControls(id) {}
};

// A timeline of tweens and callbacks. A tween added to a sequence is driven by it from then on
// (its own handle still answers IsActive, but Kill/Pause on it are refused); only tweens that
// have not begun can be added, and only before the sequence itself begins. The timeline is
// linear: SetEase does not apply to a sequence, and a sequence plays once.
class Sequence : public TweenControls<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(TweenId id) : TweenControls(id) {}

  // At the end of the timeline.
  template <class T>
  Sequence& Append(const TweenControls<T>& tween) { return Add(tween.id(), Where::End, 0); }
  // At the start of the tween added last (together with it).
  template <class T>
  Sequence& Join(const TweenControls<T>& tween) { return Add(tween.id(), Where::Joined, 0); }
  // At `seconds` from the start of the timeline.
  template <class T>
  Sequence& Insert(float seconds, const TweenControls<T>& tween) {
    return Add(tween.id(), Where::At, seconds);
  }
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float seconds, std::function<void()> fn);

  operator Tween() const { return Tween(id_); }  // NOLINT: a sequence is a tween

 private:
  enum class Where { End, Joined, At };
  Sequence& Add(const TweenId& child, Where where, float at);
};

// The same wait as `co_await tween`, for code that wants an awaitable value.
template <class T>
routine_detail::WaitAwaiter WaitForTween(const TweenControls<T>& tween) {
  return tween.operator co_await();
}

}  // namespace host
