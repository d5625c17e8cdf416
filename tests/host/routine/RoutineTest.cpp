// On which frame each wait resumes, and that stopped routines really die.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/routine/Routine.h"
#include "host/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using host::Routine;

// Starts coroutines on a component and steps a world by hand, to check the frame in which each
// wait resumes and what becomes of a routine's locals when it is stopped. Routines report through
// shared state: resumedOn collects frame numbers and Probe::alive counts locals not yet destroyed,
// both reset by the fixture for each test. StartRoutine runs a routine at once up to its first
// real wait, so tests that count from frame 1 step once before starting it.
struct Runner : host::Component {};

// Counts live instances, so a test can see a routine's locals destroyed.
struct Probe {
  static inline int alive = 0;
  Probe() { ++alive; }
  ~Probe() { --alive; }
};

std::vector<std::int64_t> resumedOn;

// Takes the awaiter by value so that it lives in the coroutine's own frame; a reference to the
// caller's temporary would dangle once the routine is suspended.
Routine WaitThenRecord(host::routine_detail::WaitAwaiter wait) {
  co_await std::move(wait);
  resumedOn.push_back(host::Time::frameCount());
}

class Routines : public qvtest::WorldTest {
 protected:
  // The WorldTest base is constructed first, so its world is there before the runner's object is
  // created.
  Routines() {
    resumedOn.clear();
    Probe::alive = 0;
    runner = host::GameObject::Create("Runner")->AddComponent<Runner>();
  }
  Runner* runner;
};

