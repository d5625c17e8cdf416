// Raw events and device notices in the Input phase, touches and multi-touch, and haptics.
#include <gtest/gtest.h>

#include "host/input/InputSystem.h"
#include "tests/support/TestWorld.h"

namespace {

using host::InputDevice;
using host::InputDeviceChange;
using host::InputSystem;

// Drives the input system directly, without action maps, and checks what it reports and which
// device it picks. Tests queue raw states or touches by device id, run frames with Step, then read
// the device or the recorded callbacks. The haptics tests put a recording gamepad into the system
// and compare the frame and length of its rumble requests with the pattern played. Those tests
// step in 10 ms frames, so pattern times in milliseconds map directly to frame numbers.
class InputSystemTest : public qvtest::WorldTest {
 protected:
  InputSystem& input = world.System<InputSystem>();
};

TEST_F(InputSystemTest, EventsAndNoticesArriveInTheInputPhaseInOrder) {
  std::vector<std::string> seen;
  // Notices and events go into the same list, so the comparison also fixes their order relative to
  // each other.
  input.onDeviceChange += [&](InputDevice& d, InputDeviceChange c) { seen.push_back(d.name() + " " + ToString(c)); };
  input.onEvent += [&](const host::InputEvent& e, InputDevice& d) {
    seen.push_back(e.control + "=" + std::to_string(int(e.value.x)) + (d.IsPressed(e.control) ? " held" : ""));
  };
  const int pad = input.AddDevice("Gamepad", "Pad").id();
  input.QueueState(pad, "buttonSouth", 1.0f);
  input.QueueState(pad, "buttonSouth", 1.0f);  // no change: dropped
  input.RemoveDevice(pad);
  input.QueueState(pad, "buttonNorth", 1.0f);  // after removal: dropped
  EXPECT_TRUE(seen.empty());
  // Removal marks the device disconnected at once, while the notice waits for the next step. The
  // device can still be found by its id.
  EXPECT_FALSE(input.FindDevice(pad)->connected());
  Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"Pad Added", "buttonSouth=1 held", "Pad Removed"}));
  EXPECT_EQ(input.currentGamepad(), nullptr);
}

TEST_F(InputSystemTest, MultiTouchOffIgnoresASecondFingerUntilItLifts) {
  struct Case {
    bool multiTouch;
    bool secondSlotPressed;
    float primaryX;  // the primary touch stays the first finger either way
  };
  // Both rows expect the first finger's x of 10. What differs is whether the second finger shows
  // up in its own slot or is ignored.
  for (const Case c : {Case{true, true, 10}, Case{false, false, 10}}) {
    SCOPED_TRACE(c.multiTouch ? "multi-touch on" : "multi-touch off");
    const int screen = input.AddDevice("Touchscreen", "Screen").id();
    input.SetMultiTouchEnabled(c.multiTouch);
    input.QueueTouch(screen, 1, InputSystem::TouchPhase::Began, {10, 10});
    input.QueueTouch(screen, 2, InputSystem::TouchPhase::Began, {50, 50});
    input.QueueTouch(screen, 2, InputSystem::TouchPhase::Moved, {60, 60});
    Step();
    InputDevice& d = *input.FindDevice(screen);
    EXPECT_TRUE(d.IsPressed("press"));
    EXPECT_EQ(d.IsPressed("touch1/press"), c.secondSlotPressed);
    EXPECT_FLOAT_EQ(d.ReadVector("position").x, c.primaryX);
    input.QueueTouch(screen, 1, InputSystem::TouchPhase::Ended, {12, 10});
    input.QueueTouch(screen, 2, InputSystem::TouchPhase::Ended, {60, 60});
    // All three changes share one frame and are handled in order: both fingers are up before
    // finger 3 begins, which lets it become the primary touch at x 80.
    input.QueueTouch(screen, 3, InputSystem::TouchPhase::Began, {80, 20});
    Step();
    EXPECT_TRUE(d.IsPressed("press")) << "a new finger after all lifted is the primary touch";
    EXPECT_FLOAT_EQ(d.ReadVector("position").x, 80);
    input.RemoveDevice(screen);
    Step();
  }
}

// A pad that records its rumble requests with the frame they came in.
class RumblePad : public InputDevice {
 public:
  explicit RumblePad(host::World& world) : InputDevice("Gamepad", "Rumble pad"), world_(world) {}
  // Returning true reports the request as carried out. A duration of 0 is recorded like the others
  // and stands for a stop.
  bool Rumble(float low, float high, std::uint32_t ms) override {
    calls.push_back({world_.time().frameCount, low, high, ms});
    return true;
  }
  bool canRumble() const override { return true; }
  struct Call {
    std::int64_t frame;
    float low, high;
    std::uint32_t ms;
  };
  std::vector<Call> calls;

