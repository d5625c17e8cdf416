/*
 * Runs coroutines across frames. Each started routine has a state holding its root coroutine, the
 * innermost suspended handle and what that handle waits for. Awaiting a wait fills in the state;
 * ResumeFrame and ResumeEndOfFrame test it and continue the handle, while an awaited child routine
 * shares its parent's state and continues the parent when it ends. A routine on the stack cannot
 * be destroyed, so stopping it sets a flag that Resume acts on. Finished states stay in the list
 * until no walk or resume is under way.
 */
#include "host/routine/Routine.h"

#include <algorithm>
#include <string>

#include "host/core/Log.h"

namespace host {

// ---- Routine ----

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// The child needs the shared state before it runs, since its own waits are recorded there; the
// continuation leads back to the parent at its end.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  promise_type& child = handle_.promise();
  child.state = parent.promise().state;
  child.continuation = parent;
  return handle_;  // start the child at once, in this frame
}

// With a stop requested the parent must not run on, so control returns to Resume, which finishes
// the whole routine. A root has no continuation and returns there too.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.state != nullptr && p.state->stopRequested) return std::noop_coroutine();
  if (p.continuation) return p.continuation;
  return std::noop_coroutine();
}

// An exception does not reach the awaiting parent: the stop flag set here makes FinalAwaiter skip
// the continuation, so a fault in a child ends the whole routine.
void Routine::promise_type::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Log::Error("Routine stopped by an exception: " + what);
  if (state != nullptr) state->stopRequested = true;
}

// ---- awaitables ----

namespace routine_detail {

// An Until whose condition already holds does not suspend at all; every other wait does.
bool WaitAwaiter::await_ready() const noexcept {
  return wait.kind == RoutineWait::Kind::Until && wait.predicate && wait.predicate();
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
  RoutineState* state = h.promise().state;
  state->wait = wait;
  const RoutineClock& clock = state->scheduler->Clock();
  state->wait.startFrame = clock.frame;
  // A wait begun during the end-of-frame phase belongs to the next frame: begun in frame 10, it
  // gets startFrame 11 and IsReady refuses it until then.
  if (wait.kind == RoutineWait::Kind::EndOfFrame && clock.inEndOfFrame) {
    state->wait.startFrame = clock.frame + 1;
  }
  state->wait.startTime =
      wait.kind == RoutineWait::Kind::SecondsRealtime ? clock.unscaledTime : clock.time;
  state->current = h;
}

}  // namespace routine_detail

using routine_detail::WaitAwaiter;

namespace {
RoutineWait MakeWait(RoutineWait::Kind kind) {
  RoutineWait w;
  w.kind = kind;
  return w;
}
}  // namespace

WaitAwaiter NextFrame() { return {MakeWait(RoutineWait::Kind::NextFrame)}; }

WaitAwaiter Seconds(float seconds) {
  // A zero or negative time still gives up the rest of this frame.
  if (seconds <= 0) return NextFrame();
  RoutineWait w = MakeWait(RoutineWait::Kind::Seconds);
  w.seconds = seconds;
  return {std::move(w)};
}

WaitAwaiter SecondsRealtime(float seconds) {
  if (seconds <= 0) return NextFrame();
  RoutineWait w = MakeWait(RoutineWait::Kind::SecondsRealtime);
  w.seconds = seconds;
  return {std::move(w)};
}

WaitAwaiter UntilFunction(std::function<bool()> predicate) {
  RoutineWait w = MakeWait(RoutineWait::Kind::Until);
  w.predicate = std::move(predicate);
  return {std::move(w)};
}

WaitAwaiter EndOfFrame() { return {MakeWait(RoutineWait::Kind::EndOfFrame)}; }

// The scheduler is captured now, not when the condition is tested. A routine that has already
// ended, or no current scheduler, counts as done and the wait does not suspend.
WaitAwaiter WaitFor(RoutineHandle handle) {
  RoutineScheduler* scheduler = RoutineScheduler::Current();
  return Until([scheduler, handle] { return scheduler == nullptr || !scheduler->IsRunning(handle); });
}

// ---- scheduler ----

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(ObjectId owner, Routine routine) {
  if (!routine.IsValid() || routine.IsDone()) return {};
  auto owned = std::make_unique<RoutineState>();
  RoutineState* state = owned.get();
  state->id = nextId_++;
  state->owner = owner;
  state->scheduler = this;
  state->current = routine.handle_;
  routine.handle_.promise().state = state;
  state->root = std::move(routine);
  states_.push_back(std::move(owned));
  byId_.emplace(state->id, state);
  const RoutineHandle handle{state->id};
  Resume(*state);  // eager: runs to its first wait now
  return handle;
}

