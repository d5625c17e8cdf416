// Playing clips: the frame each event fires on, values on the named objects, states switched
// by triggers and bools, loops, and clips that name what is not there.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/anim/AnimationEvents.h"
#include "host/anim/Animator.h"
#include "tests/support/TestWorld.h"

namespace {

using host::Vec2;

// Lets a test name either kind of fixture. The file is tried as a controller first, and if that
// fails it is read as a bare clip and wrapped in a controller with that single clip. Failing the
// first read is therefore no test failure. EXPECT is used because ASSERT cannot be used in a
// function that returns a value, so the null case needs its own return.
std::shared_ptr<const host::AnimatorController> Fixture(const char* name) {
  std::string error;
  const std::string path = std::string(QV_FIXTURES_DIR) + "/anim/" + name;
  if (auto c = host::AnimatorController::Load(path, error)) return c;
  auto clip = host::AnimationClip::Load(path, error);
  EXPECT_TRUE(clip) << error;
  return clip ? host::AnimatorController::SingleClip(std::move(*clip)) : nullptr;
}

// Builds Root, Logo and Glow as a chain of parent and child, with the animator on Root. Clips find
// their targets by path below the animator's object, for example "Logo/Glow", so these names and
// their nesting must match the fixtures.
class Animators : public qvtest::WorldTest {
 protected:
  host::Animator* Make(const char* fixture) {
    root = host::GameObject::Create("Root");
    logo = host::GameObject::Create("Logo", root);
    glow = host::GameObject::Create("Glow", logo);
    auto* animator = root->AddComponent<host::Animator>();
    animator->SetController(Fixture(fixture));
    // Each event is stored with the frame it arrived on, so tests can check timing as well as
    // order. This handler is added before any handler of a test's own.
    animator->onAnimationEvent += [this](std::string name) {
      events.emplace_back(name, host::Time::frameCount());
    };
    return animator;
  }
  host::GameObject* root = nullptr;
  host::GameObject* logo = nullptr;
  host::GameObject* glow = nullptr;
  std::vector<std::pair<std::string, std::int64_t>> events;
};

TEST_F(Animators, EventsFireOnTheFrameTheirTimeIsReached) {
  Make("logo.json");
  // Registered before the first Step, so it can also receive the event that fires on frame 1.
  auto* forwarder = root->AddComponent<host::AnimationEventForwarder>();
  std::vector<std::string> forwarded;
  forwarder->Register([&](std::string name) { forwarded.push_back(name); });
  Step(70);  // at 60 Hz the clip shows time (frame - 1) / 60
  // The first frame shows time 0, so an event at time t lands on frame t * 60 + 1: 0.5 s gives
  // frame 31 and 1 s gives frame 61. The remaining 9 of the 70 frames show that nothing fires
  // again after the end.
  const std::vector<std::pair<std::string, std::int64_t>> expected = {
      {"LogoStarted", 1}, {"LogoShown", 31}, {"SplashAnimationsCompleted", 61}};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(forwarded, std::vector<std::string>({"LogoStarted", "LogoShown", "SplashAnimationsCompleted"}));
}

TEST_F(Animators, TracksWriteTheNamedObjectsAndHoldTheirLastValues) {
  Make("logo.json");
  struct Frame {
    int frame;
    Vec2 logoScale;
    float glowX;
    bool glowActive;
  };
  // Frame 16 shows 15 / 60 = 0.25 s, halfway through the scale's rise and a quarter of the way to
  // x 100. Frame 90 lies past the clip's 1 s and must still show the values of frame 61.
  const std::vector<Frame> table = {
      {1, {0, 0}, 0, false},
      {16, {0.5f, 0.5f}, 25, true},  // 0.25 s: the on key is reached
      {31, {1, 1}, 50, true},
      {61, {1, 1}, 100, true},
      {90, {1, 1}, 100, true},
  };
  int at = 0;
  for (const Frame& f : table) {
    SCOPED_TRACE(f.frame);
    // Frame numbers in the table are absolute, so only the difference is stepped: 1, 15, 15, 30
    // and 29 frames.
    Step(f.frame - at);
    at = f.frame;
    EXPECT_NEAR(logo->transform()->localScale().x, f.logoScale.x, 1e-4f);
    EXPECT_NEAR(logo->transform()->localScale().y, f.logoScale.y, 1e-4f);
    EXPECT_NEAR(glow->transform()->anchoredPosition().x, f.glowX, 1e-3f);
    EXPECT_EQ(glow->activeSelf(), f.glowActive);
  }
}

TEST_F(Animators, TriggersAndBoolsSwitchStates) {
  host::Animator* a = Make("focus.json");
  // The first frame enters the default state, so the table below starts from Idle.
  Step();
  EXPECT_EQ(a->CurrentStateName(), "Idle");

  struct Action {
    const char* what;
    std::function<void()> act;
    const char* state;  // after the next frame
  };
  // Each row runs its action and then one frame, carrying on from the row before. Leaving Focused
  // takes one frame to reach Idle and another to reach Hover, although "hovered" was on
  // throughout: the second transition waits for the next frame.
  const std::vector<Action> actions = {
      {"hover", [&] { a->SetBool("hovered", true); }, "Hover"},
      {"focus from any state", [&] { a->SetBool("focused", true); }, "Focused"},
      {"still focused: no re-entry", [] {}, "Focused"},
      {"unfocus", [&] { a->SetBool("focused", false); }, "Idle"},
      {"hovered is still on", [] {}, "Hover"},
      {"pop", [&] { a->SetTrigger("Pop"); }, "Pop"},
  };
  for (const Action& act : actions) {
    SCOPED_TRACE(act.what);
    act.act();
    Step();
    EXPECT_EQ(a->CurrentStateName(), act.state);
  }
  EXPECT_EQ(root->transform()->localScale(), Vec2(1.1f, 1.1f));  // Hover's value is kept
  // Pop plays 0.5 s at speed 2: 15 frames, then its end leads back to Idle (and on to Hover).
  Step(14);
  EXPECT_EQ(a->CurrentStateName(), "Pop");
  // Pop was entered at time 0 by the last row. Fourteen frames at speed 2 bring it to 14 * 2 / 60
  // = 0.467 s of 0.5 s, and 0.467 / 0.5 * 90 = 84 degrees.
  EXPECT_NEAR(root->transform()->localRotation(), 84, 1e-3f);
  // One frame does three things: it writes the clip's last value, fires the event at its end and
  // moves on to Idle. Losing the final 90 or the event would break this test.
  Step();
  EXPECT_EQ(root->transform()->localRotation(), 90);
  EXPECT_EQ(a->CurrentStateName(), "Idle");
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), std::make_pair(std::string("PopDone"), host::Time::frameCount()));
  Step();
  EXPECT_EQ(a->CurrentStateName(), "Hover");
  // The trigger was used up: Pop does not come back.
  Step(30);
  EXPECT_EQ(a->CurrentStateName(), "Hover");
  // None of these switches may log anything, not even a warning.
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(Animators, ALoopingClipFiresEventsOnBothSidesOfEachWrap) {
  host::Animator* a = Make("focus.json");
  a->SetBool("focused", true);  // Idle at time 0, and straight on to Focused in the same frame
  // Beat sits at the clip's start, so entering the state fires it at once, on frame 1.
  std::vector<std::pair<std::string, std::int64_t>> expected = {{"Beat", 1}};
  Step(1, 0.3f);  // entered at 0
  Step(3, 0.3f);  // 0.3, 0.6, 0.9
  EXPECT_EQ(events, expected);
  EXPECT_NEAR(root->transform()->anchoredPosition().y, 2, 1e-3f);
  // The step crosses the end at 1.0, so the end's event comes first and the start's event second,
  // both on frame 5. The position is then read at the wrapped time 0.2.
  Step(1, 0.3f);  // 1.2 -> wraps to 0.2
  expected.push_back({"CycleEnd", 5});
  expected.push_back({"Beat", 5});
  EXPECT_EQ(events, expected);
  EXPECT_NEAR(a->CurrentTime(), 0.2, 1e-5);
  EXPECT_NEAR(root->transform()->anchoredPosition().y, 4, 1e-3f);
}

