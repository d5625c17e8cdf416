// Tween timing, sequences, kills from callbacks, destroyed targets and routines awaiting tweens.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/routine/Routine.h"
#include "host/scene/GameObject.h"
#include "host/tween/TweenSystem.h"
#include "host/tween/Tweens.h"
#include "tests/support/TestWorld.h"

namespace {

using host::Ease;
using host::Tween;

// Checks when tweens start, move, finish and die, by stepping a world in chosen frame lengths and
// comparing values and callback order. Many tests build their tweens with Track, which writes
// start and completion into the fixture's events list, so the list shows the order in which parts
// ran. Tween handles are copied into callbacks and routines, and IsActive tells whether the tween
// behind one is still alive. Runner adds nothing to a component; it is there to start the routines
// that await tweens.
struct Runner : host::Component {};

class Tweens : public qvtest::WorldTest {
 protected:
  // A linear tween of `value` to `to` that records its start and completion in `events`.
  Tween Track(float& value, float to, float duration, const std::string& name) {
    // The getter, setter and start callback refer to the caller's float, so it must outlive the
    // tween. A later OnComplete replaces the one set here, so tests that set their own push "a
    // done" themselves where they want it logged.
    return host::DoFloat([&value] { return value; }, [&value](float v) { value = v; }, to, duration)
        .SetEase(Ease::Linear)
        .OnStart([this, name, &value] { events.push_back(name + " starts at " + Num(value)); })
        .OnComplete([this, name] { events.push_back(name + " done"); });
  }
  static std::string Num(float v) {
    std::string s = std::to_string(v);
    // The decimal point stops the stripping of zeros, so 10.000000 becomes "10." and then "10",
    // not "1"; 0.500000 becomes "0.5".
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  }
  std::vector<std::string> events;
};

TEST_F(Tweens, FirstMovesTheFrameAfterItIsMadeAndEndsOnTheFrameItsTimeIsReached) {
  float a = 0;
  int completedOn = -1;
  Tween t = host::DoFloat([&] { return a; }, [&](float v) { a = v; }, 1, 0.2f)
                .OnComplete([&] { completedOn = static_cast<int>(host::Time::frameCount()); });
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(a, 0);  // nothing happens before the first frame
  Step(11);
  EXPECT_TRUE(t.IsActive());
  EXPECT_LT(a, 1);
  Step(1);  // 0.2 s at 60 Hz is exactly 12 frames, like Seconds(0.2)
  EXPECT_EQ(completedOn, 12);
  EXPECT_EQ(a, 1);
  EXPECT_FALSE(t.IsActive());
  // The finished tween is also gone from the system, not just marked as done.
  EXPECT_EQ(world.System<host::TweenSystem>().ActiveCount(), 0u);
}

TEST_F(Tweens, ATweenMadeInACompletionFirstMovesNextFrame) {
  float a = 0, b = 0;
  // b is made while the system is updating a. It must sit out the rest of that frame, although
  // 0.25 s would be enough to finish it; the next 0.125 s then brings it halfway.
  Track(a, 1, 0.25f, "a").OnComplete([&] { Track(b, 1, 0.25f, "b"); });
  Step(1, 0.25f);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  Step(1, 0.125f);
  EXPECT_EQ(b, 0.5f);
}

TEST_F(Tweens, SequencePartsMeetExactlyOnTheirBoundariesUnderUnevenFrames) {
  float x = 0, y = 0;
  host::Sequence s = host::NewSequence();
  // On the timeline x1 runs from 0 to 1, y from 0 to 0.5 beside it, x2 from 1 to 1.5, and the
  // interval ends at 1.75 with the end callback. InsertCallback takes an absolute time and does
  // not move the point where the next part is appended.
  s.Append(Track(x, 10, 1.0f, "x1"))
      .Join(Track(y, 4, 0.5f, "y"))
      .Append(Track(x, 20, 0.5f, "x2"))
      .InsertCallback(0.75f, [&] { events.push_back("at 0.75"); })
      .AppendInterval(0.25f)
      .AppendCallback([&] { events.push_back("end callback"); })
      .OnComplete([&] { events.push_back("sequence done"); });
  EXPECT_DOUBLE_EQ(s.Duration(), 1.75);

  struct Frame {
    float dt;
    float x, y;
    std::vector<std::string> events;  // new events in this frame, in order
  };
  // The second frame goes from 0.3 to 1.2 s and crosses several boundaries, so its events must
  // come in timeline order, not in the order the parts were added. x2 is then 0.2 s into its 0.5
  // s: 10 + 0.4 * 10 = 14.
  const std::vector<Frame> frames = {
      {0.3f, 3, 2.4f, {"x1 starts at 0", "y starts at 0"}},
      {0.9f, 14, 4, {"y done", "at 0.75", "x1 done", "x2 starts at 10"}},  // 1.2 s
      {0.05f, 15, 4, {}},                                                  // 1.25 s
      {0.3f, 20, 4, {"x2 done"}},                                          // 1.55 s: in the interval
      {0.7f, 20, 4, {"end callback", "sequence done"}},                    // past the end
  };
  std::size_t seen = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    Step(1, frames[i].dt);
    EXPECT_NEAR(x, frames[i].x, 1e-4f);
    EXPECT_NEAR(y, frames[i].y, 1e-4f);
    // Cutting off what earlier frames logged makes a late or repeated event show up in the frame
    // where it happened.
    const std::vector<std::string> fresh(events.begin() + static_cast<long>(seen), events.end());
    EXPECT_EQ(fresh, frames[i].events);
    seen = events.size();
  }
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Tweens, ASingleHugeFrameStillRunsEveryPartInOrder) {
  float x = 0;
  host::Sequence s = host::NewSequence();
  // Each part reads its start value when its turn comes, so the part before it must have written
  // its exact end first, even when all 1.5 s pass in one frame.
  s.Append(Track(x, 5, 0.5f, "a")).Append(Track(x, -5, 0.5f, "b")).Append(Track(x, 2, 0.5f, "c"));
  Step(1, 10.0f);
  EXPECT_EQ(x, 2);
  const std::vector<std::string> expected = {"a starts at 0", "a done",  "b starts at 5",
                                             "b done",        "c starts at -5", "c done"};
  EXPECT_EQ(events, expected);
}

