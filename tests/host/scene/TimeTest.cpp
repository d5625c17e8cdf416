// Time bookkeeping, delayed calls and posted callbacks.
#include <gtest/gtest.h>

#include <vector>

#include "host/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

// Frames are stepped by hand from frame 0, so the first Step is frame 1, and clocks, delayed calls
// and posted callbacks are checked against the frame they should fall on.
class TimeAndCalls : public qvtest::WorldTest {};

TEST_F(TimeAndCalls, ScaledAndUnscaledTimeAdvanceApart) {
  Step(10);
  world.SetTimeScale(0);  // paused
  Step(10);
  EXPECT_EQ(host::Time::frameCount(), 20);
  EXPECT_NEAR(host::Time::time(), 10 * qvtest::kDt, 1e-6);
  EXPECT_NEAR(host::Time::unscaledTime(), 20 * qvtest::kDt, 1e-6);
  EXPECT_EQ(host::Time::deltaTime(), 0.0f);
  EXPECT_EQ(host::Time::unscaledDeltaTime(), qvtest::kDt);
}

TEST_F(TimeAndCalls, DelayedCallsFireOnTheirFrameAndRespectPauseAndOwner) {
  std::vector<std::string> fired;
  Step();
  world.DelayedCall(0.1f, [&] { fired.push_back("scaled@" + std::to_string(host::Time::frameCount())); });
  world.DelayedCall(0.1f, [&] { fired.push_back("real@" + std::to_string(host::Time::frameCount())); }, true);
  auto* owner = host::GameObject::Create("Owner");
  world.DelayedCall(0.05f, [&] { fired.push_back("owned"); }, false, owner->Id());
  auto cancelled = world.DelayedCall(0.05f, [&] { fired.push_back("cancelled"); });
  world.CancelDelayedCall(cancelled);
  host::Destroy(owner);
  world.SetTimeScale(0.5f);
  Step(20);
  // Both surviving calls are made in frame 1. The real one needs 6 frames and fires on 7; at half
  // speed the scaled one needs 12 and fires on 13. The owned call goes with its destroyed owner.
  EXPECT_EQ(fired, (std::vector<std::string>{"real@7", "scaled@13"}));
}

TEST_F(TimeAndCalls, PostedCallbacksRunAtTheStartOfALaterFrame) {
  std::vector<std::int64_t> ranOn;
  Step();
  world.Post([&] { ranOn.push_back(host::Time::frameCount()); });
  world.Post([&] { ranOn.push_back(host::Time::frameCount()); }, 3);
  Step(5);
  // Without a count the callback runs one frame later, 1 + 1 = 2; with 3 it runs on 1 + 3 = 4.
  EXPECT_EQ(ranOn, (std::vector<std::int64_t>{2, 4}));
}

}  // namespace