TEST_F(Animators, PlayingFromInsideAnEventStopsTheRestOfThatFramesEvents) {
  host::Animator* a = Make("logo.json");
  const std::string restartState = "LogoIn";
  // Runs after the recording handler from Make, so LogoShown is already in the list when the
  // restart is asked for. The state's name is captured by reference and has to live until the last
  // Step.
  a->onAnimationEvent += [a, &restartState](const std::string& name) {
    if (name == "LogoShown") a->Play(restartState);  // restart
  };
  Step(1);
  // Time jumps from 0 to 2, over the events at 0.5 and 1. The Play call inside the first drops the
  // second, so SplashAnimationsCompleted is missing from the expected list.
  Step(1, 2.0f);  // passes both later events, but the second comes after the restart request
  Step(1);
  const std::vector<std::pair<std::string, std::int64_t>> expected = {
      {"LogoStarted", 1}, {"LogoShown", 2}, {"LogoStarted", 3}};
  EXPECT_EQ(events, expected);
  // The restarted state shows time 0 on its first frame, which is also why LogoStarted fires again
  // on frame 3.
  EXPECT_EQ(a->CurrentTime(), 0);
}

TEST_F(Animators, MissingObjectsPropertiesStatesAndParametersAreReportedOnce) {
  host::Animator* a = Make("logo.json");
  // Glow goes before the first Step, so the clip's tracks for it have no target from the start.
  host::Destroy(glow);
  Step(2);
  // Playing the clip a second time must not repeat the warnings about Glow. The count of 4 below
  // would grow if it did.
  a->Play("LogoIn");
  Step(2);
  a->Play("Nowhere");
  a->SetTrigger("Nothing");
  int warnings = 0;
  // The comparison gives a bool, which adds 1 for each warning.
  for (const auto& e : log.Entries()) warnings += e.level == host::Log::Level::Warning;
  EXPECT_TRUE(log.Contains(host::Log::Level::Warning,
                           "Animator on 'Root': clip 'LogoIn' animates 'Logo/Glow', which does not exist."));
  EXPECT_TRUE(log.Contains(host::Log::Level::Warning, "Animator on 'Root': no state named 'Nowhere'."));
  EXPECT_TRUE(log.Contains(host::Log::Level::Warning, "Animator on 'Root': no trigger parameter named 'Nothing'."));
  EXPECT_EQ(warnings, 4);  // two tracks on Glow, each reported once, and the two above

  std::string error;
  // Parsing accepts both an unknown property and a wrong number of values. These faults are
  // reported only once an animator plays the clip on an object.
  auto clip = host::AnimationClip::Parse(R"({"tracks": [{"property": "glitter", "keys": [[0, 1]]},
                                                       {"property": "localScale", "keys": [[0, 1]]}]})",
                                         "odd.json", error);
  ASSERT_TRUE(clip) << error;
  // Clears the earlier warnings, so the checks below see only what the second animator on Root
  // reports.
  log.Clear();
  root->AddComponent<host::Animator>()->SetController(host::AnimatorController::SingleClip(*clip));
  Step();
  EXPECT_TRUE(log.Contains(host::Log::Level::Warning,
                           "Animator on 'Root': clip 'Default' animates property 'glitter' of 'Root', which is unknown."));
  EXPECT_TRUE(log.Contains(host::Log::Level::Warning,
                           "Animator on 'Root': clip 'Default' animates property 'localScale' of 'Root', with 1 "
                           "values where it takes 2."));
}

TEST_F(Animators, ReEnablingStartsAgainFromTheDefaultStateAndKeepsParameters) {
  host::Animator* a = Make("focus.json");
  a->SetBool("focused", true);
  Step(3);
  EXPECT_EQ(a->CurrentStateName(), "Focused");
  // Going inactive ends the playback but not the parameters. "focused" is still true on return, so
  // the restart from Idle leads to Focused again within one frame.
  root->SetActive(false);
  Step(3);
  root->SetActive(true);
  Step();
  EXPECT_TRUE(a->GetBool("focused"));
  EXPECT_EQ(a->CurrentStateName(), "Focused");  // Idle at time 0, then straight on
}

}  // namespace
