#pragma once
// Frame-stepped routines as C++20 coroutines.
//
//   Routine Blink(Ref<Image> image) {
//     while (true) {
//       co_await Seconds(0.5f);
//       ...
//     }
//   }
//   StartRoutine(Blink(image));    // from a component
//
// A routine is owned by the component that started it and runs eagerly: StartRoutine executes
// it synchronously up to its first wait. It is stopped (its frame destroyed, so its locals are
// destroyed) when the owner's game object is deactivated or destroyed, or by StopRoutine /
// StopAllRoutines. Pass state as parameters: a lambda's captures die with the lambda.
//
// When each wait resumes, for a wait that begins in frame F (in Update, in a routine, or at
// any other point of frame F):
//   NextFrame()          the routine phase of frame F+1.
//   Seconds(s)           the routine phase of the first frame G > F whose scaled game time is at
//                        least s after the game time of frame F (time scale and pause apply).
//                        At dt = 1/60, Seconds(0.2f) resumes in frame F+12. s <= 0 acts as
//                        NextFrame.
//   SecondsRealtime(s)   as Seconds, on unscaled time (ignores time scale and pause).
//   Until(pred)          at once, without suspending, when pred() already holds; otherwise the
//                        routine phase of the first frame G > F in which pred() holds (checked
//                        once per frame).
//   EndOfFrame()         the end-of-frame phase of frame F (after drawing); if it begins inside
//                        the end-of-frame phase or between frames, that of frame F+1.
//   co_await Child()     runs the child routine at once, in the same frame; when the child
//                        returns, the parent continues in that same frame.
//   WaitFor(handle)      as Until(the started routine `handle` is no longer running); when that
//                        routine ends earlier in the same routine phase, this one resumes in it.
// A routine that throws is logged as an error and stopped, with its parents.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/core/Object.h"

namespace host {

class RoutineScheduler;
struct RoutineState;

// Identifies one started routine. Stays valid (and answers "not running") after it ends.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;          // the started routine this frame belongs to
    std::coroutine_handle<> continuation;  // the parent awaiting this one, if nested

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  bool IsValid() const { return bool(handle_); }
  bool IsDone() const { return !handle_ || handle_.done(); }

  // Awaiting a routine runs it as a nested routine of the awaiting one.
  bool await_ready() const noexcept { return IsDone(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, NextFrame, Seconds, SecondsRealtime, Until, EndOfFrame };
  Kind kind = Kind::None;
  double seconds = 0;
  std::function<bool()> predicate;
  std::int64_t startFrame = 0;
  double startTime = 0;
};

// The clock the scheduler reads; the world owns it and advances it each frame.
struct RoutineClock {
  std::int64_t frame = 0;
  double time = 0;          // scaled game time
  double unscaledTime = 0;  // real time
  bool inEndOfFrame = false;
};

struct RoutineState {
  std::uint64_t id = 0;
  ObjectId owner = 0;
  RoutineScheduler* scheduler = nullptr;
  Routine root;
  std::coroutine_handle<> current;  // innermost suspended frame, resumed next
  RoutineWait wait;
  bool running = false;        // inside resume(): cannot be destroyed now
  bool stopRequested = false;  // destroy when it next suspends
  bool finished = false;
};

// Awaitables. They can only be awaited inside a Routine.
namespace routine_detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept;
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};
}  // namespace routine_detail

routine_detail::WaitAwaiter NextFrame();
routine_detail::WaitAwaiter Seconds(float seconds);
routine_detail::WaitAwaiter SecondsRealtime(float seconds);
// GCC 12 destroys a temporary with a destructor twice when it is made inside a co_await
// expression. A predicate written in place must therefore capture only references and
// pointers (trivially destructible), which Until checks. A predicate that must keep copies
// goes through UntilFunction into a named awaiter, outside the co_await:
//   auto wait = UntilFunction([name] { ... });  co_await wait;
routine_detail::WaitAwaiter UntilFunction(std::function<bool()> predicate);
template <class F>
routine_detail::WaitAwaiter Until(F&& predicate) {
  static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::decay_t<F>>,
                "capture by reference or pointer inside co_await Until(...), or name the awaiter first");
  return UntilFunction(std::function<bool()>(std::forward<F>(predicate)));
}
routine_detail::WaitAwaiter EndOfFrame();
routine_detail::WaitAwaiter WaitFor(RoutineHandle handle);

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const RoutineClock& clock) : clock_(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs `routine` at once up to its first wait; keeps it if it has not finished.
  RoutineHandle Start(ObjectId owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAllOf(ObjectId owner);
  void StopAll();
  bool IsRunning(RoutineHandle handle) const;
  std::size_t RunningCount() const { return byId_.size(); }

  // The routine phase of the frame: resumes every routine whose wait is over.
  void ResumeFrame();
  // The end-of-frame phase.
  void ResumeEndOfFrame();

  const RoutineClock& Clock() const { return clock_; }
  static RoutineScheduler* Current() { return current_; }
  static void SetCurrent(RoutineScheduler* scheduler) { current_ = scheduler; }

 private:
  bool IsReady(const RoutineWait& wait, bool endOfFramePhase) const;
  void Resume(RoutineState& state);
  void Finish(RoutineState& state);
  void Compact();

  const RoutineClock& clock_;
  std::vector<std::unique_ptr<RoutineState>> states_;
  std::unordered_map<std::uint64_t, RoutineState*> byId_;
  std::uint64_t nextId_ = 1;
  int resuming_ = 0;   // inside a routine's resume()
  int iterating_ = 0;  // walking states_ by index
  static inline RoutineScheduler* current_ = nullptr;
};

}  // namespace host