TEST_F(Tweens, NestedSequencesAndDelaysKeepTheirPlaceOnTheTimeline) {
  float x = 0, y = 0;
  host::Sequence inner = host::NewSequence();
  inner.Append(Track(y, 1, 0.25f, "y1")).Append(Track(y, 0, 0.25f, "y0"));
  host::Sequence outer = host::NewSequence();
  // The delay counts towards the part's length: x moves from 0.25 to 0.75 and inner runs from 0.75
  // to 1.25. So x is halfway at 0.5, and y is halfway back down at 1.125.
  outer.Append(Track(x, 1, 0.5f, "x").SetDelay(0.25f)).Append(inner);
  EXPECT_DOUBLE_EQ(outer.Duration(), 1.25);
  Step(1, 0.5f);
  EXPECT_NEAR(x, 0.5f, 1e-5f);
  Step(1, 0.5f);  // 1.0: x done at 0.75, y1 running for 0.25 -> done
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 1);
  Step(1, 0.125f);
  EXPECT_NEAR(y, 0.5f, 1e-5f);
  Step(1, 0.125f);
  EXPECT_EQ(y, 0);
  EXPECT_FALSE(outer.IsActive());
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(Tweens, TheStartValueIsReadWhenTheDelayIsOver) {
  float a = 0;
  // The delay ends at 0.5 s with a at 6, and half of the 1 s tween later a is 6 + 0.5 * (10 - 6) =
  // 8. A start value read too early would give 5.
  Track(a, 10, 1, "a").SetDelay(0.5f);
  Step(1, 0.25f);
  a = 6;  // changed while the tween waits
  Step(1, 0.25f);
  EXPECT_EQ(a, 6);
  Step(1, 0.5f);
  EXPECT_EQ(a, 8);
  EXPECT_EQ(events.front(), "a starts at 6");
}