// The old wait is cleared first because the routine writes its next one during resume(). resuming_
// is a counter since a routine may start another, which nests this call; while it is above zero
// Compact frees nothing.
void RoutineScheduler::Resume(RoutineState& state) {
  state.wait = {};
  state.running = true;
  ++resuming_;
  state.current.resume();
  --resuming_;
  state.running = false;
  if (state.stopRequested || state.root.IsDone()) Finish(state);
}

// The routine is marked finished and unregistered before its frame goes, so destructors of its
// locals that call Stop or IsRunning find it gone.
void RoutineScheduler::Finish(RoutineState& state) {
  if (state.finished) return;
  state.finished = true;
  byId_.erase(state.id);
  // Destroying the root frame destroys the nested frames it holds, and every local.
  Routine dying = std::move(state.root);
  // The state is not touched after these lines: when dying is destroyed on return, a local's
  // destructor may reach Compact, which can free this state.
  state.current = {};
  state.wait = {};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  auto it = byId_.find(handle.id);
  if (it == byId_.end()) return;
  RoutineState& state = *it->second;
  if (state.running) {
    state.stopRequested = true;  // it is on the stack right now; it ends at its next wait
  } else {
    Finish(state);
  }
}

void RoutineScheduler::StopAllOf(ObjectId owner) {
  // By index: a destroyed routine's locals may start or stop others while we walk.
  ++iterating_;
  // The size is read anew each turn, so a routine this owner gains during the walk is stopped as
  // well.
  for (std::size_t i = 0; i < states_.size(); ++i) {
    RoutineState& state = *states_[i];
    if (state.finished || state.owner != owner) continue;
    if (state.running) {
      state.stopRequested = true;
    } else {
      Finish(state);
    }
  }
  --iterating_;
  Compact();
}

void RoutineScheduler::StopAll() {
  ++iterating_;
  for (std::size_t i = 0; i < states_.size(); ++i) {
    RoutineState& state = *states_[i];
    if (state.running) {
      state.stopRequested = true;
    } else {
      Finish(state);
    }
  }
  --iterating_;
  Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return byId_.count(handle.id) != 0; }

bool RoutineScheduler::IsReady(const RoutineWait& wait, bool endOfFramePhase) const {
  using K = RoutineWait::Kind;
  // Example: a 0.5 second wait whose frame times add up to 0.4999996 ends now instead of one frame
  // late.
  constexpr double kTolerance = 1e-6;  // float frame times summed in double
  if (wait.kind == K::EndOfFrame) return endOfFramePhase && clock_.frame >= wait.startFrame;
  // These waits never end in the frame they began in, however short they are.
  if (endOfFramePhase || clock_.frame <= wait.startFrame) return false;
  switch (wait.kind) {
    case K::NextFrame: return true;
    case K::Seconds: return clock_.time - wait.startTime + kTolerance >= wait.seconds;
    case K::SecondsRealtime: return clock_.unscaledTime - wait.startTime + kTolerance >= wait.seconds;
    case K::Until: return !wait.predicate || wait.predicate();
    default: return false;
  }
}

void RoutineScheduler::ResumeFrame() {
  const std::size_t count = states_.size();  // routines started now wait for the next frame
  ++iterating_;
  for (std::size_t i = 0; i < count; ++i) {
    RoutineState* state = states_[i].get();
    // A running routine is not suspended, so resuming it again from a nested call would be
    // undefined behaviour.
    if (state->finished || state->running) continue;
    if (IsReady(state->wait, false)) Resume(*state);
  }
  --iterating_;
  Compact();
}

// Only EndOfFrame waits pass here, including those begun earlier in this same frame.
void RoutineScheduler::ResumeEndOfFrame() {
  const std::size_t count = states_.size();
  ++iterating_;
  for (std::size_t i = 0; i < count; ++i) {
    RoutineState* state = states_[i].get();
    if (state->finished || state->running) continue;
    if (IsReady(state->wait, true)) Resume(*state);
  }
  --iterating_;
  Compact();
}

// Erasing shifts the indices of a walk and frees states that Resume still refers to, so only the
// outermost call does the work.
void RoutineScheduler::Compact() {
  if (resuming_ != 0 || iterating_ != 0) return;
  std::erase_if(states_, [](const std::unique_ptr<RoutineState>& s) { return s->finished; });
}

}  // namespace host