 private:
  host::World& world_;
};

TEST_F(InputSystemTest, HapticPatternsRumbleTheGamepadOnTime) {
  struct Case {
    const char* name;
    std::vector<std::int64_t> pattern;
    int repeat;
    int frames;                       // at 10 ms each
    // Counted from the frame in which PlayPattern was called, which is frame 0.
    std::vector<std::int64_t> frames_on;  // frames in which a rumble started
    std::vector<std::uint32_t> durations;
    bool stillPlaying;
  };
  // Patterns alternate pause and rumble, starting with a pause. {0, 20, 30, 10} rumbles at 0 ms
  // for 20, pauses 30, and rumbles at 50 ms for 10: frames 0 and 5. Repeating from index 2
  // continues at 60 ms with the 30 ms pause, so rumbles follow at 90 and 130 ms, frames 9 and 13.
  // A repeating part that takes no time could never advance, so it is played once.
  const Case cases[] = {
      {"once", {0, 20, 30, 10}, -1, 10, {0, 5}, {20, 10}, false},
      {"the thinking check's pattern", {150, 50, 150, 50, 50}, -1, 50, {15, 35}, {50, 50}, false},
      {"repeat from index 2", {0, 20, 30, 10}, 2, 13, {0, 5, 9, 13}, {20, 10, 10, 10}, true},
      {"repeat index outside: once", {0, 20}, 5, 10, {0}, {20}, false},
      {"repeating part of no time: once", {0, 20, 0, 0}, 2, 10, {0}, {20}, false},
      {"negative durations count as 0", {-5, 20}, -1, 5, {0}, {20}, false},
  };
  auto owned = std::make_unique<RumblePad>(world);
  // Ownership moves into the input system below, so this plain pointer is kept for reading the
  // calls.
  RumblePad* pad = owned.get();
  input.AddDevice(std::move(owned));
  Step(1, 0.01f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pad->calls.clear();
    const std::int64_t start = world.time().frameCount;
    input.haptics().PlayPattern(c.pattern, c.repeat);
    Step(c.frames, 0.01f);
    std::vector<std::int64_t> framesOn;
    std::vector<std::uint32_t> durations;
    for (const auto& call : pad->calls) {
      // Stop requests are left out, so the lists hold rumble starts alone.
      if (call.ms == 0) continue;
      framesOn.push_back(call.frame - start);
      durations.push_back(call.ms);
    }
    EXPECT_EQ(framesOn, c.frames_on);
    EXPECT_EQ(durations, c.durations);
    EXPECT_EQ(input.haptics().isPlaying(), c.stillPlaying);
    // A stop is expected even for a pattern that has already ended. Cancelling also keeps the
    // repeating row from running on into the next.
    input.haptics().Cancel();
    EXPECT_FALSE(input.haptics().isPlaying());
    ASSERT_FALSE(pad->calls.empty());
    EXPECT_EQ(pad->calls.back().ms, 0u) << "cancel stops the motors";
  }
}

TEST_F(InputSystemTest, HapticsWithoutAGamepadAreLoggedAsInformation) {
  input.haptics().Pop();
  EXPECT_TRUE(input.haptics().initialised());
  EXPECT_TRUE(log.Contains(host::Log::Level::Information, "Haptics initialised"));
  EXPECT_TRUE(log.Contains(host::Log::Level::Information, "Haptics: pop (no gamepad to rumble)"));
  input.haptics().PlayPattern({150, 50, 150, 50, 50}, -1);
  EXPECT_TRUE(log.Contains(host::Log::Level::Information, "Haptics: pattern 150 50 150 50 50 (no gamepad to rumble)"));
  EXPECT_EQ(log.Count(host::Log::Level::Warning) + log.Count(host::Log::Level::Error), 0);
}

TEST_F(InputSystemTest, PresetsPickTheGamepadUsedLast) {
  auto first = std::make_unique<RumblePad>(world);
  auto second = std::make_unique<RumblePad>(world);
  RumblePad* a = first.get();
  RumblePad* b = second.get();
  input.AddDevice(std::move(first));
  const int secondId = input.AddDevice(std::move(second)).id();
  // This event is what makes the second pad the one used last; the first pad has sent nothing.
  input.QueueState(secondId, "buttonSouth", 1.0f);
  Step();
  input.haptics().Nope();
  // 300 ms, enough for all three buzzes to be sent before Peek adds its own call.
  Step(30, 0.01f);
  EXPECT_TRUE(a->calls.empty());
  ASSERT_EQ(b->calls.size(), 3u) << "nope is three buzzes";
  input.haptics().Peek();
  EXPECT_FLOAT_EQ(b->calls.back().low, host::Haptics::PEEK_STRENGTH);
}

}  // namespace