TEST_F(Tweens, KillsFromInsideCompletionCallbacks) {
  struct Case {
    const char* name;
    std::function<void()> run;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"a completion kills a tween that would end in the same frame",
       [this] {

         // Here log is a second name for events and hides the fixture's message log; the other
         // cases do the same.
         std::vector<std::string>& log = events;
         float a = 0, b = 0;
         // Declared before a's callback so that the callback can capture it by reference, and
         // filled in once b exists. The callback reads it only later, during Step.
         Tween second;
         Track(a, 1, 0.25f, "a").OnComplete([&log, &second] {
           log.push_back("a done");
           second.Kill();
         });
         second = Track(b, 1, 0.25f, "b");
         // Half a second would end both tweens. The kill from a's completion must reach b before
         // it has begun, so no "b starts" is logged and b stays 0.
         Step(1, 0.5f);
         log.push_back("b is " + Num(b) + (second.IsActive() ? " active" : " dead"));
       },
       {"a starts at 0", "a done", "b is 0 dead"}},
      {"a part's completion kills its sequence: later parts and the end never run",
       [this] {

         std::vector<std::string>& log = events;
         float a = 0, b = 0;
         host::Sequence s = host::NewSequence();
         // The callback keeps its own copy of the handle, which still names the same sequence.
         s.Append(Track(a, 1, 0.25f, "a").OnComplete([&log, s] {
            log.push_back("a done");
            s.Kill();
          }))
             .Append(Track(b, 1, 0.25f, "b"))
             .OnComplete([&log] { log.push_back("sequence done"); });
         Step(1, 1.0f);
         // A second frame would show any part that had survived the kill.
         Step(1, 1.0f);
         log.push_back(std::string("b is ") + Num(b));
       },
       {"a starts at 0", "a done", "b is 0"}},
      {"Kill(true) on itself inside its own update completes it once",
       [this] {

         std::vector<std::string>& log = events;
         float a = 0;
         Tween self;
         // The first update, at 0.25 s, jumps a to 10 and completes it. The second step would log
         // another "a done" if the tween were still alive.
         self = Track(a, 10, 1, "a").OnUpdate([&self] { self.Kill(true); });
         Step(1, 0.25f);
         Step(1, 0.25f);
         log.push_back("a is " + Num(a));
       },
       {"a starts at 0", "a done", "a is 10"}},
      {"Kill(true) on itself inside its completion does not complete twice",
       [this] {

         std::vector<std::string>& log = events;
         float a = 0;
         Tween self;
         self = Track(a, 1, 0.25f, "a").OnComplete([&log, &self] {
           log.push_back("a done");
           self.Kill(true);
         });
         Step(2, 0.25f);
       },
       {"a starts at 0", "a done"}},
      {"completing a sequence from inside one of its callbacks finishes every part",
       [this] {

         std::vector<std::string>& log = events;
         float a = 0, b = 0;
         host::Sequence s = host::NewSequence();
         s.Append(Track(a, 1, 1, "a"))
             .InsertCallback(0.25f, [s] { s.Complete(); })
             .Append(Track(b, 1, 1, "b"))
             .OnComplete([&log] { log.push_back("sequence done"); });
         Step(1, 0.5f);
         log.push_back("a is " + Num(a) + ", b is " + Num(b));
       },
       {"a starts at 0", "a done", "b starts at 0", "b done", "sequence done", "a is 1, b is 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    c.run();
    EXPECT_EQ(events, c.expected);
    // The floats and handles of the case are gone by now, so each case must finish or kill its
    // tweens before it returns.
    Step(1);
    EXPECT_EQ(world.System<host::TweenSystem>().ActiveCount(), 0u);
  }
}

TEST_F(Tweens, CompleteKillAndRewindFromOutside) {
  float a = 0, b = 0, c = 0;
  Tween ta = Track(a, 10, 1, "a");
  Tween tb = Track(b, 10, 1, "b");
  Tween tc = Track(c, 10, 1, "c");
  Step(1, 0.5f);
  // Three ways to stop at half time: Complete jumps to the end and reports it, Kill leaves the
  // value at 5, and Rewind puts the start value back. The last two run no completion callback.
  ta.Complete();
  tb.Kill();
  tc.Rewind();
  EXPECT_EQ(a, 10);
  EXPECT_EQ(b, 5);
  EXPECT_EQ(c, 0);
  const std::vector<std::string> expected = {"a starts at 0", "b starts at 0", "c starts at 0", "a done"};
  EXPECT_EQ(events, expected);
  for (const Tween& t : {ta, tb, tc}) EXPECT_FALSE(t.IsActive());
  ta.Complete();  // a dead handle does nothing
  Step(4, 0.5f);
  EXPECT_EQ(events, expected);
}

TEST_F(Tweens, ATargetDestroyedMidTweenStopsItSilently) {
  auto* parent = host::GameObject::Create("Parent");
  auto* child = host::GameObject::Create("Child", parent);
  auto* other = host::GameObject::Create("Other");
  int writesAfterDestroy = 0;
  bool destroyed = false;
  bool completed = false;
  // A tween on the child's transform, whose parent is destroyed; a tween on the object itself;
  // and a sequence where only one part's target goes.
  Tween onTransform = host::DoAnchorPos(child->transform(), {100, 0}, 1).OnComplete([&] { completed = true; });
  float v = 0;
  // The getter and setter name no object, so SetTarget is what ties this tween to the child's
  // lifetime.
  Tween onObject = host::DoFloat([&] { return v; },
                                 [&](float x) {
                                   v = x;
                                   if (destroyed) ++writesAfterDestroy;
                                 },
                                 1, 1)
                       .SetTarget(child)
                       .OnComplete([&] { completed = true; });
  host::Sequence s = host::NewSequence();
  // Both parts start at 0. The one on the child dies with it, while the one on other must still
  // reach 3.
  s.Join(host::DoScale(child->transform(), 2, 1)).Join(host::DoScale(other->transform(), 3, 1));

  Step(1, 0.25f);
  EXPECT_GT(child->transform()->anchoredPosition().x, 0);
  // Destroying the parent takes the child with it, and so stops the tweens aimed at the child.
  host::Destroy(parent);
  destroyed = true;
  Step(1, 0.25f);   // the tween phase sees the pending destroy; the object is freed after it
  Step(4, 0.25f);
  EXPECT_EQ(writesAfterDestroy, 0);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(onTransform.IsActive());
  EXPECT_FALSE(onObject.IsActive());
  EXPECT_FALSE(s.IsActive());  // the sequence went on without the dead part
  EXPECT_EQ(other->transform()->localScale(), host::Vec2(3, 3));
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(Tweens, KillTweensOfAndHelpersWithoutATarget) {
  auto* go = host::GameObject::Create("Box");
  host::RectTransform* rt = go->transform();
  host::DoAnchorPos(rt, {10, 0}, 1);
  host::DoScale(rt, 2, 1);
  Tween elsewhere = host::DoFloat([] { return 0.0f; }, [](float) {}, 1, 1);
  // The true asks for completion, so both tweens jump to their end values, and the result counts
  // them. The tween held in elsewhere has no target and is left alone.
  EXPECT_EQ(host::KillTweensOf(rt, true), 2);
  EXPECT_EQ(rt->anchoredPosition(), host::Vec2(10, 0));
  EXPECT_EQ(rt->localScale(), host::Vec2(2, 2));
  EXPECT_TRUE(elsewhere.IsActive());
  EXPECT_FALSE(host::DoScale(nullptr, 2, 1).IsActive());
}

TEST_F(Tweens, GameTimeStopsWithTheTimeScaleRealTimeDoesNot) {
  float game = 0, real = 0;
  host::DoFloat([&] { return game; }, [&](float v) { game = v; }, 1, 1).SetEase(Ease::Linear);
  // SetUpdate(true) puts the tween on real time; the last argument of DoDelayedCall does the same
  // for the call.
  host::DoFloat([&] { return real; }, [&](float v) { real = v; }, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
  bool called = false;
  host::DoDelayedCall(0.5f, [&] { called = true; }, true);
  world.SetTimeScale(0);
  Step(2, 0.25f);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 0.5f);
  EXPECT_TRUE(called);
  world.SetTimeScale(2);
  // At scale 2 a 0.25 s frame is 0.5 s of game time but still 0.25 s of real time.
  Step(1, 0.25f);
  EXPECT_EQ(game, 0.5f);
  EXPECT_EQ(real, 0.75f);
}

TEST_F(Tweens, LoopsAndPause) {
  float yoyo = 0, restart = 0;
  Tween ty = host::DoFloat([&] { return yoyo; }, [&](float v) { yoyo = v; }, 1, 0.5f)
                 .SetEase(Ease::Linear)
                 .SetLoops(2, host::LoopType::Yoyo);
  Tween tr = host::DoFloat([&] { return restart; }, [&](float v) { restart = v; }, 1, 0.5f)
                 .SetEase(Ease::Linear)
                 .SetLoops(-1);
  EXPECT_EQ(ty.Duration(), 1.0);
  // Both are 0.25 s into their second loop: yoyo is halfway back down, restart halfway up again.
  Step(3, 0.25f);  // 0.75 s
  EXPECT_EQ(yoyo, 0.5f);
  EXPECT_EQ(restart, 0.5f);
  Step(1, 0.25f);
  EXPECT_EQ(yoyo, 0);  // back where it started
  EXPECT_FALSE(ty.IsActive());
  tr.Pause();
  // Paused at 1.0 s, a loop boundary, it gains nothing from these 2.5 s. After Play, 0.125 s of a
  // 0.5 s loop gives 0.25.
  Step(10, 0.25f);
  EXPECT_TRUE(tr.IsActive());
  EXPECT_FALSE(tr.IsPlaying());
  tr.Play();
  Step(1, 0.125f);
  EXPECT_EQ(restart, 0.25f);
}

// The handle is taken by value because the routine outlives the call that starts it; the list is
// borrowed and must outlive the routine.
host::Routine AwaitTween(Tween t, std::vector<std::int64_t>* resumed) {
  co_await t;
  resumed->push_back(host::Time::frameCount());
}

TEST_F(Tweens, ARoutineAwaitsATweenUntilItIsNoLongerActive) {
  auto* runner = host::GameObject::Create("Runner")->AddComponent<Runner>();
  std::vector<std::int64_t> resumed;
  float a = 0;
  Tween ends = host::DoFloat([&] { return a; }, [&](float v) { a = v; }, 1, 0.05f);   // ends in frame 3
  Tween killed = host::DoFloat([&] { return a; }, [](float) {}, 1, 10);
  runner->StartRoutine(AwaitTween(ends, &resumed));
  runner->StartRoutine(AwaitTween(killed, &resumed));
  runner->StartRoutine(AwaitTween(Tween(), &resumed));  // a dead handle does not wait
  // The routine with the dead handle ran to its end inside StartRoutine, before any frame, hence
  // the 0.
  EXPECT_EQ(resumed, std::vector<std::int64_t>({0}));
  Step(3);
  // Killed between frames 3 and 4, so its routine resumes in the same frame as the one whose tween
  // ended in frame 3.
  killed.Kill();
  Step(1);  // routines run before tweens: both resume in the frame after
  EXPECT_EQ(resumed, std::vector<std::int64_t>({0, 4, 4}));
}

TEST_F(Tweens, AddingToASequenceIsRefusedOnceThingsHaveBegun) {
  float a = 0;
  Tween running = Track(a, 1, 1, "a");
  Step(1);
  host::Sequence s = host::NewSequence();
  // The refused tween keeps running on its own and the sequence stays empty.
  s.Append(running);
  EXPECT_TRUE(log.Contains(host::Log::Level::Warning,
                           "Only a tween that has not begun and is in no sequence can be added to a sequence."));
  EXPECT_DOUBLE_EQ(s.Duration(), 0);
  Step(1);
  EXPECT_FALSE(s.IsActive());  // an empty sequence ends at its first step
  EXPECT_TRUE(running.IsActive());
}

TEST(TweenHandles, AHandleOutlivingItsWorldIsHarmless) {
  Tween t;
  {
    // This world is local to the block, so the handle is left pointing at a tween whose system is
    // gone; it must report itself inactive and ignore the kill.
    host::World world;
    t = host::DoFloat([] { return 0.0f; }, [](float) {}, 1, 1);
    EXPECT_TRUE(t.IsActive());
  }
  EXPECT_FALSE(t.IsActive());
  t.Kill(true);
}

}  // namespace