TEST_F(Routines, ResumeFrameOfEachWaitAtSixtyHertz) {
  struct Case {
    const char* name;
    // A factory, so that each awaiter is made in frame 1 of its own case's world and not while the
    // table is being filled.
    std::function<host::routine_detail::WaitAwaiter()> wait;
    std::int64_t resumeFrame;  // the wait begins in frame 1
  };
  bool flag = false;
  const std::vector<Case> cases = {
      {"NextFrame", [] { return host::NextFrame(); }, 2},
      {"Seconds(0.2) is exactly 12 frames", [] { return host::Seconds(0.2f); }, 13},
      {"Seconds(1) is 60 frames", [] { return host::Seconds(1.0f); }, 61},
      {"Seconds(10) is 600 frames, no drift", [] { return host::Seconds(10.0f); }, 601},
      {"SecondsRealtime(0.5)", [] { return host::SecondsRealtime(0.5f); }, 31},
      {"Until already true does not wait", [] { return host::Until([] { return true; }); }, 1},
      {"Until true later", [&] { return host::Until([&] { return flag; }); }, 5},
      {"EndOfFrame begun between frames is the next frame's end", [] { return host::EndOfFrame(); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::World w;  // a fresh clock per case
    auto* r = host::GameObject::Create("R")->AddComponent<Runner>();
    resumedOn.clear();
    flag = false;
    w.Step(qvtest::kDt);  // frame 1 begins; the wait begins in it
    r->StartRoutine(WaitThenRecord(c.wait()));
    // 700 leaves room for the longest row, 601, and a wait that never ends fails below instead of
    // hanging. The row that resumes in frame 1 has already recorded, so the loop takes no step for
    // it.
    for (int f = 2; f <= 700 && resumedOn.empty(); ++f) {
      // Set before the step that begins frame 5, so the predicate finds it true in that very
      // frame.
      if (f == 5) flag = true;
      w.Step(qvtest::kDt);
    }
    ASSERT_EQ(resumedOn.size(), 1u);
    EXPECT_EQ(resumedOn[0], c.resumeFrame);
  }
}

// At 60 frames a second 0.1 s is 6 frames, so the realtime wait begun in frame 1 ends in 7. At
// half scale the other needs 12 frames and ends in 13, so it records second although it started
// first.
TEST_F(Routines, ScaledSecondsFollowTimeScaleAndRealtimeDoesNot) {
  world.SetTimeScale(0.5f);
  Step();
  runner->StartRoutine(WaitThenRecord(host::Seconds(0.1f)));
  runner->StartRoutine(WaitThenRecord(host::SecondsRealtime(0.1f)));
  Step(14);
  EXPECT_EQ(resumedOn, (std::vector<std::int64_t>{7, 13}));
}

Routine Child(std::vector<std::string>& trace) {
  trace.push_back("child begins");
  co_return;
}

Routine ChildThatWaits(std::vector<std::string>& trace) {
  trace.push_back("waiting child begins");
  co_await host::NextFrame();
  trace.push_back("waiting child ends " + std::to_string(host::Time::frameCount()));
}

Routine Parent(std::vector<std::string>& trace) {
  trace.push_back("parent begins");
  co_await Child(trace);
  trace.push_back("after child " + std::to_string(host::Time::frameCount()));
  co_await ChildThatWaits(trace);
  trace.push_back("after waiting child " + std::to_string(host::Time::frameCount()));
}

TEST_F(Routines, NestedRoutineHandsBackInTheSameFrame) {
  std::vector<std::string> trace;
  Step();
  runner->StartRoutine(Parent(trace));  // eager up to the first real wait
  EXPECT_EQ(trace, (std::vector<std::string>{"parent begins", "child begins", "after child 1",
                                             "waiting child begins"}));
  Step();
  EXPECT_EQ(trace.back(), "after waiting child 2");
  // The child's entry stands just before the parent's and carries the same number: the parent
  // resumes as the child ends, with no frame in between.
  EXPECT_EQ(trace[trace.size() - 2], "waiting child ends 2");
}

Routine HoldProbe(int& reached) {
  Probe probe;
  co_await host::Seconds(10);
  ++reached;
}

// Keeps one Probe in its own frame and one in the routine it awaits, so a stop has to destroy both
// frames to bring the count from 2 to 0.
Routine NestedHold(int& reached) {
  Probe outer;
  co_await HoldProbe(reached);
}

TEST_F(Routines, DeactivatingOrDestroyingTheOwnerDestroysLocals) {
  int reached = 0;
  runner->StartRoutine(NestedHold(reached));
  EXPECT_EQ(Probe::alive, 2);
  runner->gameObject()->SetActive(false);
  EXPECT_EQ(Probe::alive, 0);
  runner->gameObject()->SetActive(true);
  // Reactivating the object did not revive the stopped pair: the count of 1 below comes from this
  // new routine alone.
  runner->StartRoutine(HoldProbe(reached));
  EXPECT_EQ(Probe::alive, 1);
  host::Destroy(runner->gameObject());
  // The locals are gone as soon as Destroy returns, with no Step needed.
  EXPECT_EQ(Probe::alive, 0);
  // More than the 600 frames Seconds(10) takes, so a routine that had survived would have raised
  // reached by now.
  Step(700);
  EXPECT_EQ(reached, 0);
}

TEST_F(Routines, StopRoutineAndStopAll) {
  int reached = 0;
  host::RoutineHandle a = runner->StartRoutine(HoldProbe(reached));
  runner->StartRoutine(HoldProbe(reached));
  EXPECT_TRUE(world.routines().IsRunning(a));
  // Stops just the routine behind this handle; the second one keeps its Probe until
  // StopAllRoutines.
  runner->StopRoutine(a);
  EXPECT_FALSE(world.routines().IsRunning(a));
  EXPECT_EQ(Probe::alive, 1);
  runner->StopAllRoutines();
  EXPECT_EQ(Probe::alive, 0);
}

Routine StopsItself(Runner* self, int& after) {
  Probe probe;
  co_await host::NextFrame();
  // The coroutine frame cannot be destroyed under code still running in it, so execution goes on
  // to the next co_await. The first increment happens, the second does not.
  self->gameObject()->SetActive(false);  // stops this very routine while it runs
  ++after;
  co_await host::NextFrame();
  ++after;
}

TEST_F(Routines, ARoutineMayStopItsOwnOwner) {
  int after = 0;
  runner->StartRoutine(StopsItself(runner, after));
  Step(3);
  EXPECT_EQ(after, 1);  // it ran on to its next wait, and no further
  EXPECT_EQ(Probe::alive, 0);
}

Routine Throws() {
  co_await host::NextFrame();
  throw std::runtime_error("boom");
}

TEST_F(Routines, ThrowingRoutineIsLoggedAndStopped) {
  auto h = runner->StartRoutine(Throws());
  Step(2);
  EXPECT_FALSE(world.routines().IsRunning(h));
  EXPECT_TRUE(log.Contains(host::Log::Level::Error, "Routine stopped by an exception: boom"));
}

// Waits by handle on a routine that was started separately, unlike Parent, which awaits a child it
// creates itself.
Routine AwaitOther(host::RoutineHandle other) {
  co_await host::WaitFor(other);
  resumedOn.push_back(host::Time::frameCount());
}

TEST_F(Routines, WaitForAStartedRoutine) {
  Step();
  auto inner = runner->StartRoutine(WaitThenRecord(host::Seconds(0.05f)));  // 3 frames
  runner->StartRoutine(AwaitOther(inner));
  Step(5);
  // The waiter comes later in the routine phase than the routine it waits for, so it sees
  // the end in that same frame.
  EXPECT_EQ(resumedOn, (std::vector<std::int64_t>{4, 4}));
}

TEST_F(Routines, StartingOnAnInactiveObjectWarns) {
  runner->gameObject()->SetActive(false);
  int reached = 0;
  // The call to HoldProbe has already created a coroutine when StartRoutine turns it down with a
  // false handle. The count of 0 below shows that no Probe of it is left alive.
  EXPECT_FALSE(runner->StartRoutine(HoldProbe(reached)));
  EXPECT_EQ(Probe::alive, 0);
  EXPECT_EQ(log.Count(host::Log::Level::Warning), 1);
}

}  // namespace

namespace {

Routine WaitOnLocal(int& resumedAt) {
  int counter = 0;
  std::string label = "a local that must outlive the wait";
  // Capturing by reference works here because the locals live in the coroutine frame, which stays
  // in place while the routine is suspended.
  co_await host::Until([&counter, &label] { return ++counter >= 3 && !label.empty(); });
  // A predicate that keeps copies is named first (see Until).
  auto copying = host::UntilFunction([label, &counter] { return ++counter >= 4 && !label.empty(); });
  // The first wait left counter at 3, so the check made on awaiting brings it to 4 and the routine
  // goes on without suspending.
  co_await copying;
  resumedAt = static_cast<int>(host::Time::frameCount());
}

TEST_F(Routines, UntilWithACapturingLambdaWrittenInPlace) {
  // No frame has this number, so a routine that never got past its waits would show.
  int resumedAt = -1;
  Step();
  runner->StartRoutine(WaitOnLocal(resumedAt));
  Step(5);
  // Checked once when awaited (1), then once per frame: true on the second frame's check;
  // the second wait is true at once when awaited.
  EXPECT_EQ(resumedAt, 3);
}

}  // namespace
